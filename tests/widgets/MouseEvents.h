#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{

/** Button sets for the events a test sends. */
inline juce::ModifierKeys leftButton()   { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
inline juce::ModifierKeys rightButton()  { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
inline juce::ModifierKeys middleButton() { return juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier); }
inline juce::ModifierKeys noButton()     { return {}; }

/** A mouse event on a component, as the framework builds it: position and press position in the
    component's coordinates, and the modifiers the framework reports (for a release, the button that
    was let go). */
inline juce::MouseEvent makeEvent (juce::Component& target, juce::Point<float> position,
                                   juce::ModifierKeys mods, juce::Point<float> downPosition,
                                   int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                             &target, &target, now, downPosition, now, clicks, dragged);
}

inline juce::MouseEvent makeEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    return makeEvent (target, position, mods, position);
}

inline juce::MouseWheelDetails wheelDetails (float deltaY, bool reversed = false)
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = reversed;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}

} // namespace widgettest
