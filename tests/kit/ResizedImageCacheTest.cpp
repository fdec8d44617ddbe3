/*
 * Checks a shared cache that resizes an image once per name and size and then hands out references
 * to the stored result. Tests take a share from getInstance and hold it while they use those
 * references, since the entries live only as long as some share does. Two kinds of comparison
 * recur: equal addresses mean the same cache entry, while == on juce::Image means the same
 * underlying pixel data, not equal-looking content. The later tests look at the pixels themselves,
 * using a drawn test card or a flat colour.
 */
#include "KitTestHelpers.h"

#include <UIKit/ResizedImageCache.h>

#include <gtest/gtest.h>

using cvm::UIKit::ResizedImageCache;

namespace
{
    // A hard-edged test card: an opaque white disc and a half-transparent red bar on transparent
    // black, the kind of content that makes a sharpening filter overshoot.
    juce::Image makeTestCard (int width, int height, juce::Image::PixelFormat format = juce::Image::ARGB)
    {
        juce::Image image (format, width, height, true);
        juce::Graphics g (image);

        // Formats other than ARGB get an opaque black ground in place of the transparent one.
        if (format != juce::Image::ARGB)
            g.fillAll (juce::Colours::black);

        g.setColour (juce::Colours::white);
        // The inset is a fifth of the width on all sides, so only a square card gives a true
        // circle. At 361 pixels it spans 72.2 to 288.8 on both axes.
        g.fillEllipse (image.getBounds().toFloat().reduced ((float) width * 0.2f));
        g.setColour (juce::Colours::red.withAlpha (0.5f));
        g.fillRect (0, height / 2, width, juce::jmax (1, height / 10));

        // Stripes two pixels wide with gaps of four, along the top eighth only: fine detail for
        // the filter, while the bottom corners stay empty.
        for (int x = 0; x < width; x += 6)
            g.fillRect (x, 0, 2, height / 8);

        return image;
    }

    // Takes ARGB images only, as it reads four bytes per pixel with alpha in the last. The order
    // of the three colour bytes doesn't matter here. Counting the bad pixels gives one failure
    // with a total instead of one per pixel.
    void expectValidPremultiplied (const juce::Image& image)
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        int invalid = 0;

        for (int y = 0; y < data.height; ++y)
            for (int x = 0; x < data.width; ++x)
                if (const auto* p = data.getPixelPointer (x, y); p[0] > p[3] || p[1] > p[3] || p[2] > p[3])
                    ++invalid;

        EXPECT_EQ (invalid, 0);
    }
}

TEST (ResizedImageCache, KeyIsTheStringHashOfNameAndSize)
{
    EXPECT_EQ (ResizedImageCache::makeKey ("bgImage", 596, 216), -1535780597);
    EXPECT_EQ (ResizedImageCache::makeKey ("bgImage", 596, 216), juce::String ("bgImage:596:216").hashCode());
    // Both pairs of sizes run together to the digits 596216, so only the separator between width
    // and height keeps their keys apart.
    EXPECT_NE (ResizedImageCache::makeKey ("bgImage", 596, 216), ResizedImageCache::makeKey ("bgImage", 59, 6216));
}

TEST (ResizedImageCache, ResizesOncePerNameAndSize)
{
    auto cache = ResizedImageCache::getInstance();
    const auto source = makeTestCard (1192, 433);
    const auto otherSource = makeTestCard (300, 300);

    // This reference is used again after more entries have been added, so the cache must not move
    // stored images when it grows.
    const auto& half = cache->get (source, "bgImage-once", 596, 216);
    ASSERT_TRUE (half.isValid());
    EXPECT_EQ (half.getWidth(), 596);
    EXPECT_EQ (half.getHeight(), 216);

    const auto& full = cache->get (source, "bgImage-once", 1192, 433);
    EXPECT_NE (&full, &half);
    EXPECT_EQ (full.getWidth(), 1192);

    // A repeat returns the stored image itself, whatever source it passes.
    const auto& again = cache->get (otherSource, "bgImage-once", 596, 216);
    EXPECT_EQ (&again, &half);
    EXPECT_TRUE (again == half);

    // Another name at the same size is a separate entry.
    const auto& knob = cache->get (otherSource, "smallknob-once", 596, 216);
    EXPECT_NE (&knob, &half);
    EXPECT_FALSE (knob == half);
}

TEST (ResizedImageCache, NullResultsAreStoredToo)
{
    auto cache = ResizedImageCache::getInstance();

    const auto& first = cache->get ({}, "missing-art", 40, 40);
    EXPECT_FALSE (first.isValid());

    // A valid source comes too late here: the null result already holds the key, so it is returned
    // for as long as this cache lives.
    const auto& second = cache->get (makeTestCard (80, 80), "missing-art", 40, 40);
    EXPECT_EQ (&second, &first);
    EXPECT_FALSE (second.isValid());
}

