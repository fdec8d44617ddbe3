/*
 * Draws a rotary knob from bitmaps: a body taken from the shared cache at the component's size,
 * and over it a pointer turned to the current rotation angle. Lights follow when a light mode is
 * set. Everything scales with the width alone, so the knob is meant to be square.
 */
#include "UIKit/SmallKnob.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

// All measures of the art are in pixels of its 361 x 361 square.
static constexpr float smallKnobArtSize = 361.0f;

SmallKnob::SmallKnob (bool lightBody)
    : light (lightBody)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    darkBodyImage = juce::ImageFileFormat::loadFrom (BinaryData::smallknob_dark_png, BinaryData::smallknob_dark_pngSize);
    lightBodyImage = juce::ImageFileFormat::loadFrom (BinaryData::smallknob_light_png, BinaryData::smallknob_light_pngSize);
    pointerImage = juce::ImageFileFormat::loadFrom (BinaryData::smallknob_pointer_png, BinaryData::smallknob_pointer_pngSize);

    // The cache goes by name and not by source, so the two bodies need different names; otherwise
    // whichever was drawn first at a size would serve for both.
    cacheName = juce::String (light ? "light" : "") + "smallknob";
    loadLightImages();
}

SmallKnob::~SmallKnob() = default;

void SmallKnob::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto& body = imageCache->get (light ? lightBodyImage : darkBodyImage, cacheName, w, h);
    g.drawImage (body, 0, 0, w, h, 0, 0, w, h);

    const auto s = (float) w / smallKnobArtSize;

    g.setOpacity (isEnabled() ? 1.0f : 0.25f);
    // Scaled first, then turned, so the pivot is given in scaled pixels: 44 at a width of 88.
    const auto transform = juce::AffineTransform::scale (s).rotated (getRotationAngle(), 180.5f * s, 180.5f * s);
    g.drawImageTransformed (pointerImage, transform);
    g.setOpacity (1.0f);

    if (lightMode != noLights)
    {
        // Widened before the product: at 88 px this gives 43 where resized() gets 44.
        const auto o = (int) ((double) s * 180.5);
        g.setOrigin (o, o);
        drawLights (g, (double) s, (double) s * 112.5);
    }
}

void SmallKnob::resized()
{
    const auto s = (float) getWidth() / smallKnobArtSize;
    centreX = centreY = (int) (s * 180.5f);
    // Truncated to whole pixels: a width of 88 gives 30.
    hitRadius = (float) (int) (s * 125.0f);
}

} // namespace cvm::UIKit
