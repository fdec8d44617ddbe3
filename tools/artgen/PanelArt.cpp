#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <BinaryData.h>

#include <cmath>

// The editor's face: 1192 x 433, one pixel per unit of the editor's layout grid. A brushed dark
// plate lit from above, with recessed sections grouping the controls, a seat under every control at
// its place in the layout, a printed label for each, the LFO shape icons and the product name.
//
// The editor itself prints the LFO-speed legend (small 0xff717171 text, two tick lines and two
// dashed arcs around the speed knob), so the face around that knob carries nothing but the plain
// section floor.
namespace
{

using namespace artgen;

constexpr int width = 1192;
constexpr int height = 433;

//==============================================================================
// Where the controls sit, in layout units: knobs and the icon button by centre and side, the others
// by rectangle. These are the editor's own placements.
struct RoundControl
{
    float cx, cy, side;
};

constexpr RoundControl stereoWidth { 80.0f, 193.0f, 116.0f };
constexpr RoundControl feedback    { 206.0f, 193.0f, 116.0f };
constexpr RoundControl poles       { 363.0f, 171.0f, 190.0f };
constexpr RoundControl minFreq     { 534.0f, 232.0f, 88.0f };
constexpr RoundControl maxFreq     { 534.0f, 137.0f, 88.0f };
constexpr RoundControl lfoSpeed    { 665.0f, 137.0f, 88.0f };
constexpr RoundControl lfoAmount   { 665.0f, 232.0f, 88.0f };
constexpr RoundControl phase       { 934.0f, 171.0f, 190.0f };
constexpr RoundControl manual      { 890.0f, 279.0f, 32.0f };
constexpr RoundControl depth       { 1097.0f, 167.0f, 274.0f };
constexpr RoundControl gain        { 772.0f, 355.0f, 88.0f };

const juce::Rectangle<float> lfoSyncArea    { 642.0f, 80.0f, 25.0f, 16.0f };
const juce::Rectangle<float> lfoShapeArea   { 805.0f, 107.0f, 18.0f, 152.0f };
const juce::Rectangle<float> mixAmountArea  { 365.0f, 332.0f, 287.0f, 40.0f };
const juce::Rectangle<float> optionsArea    { 903.0f, 343.0f, 61.0f, 22.0f };

// The radius of each knob's visible body at its side in the layout (the knob art's disc radius
// times its drawing scale).
float smallKnobRadius (float side) { return 138.0f * side / 361.0f; }
float metalKnobRadius (float side) { return 150.0f * side / 370.0f; }
float bigKnobRadius (float side)   { return 207.5f * side / 800.0f; }
float iconButtonRadius (float side) { return 28.0f * side / 69.0f; }

// The vertical multi-switch's lever centre for a position p in 0..1 (1 at the top): its 95-unit
// lever art is drawn at (4u, (1 - p)(H - 83u) - 3u) with u = W / 95, and the lever's own centre is
// (43.5, 43.5) of that art.
float shapeLeverCentreY (float p)
{
    const auto u = lfoShapeArea.getWidth() / 95.0f;
    return lfoShapeArea.getY() + (1.0f - p) * (lfoShapeArea.getHeight() - 83.0f * u) - 3.0f * u + 43.5f * u;
}

// The sections of the face: three across the top row, and the output strip and the vent below.
const juce::Rectangle<float> stereoSection { 14.0f, 72.0f, 440.0f, 236.0f };
const juce::Rectangle<float> sweepSection  { 466.0f, 72.0f, 370.0f, 236.0f };
const juce::Rectangle<float> phaseSection  { 846.0f, 72.0f, 332.0f, 347.0f };
const juce::Rectangle<float> ventSection   { 14.0f, 318.0f, 278.0f, 101.0f };
const juce::Rectangle<float> outputSection { 304.0f, 318.0f, 532.0f, 101.0f };

//==============================================================================
// Colours of the face and its print.
const juce::Colour labelInk  { 0xffb4b4b4 }; // control labels
const juce::Colour smallInk  { 0xff8c8c8c }; // secondary print: range ends, the maker's name
const juce::Colour iconInk   { 0xffa8a8a8 };

/** A repeatable value in 0..1 for an integer pair. */
float hashUnit (int n, int seed)
{
    auto h = (juce::uint32) n * 747796405u + (juce::uint32) seed * 2891336453u + 12345u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return (float) (h & 0xffffffu) / (float) 0xffffff;
}

/** Smooth noise along one axis: hashed values every `period` pixels, blended with a smoothstep. */
float valueNoise (float x, float period, int seed)
{
    const auto t = x / period;
    const auto i = (int) std::floor (t);
    const auto f = t - (float) i;
    const auto s = f * f * (3.0f - 2.0f * f);
    return hashUnit (i, seed) * (1.0f - s) + hashUnit (i + 1, seed) * s;
}

//==============================================================================
/** The bare face: a grey lit from above, brushed along x (every row its own faint streaks). */
void paintBrushedFace (juce::Image& image)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        const auto fy = ((float) y + 0.5f) / (float) height;

