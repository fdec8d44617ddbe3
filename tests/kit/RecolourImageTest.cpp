/*
 * Checks in-place hue, saturation and lightness changes on premultiplied pixels, mostly against
 * exact bytes. Table cases go through recolourOnePixel, which writes a pixel, recolours its image
 * and reads the pixel back. The other tests use whole images: a ramp over the 256 alpha values,
 * formats that must come out unchanged, and non-finite or huge arguments. Where exact bytes are
 * not compared, the rule is that no colour byte may exceed its alpha.
 */
#include "KitTestHelpers.h"

#include <UIKit/RecolourImage.h>

#include <gtest/gtest.h>

using cvm::UIKit::recolourImage;
using kittest::Argb;

namespace
{
    // Hue is a turn in degrees; saturation is a percentage with 100 as neutral, and lightness has
    // 0 as neutral. Argb lists alpha first, with colours already multiplied by it.
    struct RecolourCase
    {
        const char* what;
        Argb input;
        float hue, saturation, lightness;
        Argb expected;
    };

    Argb recolourOnePixel (Argb input, float hue, float saturation, float lightness)
    {
        juce::Image image (juce::Image::ARGB, 1, 1, true);
        kittest::writePixel (image, 0, 0, input);
        recolourImage (image, hue, saturation, lightness);
        return kittest::readPixel (image, 0, 0);
    }
}

TEST (RecolourImage, PixelCases)
{
    // Expected bytes can be worked out by hand. Hue 335 lies 25 degrees short of red, so blue is
    // 255 * 25 / 60 = 106. The luma of (200, 100, 50) is 0.299 * 200 + 0.587 * 100 + 0.114 * 50 =
    // 124. Saturation above 100 counts threefold, so 110 scales the distance from that grey by
    // 1.3: red becomes 124.2 + 1.3 * 75.8 = 222.7, cut to 222.
    const RecolourCase cases[] = {
        { "identity keeps an opaque colour",         { 255, 200, 100, 50 },  0.0f, 100.0f, 0.0f, { 255, 200, 100, 50 } },
        { "identity keeps a premultiplied colour",   { 128, 100, 50, 20 },   0.0f, 100.0f, 0.0f, { 128, 100, 50, 20 } },
        { "grey stays grey for any hue",             { 255, 90, 90, 90 },    123.0f, 100.0f, 0.0f, { 255, 90, 90, 90 } },
        { "grey stays grey for a negative hue",      { 200, 37, 37, 37 },    -80.0f, 100.0f, 0.0f, { 200, 37, 37, 37 } },
        { "red turned by -25 degrees is hue 335",    { 255, 255, 0, 0 },     -25.0f, 100.0f, 0.0f, { 255, 255, 0, 106 } },
        { "a whole turn changes nothing",            { 255, 255, 0, 0 },     720.0f, 100.0f, 0.0f, { 255, 255, 0, 0 } },
        { "red turned by +120 degrees is green",     { 255, 255, 0, 0 },     120.0f, 100.0f, 0.0f, { 255, 0, 255, 0 } },
        { "lightness -100 goes to black",            { 255, 200, 100, 50 },  0.0f, 100.0f, -100.0f, { 255, 0, 0, 0 } },
        { "lightness +100 goes to white (254)",      { 255, 200, 100, 50 },  0.0f, 100.0f, 100.0f, { 255, 254, 254, 254 } },
        { "saturation 0 gives the luma grey",        { 255, 200, 100, 50 },  0.0f, 0.0f, 0.0f, { 255, 124, 124, 124 } },
        { "saturation 110 works as 130",             { 255, 200, 100, 50 },  0.0f, 110.0f, 0.0f, { 255, 222, 92, 27 } },
        { "transparent stays transparent (hue)",     { 0, 0, 0, 0 },         80.0f, 100.0f, 0.0f, { 0, 0, 0, 0 } },
        { "transparent stays transparent (light+)",  { 0, 0, 0, 0 },         -25.0f, 150.0f, 100.0f, { 0, 0, 0, 0 } },
        { "transparent stays transparent (light-)",  { 0, 0, 0, 0 },         -25.0f, 0.0f, -100.0f, { 0, 0, 0, 0 } },
        // Saturation above 100 would lift the red far above the alpha of 100: kept at the alpha.
        { "strong saturation keeps colour <= alpha", { 100, 100, 20, 0 },    0.0f, 200.0f, 0.0f, { 100, 100, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (recolourOnePixel (c.input, c.hue, c.saturation, c.lightness), c.expected) << c.what;
}

TEST (RecolourImage, LeavesAlphaAloneWithoutLightnessAndTouchesEveryPixel)
{
    // A row of premultiplied oranges at every alpha: a hue shift changes the colour of each of
    // them, never the alpha, and every result is a valid premultiplied pixel.
    juce::Image image (juce::Image::ARGB, 256, 2, true);

    // Red equals alpha, the highest a premultiplied colour may go, so any overshoot shows. The
    // second row catches a loop that stops after one row or steps wrongly between rows.
    for (int x = 0; x < 256; ++x)
    {
        kittest::writePixel (image, x, 0, { x, x, x / 2, 0 });
        kittest::writePixel (image, x, 1, { x, x, x / 2, 0 });
    }

    recolourImage (image, 80.0f, 100.0f, 0.0f);

    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            const auto p = kittest::readPixel (image, x, y);
            EXPECT_EQ (p.a, x);
            EXPECT_LE (juce::jmax (p.r, p.g, p.b), p.a);

            // Hue 30 plus 80 is 110, where green is the largest channel and red about a sixth of
            // it. Below alpha 8 there are too few levels to rely on that order after rounding.
            if (x >= 8)
                EXPECT_GT (p.g, p.r) << "orange turned by 80 degrees becomes green at x " << x;
        }
    }
}

TEST (RecolourImage, IgnoresImagesItCannotRecolour)
{
    juce::Image rgb (juce::Image::RGB, 4, 4, false);
    rgb.clear (rgb.getBounds(), juce::Colour (0xff804020));
    recolourImage (rgb, 90.0f, 150.0f, 50.0f);
    EXPECT_EQ (rgb.getPixelAt (1, 1), juce::Colour (0xff804020));

    juce::Image single (juce::Image::SingleChannel, 4, 4, true);
    recolourImage (single, 90.0f, 150.0f, 50.0f);
    EXPECT_EQ (single.getPixelAt (1, 1).getAlpha(), 0);

    juce::Image null;
    recolourImage (null, 90.0f, 150.0f, 50.0f);
    EXPECT_FALSE (null.isValid());

    // Arguments that are not numbers leave the pixels as they were instead of producing garbage.
    juce::Image argb (juce::Image::ARGB, 1, 1, true);
    kittest::writePixel (argb, 0, 0, { 255, 200, 100, 50 });
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // One bad value per argument, all on the same pixel, so the single check afterwards covers the
    // three calls.
    recolourImage (argb, nan, 100.0f, 0.0f);
    recolourImage (argb, 0.0f, inf, 0.0f);
    recolourImage (argb, 0.0f, 100.0f, -inf);
    EXPECT_EQ (kittest::readPixel (argb, 0, 0), (Argb { 255, 200, 100, 50 }));

    // Huge but finite values are still well defined.
    recolourImage (argb, 1.0e9f, 1.0e9f, 1.0e9f);
    // This has to come last because it does change the pixel; only the premultiplied limit is
    // checked, not a particular colour.
    const auto p = kittest::readPixel (argb, 0, 0);
    EXPECT_LE (juce::jmax (p.r, p.g, p.b), p.a);
}