TEST (ResizedImageCache, OneSharedCacheThatIsRebuiltAfterTheLastShareGoes)
{
    const auto source = makeTestCard (100, 100);
    // Holding the image itself, not a reference, keeps its pixel data alive after the cache is
    // gone. The final comparison then can't be fooled by new pixels landing at the same address.
    juce::Image fromFirstCache;

    {
        auto a = ResizedImageCache::getInstance();
        auto b = ResizedImageCache::getInstance();
        EXPECT_EQ (a, b);
        // Exactly two owners means the cache keeps no owning pointer to itself; with one, it would
        // never be rebuilt.
        EXPECT_EQ (a.use_count(), 2);

        fromFirstCache = a->get (source, "metalknob-life", 50, 50);
        EXPECT_TRUE (b->get (source, "metalknob-life", 50, 50) == fromFirstCache);
    }

    // Every share is gone: the next cache starts empty and resizes afresh.
    auto fresh = ResizedImageCache::getInstance();
    // A count of one also requires that no other code in the test process still holds a share at
    // this point.
    EXPECT_EQ (fresh.use_count(), 1);
    const auto& again = fresh->get (source, "metalknob-life", 50, 50);
    EXPECT_TRUE (again.isValid());
    EXPECT_FALSE (again == fromFirstCache);
}

TEST (ResizedImageCache, KeepsThePixelFormatAndTheRequestedSize)
{
    auto cache = ResizedImageCache::getInstance();

    // Besides plain shrinking, the rows cover enlarging with changed proportions (81 square to 300
    // x 200) and shrinking one axis while enlarging the other (100 square to 37 x 450).
    const struct { juce::Image::PixelFormat format; int sourceSize, targetWidth, targetHeight; } cases[] = {
        { juce::Image::ARGB, 361, 116, 116 },
        { juce::Image::RGB, 361, 116, 116 },
        { juce::Image::SingleChannel, 361, 116, 116 },
        { juce::Image::ARGB, 81, 300, 200 },
        { juce::Image::RGB, 100, 37, 450 },
    };

    for (const auto& c : cases)
    {
        // Format and source size go into the name because the key knows only name and target size.
        // Without them, the three 116 x 116 rows would share the first row's image.
        const auto name = "format-" + juce::String ((int) c.format) + "-" + juce::String (c.sourceSize);
        const auto& resized = cache->get (makeTestCard (c.sourceSize, c.sourceSize, c.format), name, c.targetWidth, c.targetHeight);

        ASSERT_TRUE (resized.isValid()) << name;
        EXPECT_EQ (resized.getFormat(), c.format) << name;
        EXPECT_EQ (resized.getWidth(), c.targetWidth) << name;
        EXPECT_EQ (resized.getHeight(), c.targetHeight) << name;
    }
}

TEST (ResizedImageCache, ResizedArgbPixelsAreValidAndFaithful)
{
    auto cache = ResizedImageCache::getInstance();
    const auto card = makeTestCard (361, 361);

    // Shrinking and enlarging hard edges overshoots in the filter; no colour may end above its alpha.
    const auto& small = cache->get (card, "card", 116, 116);
    const auto& large = cache->get (card, "card", 903, 611);
    expectValidPremultiplied (small);
    expectValidPremultiplied (large);
    kittest::saveImage (small, "cache_card_116.png");

    // The content stays where it was: the disc's centre is opaque white, the corner transparent.
    EXPECT_EQ (kittest::readPixel (small, 58, 40), (kittest::Argb { 255, 255, 255, 255 }));
    // The sample points avoid the other shapes. Row 40 of 116 maps to about row 126 of 361, inside
    // the disc but above the red bar that starts at 180. The corner is taken at the bottom because
    // stripes fill the top.
    EXPECT_EQ (kittest::readPixel (small, 2, 114).a, 0);

    // A flat colour stays exactly flat, right up to the clamped edges.
    juce::Image flat (juce::Image::ARGB, 50, 30, false);
    flat.clear (flat.getBounds(), juce::Colour (0xc0336699));
    // Read back rather than written out, since storing a colour at alpha 0xc0 premultiplies and
    // rounds it.
    const auto expected = kittest::readPixel (flat, 0, 0);

    // One size shrinks the 50 x 30 source and the other enlarges it. An unchanged colour shows
    // that the filter weights add up to one, at the borders as well as in the middle.
    for (const auto& size : { juce::Point<int> (17, 9), juce::Point<int> (173, 91) })
    {
        const auto& resized = cache->get (flat, "flat", size.x, size.y);

        for (const auto& at : { juce::Point<int> (0, 0), juce::Point<int> (size.x - 1, size.y - 1), size / 2 })
            EXPECT_EQ (kittest::readPixel (resized, at.x, at.y), expected) << size.toString() << " at " << at.toString();
    }
}

TEST (ResizedImageCache, EqualSizesAreCopiedUnfiltered)
{
    auto cache = ResizedImageCache::getInstance();
    const auto card = makeTestCard (64, 48);
    const auto& copy = cache->get (card, "copy", 64, 48);

    ASSERT_TRUE (copy.isValid());
    EXPECT_FALSE (copy == card); // a copy of its own, not a share of the source's pixels

    // Stops at the first differing pixel, as a filtered copy could otherwise report up to 64 * 48
    // = 3072 failures.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ (kittest::readPixel (copy, x, y), kittest::readPixel (card, x, y)) << x << ", " << y;
}