        // 0x33 at the top falling to 0x24 at the bottom, a little faster near the bottom edge.
        const auto base = 51.0f - 12.0f * fy - 3.0f * fy * fy * fy;

        // Each row: a streak level of its own plus slow and fine variation along it.
        const auto rowLevel = (hashUnit (y, 71) - 0.5f) * 2.2f;
        const auto rowSeedSlow = 1000 + y;
        const auto rowSeedFine = 5000 + y;

        for (int x = 0; x < width; ++x)
        {
            const auto fx = ((float) x + 0.5f) / (float) width;

            // A broad sheen where the light falls, left of the middle, and darker far corners.
            const auto sheen = 4.0f * std::exp (-std::pow ((fx - 0.38f) / 0.42f, 2.0f)) * (1.0f - 0.6f * fy);
            const auto edge = -3.0f * std::pow (std::abs (fx - 0.5f) * 2.0f, 4.0f);

            const auto streak = rowLevel
                              + (valueNoise ((float) x, 140.0f, rowSeedSlow) - 0.5f) * 2.4f
                              + (valueNoise ((float) x, 23.0f, rowSeedFine) - 0.5f) * 1.2f;

            const auto level = juce::jlimit (0.0f, 255.0f, base + sheen + edge + streak);
            const auto v = (juce::uint8) juce::roundToInt (level);
            data.setPixelColour (x, y, juce::Colour (v, v, v));
        }
    }
}

//==============================================================================
juce::Path roundedRect (juce::Rectangle<float> area, float radius)
{
    juce::Path p;
    p.addRoundedRectangle (area, radius);
    return p;
}

juce::Path circle (juce::Point<float> centre, float radius)
{
    juce::Path p;
    p.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    return p;
}

/** The shade that a recess's upper wall throws onto its floor: a soft shadow of everything around
    the opening, clipped to the opening. */
void innerShadow (juce::Graphics& g, const juce::Path& opening, float alpha, int radius, int drop)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (opening);

    juce::Path surround;
    surround.addRectangle (opening.getBounds().expanded ((float) (radius + drop + 4)));
    surround.addPath (opening);
    surround.setUsingNonZeroWinding (false);

    drawSoftShadow (g, surround, Palette::shadow.withAlpha (alpha), radius, { 0, drop });
}

/** The lip of a recess: dark along the upper edge, catching the light along the lower one. */
void recessLip (juce::Graphics& g, const juce::Path& edge, float top, float bottom, float darkAlpha, float lightAlpha,
                float thickness)
{
    auto gradient = juce::ColourGradient::vertical (Palette::shadow.withAlpha (darkAlpha), top,
                                                    Palette::highlight.withAlpha (lightAlpha), bottom);
    gradient.addColour (0.55, Palette::highlight.withAlpha (0.0f));
    g.setGradientFill (gradient);
    g.strokePath (edge, juce::PathStrokeType (thickness));
}

/** A section: a shallow milled recess in the face with rounded corners. */
void drawSection (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr float radius = 9.0f;
    const auto opening = roundedRect (area, radius);

    g.setColour (Palette::shadow.withAlpha (0.2f));
    g.fillPath (opening);

    innerShadow (g, opening, 0.45f, 5, 2);
    recessLip (g, roundedRect (area.expanded (0.5f), radius + 0.5f), area.getY(), area.getBottom(), 0.5f, 0.09f, 1.0f);
}

