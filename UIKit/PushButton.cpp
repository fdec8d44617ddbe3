#include "UIKit/PushButton.h"

#include <BinaryData.h>

#include <cmath>

namespace cvm::UIKit
{

PushButton::PushButton()
    : juce::Button ({})
{
    offImage = juce::ImageFileFormat::loadFrom (BinaryData::pushbutton_off_png, BinaryData::pushbutton_off_pngSize);
    onImage = juce::ImageFileFormat::loadFrom (BinaryData::pushbutton_on_png, BinaryData::pushbutton_on_pngSize);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PushButton::~PushButton()
{
    onImage = {};
    offImage = {};
}

// The press and the release each send their own click, so an attached parameter goes to 1 and back
// to 0 as two complete gestures; the framework button's handling is bypassed.
void PushButton::mouseDown (const juce::MouseEvent&)
{
    setToggleState (true, juce::sendNotification);
}

void PushButton::mouseUp (const juce::MouseEvent&)
{
    setToggleState (false, juce::sendNotification);
}

bool PushButton::hitTest (int x, int y)
{
    // A circle in the top-left square of side m, where the image is drawn.
    const auto m = juce::jmin (getWidth(), getHeight());
    const auto c = m / 2;
    const auto distance = std::sqrt ((double) ((x - c) * (x - c) + (y - c) * (y - c)));
    return distance < (double) (m / 3);
}

void PushButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto s = (float) juce::jmin (getWidth(), getHeight()) / 85.0f;
    const auto& image = getToggleState() ? onImage : offImage;

    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (s), false);
}

} // namespace cvm::UIKit
