#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <cmath>

// The picture column of the editor's dialogs: a 100 x 300 opaque strip on the dialog's dark grey,
// showing a phaser's sweep as a bundle of phase-shifted sine traces in the LED orange, brightest
// where they cross, fading out toward the top and the bottom edges.
namespace
{

using namespace artgen;

constexpr int width = 100;
constexpr int height = 300;

juce::Path makeTrace (float phase, float amplitude, float cycles)
{
    juce::Path trace;
    const auto centreX = (float) width * 0.5f;

    for (int y = -4; y <= height + 4; y += 2)
    {
        const auto t = (float) y / (float) height;
        const auto x = centreX + amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * t + phase);

        if (y == -4)
            trace.startNewSubPath (x, (float) y);
        else
            trace.lineTo (x, (float) y);
    }

    return trace;
}

void paintModalSide (juce::Graphics& g)
{
    const auto area = juce::Rectangle<float> ((float) width, (float) height);

    g.setGradientFill (juce::ColourGradient::vertical (Palette::panelRaised, 0.0f, Palette::panelDeep, (float) height));
    g.fillRect (area);

    // Warm light behind the crossings.
    for (int i = 0; i < 3; ++i)
        fillRadialGlow (g, { (float) width * 0.5f, (float) height * (0.25f + 0.25f * (float) i) }, 70.0f,
                        Palette::ledGlow.withAlpha (0.16f));

    // Eight traces, each a twelfth of a turn behind the previous one: the outer ones dim and cool,
    // the middle ones hot.
    constexpr int numTraces = 8;

    for (int i = 0; i < numTraces; ++i)
    {
        const auto phase = (float) i * juce::MathConstants<float>::twoPi / 12.0f;
        const auto weight = 1.0f - std::abs ((float) i - (float) (numTraces - 1) * 0.5f) / ((float) numTraces * 0.5f);
        const auto trace = makeTrace (phase, 30.0f, 2.0f);
        const auto tint = Palette::ledOrange.interpolatedWith (Palette::ledCore, weight);

        g.setColour (tint.withAlpha (0.10f + 0.12f * weight));
        g.strokePath (trace, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (tint.withAlpha (0.45f + 0.45f * weight));
        g.strokePath (trace, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The traces fade into the panel toward both ends.
    juce::ColourGradient fade (Palette::panelDeep, 0.0f, 0.0f, Palette::panelDeep, 0.0f, (float) height, false);
    fade.addColour (0.22, Palette::panelDeep.withAlpha (0.0f));
    fade.addColour (0.78, Palette::panelDeep.withAlpha (0.0f));
    g.setGradientFill (fade);
    g.fillRect (area);

    // A thin bevel on the right edge, where the column meets the dialog's text.
    g.setColour (Palette::highlight.withAlpha (0.06f));
    g.fillRect (juce::Rectangle<float> ((float) width - 2.0f, 0.0f, 1.0f, (float) height));
    g.setColour (Palette::shadow.withAlpha (0.5f));
    g.fillRect (juce::Rectangle<float> ((float) width - 1.0f, 0.0f, 1.0f, (float) height));

}

juce::Image drawModalSide()
{
    auto image = createOpaqueArtImage (width, height);

    {
        juce::Graphics g (image);
        paintModalSide (g);
    }

    addGrain (image, 0.012f, 0x5ade);
    return image;
}

} // namespace

VANTREL_ART_GROUP (drawDialogArt)
{
    return { { "modal_side.png", drawModalSide() } };
}
