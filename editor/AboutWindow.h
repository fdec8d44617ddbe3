#pragma once

#include "AboutScroller.h"

namespace cvm
{
    /** Clips the about panel's credits and scrolls them upward without end on a 33 ms timer.

        Holding the right mouse button on it speeds the text up to 1.7 pixels per tick, holding any
        other button slows it to a stop, and letting go brings it back to its resting 0.5 pixels per
        tick, always in steps of 0.05. Once the text has left the top completely it starts again just
        below the bottom edge. The window draws nothing itself.
    */
    class AboutWindow  : public juce::Component,
                         public juce::Timer
    {
    public:
        AboutWindow();
        ~AboutWindow() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void visibilityChanged() override;
        void resized() override;
        void timerCallback() override;

        static constexpr int timerIntervalMs = 33;
        static constexpr float restingSpeed = 0.5f;

        AboutScroller scroller;          ///< the text, moved by the timer
        float scrollPosition = 0.0f;     ///< y of the scroller's top edge in the window; falls while scrolling
        float scrollSpeed = restingSpeed;///< pixels per tick
        bool mouseHeld = false;          ///< a mouse button is down on the window
        bool rightButtonHeld = false;    ///< the last button pressed was the right one

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
    };
}
