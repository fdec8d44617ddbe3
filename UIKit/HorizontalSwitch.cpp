/*
 * Draws a lever switch from a three-piece track and a lever image, and flips it when the left
 * button is let go. Painting picks the track set from the toggle state and lightWhenOn together,
 * while the lever follows the toggle state alone. The art is scaled by the height, and extra width
 * goes into the middle piece.
 */
#include "UIKit/HorizontalSwitch.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

// Measures of the art, in pixels: end pieces 39 wide, the middle 76 (77 in the on set, but the
// stretch is always reckoned from 76), 95 across and a 95 x 95 lever.
HorizontalSwitch::HorizontalSwitch()
    : juce::Button ({})
{
    offLeftImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_left_png, BinaryData::switch_h_off_left_pngSize);
    offMiddleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_middle_png, BinaryData::switch_h_off_middle_pngSize);
    offRightImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_off_right_png, BinaryData::switch_h_off_right_pngSize);
    onLeftImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_on_left_png, BinaryData::switch_h_on_left_pngSize);
    onMiddleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_on_middle_png, BinaryData::switch_h_on_middle_pngSize);
    onRightImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_h_on_right_png, BinaryData::switch_h_on_right_pngSize);
    leverImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_lever_png, BinaryData::switch_lever_pngSize);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

HorizontalSwitch::~HorizontalSwitch()
{
    leverImage = {};
    onRightImage = {};
    onMiddleImage = {};
    onLeftImage = {};
    offRightImage = {};
    offMiddleImage = {};
    offLeftImage = {};
}

void HorizontalSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The flip is the switch's only click: the framework button's own release handling never runs.
    if (e.mods.isLeftButtonDown())
        setToggleState (! getToggleState(), juce::sendNotificationSync);
}

// At 160 x 95 the live area is x 6 to 154 and y 10 to 85. With a zero width or height the quotient
// is infinite or NaN, a comparison fails and the point misses.
bool HorizontalSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.0333f && fx < 0.9666f && fy > 0.1f && fy < 0.9f;
}

// Scaling comes before the translation, so tx and ty are in component pixels and are not scaled
// themselves.
static void drawPiece (juce::Graphics& g, const juce::Image& image, float sx, float sy, float tx, float ty)
{
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (sx, sy).translated (tx, ty), false);
}

void HorizontalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // At 160 x 95, u is 1, d is 38.5 and k is 1: the middle starts half a pixel before the left
    // piece ends, so no gap shows at the seam.
    const auto u = h / 95.0f;
    const auto d = 39.0f * u - 0.5f;
    const auto k = (w - 2.0f * d - 7.0f * u) / (76.0f * u);
    const auto on = getToggleState();
    const auto lit = on && lightWhenOn;

    drawPiece (g, lit ? onLeftImage : offLeftImage, u, u, 0.0f, 0.0f);
    drawPiece (g, lit ? onMiddleImage : offMiddleImage, k * u, u, d, 0.0f);
    drawPiece (g, lit ? onRightImage : offRightImage, u, u, w - d - 7.0f * u - 0.25f, 0.0f);
    // At 160 x 95 the lever's left edge is at -3 when off and at 70 when on.
    drawPiece (g, leverImage, u, u, (on ? w - (80.0f * u + 7.0f * u) : 0.0f) - 3.0f * u, 2.0f * u);
}

} // namespace cvm::UIKit
