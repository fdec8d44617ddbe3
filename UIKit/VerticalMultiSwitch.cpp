/*
 * Draws an upright switch from two fixed end pieces, a stretched middle and a lever whose height
 * follows the slider's value. Dragging is left to juce::Slider; the press and release callbacks
 * run ahead of its own handling.
 */
#include "UIKit/VerticalMultiSwitch.h"

#include <BinaryData.h>

#include <cmath>

namespace cvm::UIKit
{

VerticalMultiSwitch::VerticalMultiSwitch()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    topImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_top_png, BinaryData::switch_v_off_top_pngSize);
    middleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_middle_png, BinaryData::switch_v_off_middle_pngSize);
    bottomImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_bottom_png, BinaryData::switch_v_off_bottom_pngSize);
    leverImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_lever_png, BinaryData::switch_lever_pngSize);
}

VerticalMultiSwitch::~VerticalMultiSwitch()
{
    leverImage = {};
    bottomImage = {};
    middleImage = {};
    topImage = {};
}

void VerticalMultiSwitch::mouseDown (const juce::MouseEvent& e)
{
    // Runs before the slider sees the press, and so before any drag-start notice it sends.
    if (onMouseDown)
        onMouseDown();

    juce::Slider::mouseDown (e);
}

void VerticalMultiSwitch::mouseUp (const juce::MouseEvent& e)
{
    // Runs before the slider has ended its drag.
    if (onMouseUp)
        onMouseUp();

    juce::Slider::mouseUp (e);
}

bool VerticalMultiSwitch::hitTest (int x, int y)
{
    // At 95 x 200 this accepts x from 15 to 80 and y from 7 to 193. A zero size yields infinity or
    // NaN, which fails the test.
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.15f && fx < 0.85f && fy > 0.0333f && fy < 0.9666f;
}

static void drawPiece (juce::Graphics& g, const juce::Image& image, float sx, float sy, float tx, float ty)
{
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (sx, sy).translated (tx, ty), false);
}

void VerticalMultiSwitch::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto u = w / 95.0f;
    const auto d = 39.0f * u - 0.5f;
    // Stretches 76 units over the height the ends leave free: at 95 x 200, u is 1, d is 38.5 and k
    // is (200 - 77 - 7) / 76, about 1.53.
    const auto k = (h - std::ceil (2.0f * d) - 7.0f * u) / (76.0f * u);

    // A range without extent keeps the lever at the start rather than dividing by zero.
    const auto start = getMinimum();
    const auto extent = juce::jmax (getMaximum(), start) - start;
    const auto p = extent > 0.0 ? (float) ((getValue() - start) / extent) : 0.0f;

    // The maximum is at the top.
    drawPiece (g, topImage, u, u, 0.0f, 0.0f);
    drawPiece (g, middleImage, u, k * u, 0.0f, std::floor (d));
    drawPiece (g, bottomImage, u, u, 0.0f, std::floor (h - d - 7.0f * u) - 1.0f);
    // At 95 x 200 the lever's top runs from 114 at the minimum to -3 at the maximum.
    drawPiece (g, leverImage, u, u, 4.0f * u, (1.0f - p) * (h - (76.0f * u + 7.0f * u)) - 3.0f * u);
}

} // namespace cvm::UIKit
