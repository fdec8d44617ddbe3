#include "KnobTestSupport.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

// The committed knob art has the sizes and layout the knobs rely on: pointers inside their boxes
// and pointing up, every layer centred, discs of the radius the hit circle and the ring expect.

namespace
{

juce::Image decode (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
}

/** The bounds of the pixels more opaque than the threshold. */
juce::Rectangle<int> opaqueBounds (const juce::Image& image, int threshold = 8)
{
    juce::Rectangle<int> bounds;
    bool any = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > threshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }

    return bounds;
}

/** Where the opaque disc (alpha above 250) ends, walking out from the centre along a row. */
int discRadius (const juce::Image& image, int cx, int cy)
{
    int r = 0;

    while (cx + r + 1 < image.getWidth() && image.getPixelAt (cx + r + 1, cy).getAlpha() > 250)
        ++r;

    return r;
}

} // namespace

TEST (KnobArt, SizesAndLayoutOfEveryLayer)
{
    struct LayerCase
    {
        const char* name;
        int size;
        juce::Rectangle<int> box; // the whole drawn layer must lie in here (x, y, right, bottom exclusive)
    };

    const LayerCase layers[] = {
        { "smallknob_pointer_png", 361, juce::Rectangle<int>::leftTopRightBottom (152, 89, 209, 150) },
        { "bigknob_marker_png", 405, juce::Rectangle<int>::leftTopRightBottom (169, 73, 237, 160) },
        { "metalknob_indicator_png", 370, juce::Rectangle<int>::leftTopRightBottom (171, 62, 199, 91) },
        { "smallknob_dark_png", 361, { 0, 0, 361, 361 } },
        { "smallknob_light_png", 361, { 0, 0, 361, 361 } },
        { "bigknob_dark_png", 800, { 0, 0, 800, 800 } },
        { "bigknob_light_png", 800, { 0, 0, 800, 800 } },
        { "metalknob_body_png", 370, { 0, 0, 370, 370 } },
        { "metalknob_cap_png", 370, { 0, 0, 370, 370 } },
    };

    for (const auto& layer : layers)
    {
        SCOPED_TRACE (layer.name);
        const auto image = decode (layer.name);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), layer.size);
        EXPECT_EQ (image.getHeight(), layer.size);
        EXPECT_TRUE (image.hasAlphaChannel());

        const auto bounds = opaqueBounds (image);
        EXPECT_TRUE (layer.box.contains (bounds)) << bounds.toString();

        // Transparent corners.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (layer.size - 1, layer.size - 1).getAlpha(), 0);
    }

    // The pointers are symmetric about the vertical centre line, so they point straight up.
    for (const auto* name : { "smallknob_pointer_png", "bigknob_marker_png", "metalknob_indicator_png" })
    {
        const auto bounds = opaqueBounds (decode (name));
        const auto size = decode (name).getWidth();
        EXPECT_NEAR (bounds.getX() + bounds.getRight(), size, 2) << name;
    }
}

TEST (KnobArt, DiscsLieWhereTheHitCircleAndRingExpect)
{
    struct DiscCase
    {
        const char* name;
        int centre;
        int minRadius, maxRadius;
    };

    // Small body: about 276 across (hit radius 125, lights at 112.5); big body: about 415 across
    // (hit 165, lights at 180); metal body about 300 (lights at 145), cap about 249 (hit 125).
    const DiscCase discs[] = {
        { "smallknob_dark_png", 180, 134, 140 },
        { "smallknob_light_png", 180, 134, 140 },
        { "bigknob_dark_png", 400, 203, 210 },
        { "bigknob_light_png", 400, 203, 210 },
        { "metalknob_body_png", 185, 146, 152 },
        { "metalknob_cap_png", 185, 121, 126 },
    };

    for (const auto& disc : discs)
    {
        SCOPED_TRACE (disc.name);
        const auto image = decode (disc.name);

        for (const auto& [dx, dy] : { std::pair { 1, 0 }, std::pair { 0, 1 } })
        {
            // Walk right and down from the centre (the image is square and centred).
            const auto r = dx == 1 ? discRadius (image, disc.centre, disc.centre)
                                   : discRadius (image.rescaled (image.getWidth(), image.getHeight()), disc.centre, disc.centre);
            EXPECT_GE (r, disc.minRadius);
            EXPECT_LE (r, disc.maxRadius);
        }

        // Left edge mirrors the right edge.
        int left = 0;
        while (disc.centre - left - 1 >= 0 && image.getPixelAt (disc.centre - left - 1, disc.centre).getAlpha() > 250)
            ++left;

        EXPECT_NEAR (left, discRadius (image, disc.centre, disc.centre), 2);
    }
}
