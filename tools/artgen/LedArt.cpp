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

        // A recess with a soft dark edge, the lens inside it, and a faint highlight on its upper half.
        artgen::fillFeatheredCircle (g, ledCentre, 6.5f, artgen::Palette::ledOffRim.withAlpha (0.9f), 2.0f);
        artgen::fillFeatheredCircle (g, ledCentre.translated (0.0f, 0.4f), 4.8f, artgen::Palette::ledOffLens, 1.6f);
        artgen::drawSpecular (g, ledCentre.translated (0.0f, -1.6f), 3.2f, 0.16f);
        artgen::drawRimLight (g, ledCentre, 5.4f, 1.0f, 0.12f, 0.0f);

        return image;
    }
}

VANTREL_ART_GROUP (drawLedArt)
{
    return { { "led_on.png", drawLitLed() }, { "led_off.png", drawUnlitLed() } };
}
