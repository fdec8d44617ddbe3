#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <cmath>

// The knob art: bodies, pointers, the big knob's marker and the metal knob's cap and indicator.
// Every layer of a knob is centred in its square, and every pointer points straight up. The light
// comes from above: the static bodies carry the lighting, the rotating layers stay symmetric enough
// that turning them never looks like the lamp moved.

namespace
{

constexpr float pi = juce::MathConstants<float>::pi;

//==============================================================================
struct Rgb
{
    float r, g, b;

    Rgb operator* (float k) const { return { r * k, g * k, b * k }; }
    Rgb operator+ (Rgb o) const { return { r + o.r, g + o.g, b + o.b }; }

    static Rgb of (juce::uint32 argb)
    {
        const juce::Colour c (argb);
        return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() };
    }

    static Rgb mix (Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

    juce::Colour toColour (float alpha) const
    {
        return juce::Colour::fromFloatRGBA (juce::jlimit (0.0f, 1.0f, r), juce::jlimit (0.0f, 1.0f, g),
                                            juce::jlimit (0.0f, 1.0f, b), juce::jlimit (0.0f, 1.0f, alpha));
    }
};

/** A repeatable value in 0..1 for an integer (rings of spun metal, grain). */
float hashUnit (int n, int seed)
{
    auto h = (juce::uint32) n * 747796405u + (juce::uint32) seed * 2891336453u + 12345u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return (float) (h & 0xffffffu) / (float) 0xffffff;
}

/** Coverage of a disc edge at distance r from the centre, for an antialiased rim. */
float discCoverage (float r, float radius)
{
    return juce::jlimit (0.0f, 1.0f, radius - r + 0.5f);
}

/** Everything a turned or spun face needs; shading is worked out per pixel. */
struct FaceStyle
{
    Rgb top, bottom;            // base colour lit from above, falling off towards the bottom
    float ringContrast = 0.0f;  // strength of the fine concentric rings of a spun surface
    float sheen = 0.0f;         // strength of the two opposite highlights of spun metal
    float sheenAngle = 0.0f;    // where the highlights sit (radians from 12 o'clock)
    float centreGlow = 0.0f;    // a soft dome highlight above the centre
    int seed = 1;
};

/** Paints a shaded disc of radius `radius` around (cx, cy) over what the image holds. */
void paintFace (juce::Image& image, float cx, float cy, float radius, const FaceStyle& style)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    const auto x0 = juce::jmax (0, (int) std::floor (cx - radius - 1.0f));
    const auto x1 = juce::jmin (image.getWidth() - 1, (int) std::ceil (cx + radius + 1.0f));
    const auto y0 = juce::jmax (0, (int) std::floor (cy - radius - 1.0f));
    const auto y1 = juce::jmin (image.getHeight() - 1, (int) std::ceil (cy + radius + 1.0f));

    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const auto dx = (float) x + 0.5f - cx;
            const auto dy = (float) y + 0.5f - cy;
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto coverage = discCoverage (r, radius);

            if (coverage <= 0.0f)
                continue;

            const auto t = juce::jlimit (0.0f, 1.0f, (dy / radius + 1.0f) * 0.5f);
            auto colour = Rgb::mix (style.top, style.bottom, t * t * (3.0f - 2.0f * t));

            auto light = 1.0f;

            if (style.ringContrast > 0.0f)
            {
                const auto ring = (int) std::floor (r * 1.6f);
                light += style.ringContrast * (hashUnit (ring, style.seed) - 0.5f);
            }

            if (style.sheen > 0.0f)
            {
                const auto theta = std::atan2 (dx, -dy) - style.sheenAngle;
                const auto lobe = std::pow (std::abs (std::cos (theta)), 6.0f);
                const auto fade = juce::jlimit (0.0f, 1.0f, r / (radius * 0.35f));
                light += style.sheen * lobe * fade;
            }

            if (style.centreGlow > 0.0f)
            {
                const auto gx = dx / radius;
                const auto gy = dy / radius + 0.35f;
                light += style.centreGlow * std::exp (-(gx * gx + gy * gy) * 3.0f);
            }

            colour = colour * light;

            const auto under = data.getPixelColour (x, y);
            data.setPixelColour (x, y, under.overlaidWith (colour.toColour (coverage)));
        }
    }
}

juce::Path circle (float cx, float cy, float radius)
{
    juce::Path p;
    p.addEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);
    return p;
}

juce::Path ring (float cx, float cy, float outer, float inner)
{
    auto p = circle (cx, cy, outer);
    p.addEllipse (cx - inner, cy - inner, inner * 2.0f, inner * 2.0f);
    p.setUsingNonZeroWinding (false);
    return p;
}

void dropShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    artgen::drawSoftShadow (g, shape, colour, radius, offset);
}

/** Softens a layer that the graphics context will rotate and scale down: its bilinear sampling
    takes only a few source pixels, so hard edges would break up into steps. */
void feather (juce::Image& image, float radius)
{
    juce::ImageConvolutionKernel kernel (2 * (int) std::ceil (radius * 2.0f) + 1);
    kernel.createGaussianBlur (radius);
    const auto source = image.createCopy();
    kernel.applyToImage (image, source, image.getBounds());
}

/** A rim stroke that is bright at the top and fades out towards the bottom (or the reverse). */
void rimLight (juce::Graphics& g, float cx, float cy, float radius, float thickness,
               juce::Colour topColour, juce::Colour bottomColour)
{
    g.setGradientFill (juce::ColourGradient (topColour, cx, cy - radius, bottomColour, cx, cy + radius, false));
    g.strokePath (circle (cx, cy, radius), juce::PathStrokeType (thickness));
}

/** The shade a recess throws on itself: dark at its upper edge, none at the lower edge. */
void innerShadow (juce::Graphics& g, float cx, float cy, float outer, float inner, float depth, float alpha)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (ring (cx, cy, outer, inner));

    for (int i = 0; i < 12; ++i)
    {
        const auto k = (float) i / 12.0f;
        const auto a = alpha * (1.0f - k) * (1.0f - k) / 4.0f;
        g.setColour (juce::Colours::black.withAlpha (a));
        g.strokePath (circle (cx, cy + depth * k, outer - depth * k * 0.5f), juce::PathStrokeType (depth * 0.35f));
    }
}

juce::Image newImage (int size)
{
    return artgen::createArtImage (size, size);
}

//==============================================================================
// Palettes of the two body shades.
struct BodyPalette
{
    Rgb bezelTop, bezelBottom;
    Rgb wellTop, wellBottom;
    Rgb skirtTop, skirtBottom;
    Rgb faceTop, faceBottom;
    float faceRings, faceSheen, faceGlow;
    juce::Colour rimHighlight, shadow;
};

const BodyPalette darkPalette {
    Rgb::of (0xff505050), Rgb::of (0xff171717),
    Rgb::of (0xff0c0c0c), Rgb::of (0xff232323),
    Rgb::of (0xff5c5c5c), Rgb::of (0xff151515),
    Rgb::of (0xff3d3d3d), Rgb::of (0xff262626),
    0.07f, 0.22f, 0.18f,
    juce::Colour (0x55ffffff), juce::Colour (0xd0000000)
};

const BodyPalette lightPalette {
    Rgb::of (0xffe6e6e6), Rgb::of (0xff8e8e8e),
    Rgb::of (0xff0e0e0e), Rgb::of (0xff262626),
    Rgb::of (0xfff0f0f0), Rgb::of (0xff8a8a8a),
    Rgb::of (0xffdcdcdc), Rgb::of (0xffb4b4b4),
    0.05f, 0.14f, 0.10f,
    juce::Colour (0xccffffff), juce::Colour (0xb0000000)
};

/** A knob body: a raised bezel, a recessed well for the LED ring and a turned cap in its middle.
    (cx, cy) is the centre; the radii are those of the bezel's edge, the well, the cap's skirt and
    the cap's top face. */
juce::Image drawBody (int size, float cx, float cy, float bezelRadius, float wellRadius, float capRadius,
                      float faceRadius, const BodyPalette& palette, juce::Point<int> shadowOffset,
                      int shadowRadius, int seed)
{
    auto image = newImage (size);
    juce::Graphics g (image);

    dropShadow (g, circle (cx, cy, bezelRadius - 1.0f), palette.shadow, shadowRadius, shadowOffset);

    // Bezel and its lit upper rim.
    paintFace (image, cx, cy, bezelRadius, { palette.bezelTop, palette.bezelBottom, 0.0f, 0.0f, 0.0f, 0.0f, seed });
    rimLight (g, cx, cy, bezelRadius - 1.0f, 1.6f, palette.rimHighlight, juce::Colours::transparentBlack);

    // The well the lights sit in: lit from below, shaded under its upper edge.
    paintFace (image, cx, cy, wellRadius, { palette.wellTop, palette.wellBottom, 0.0f, 0.0f, 0.0f, 0.0f, seed });
    innerShadow (g, cx, cy, wellRadius, capRadius, (wellRadius - capRadius) * 0.55f, 0.9f);
    rimLight (g, cx, cy, wellRadius + 0.5f, 1.2f, juce::Colour (0x00ffffff), palette.rimHighlight.withMultipliedAlpha (0.6f));

    // The cap stands out of the well and throws its shadow down into it.
    dropShadow (g, circle (cx, cy, capRadius), juce::Colour (0xe0000000), juce::roundToInt (capRadius * 0.12f),
                { 0, juce::roundToInt (capRadius * 0.06f) });

    paintFace (image, cx, cy, capRadius, { palette.skirtTop, palette.skirtBottom, 0.0f, 0.0f, 0.0f, 0.0f, seed });
    rimLight (g, cx, cy, capRadius - 0.8f, 1.4f, palette.rimHighlight, juce::Colours::transparentBlack);

    // The top face: spun finish with two soft highlights, a slight dome and a crisp chamfer.
    paintFace (image, cx, cy, faceRadius, { palette.faceTop, palette.faceBottom, palette.faceRings,
                                            palette.faceSheen, -0.5f, palette.faceGlow, seed + 7 });
    rimLight (g, cx, cy, faceRadius, 1.5f, juce::Colour (0x70000000), palette.rimHighlight.withMultipliedAlpha (0.5f));

    return image;
}

