#include "KitTestHelpers.h"

#include <ArtRegistry.h>
#include <ArtStyle.h>
#include <UIKit/Fonts.h>
#include <UIKit/RecolourImage.h>
#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
    juce::File getImagesFolder() { return juce::File (VANTREL_IMAGES_DIR); }

    // The image as it comes back from its PNG file: what the plug-in decodes at run time.
    juce::Image throughPng (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return juce::ImageFileFormat::loadFrom (out.getData(), out.getDataSize());
    }

    // The colour type byte of a PNG's header: 6 is 8-bit RGBA, 2 is 8-bit RGB.
    int pngColourType (const juce::MemoryBlock& data) { return data.getSize() > 25 ? (int) (juce::uint8) data[25] : -1; }
    int pngBitDepth (const juce::MemoryBlock& data)   { return data.getSize() > 24 ? (int) (juce::uint8) data[24] : -1; }

    int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        int different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    ++different;

        return different;
    }

    juce::Image loadEmbedded (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

// Every committed PNG must be what the generator draws now, pixel for pixel, and every PNG in the
// folder must come from the generator. After changing the art: cmake --build build --target regenerate_art
TEST (Art, CommittedImagesMatchTheGenerator)
{
    const auto drawn = artgen::drawAllArt();
    ASSERT_FALSE (drawn.empty());

    std::set<juce::String> drawnNames;

    for (const auto& art : drawn)
    {
        SCOPED_TRACE (art.fileName.toStdString());
        EXPECT_TRUE (drawnNames.insert (art.fileName).second) << "drawn twice";

        const auto file = getImagesFolder().getChildFile (art.fileName);
        ASSERT_TRUE (file.existsAsFile()) << "not committed: regenerate the art";

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (pngBitDepth (bytes), 8);
        EXPECT_EQ (pngColourType (bytes), art.image.hasAlphaChannel() ? 6 : 2);

        // Every skin bitmap carries alpha (recolouring works on ARGB only), except the opaque
        // 100 x 300 side image of the dialogs.
        if (! art.image.hasAlphaChannel())
        {
            EXPECT_EQ (art.image.getBounds(), juce::Rectangle<int> (100, 300)) << "only the dialog side image is RGB";
        }

        const auto committed = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
        const auto expected = throughPng (art.image);
        ASSERT_TRUE (committed.isValid());
        ASSERT_EQ (committed.getBounds(), expected.getBounds());
        EXPECT_EQ (committed.getFormat(), expected.getFormat());
        EXPECT_EQ (countDifferentPixels (committed, expected), 0) << "stale art: regenerate it";
    }

    for (const auto& file : getImagesFolder().findChildFiles (juce::File::findFiles, false, "*.png"))
        EXPECT_EQ (drawnNames.count (file.getFileName()), 1u) << file.getFileName() << " is not drawn by the generator";
}

TEST (Art, LedImages)
{
    const auto lit = loadEmbedded (BinaryData::led_on_png, BinaryData::led_on_pngSize);
    const auto unlit = loadEmbedded (BinaryData::led_off_png, BinaryData::led_off_pngSize);

    for (const auto* image : { &lit, &unlit })
    {
        ASSERT_TRUE (image->isValid());
        EXPECT_EQ (image->getFormat(), juce::Image::ARGB);
        EXPECT_EQ (image->getWidth(), 81);
        EXPECT_EQ (image->getHeight(), 81);

        // Transparent margin and corners.
        for (const auto& at : { juce::Point<int> (0, 0), juce::Point<int> (80, 80), juce::Point<int> (0, 40), juce::Point<int> (40, 0) })
            EXPECT_EQ (image->getPixelAt (at.x, at.y).getAlpha(), 0);
    }

    // The visible extent of each dot: the columns across the middle row with a noticeable alpha.
    auto extent = [] (const juce::Image& image, int threshold)
    {
        int first = -1, last = -1;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (image.getPixelAt (x, 40).getAlpha() > threshold)
            {
                if (first < 0)
                    first = x;

                last = x;
            }
        }

        return juce::Range<int> (first, last + 1);
    };

    const auto litExtent = extent (lit, 8);
    const auto unlitExtent = extent (unlit, 40);
    EXPECT_NEAR (litExtent.getLength(), 41, 6);
    EXPECT_NEAR (unlitExtent.getLength(), 13, 3);

    // Centred in the square, so the ring's placement by the unlit image's half height is right.
    EXPECT_NEAR (litExtent.getStart() + litExtent.getEnd(), 81, 1);
    EXPECT_NEAR (unlitExtent.getStart() + unlitExtent.getEnd(), 81, 1);

    // The lit dot is a saturated orange; the unlit one a dark, nearly colourless lens.
    const auto litCentre = lit.getPixelAt (40, 40);
    const auto litBody = lit.getPixelAt (33, 40);
    EXPECT_EQ (litCentre.getAlpha(), 255);
    EXPECT_NEAR (litBody.getHue() * 360.0f, 24.0f, 8.0f);
    EXPECT_GT (litBody.getSaturation(), 0.8f);

    const auto unlitCentre = unlit.getPixelAt (40, 41);
    EXPECT_LT (unlitCentre.getBrightness(), 0.3f);
    EXPECT_LT (unlitCentre.getSaturation(), 0.3f);
}

