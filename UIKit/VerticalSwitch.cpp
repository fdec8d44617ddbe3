/*
 * Draws a lever switch from seven embedded images and turns a left-button release into a toggle.
 * The constructor decodes the images once; painting then picks the off or on track set, stretches
 * its middle piece to fill the height and lays the lever on top. The toggle state kept by the
 * button base class decides the lever's end and, together with lightWhenOn, the track set.
 */
#include "UIKit/VerticalSwitch.h"

#include <BinaryData.h>

namespace cvm::UIKit
{

// The horizontal switch's art transposed: end pieces 39 high, the middle 76 (77 in the on set, the
// stretch reckoned from 76), 95 across and the shared 95 x 95 lever.
VerticalSwitch::VerticalSwitch()
    : juce::Button ({})
{
    offTopImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_top_png, BinaryData::switch_v_off_top_pngSize);
    offMiddleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_middle_png, BinaryData::switch_v_off_middle_pngSize);
    offBottomImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_off_bottom_png, BinaryData::switch_v_off_bottom_pngSize);
    onTopImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_on_top_png, BinaryData::switch_v_on_top_pngSize);
    onMiddleImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_on_middle_png, BinaryData::switch_v_on_middle_pngSize);
    onBottomImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_v_on_bottom_png, BinaryData::switch_v_on_bottom_pngSize);
    leverImage = juce::ImageFileFormat::loadFrom (BinaryData::switch_lever_png, BinaryData::switch_lever_pngSize);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

VerticalSwitch::~VerticalSwitch()
{
    leverImage = {};
    onBottomImage = {};
    onMiddleImage = {};
    onTopImage = {};
    offBottomImage = {};
    offMiddleImage = {};
    offTopImage = {};
}

void VerticalSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The flip is the switch's only click: the framework button's own release handling never runs.
    if (e.mods.isLeftButtonDown())
        setToggleState (! getToggleState(), juce::sendNotificationSync);
}

bool VerticalSwitch::hitTest (int x, int y)
{
    // The limits are strict: a 100 x 200 switch reacts to x from 16 to 84 and y from 21 to 179.
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.15f && fx < 0.85f && fy > 0.1f && fy < 0.9f;
}

static void drawPiece (juce::Graphics& g, const juce::Image& image, float sx, float sy, float tx, float ty)
{
    // An image that failed to decode is invalid and its piece is skipped. Scaling comes before the
    // translation, so tx and ty are in component pixels.
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (sx, sy).translated (tx, ty), false);
}

void VerticalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto u = w / 95.0f;
    const auto d = 39.0f * u - 0.5f;
    // Only the middle piece absorbs the height. At 95 x 200, u = 1, d = 38.5 and k = (200 - 77 -
    // 7) / 76 = 1.53: the middle starts at 38.5, half a pixel inside the 39 high top piece, and
    // ends at 154.5, just past the bottom piece's start at 154.25, so no seam shows.
    const auto k = (h - 2.0f * d - 7.0f * u) / (76.0f * u);
    const auto on = getToggleState();
    const auto lit = on && lightWhenOn;

    drawPiece (g, lit ? onTopImage : offTopImage, u, u, 0.0f, 0.0f);
    drawPiece (g, lit ? onMiddleImage : offMiddleImage, u, k * u, 0.0f, d);
    drawPiece (g, lit ? onBottomImage : offBottomImage, u, u, 0.0f, h - d - 7.0f * u - 0.25f);
    // At 95 x 200 the lever's top edge is at -2 when on and at 200 - 87 - 2 = 111 when off.
    drawPiece (g, leverImage, u, u, 4.0f * u, (on ? 0.0f : h - (80.0f * u + 7.0f * u)) - 2.0f * u);
}

} // namespace cvm::UIKit
