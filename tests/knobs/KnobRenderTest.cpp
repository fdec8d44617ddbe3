#include "KnobTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace knobtest;
using Mode = cvm::UIKit::KnobSlider::LightMode;

// Renders every knob type at 0.5, 0.666 and 1.0 of the size the editor draws it, over the panel
// grey, into one contact sheet per type under test-output, and checks that the pointer and the lit
// lights land where the geometry puts them.

namespace
{

const juce::Colour panelGrey (0xff222222);

struct KnobType
{
    const char* name;
    std::function<std::unique_ptr<cvm::UIKit::KnobSlider>()> make;
    std::vector<int> editorSides;
    float artSize;        // the body art's side
    float centre;         // pivot of the pointer, in art pixels
    float pointerRadius;  // a point well inside the pointer / indicator, in art pixels from the pivot
    float lightRadius;    // in art pixels
};

std::vector<int> sizesFor (const std::vector<int>& sides)
{
    std::vector<int> sizes;

    for (auto side : sides)
        for (auto scale : { 0.5f, 0.666f, 1.0f })
        {
            const auto size = (int) (scale * (float) side);

            if (std::find (sizes.begin(), sizes.end(), size) == sizes.end())
                sizes.push_back (size);
        }

    std::sort (sizes.begin(), sizes.end());
    return sizes;
}

/** How strongly a pixel reads as the orange of the pointers and lit LEDs. */
int orangeness (juce::Colour c)
{
    return c.getRed() < 140 ? 0 : (int) c.getRed() - (int) c.getBlue();
}

/** The most orange pixel of the 3 x 3 block around p. */
int orangenessAround (const juce::Image& image, juce::Point<float> p)
{
    int best = 0;

    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = juce::jmax (best, orangeness (image.getPixelAt ((int) p.x + dx, (int) p.y + dy)));

    return best;
}

juce::Point<float> along (juce::Point<float> centre, double degrees, float radius)
{
    const auto a = degrees * juce::MathConstants<double>::pi / 180.0;
    return centre + juce::Point<float> ((float) std::sin (a) * radius, (float) -std::cos (a) * radius);
}

struct Column
{
    double value;
    int mode;
    bool enabled;
    const char* label;
};

const Column columns[] = {
    { 0.0, Mode::fillFromStart, true, "0" },
    { 0.35, Mode::fillFromStart, true, "0.35" },
    { 0.7, Mode::fillFromStart, true, "0.7" },
    { 1.0, Mode::fillFromStart, true, "1" },
    { 0.6, Mode::movingDot, true, "dot" },
    { 0.8, Mode::bipolarTinted, true, "tint" },
    { 0.5, Mode::fillFromStart, false, "disabled" },
};

void renderSheet (const KnobType& type)
{
    const auto sizes = sizesFor (type.editorSides);
    const auto cell = sizes.back() + 24;
    const auto numColumns = (int) std::size (columns);

    juce::Image sheet (juce::Image::ARGB, cell * numColumns, cell * (int) sizes.size(), true);
    juce::Graphics sheetGraphics (sheet);
    sheetGraphics.fillAll (panelGrey);

    for (size_t row = 0; row < sizes.size(); ++row)
    {
        const auto size = sizes[row];

        for (int col = 0; col < numColumns; ++col)
        {
            const auto& column = columns[col];
            SCOPED_TRACE (juce::String (type.name) + " " + juce::String (size) + " px, " + column.label);

            auto knob = type.make();
            knob->setRange (0.0, 1.0);
            knob->setValue (column.value, juce::sendNotificationSync);
            knob->setAngleRange (585.0, 855.0);
            knob->setNumLights (21);
            knob->setLightMode (column.mode);
            knob->setEnabled (column.enabled);
            knob->setBounds (0, 0, size, size);

            juce::Image image (juce::Image::ARGB, size, size, true);
            {
                juce::Graphics g (image);
                g.fillAll (panelGrey);
                g.drawImageAt (renderKnob (*knob), 0, 0);
            }

            sheetGraphics.drawImageAt (image, col * cell + (cell - size) / 2, (int) row * cell + (cell - size) / 2);

            // Pointer: orange on its side of the pivot, none on the opposite side.
            const auto s = (float) size / type.artSize;
            const juce::Point<float> pivot (type.centre * s, type.centre * s);
            const auto pointerDegrees = 585.0 + 270.0 * column.value;
            const auto onPointer = orangenessAround (image, along (pivot, pointerDegrees, type.pointerRadius * s));
            const auto opposite = orangenessAround (image, along (pivot, pointerDegrees + 180.0, type.pointerRadius * s));

            if (column.enabled)
            {
                EXPECT_GT (onPointer, 70);
            }
            else
            {
                EXPECT_LT (onPointer, 70) << "dimmed to a quarter";
            }

            EXPECT_LT (opposite, 25);

            // Lights of the fill mode: lit up to the pointer, unlit beyond it.
            if (column.mode == Mode::fillFromStart)
            {
                const auto origins = record (*knob).originMoves;
                ASSERT_EQ (origins.size(), 1u);
                const auto origin = origins.front().toFloat();
                const auto current = std::round (pointerDegrees);
                bool previousLit = false;

                for (int i = 0; i < 21; ++i)
                {
                    const auto lightCentre = along (origin, 585.0 + 13.5 * i, type.lightRadius * s);
                    const auto threshold = std::round (585.0 + 270.0 / 21.0 * i);
                    const auto lit = column.enabled && current >= threshold;

                    if (lit)
                    {
                        EXPECT_GT (orangenessAround (image, lightCentre), 60) << "light " << i << " should be lit";
                    }
                    else if (! previousLit) // at the smallest sizes a lit light's glow reaches its neighbour
                    {
                        EXPECT_LT (orangeness (image.getPixelAt ((int) lightCentre.x, (int) lightCentre.y)), 25)
                            << "light " << i << " should be unlit";
                    }

                    previousLit = lit;
                }
            }
        }
    }

    const auto file = outputFolder().getChildFile (juce::String ("knobs-") + type.name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
}

} // namespace

TEST (KnobRender, EveryKnobTypeAtItsEditorSizes)
{
    // Columns: values 0, 0.35, 0.7 and 1 filling from the start, a moving dot, a tinted bipolar
    // fill and a disabled knob; rows: the sizes at the three editor scales.
    const KnobType types[] = {
        { "small-dark", [] { return std::make_unique<cvm::UIKit::SmallKnob> (false); }, { 88, 116 }, 361.0f, 180.5f, 61.0f, 112.5f },
        { "small-light", [] { return std::make_unique<cvm::UIKit::SmallKnob> (true); }, { 88, 116 }, 361.0f, 180.5f, 61.0f, 112.5f },
        { "big-dark", [] { return std::make_unique<cvm::UIKit::BigKnob> (false); }, { 274 }, 800.0f, 400.0f, 86.0f, 180.0f },
        { "big-light", [] { return std::make_unique<cvm::UIKit::BigKnob> (true); }, { 274 }, 800.0f, 400.0f, 86.0f, 180.0f },
        { "metal", [] { return std::make_unique<cvm::UIKit::MetalKnob>(); }, { 190 }, 370.0f, 185.0f, 109.0f, 145.0f },
    };

    for (const auto& type : types)
        renderSheet (type);
}

TEST (KnobRender, MetalKnobWithoutIndicatorDrawsBodyCapAndRing)
{
    TestMetalKnob knob;
    knob.setRange (0.0, 1.0);
    knob.setAngleRange (585.0, 855.0);
    knob.setNumLights (21);
    knob.setLightMode (Mode::fillFromStart);
    knob.setBounds (0, 0, 190, 190);

    const auto withIndicator = record (knob).draws.size();
    knob.showIndicator = false;
    const auto context = record (knob);

    // Body, cap and 21 lights.
    EXPECT_EQ (withIndicator, 24u);
    EXPECT_EQ (context.draws.size(), 23u);
    EXPECT_EQ (context.ringDraws().size(), 21u);
}

TEST (KnobRender, DisabledLayersDimOnlyThePointer)
{
    TestSmallKnob small (false);
    TestMetalKnob metal;

    for (auto* knob : std::initializer_list<cvm::UIKit::KnobSlider*> { &small, &metal })
    {
        knob->setBounds (0, 0, 116, 116);
        knob->setEnabled (false);
    }

    const auto smallDraws = record (small).draws;
    ASSERT_EQ (smallDraws.size(), 2u);
    EXPECT_EQ (smallDraws[0].opacity, 1.0f) << "body";
    EXPECT_EQ (smallDraws[1].opacity, 0.25f) << "pointer";

    const auto metalDraws = record (metal).draws;
    ASSERT_EQ (metalDraws.size(), 3u);
    EXPECT_EQ (metalDraws[0].opacity, 1.0f) << "body";
    EXPECT_EQ (metalDraws[1].opacity, 1.0f) << "cap";
    EXPECT_EQ (metalDraws[2].opacity, 0.25f) << "indicator";
}
