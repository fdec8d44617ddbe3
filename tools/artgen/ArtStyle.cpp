/*
 * Drawing helpers for the generated skin images: blank canvases, soft-edged discs, glows, shadows,
 * rim lights, panel shading and grain. Most of them build a gradient whose stops shape the
 * falloff, then fill or stroke with it, replacing the fill set on the Graphics. addGrain instead
 * edits the pixels of an image directly.
 */
#include "ArtStyle.h"

namespace artgen
{

juce::Image createArtImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::Image createOpaqueArtImage (int width, int height)
{
    // With no alpha channel, the cleared image starts out black.
    return juce::Image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
}

void fillFeatheredCircle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float feather)
{
    const auto outer = radius + feather * 0.5f;
    // The feather straddles the radius: radius 10 with feather 2 is solid to 9 and clear at 11.
    // The clamp covers feathers wider than the disc. The outer radius must be above zero, as it
    // divides the stop position.
    const auto inner = juce::jmax (0.0f, radius - feather * 0.5f);

    juce::ColourGradient gradient (colour, centre, colour.withAlpha (0.0f), centre.translated (outer, 0.0f), true);
    gradient.addColour (inner / outer, colour);

    g.setGradientFill (gradient);
    g.fillEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
}

void fillRadialGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    juce::ColourGradient gradient (colour, centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true);

    // exp (-4.5 t^2): a Gaussian that has all but vanished at the edge.
    for (int i = 1; i < 10; ++i)
    {
        const auto t = (float) i / 10.0f;
        // Scales the colour's own alpha, which is thus the peak at the centre: about 0.32 of it is
        // left halfway out and 0.03 at the last stop.
        gradient.addColour (t, colour.withMultipliedAlpha (std::exp (-4.5f * t * t)));
    }

    g.setGradientFill (gradient);
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void drawSoftShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset)
{
    // Draws the shadow only, so call it before drawing the shape itself.
    juce::DropShadow (colour, radius, offset).drawForPath (g, path);
}

void fillVerticalGradient (juce::Graphics& g, const juce::Path& path, juce::Colour top, juce::Colour bottom)
{
    const auto bounds = path.getBounds();
    g.setGradientFill (juce::ColourGradient::vertical (top, bounds.getY(), bottom, bounds.getBottom()));
    g.fillPath (path);
}

void drawRimLight (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness, float lightAlpha, float shadeAlpha)
{
    juce::Path ring;
    ring.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));

    juce::ColourGradient gradient (Palette::highlight.withAlpha (lightAlpha), centre.translated (0.0f, -radius),
                                   Palette::shadow.withAlpha (shadeAlpha), centre.translated (0.0f, radius), false);
    // The clear middle stop confines the light to the top of the ring and the shade to the bottom,
    // fading out towards the sides.
    gradient.addColour (0.5, Palette::highlight.withAlpha (0.0f));

    g.setGradientFill (gradient);
    g.strokePath (ring, juce::PathStrokeType (thickness));
}

void drawSpecular (juce::Graphics& g, juce::Point<float> centre, float radius, float alpha)
{
    fillRadialGlow (g, centre, radius, Palette::highlight.withAlpha (alpha));
}

void fillPanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient::vertical (Palette::panelRaised, area.getY(), Palette::panelDark, area.getBottom()));
    g.fillRect (area);

    const auto centre = area.getCentre();
    // The gradient ends at a corner, so only corners get the full 0.35. In a 200 by 100 area that
    // radius is about 112 and the shade starts at 67: it reaches the left and right edges but not
    // the middle of the top or bottom.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, centre,
                                   Palette::shadow.withAlpha (0.35f),
                                   centre.translated (area.getWidth() * 0.5f, area.getHeight() * 0.5f), true);
    vignette.addColour (0.6, juce::Colours::transparentBlack);
    g.setGradientFill (vignette);
    g.fillRect (area);
}

void addGrain (juce::Image& image, float amount, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            // Drawn before the transparency test so that every pixel uses up one random number;
            // the grain at a position then depends on the seed and image width, not on which
            // pixels are clear.
            const auto noise = (random.nextFloat() * 2.0f - 1.0f) * amount;
            const auto colour = data.getPixelColour (x, y);

            if (colour.getAlpha() == 0)
                continue;

            // The sign picks the direction because brighter and darker each expect an amount that
            // is not negative.
            data.setPixelColour (x, y, noise >= 0.0f ? colour.brighter (noise) : colour.darker (-noise));
        }
    }
}

} // namespace artgen
