#include "ArtRegistry.h"
#include "ArtStyle.h"

// The two LED images of the knob rings, 81 x 81 each with the dot centred in the square: the lit one
// an orange glow of about 41 pixels across around a hot core, the unlit one a small dark lens of
// about 13 pixels with a faint rim catching the light from above.
namespace
{
    constexpr int ledSize = 81;
    const juce::Point<float> ledCentre { ledSize * 0.5f, ledSize * 0.5f };

    juce::Image drawLitLed()
    {
        auto image = artgen::createArtImage (ledSize, ledSize);
        juce::Graphics g (image);

        // The wide halo, then the body of the light, then its white-hot centre.
        artgen::fillRadialGlow (g, ledCentre, 20.5f, artgen::Palette::ledGlow.withAlpha (0.75f));
        artgen::fillRadialGlow (g, ledCentre, 12.0f, artgen::Palette::ledOrange);
        artgen::fillFeatheredCircle (g, ledCentre, 6.5f, artgen::Palette::ledOrange, 2.0f);
        artgen::fillRadialGlow (g, ledCentre, 6.5f, artgen::Palette::ledCore);
        artgen::fillRadialGlow (g, ledCentre, 3.5f, artgen::Palette::ledHot);

        return image;
    }

    juce::Image drawUnlitLed()
    {
        auto image = artgen::createArtImage (ledSize, ledSize);
        juce::Graphics g (image);

        // A dark recess with a soft edge; inside it the lens, a little warm like unlit orange plastic,
        // darker at the top where the recess shades it and catching light at the bottom; a faint
        // reflection above the centre.
        artgen::fillFeatheredCircle (g, ledCentre, 6.5f, artgen::Palette::ledOffRim.withAlpha (0.92f), 2.2f);

        juce::Path lens;
        lens.addEllipse (juce::Rectangle<float> (9.4f, 9.4f).withCentre (ledCentre.translated (0.0f, 0.3f)));
        artgen::fillVerticalGradient (g, lens, artgen::Palette::ledOffLens.darker (0.3f), artgen::Palette::ledOffLens.brighter (0.35f));

        artgen::drawRimLight (g, ledCentre.translated (0.0f, 0.3f), 4.7f, 0.9f, 0.0f, 0.45f);
        artgen::drawSpecular (g, ledCentre.translated (-0.8f, -1.7f), 2.6f, 0.22f);

        return image;
    }
}

VANTREL_ART_GROUP (drawLedArt)
{
    return { { "led_on.png", drawLitLed() }, { "led_off.png", drawUnlitLed() } };
}