/** A round seat under a knob or button: a deeper recess with a dark floor. */
void drawRoundSeat (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto opening = circle (centre, radius);
    const auto depthPixels = juce::jmax (1, juce::roundToInt (radius * 0.05f));

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0f0f0f), centre.y - radius,
                                                       juce::Colour (0xff1c1c1c), centre.y + radius));
    g.fillPath (opening);

    innerShadow (g, opening, 0.7f, juce::jmax (2, juce::roundToInt (radius * 0.12f)), depthPixels);
    recessLip (g, circle (centre, radius + 0.6f), centre.y - radius, centre.y + radius, 0.55f, 0.16f, 1.3f);
}

/** A long seat under a switch, the fader or a button. */
void drawSlotSeat (juce::Graphics& g, juce::Rectangle<float> area, float radius, float floorAlpha)
{
    const auto opening = roundedRect (area, radius);

    g.setColour (Palette::shadow.withAlpha (floorAlpha));
    g.fillPath (opening);

    innerShadow (g, opening, 0.55f, 3, 1);
    recessLip (g, roundedRect (area.expanded (0.5f), radius + 0.5f), area.getY(), area.getBottom(), 0.45f, 0.13f, 1.0f);
}

//==============================================================================
juce::Font embeddedFont (const char* data, int size, float fontHeight)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size)).withHeight (fontHeight);
}

juce::Font boldFont (float h)      { return embeddedFont (BinaryData::OpenSansBold_ttf, BinaryData::OpenSansBold_ttfSize, h); }
juce::Font semiboldFont (float h)  { return embeddedFont (BinaryData::OpenSansSemibold_ttf, BinaryData::OpenSansSemibold_ttfSize, h); }
juce::Font regularFont (float h)   { return embeddedFont (BinaryData::OpenSansRegular_ttf, BinaryData::OpenSansRegular_ttfSize, h); }
juce::Font extraBoldFont (float h) { return embeddedFont (BinaryData::OpenSansExtraBold_ttf, BinaryData::OpenSansExtraBold_ttfSize, h); }

/** Print on the face: the ink with a faint dark edge under it, as if screened onto the metal. */
void printText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour ink,
                juce::Point<float> anchor, juce::Justification justification)
{
    const auto boxWidth = 400.0f;
    const auto boxHeight = font.getHeight();

    juce::Rectangle<float> box (boxWidth, boxHeight);

    if (justification.testFlags (juce::Justification::left))
        box.setPosition (anchor.x, anchor.y - boxHeight * 0.5f);
    else if (justification.testFlags (juce::Justification::right))
        box.setPosition (anchor.x - boxWidth, anchor.y - boxHeight * 0.5f);
    else
        box.setCentre (anchor);

    g.setFont (font);
    g.setColour (Palette::shadow.withAlpha (0.6f));
    g.drawText (text, box.translated (0.0f, 1.0f), justification, false);
    g.setColour (ink);
    g.drawText (text, box, justification, false);
}

/** A control's label: bold capitals, slightly spaced, centred at `centre`. */
void printLabel (juce::Graphics& g, const juce::String& text, juce::Point<float> centre,
                 juce::Justification justification = juce::Justification::centred, float fontHeight = 15.0f,
                 juce::Colour ink = labelInk)
{
    printText (g, text.toUpperCase(), boldFont (fontHeight).withExtraKerningFactor (0.09f), ink, centre, justification);
}