//==============================================================================
// The orange of every pointer and indicator, the same glow as the lit LEDs.
const juce::Colour pointerBright = artgen::Palette::ledCore;
const juce::Colour pointerDeep = artgen::Palette::ledOrange.darker (0.25f);
const juce::Colour pointerGlow = artgen::Palette::ledGlow;

/** A straight pointer of width `width` from y `top` to y `bottom`, centred on x `cx`. */
juce::Image drawPointer (int size, float cx, float top, float bottom, float width, int glowRadius, float softness)
{
    auto image = newImage (size);
    juce::Graphics g (image);

    juce::Path bar;
    bar.addRoundedRectangle (cx - width * 0.5f, top, width, bottom - top, width * 0.5f);

    // A faint glow makes it read as lit.
    dropShadow (g, bar, pointerGlow.withAlpha (0.5f), glowRadius, {});

    // The bar itself, outlined dark so that it stays legible on the light bodies.
    auto core = newImage (size);
    {
        juce::Graphics cg (core);
        cg.setColour (juce::Colour (0xd0000000));
        cg.strokePath (bar, juce::PathStrokeType (width * 0.3f));

        cg.setGradientFill (juce::ColourGradient (pointerBright, cx, top, pointerDeep, cx, bottom, false));
        cg.fillPath (bar);

        // A highlight down its left side gives the bar some body.
        juce::Path shine;
        shine.addRoundedRectangle (cx - width * 0.3f, top + width * 0.3f, width * 0.22f, bottom - top - width * 0.6f, width * 0.11f);
        cg.setColour (juce::Colour (0x40ffffff));
        cg.fillPath (shine);
    }

    feather (core, softness);
    g.setOpacity (1.0f); // the glow left its translucent colour in the context
    g.drawImageAt (core, 0, 0);

    return image;
}

//==============================================================================
/** The metal knob's static body: a dark plate with a bevel, carrying the small lights near its edge. */
juce::Image drawMetalBody()
{
    constexpr int size = 370;
    constexpr float c = 185.0f;

    auto image = newImage (size);
    juce::Graphics g (image);

    dropShadow (g, circle (c, c, 149.0f), juce::Colour (0xd0000000), 14, { 0, 6 });

    paintFace (image, c, c, 150.0f, { Rgb::of (0xff4a4d52), Rgb::of (0xff141517), 0.0f, 0.0f, 0.0f, 0.0f, 3 });
    rimLight (g, c, c, 149.0f, 1.5f, juce::Colour (0x60ffffff), juce::Colours::transparentBlack);

    paintFace (image, c, c, 138.0f, { Rgb::of (0xff121315), Rgb::of (0xff2a2c30), 0.0f, 0.0f, 0.0f, 0.0f, 3 });
    innerShadow (g, c, c, 138.0f, 120.0f, 9.0f, 0.8f);
    rimLight (g, c, c, 138.5f, 1.0f, juce::Colour (0x00ffffff), juce::Colour (0x40ffffff));

    // The cap's shadow lies on the plate, not on the cap, so it stays put as the cap turns.
    dropShadow (g, circle (c, c, 124.0f), juce::Colour (0xf0000000), 12, { 0, 7 });

    return image;
}

/** The metal knob's rotating cap: spun aluminium with a knurled rim, symmetric under rotation
    apart from its grooves. */
