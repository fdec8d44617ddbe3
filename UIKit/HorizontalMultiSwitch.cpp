/*
 * Draws a lever over a three-piece track and leaves the value handling to the slider base, whose
 * horizontal rotary drag turns mouse movement into value changes. The press and release overrides
 * add callbacks in front of that handling.
 */
#include "UIKit/HorizontalMultiSwitch.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

HorizontalMultiSwitch::HorizontalMultiSwitch()
{
    setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);

    leftImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_left_png, BinaryData::switch_h_off_left_pngSize);
    middleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_middle_png, BinaryData::switch_h_off_middle_pngSize);
    rightImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_right_png, BinaryData::switch_h_off_right_pngSize);
    leverImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_lever_png, BinaryData::switch_lever_pngSize);
}

HorizontalMultiSwitch::~HorizontalMultiSwitch()
{
    leverImage = {};
    rightImage = {};
    middleImage = {};
    leftImage = {};
}

void HorizontalMultiSwitch::mouseDown (const juce::MouseEvent& e)
{
    // The callback runs before the base starts its drag, so it still sees the value from before
    // the press.
    if (onMouseDown)
        onMouseDown();

    juce::Slider::mouseDown (e);
}

void HorizontalMultiSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseUp)
        onMouseUp();

    juce::Slider::mouseUp (e);
}

// Only the inner 80 percent reacts in each direction: at a width of 100, x from 11 to 89 counts,
// while 10 and 90 do not.
bool HorizontalMultiSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.1f && fx < 0.9f && fy > 0.1f && fy < 0.9f;
}

static void drawPiece (juce::Graphics& g, const juce::Image& image, float sx, float sy, float tx, float ty)
{
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (sx, sy).translated (tx, ty), false);
}

void HorizontalMultiSwitch::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The height sets the scale and the width only stretches the middle piece. For 200 x 95, u is
    // 1, d is 38.5 and k is 116 / 76, and the right piece starts at 154.25.
    const auto u = h / 95.0f;
    const auto d = 39.0f * u - 0.5f;
    const auto k = (w - 2.0f * d - 7.0f * u) / (76.0f * u);

    // A range without extent keeps the lever at the start rather than dividing by zero.
    const auto start = getMinimum();
    const auto extent = juce::jmax (getMaximum(), start) - start;
    const auto p = extent > 0.0 ? (float) ((getValue() - start) / extent) : 0.0f;

    drawPiece (g, leftImage, u, u, 0.0f, 0.0f);
    drawPiece (g, middleImage, k * u, u, d, 0.0f);
    drawPiece (g, rightImage, u, u, w - d - 7.0f * u - 0.25f, 0.0f);
    // At that size the travel is 200 - 87 = 113, so p = 0.5 puts the lever at 56.5 - 3 = 53.5.
    drawPiece (g, leverImage, u, u, p * (w - (80.0f * u + 7.0f * u)) - 3.0f * u, 2.0f * u);
}

} // namespace cvm::UIKit
