#include "UIKit/BigKnob.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

// The body art is 800 x 800 with its centre at (400, 400); the marker art is 405 x 405.
static constexpr float bigKnobArtSize = 800.0f;
static constexpr int markerArtSize = 405;

BigKnob::Marker::Marker()
{
    image = juce::ImageFileFormat::loadFrom (BinaryData::bigknob_marker_png, BinaryData::bigknob_marker_pngSize);
    setInterceptsMouseClicks (false, false);
}

BigKnob::Marker::~Marker() = default;

void BigKnob::Marker::paint (juce::Graphics& g)
{
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, markerArtSize, markerArtSize);
}

BigKnob::BigKnob (bool lightBody)
    : light (lightBody)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    addAndMakeVisible (marker);
    onValueChange = [this] { updateMarker(); };

    darkBodyImage = juce::ImageFileFormat::loadFrom (BinaryData::bigknob_dark_png, BinaryData::bigknob_dark_pngSize);
    lightBodyImage = juce::ImageFileFormat::loadFrom (BinaryData::bigknob_light_png, BinaryData::bigknob_light_pngSize);

    loadLightImages();
    cacheName = juce::String (light ? "light" : "") + "bigknob";
}

BigKnob::~BigKnob() = default;

void BigKnob::enablementChanged()
{
    // Only the marker dims; the cursor stays the up-down one.
    marker.setAlpha (isEnabled() ? 1.0f : 0.25f);

    // The slider's own handling repaints, so the ring shows the new state at once.
    juce::Slider::enablementChanged();
}

void BigKnob::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto& body = imageCache->get (light ? lightBodyImage : darkBodyImage, cacheName, w, h);
    g.drawImage (body, 0, 0, w, h, 0, 0, w, h);

    if (lightMode != noLights)
    {
        const auto s = (float) w / bigKnobArtSize;
        const auto o = (int) (400.0f * s);
        g.setOrigin (o, o);
        drawLights (g, (double) s, (double) (180.0f * s));
    }
}

void BigKnob::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto s = (float) w / bigKnobArtSize;

    centreX = centreY = (int) (400.0f * s);
    hitRadius = (float) (int) (165.0f * s);

    const auto d = (int) ((float) markerArtSize * s);
    marker.setBounds ((int) ((float) (w - d) * 0.5f), (int) ((float) (h - d) * 0.5f), d, d);

    updateMarker();
}

void BigKnob::updateMarker()
{
    // The pivot is in the knob's coordinates, so the marker turns about the knob centre.
    const auto p = ((float) getWidth() / bigKnobArtSize) * 400.0f;
    marker.setTransform (juce::AffineTransform::rotation (getRotationAngle(), p, p));
}

} // namespace cvm::UIKit
