#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vantrel::test
{

/** True when an X server is reachable; the X library is then prepared for JUCE windows on a bare
    server without window manager (thread support, the window-manager atoms JUCE looks up, and an
    error handler that does not end the process). */
bool desktopAvailable();

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);

/** Runs the message loop for a while. */
void pumpFor (int milliseconds);

/** Puts an opaque window on the desktop at the given screen bounds and runs the message loop until
    it shows there (true) or a few seconds pass (false). */
bool showOnDesktop (juce::Component& window, juce::Rectangle<int> screenBounds);

/** Takes a window off the desktop again and parks the pointer where no test window lies. */
void takeOffDesktop (juce::Component& window, juce::Point<int> pointerParking = { 1200, 1000 });

/** Moves the real pointer, and presses or releases the left button, through the X test extension. */
void movePointerTo (juce::Point<int> screenPosition);
void pressLeftButton();
void releaseLeftButton();

/** A left-button mouse event on a component, for driving its handlers directly. */
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 bool dragged = false);

juce::File getTestOutputFolder();

} // namespace vantrel::test
