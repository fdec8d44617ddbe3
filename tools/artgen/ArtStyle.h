#pragma once

#include <juce_graphics/juce_graphics.h>

// The look every skin bitmap follows: one dark hardware panel with soft, antialiased shapes, gentle
// shadows and highlights, and a saturated orange glow for lit LEDs. The art is shown at 0.12 to 0.34
// of its drawn size and the software renderer scales bilinearly, so shapes are drawn with feathered
// edges (a pixel or more of falloff at full size) rather than hard single-pixel steps.
namespace artgen
{

// Every committed bitmap is drawn from these values: changing one changes art across the kit, so
// regenerate all of it (target regenerate_art) and look at the result before committing.
namespace Palette
{
    // Panel greys, darkest to lightest. panel is the look-and-feel's dark grey, edge its resizer grey.
    inline const juce::Colour panelDeep   { 0xff141414 };
    inline const juce::Colour panelDark   { 0xff1b1b1b };
    inline const juce::Colour panel       { 0xff222222 };
    inline const juce::Colour panelRaised { 0xff2c2c2c };
    inline const juce::Colour panelLight  { 0xff363636 };
    inline const juce::Colour edge        { 0xff444444 };
    inline const juce::Colour label       { 0xff717171 }; // the editor's label text
    inline const juce::Colour textLight   { 0xffaaaaaa }; // the look-and-feel's menu and outline grey
    inline const juce::Colour metalLight  { 0xffc8c8c8 };
    inline const juce::Colour metalDark   { 0xff5a5a5a };

    // Light and shade laid over the greys.
    inline const juce::Colour highlight   { 0xffffffff };
    inline const juce::Colour shadow      { 0xff000000 };

    // The lit LED: a saturated orange (hue about 24 degrees), hot near the centre. The knobs and the
    // editor turn its hue by -30 to +80 degrees, giving clearly different tints.
    inline const juce::Colour ledHot      { 0xffffe2b0 };
    inline const juce::Colour ledCore     { 0xffffa040 };
    inline const juce::Colour ledOrange   { 0xffff6a00 };
    inline const juce::Colour ledGlow     { 0xffff5000 };

    // The unlit LED: a dark lens recessed in the panel.
    inline const juce::Colour ledOffLens  { 0xff2a2623 };
    inline const juce::Colour ledOffRim   { 0xff0c0c0c };
}

/** A cleared 8-bit ARGB image in software memory, the format of every skin bitmap. */
juce::Image createArtImage (int width, int height);

/** A cleared RGB image (for the one opaque dialog side image). */
juce::Image createOpaqueArtImage (int width, int height);

/** Fills a circle whose edge falls off over `feather` pixels (half inside, half outside the radius). */
void fillFeatheredCircle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float feather = 1.5f);

/** A round glow: full colour at the centre fading smoothly (roughly Gaussian) to nothing at radius. */
void fillRadialGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

/** A soft shadow of a path: blurred over `radius` pixels and moved by `offset`. */
void drawSoftShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset = {});

/** Fills a path with a vertical gradient over its own bounds. */
void fillVerticalGradient (juce::Graphics& g, const juce::Path& path, juce::Colour top, juce::Colour bottom);

/** A bevel on a circle's rim: a light arc at the top fading to a dark one at the bottom. */
void drawRimLight (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness,
                   float lightAlpha = 0.25f, float shadeAlpha = 0.35f);

/** A soft specular spot: a white glow of the given alpha, typically placed above the centre. */
void drawSpecular (juce::Graphics& g, juce::Point<float> centre, float radius, float alpha);

/** Fills an area with the panel surface: a gentle top-to-bottom gradient and a light vignette. */
void fillPanel (juce::Graphics& g, juce::Rectangle<float> area);

/** Adds a fine deterministic grain (brightness noise of +-amount) to every opaque pixel. */
void addGrain (juce::Image& image, float amount, juce::int64 seed);

} // namespace artgen