//==============================================================================
// The five LFO shapes, each drawn in a box of 16 x 10 around its centre.
juce::Path shapeIcon (int shape, juce::Point<float> c)
{
    constexpr float hw = 8.0f;
    constexpr float hh = 5.0f;
    juce::Path p;

    switch (shape)
    {
        case 0: // sine
        {
            for (int i = 0; i <= 28; ++i)
            {
                const auto t = (float) i / 28.0f;
                const auto pt = juce::Point<float> (c.x - hw + 2.0f * hw * t,
                                                    c.y - hh * std::sin (juce::MathConstants<float>::twoPi * t));
                if (i == 0)
                    p.startNewSubPath (pt);
                else
                    p.lineTo (pt);
            }
            break;
        }

        case 1: // triangle
            p.startNewSubPath (c.x - hw, c.y);
            p.lineTo (c.x - hw * 0.5f, c.y - hh);
            p.lineTo (c.x + hw * 0.5f, c.y + hh);
            p.lineTo (c.x + hw, c.y);
            break;

        case 2: // square
            p.startNewSubPath (c.x - hw, c.y + hh);
            p.lineTo (c.x - hw, c.y - hh);
            p.lineTo (c.x, c.y - hh);
            p.lineTo (c.x, c.y + hh);
            p.lineTo (c.x + hw, c.y + hh);
            p.lineTo (c.x + hw, c.y - hh);
            break;

        case 3: // ramp
            p.startNewSubPath (c.x - hw, c.y + hh);
            p.lineTo (c.x + hw * 0.4f, c.y - hh);
            p.lineTo (c.x + hw * 0.4f, c.y + hh);
            p.lineTo (c.x + hw, c.y + hh * 0.1f);
            break;

        default: // random: steps of sample and hold
        {
            const float levels[] = { 0.3f, -1.0f, 0.7f, -0.35f, 1.0f };
            auto x = c.x - hw;
            const auto step = 2.0f * hw / 5.0f;
            p.startNewSubPath (x, c.y - hh * levels[0]);

            for (int i = 0; i < 5; ++i)
            {
                if (i > 0)
                    p.lineTo (x, c.y - hh * levels[i]);

                x += step;
                p.lineTo (x, c.y - hh * levels[i]);
            }
            break;
        }
    }

    return p;
}

