/*
 * Paints a knob in layers: a body resized through the image cache, a cap and an indicator turned
 * to the value's angle, then the light ring. Scale and centre come from the width alone, so the
 * component is expected to be square. A resize updates the centre and radius that the base class's
 * hit test reads.
 */
#include "UIKit/MetalKnob.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

// All three layers are 370 x 370, centred on (185, 185).
static constexpr float metalKnobArtSize = 370.0f;

MetalKnob::MetalKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    bodyImage = juce::ImageFileFormat::loadFrom (BinaryData::metalknob_body_png, BinaryData::metalknob_body_pngSize);
    capImage = juce::ImageFileFormat::loadFrom (BinaryData::metalknob_cap_png, BinaryData::metalknob_cap_pngSize);
    indicatorImage = juce::ImageFileFormat::loadFrom (BinaryData::metalknob_indicator_png, BinaryData::metalknob_indicator_pngSize);

    loadLightImages();
    cacheName = "metalknob";
}

MetalKnob::~MetalKnob() = default;

void MetalKnob::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto& body = imageCache->get (bodyImage, cacheName, w, h);
    g.drawImage (body, 0, 0, w, h, 0, 0, w, h);

    const auto s = (float) w / metalKnobArtSize;
    // Scaling comes first, so the pivot is the art's centre in component pixels: at width 74, s is
    // 0.2 and the pivot is 37.
    const auto transform = juce::AffineTransform::scale (s).rotated (getRotationAngle(), 185.0f * s, 185.0f * s);
    g.drawImageTransformed (capImage, transform);

    if (showIndicator)
    {
        g.setOpacity (isEnabled() ? 1.0f : 0.25f);
        g.drawImageTransformed (indicatorImage, transform);
        // The ring's modes without a moving dot draw at whatever opacity is set, so it must be
        // back at 1 before drawLights.
        g.setOpacity (1.0f);
    }

    if (lightMode != noLights)
    {
        const auto o = (int) (185.0f * s);
        g.setOrigin (o, o);
        drawLights (g, (double) (0.5f * s), (double) (145.0f * s));
    }
}

void MetalKnob::resized()
{
    const auto s = (float) getWidth() / metalKnobArtSize;
    centreX = centreY = (int) (185.0f * s);
    hitRadius = (float) (int) (125.0f * s);
}

} // namespace cvm::UIKit