juce::Image drawMetalCap()
{
    constexpr int size = 370;
    constexpr float c = 185.0f;
    constexpr float radius = 124.5f;
    constexpr float knurlInner = 113.0f;
    constexpr int grooves = 60;

    auto image = newImage (size);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    const auto rim = Rgb::of (0xff9c9c9c);
    const auto centre = Rgb::of (0xffc4c4c4);
    const auto edge = Rgb::of (0xff989898);

    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const auto dx = (float) x + 0.5f - c;
            const auto dy = (float) y + 0.5f - c;
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto coverage = discCoverage (r, radius);

            if (coverage <= 0.0f)
                continue;

            Rgb colour;

            if (r >= knurlInner)
            {
                // Knurled rim: rounded grooves, lit by a soft bevel that fades towards the outside.
                const auto theta = std::atan2 (dx, -dy);
                const auto wave = std::cos (theta * (float) grooves);
                const auto bevel = 1.0f - 0.25f * (r - knurlInner) / (radius - knurlInner);
                colour = rim * (bevel * (0.86f + 0.16f * wave));
            }
            else
            {
                // Spun face: fine rings, a little brighter towards the middle, and a bright boss.
                const auto t = r / knurlInner;
                colour = Rgb::mix (centre, edge, t * t);
                const auto ringIndex = (int) std::floor (r * 1.2f);
                colour = colour * (1.0f + 0.05f * (hashUnit (ringIndex, 11) - 0.5f));

                // Spun metal catches the light in two opposite streaks; kept faint, since they
                // turn with the cap.
                const auto theta = std::atan2 (dx, -dy) + 0.6f;
                const auto streak = std::pow (std::abs (std::cos (theta)), 10.0f) * juce::jlimit (0.0f, 1.0f, t * 2.5f);
                colour = colour * (1.0f + 0.16f * streak);

                // A chamfer into the knurl, and a gentle step round the boss.
                if (r > knurlInner - 4.0f)
                    colour = colour * (1.0f - 0.35f * (r - (knurlInner - 4.0f)) / 4.0f);

                if (r < 34.0f && r > 31.0f)
                    colour = colour * 0.9f;
            }

            data.setPixelColour (x, y, colour.toColour (coverage));
        }
    }

    return image;
}

/** The metal knob's indicator: an orange dot, inset into the cap, straight above the centre. */
juce::Image drawMetalIndicator()
{
    constexpr int size = 370;
    constexpr float cx = 185.0f;
    constexpr float cy = 76.0f;

    auto image = newImage (size);
    juce::Graphics g (image);

    const auto dot = circle (cx, cy, 9.5f);

    dropShadow (g, dot, pointerGlow.withAlpha (0.6f), 5, {});

    g.setColour (juce::Colour (0x90000000));
    g.strokePath (circle (cx, cy, 10.5f), juce::PathStrokeType (2.0f));

    g.setGradientFill (juce::ColourGradient (pointerBright, cx - 3.0f, cy - 5.0f, pointerDeep, cx + 4.0f, cy + 8.0f, true));
    g.fillPath (dot);

    g.setColour (juce::Colour (0x70ffffff));
    g.fillEllipse (cx - 5.0f, cy - 6.5f, 5.0f, 3.5f);

    feather (image, 1.2f);
    return image;
}

} // namespace

//==============================================================================
VANTREL_ART_GROUP (drawKnobArt)
{
    // Small knob, 361 x 361 around (180.5, 180.5): lights at radius 112.5, hit radius 125.
    auto smallBody = [] (const BodyPalette& palette)
    {
        return drawBody (361, 180.5f, 180.5f, 138.0f, 131.0f, 96.0f, 86.0f, palette, { 0, 6 }, 14, 5);
    };

    // Big knob, 800 x 800 around (400, 400): lights at radius 180, hit radius 165; the shadow
    // falls to the lower right.
    auto bigBody = [] (const BodyPalette& palette)
    {
        return drawBody (800, 400.0f, 400.0f, 207.5f, 201.0f, 152.0f, 138.0f, palette, { 14, 10 }, 30, 9);
    };

    return {
        { "smallknob_dark.png", smallBody (darkPalette) },
        { "smallknob_light.png", smallBody (lightPalette) },
        { "smallknob_pointer.png", drawPointer (361, 180.5f, 96.0f, 142.0f, 18.0f, 6, 2.0f) },
        { "bigknob_dark.png", bigBody (darkPalette) },
        { "bigknob_light.png", bigBody (lightPalette) },
        { "bigknob_marker.png", drawPointer (405, 202.5f, 86.0f, 147.0f, 22.0f, 9, 2.0f) },
        { "metalknob_body.png", drawMetalBody() },
        { "metalknob_cap.png", drawMetalCap() },
        { "metalknob_indicator.png", drawMetalIndicator() },
    };
}