// The editor's face, one pixel per layout unit: opaque, a dark seat under every control at its
// place in the layout, and plain floor wherever the editor prints the LFO-speed legend in its
// 0xff717171 grey.
TEST (Art, BackgroundFace)
{
    const auto face = loadEmbedded (BinaryData::background_png, BinaryData::background_pngSize);
    ASSERT_TRUE (face.isValid());
    EXPECT_EQ (face.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (face.getBounds(), juce::Rectangle<int> (1192, 433));

    int translucent = 0;

    for (int y = 0; y < face.getHeight(); ++y)
        for (int x = 0; x < face.getWidth(); ++x)
            if (face.getPixelAt (x, y).getAlpha() != 255)
                ++translucent;

    EXPECT_EQ (translucent, 0);

    // Knob and icon-button centres, the middles of the two switches and of the fader.
    const juce::Point<int> seats[] = { { 80, 193 }, { 206, 193 }, { 363, 171 }, { 534, 232 }, { 534, 137 },
                                       { 654, 88 }, { 665, 137 }, { 665, 232 }, { 814, 183 }, { 934, 171 },
                                       { 890, 279 }, { 1097, 167 }, { 508, 352 }, { 772, 355 } };

    for (const auto& at : seats)
        EXPECT_LT (face.getPixelAt (at.x, at.y).getGreen(), 0x1e) << "no seat at " << at.toString();

    // Each legend text in its 100 x 20 box, at the height the editor uses at scale 1.
    struct LegendText { const char* text; int x, y; bool rightJustified; };
    const LegendText legend[] = { { "0Hz", 535, 155, true }, { "1/16th", 535, 155, true }, { "31.75Hz", 695, 155, false },
                                  { "Dotted", 697, 155, false }, { "2 Bars", 533, 102, true }, { "Triplet", 690, 94, false } };
    const auto legendFont = cvm::Fonts::bold().withHeight (8.0f);

    for (const auto& text : legend)
    {
        SCOPED_TRACE (text.text);
        const auto textWidth = juce::roundToInt (legendFont.getStringWidthFloat (text.text)) + 4;
        const auto area = text.rightJustified ? juce::Rectangle<int> (text.x + 100 - textWidth, text.y + 4, textWidth + 2, 12)
                                              : juce::Rectangle<int> (text.x - 2, text.y + 4, textWidth + 2, 12);
        int darkest = 255, brightest = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto level = (int) face.getPixelAt (x, y).getGreen();
                darkest = juce::jmin (darkest, level);
                brightest = juce::jmax (brightest, level);
            }
        }

        EXPECT_LE (brightest - darkest, 8) << "print or texture under the legend";
        EXPECT_LE (brightest, 0x30) << "too light for the legend grey";
    }
}

// The LEDs as a knob ring draws them, on the panel, at the scales the editor uses, with the tints
// the knobs and the editor make: for a person to look at.
TEST (Art, LedPreviewOnThePanel)
{
    const auto lit = loadEmbedded (BinaryData::led_on_png, BinaryData::led_on_pngSize);
    const auto unlit = loadEmbedded (BinaryData::led_off_png, BinaryData::led_off_pngSize);

    const float scales[] = { 0.12f, 0.2f, 0.34f, 1.0f, 2.5f };
    const float hues[] = { 0.0f, 80.0f, -25.0f, 60.0f, -30.0f };

    auto preview = artgen::createArtImage (1290, 420);
    juce::Graphics g (preview);
    artgen::fillPanel (g, preview.getBounds().toFloat());

    float y = 10.0f;

    for (const auto scale : scales)
    {
        float x = 10.0f;
        const auto size = 81.0f * scale;

        g.drawImageTransformed (unlit, juce::AffineTransform::scale (scale).translated (x, y));
        x += size + 10.0f;

        for (const auto hue : hues)
        {
            auto tinted = lit.createCopy();
            cvm::UIKit::recolourImage (tinted, hue, 100.0f, 0.0f);
            g.drawImageTransformed (tinted, juce::AffineTransform::scale (scale).translated (x, y));
            x += size + 10.0f;
        }

        y += size + 12.0f;
    }

    kittest::saveImage (preview, "led_preview.png");

    // In every row: the unlit lens dark and grey, each lit dot white-hot at its centre and, a little
    // out from it, orange turned by its tint's hue (the art's orange is about 24 degrees), and the
    // panel dark between the dots.
    const auto hueDistance = [] (float a, float b) { const auto d = std::fmod (std::abs (a - b), 360.0f); return juce::jmin (d, 360.0f - d); };
    y = 10.0f;

    for (const auto scale : scales)
    {
        SCOPED_TRACE ("scale " + juce::String (scale));
        const auto size = 81.0f * scale;
        const auto centreY = (int) (y + 40.5f * scale);
        float x = 10.0f;

        const auto unlitCentre = preview.getPixelAt ((int) (x + 40.5f * scale), centreY);
        EXPECT_LT (unlitCentre.getBrightness(), 0.35f);
        EXPECT_LT (unlitCentre.getSaturation(), 0.2f);

        for (const auto hue : hues)
        {
            x += size + 10.0f;
            SCOPED_TRACE ("hue " + juce::String (hue));
            EXPECT_LT (preview.getPixelAt ((int) (x - 5.0f), centreY).getBrightness(), 0.2f);
            EXPECT_GT (preview.getPixelAt ((int) (x + 40.5f * scale), centreY).getBrightness(), 0.9f);

            const auto body = preview.getPixelAt ((int) (x + 33.0f * scale), centreY);
            EXPECT_GT (body.getSaturation(), 0.6f);
            EXPECT_LT (hueDistance (body.getHue() * 360.0f, 24.0f + hue), 10.0f) << body.getHue() * 360.0f;
        }

        y += size + 12.0f;
    }
}