void drawShapeIcons (juce::Graphics& g)
{
    const auto iconX = lfoShapeArea.getX() - 17.5f;
    const auto tickX = lfoShapeArea.getX() - 6.5f;

    for (int shape = 0; shape < 5; ++shape)
    {
        const juce::Point<float> centre (iconX, shapeLeverCentreY ((float) shape / 4.0f));
        const auto icon = shapeIcon (shape, centre);
        const juce::PathStrokeType stroke (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

        g.setColour (Palette::shadow.withAlpha (0.6f));
        g.strokePath (icon, stroke, juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (iconInk);
        g.strokePath (icon, stroke);

        // A short mark pointing at the lever's stop.
        g.setColour (Palette::shadow.withAlpha (0.5f));
        g.fillRect (juce::Rectangle<float> (tickX, centre.y - 0.5f, 3.0f, 1.2f).translated (0.0f, 1.0f));
        g.setColour (smallInk);
        g.fillRect (juce::Rectangle<float> (tickX, centre.y - 0.6f, 3.0f, 1.2f));
    }
}

//==============================================================================
/** The fader's scale: eleven marks under its travel, the ends and the middle longer. */
void drawMixScale (juce::Graphics& g)
{
    // The thumb's centre runs from its position at the value 1 to the one at 101 (of 1..101).
    const auto s = mixAmountArea.getHeight() / 53.0f;
    const auto travel = mixAmountArea.getWidth() - 83.0f * s;
    const auto first = mixAmountArea.getX() + travel / 101.0f + 41.5f * s;
    const auto last = mixAmountArea.getX() + travel + 41.5f * s;
    const auto top = mixAmountArea.getBottom() + 1.5f;

    for (int i = 0; i <= 10; ++i)
    {
        const auto x = first + (last - first) * (float) i / 10.0f;
        const auto length = (i == 0 || i == 5 || i == 10) ? 5.0f : 3.0f;
        const juce::Rectangle<float> mark (x - 0.6f, top, 1.2f, length);

        g.setColour (Palette::shadow.withAlpha (0.55f));
        g.fillRect (mark.translated (0.0f, 1.0f));
        g.setColour (smallInk);
        g.fillRect (mark);
    }
}

/** The vent: rows of recessed slots, the face's one purely mechanical detail. */
void drawVent (juce::Graphics& g)
{
    const auto area = ventSection.reduced (26.0f, 18.0f);
    constexpr int rows = 7;
    const auto pitch = area.getHeight() / (float) rows;

    for (int i = 0; i < rows; ++i)
    {
        const juce::Rectangle<float> slot (area.getX(), area.getY() + pitch * (float) i + pitch * 0.25f, area.getWidth(), pitch * 0.5f);
        const auto opening = roundedRect (slot, slot.getHeight() * 0.5f);

        g.setColour (juce::Colour (0xff0b0b0b));
        g.fillPath (opening);
        innerShadow (g, opening, 0.7f, 2, 1);
        recessLip (g, roundedRect (slot.expanded (0.5f), slot.getHeight() * 0.5f + 0.5f), slot.getY(), slot.getBottom(), 0.5f, 0.14f, 1.0f);
    }
}

/** A screw head in the face: a domed slot-head, its slot turned by `angle`. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float angle)
{
    constexpr float radius = 5.5f;

    drawSoftShadow (g, circle (centre, radius), Palette::shadow.withAlpha (0.7f), 3, { 0, 1 });

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff7a7a7a), centre.y - radius,
                                                       juce::Colour (0xff2e2e2e), centre.y + radius));
    g.fillPath (circle (centre, radius));
    drawRimLight (g, centre, radius - 0.6f, 1.0f, 0.35f, 0.4f);

    juce::Path slot;
    slot.addRoundedRectangle (-radius * 0.78f, -0.8f, radius * 1.56f, 1.6f, 0.8f);
    slot.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    g.setColour (juce::Colour (0xff151515));
    g.fillPath (slot);
    g.setColour (Palette::highlight.withAlpha (0.12f));
    g.strokePath (slot, juce::PathStrokeType (0.6f), juce::AffineTransform::translation (0.0f, 0.6f));
}

//==============================================================================
void drawSeats (juce::Graphics& g)
{
    for (const auto& knob : { stereoWidth, feedback })
        drawRoundSeat (g, { knob.cx, knob.cy }, smallKnobRadius (knob.side) + 3.5f);

    // The editor draws the speed knob's legend arcs at radius 37.25 around it, with a pen about
    // three units wide: its seat, like those of the other knobs of its size, ends inside them.
    for (const auto& knob : { minFreq, maxFreq, lfoSpeed, lfoAmount, gain })
        drawRoundSeat (g, { knob.cx, knob.cy }, smallKnobRadius (knob.side) + 1.0f);

    for (const auto& knob : { poles, phase })
        drawRoundSeat (g, { knob.cx, knob.cy }, metalKnobRadius (knob.side) + 4.0f);

    drawRoundSeat (g, { depth.cx, depth.cy }, bigKnobRadius (depth.side) + 5.0f);
    drawRoundSeat (g, { manual.cx, manual.cy }, iconButtonRadius (manual.side) + 2.5f);

    drawSlotSeat (g, lfoSyncArea.expanded (2.0f), 7.5f, 0.3f);
    drawSlotSeat (g, lfoShapeArea.expanded (2.5f, 2.0f), 8.0f, 0.3f);
    drawSlotSeat (g, { 371.0f, 334.0f, 276.0f, 36.0f }, 10.0f, 0.3f);
    drawSlotSeat (g, optionsArea.expanded (2.0f), 5.0f, 0.2f);
}

void drawLabels (juce::Graphics& g)
{
    printLabel (g, "Width", { stereoWidth.cx, 256.0f });
    printLabel (g, "Feedback", { feedback.cx, 256.0f });
    printLabel (g, "Poles", { poles.cx, 267.0f });

    printLabel (g, "High", { maxFreq.cx, 184.0f });
    printLabel (g, "Low", { minFreq.cx, 279.0f });
    printLabel (g, "Rate", { lfoSpeed.cx, 184.0f });
    printLabel (g, "Amount", { lfoAmount.cx, 279.0f });
    printLabel (g, "Shape", { lfoShapeArea.getCentreX() - 6.0f, 279.0f });
    printLabel (g, "Sync", { lfoSyncArea.getX() - 6.0f, lfoSyncArea.getCentreY() + 0.5f }, juce::Justification::centredRight, 13.0f);

    printLabel (g, "Phase", { phase.cx, 267.0f });
    printLabel (g, "Manual", { manual.cx, 304.0f }, juce::Justification::centred, 13.0f);
    printLabel (g, "Depth", { depth.cx, 267.0f });

    printLabel (g, "Mix", { mixAmountArea.getCentreX(), 392.0f });
    printLabel (g, "Dry", { 366.0f, 352.0f }, juce::Justification::centredRight, 13.0f, smallInk);
    printLabel (g, "Wet", { 652.0f, 352.0f }, juce::Justification::centredLeft, 13.0f, smallInk);
    printLabel (g, "Gain", { gain.cx, 403.0f });
}

void drawBranding (juce::Graphics& g)
{
    // The product name: "vantrel" in grey, "Phaser" in the LED orange.
    const auto nameFont = semiboldFont (38.0f);
    const auto accentFont = extraBoldFont (38.0f);
    const juce::String first ("vantrel"), second ("Phaser");
    const auto x = 30.0f;
    const auto y = 36.0f;
    const auto firstWidth = nameFont.getStringWidthFloat (first);

    printText (g, first, nameFont, juce::Colour (0xffd2d2d2), { x, y }, juce::Justification::centredLeft);
    printText (g, second, accentFont, Palette::ledOrange.interpolatedWith (Palette::ledCore, 0.25f),
               { x + firstWidth, y }, juce::Justification::centredLeft);

    // What it is, at the far end of the header.
    printText (g, "STEREO PHASER", boldFont (13.0f).withExtraKerningFactor (0.3f), smallInk,
               { 1160.0f, y + 2.0f }, juce::Justification::centredRight);

    // The maker, in the free corner of the phase section beside the options button.
    printText (g, "corvane", semiboldFont (30.0f).withExtraKerningFactor (0.04f), smallInk,
               { 1162.0f, 386.0f }, juce::Justification::centredRight);

    // The header's edge: an engraved line across the face.
    g.setColour (Palette::shadow.withAlpha (0.45f));
    g.fillRect (juce::Rectangle<float> (14.0f, 62.0f, (float) width - 28.0f, 1.0f));
    g.setColour (Palette::highlight.withAlpha (0.07f));
    g.fillRect (juce::Rectangle<float> (14.0f, 63.0f, (float) width - 28.0f, 1.0f));
}

/** The face's outer edge: a bevel, light along the top and dark along the bottom. */
void drawFrame (juce::Graphics& g)
{
    const auto bounds = juce::Rectangle<float> ((float) width, (float) height);

    g.setColour (Palette::shadow.withAlpha (0.7f));
    g.drawRect (bounds, 1.0f);

    auto bevel = juce::ColourGradient::vertical (Palette::highlight.withAlpha (0.16f), 1.0f,
                                                 Palette::shadow.withAlpha (0.35f), (float) height - 1.0f);
    bevel.addColour (0.5, Palette::highlight.withAlpha (0.03f));
    g.setGradientFill (bevel);
    g.drawRect (bounds.reduced (1.0f), 1.0f);
}

juce::Image drawBackground()
{
    auto image = createArtImage (width, height);
    paintBrushedFace (image);

    {
        juce::Graphics g (image);

        for (const auto& section : { stereoSection, sweepSection, phaseSection, ventSection, outputSection })
            drawSection (g, section);

        drawVent (g);
        drawSeats (g);
        drawShapeIcons (g);
        drawMixScale (g);
        drawLabels (g);
        drawBranding (g);

        for (const auto& screw : { juce::Point<float> (8.0f, 8.0f), juce::Point<float> (1184.0f, 8.0f),
                                   juce::Point<float> (8.0f, 425.0f), juce::Point<float> (1184.0f, 425.0f) })
            drawScrew (g, screw, 0.35f + screw.x * 0.001f);

        drawFrame (g);
    }

    return image;
}

} // namespace

VANTREL_ART_GROUP (drawPanelArt)
{
    return { { "background.png", drawBackground() } };
}
