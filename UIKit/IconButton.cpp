#include "UIKit/IconButton.h"

#include <BinaryData.h>

#include <cmath>

namespace cvm::UIKit
{

IconButton::IconButton (bool shouldToggleOnClick)
    : juce::Button ({}),
      toggleOnClick (shouldToggleOnClick)
{
    offUpImage = juce::ImageFileFormat::loadFrom (BinaryData::iconbutton_off_up_png, BinaryData::iconbutton_off_up_pngSize);
    offDownImage = juce::ImageFileFormat::loadFrom (BinaryData::iconbutton_off_down_png, BinaryData::iconbutton_off_down_pngSize);
    onUpImage = juce::ImageFileFormat::loadFrom (BinaryData::iconbutton_on_up_png, BinaryData::iconbutton_on_up_pngSize);
    onDownImage = juce::ImageFileFormat::loadFrom (BinaryData::iconbutton_on_down_png, BinaryData::iconbutton_on_down_pngSize);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    // Taking the keyboard focus redraws a framework button from the held mouse button, so the press
    // that focused it (or activated its window) would show a down image; this button is for the
    // mouse only.
    setWantsKeyboardFocus (false);
}

IconButton::~IconButton()
{
    onDownImage = {};
    onUpImage = {};
    offDownImage = {};
    offUpImage = {};
}

void IconButton::mouseDown (const juce::MouseEvent& e)
{
    // A left press does nothing by itself: only a drag over the button shows it pressed.
    if (e.mods.isLeftButtonDown())
        return;

    setState (juce::Button::buttonNormal);
    repaint();
}

void IconButton::mouseUp (const juce::MouseEvent& e)
{
    // The release flips the state wherever the pointer is; the framework's click handling never runs.
    if (toggleOnClick && isEnabled() && e.mods.isLeftButtonDown())
        setToggleState (! getToggleState(), juce::sendNotification);

    setState (juce::Button::buttonNormal);
}

bool IconButton::hitTest (int x, int y)
{
    // A circle in the top-left square of side m, where the image is drawn.
    const auto m = juce::jmin (getWidth(), getHeight());
    const auto c = m / 2;
    const auto distance = std::sqrt ((double) ((x - c) * (x - c) + (y - c) * (y - c)));
    return distance < (double) m / 2.75;
}

void IconButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto s = (float) juce::jmin (getWidth(), getHeight()) / 69.0f;
    const auto on = getToggleState();

    const juce::Image* image = &offUpImage;

    if (! isEnabled())
        image = &offUpImage;
    else if (shouldDrawButtonAsDown)
        image = on ? &onDownImage : &offDownImage;
    else
        image = on ? &onUpImage : &offUpImage;

    if (image->isValid())
        g.drawImageTransformed (*image, juce::AffineTransform::scale (s), false);
}

} // namespace cvm::UIKit
