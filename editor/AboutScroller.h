#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm
{
    /** The about panel's credits: white text in the embedded Regular font, wrapped to the
        component's width. It takes no mouse clicks, so a click on the text reaches the window
        behind it, and it is buffered to an image, so moving it does not draw the text again.
    */
    class AboutScroller  : public juce::Component
    {
    public:
        AboutScroller();
        ~AboutScroller() override;

        void paint (juce::Graphics&) override;

        /** The credits laid out at the given width, as both the window (to measure) and the
            scroller (to draw) use them. */
        static juce::TextLayout layoutText (const juce::String& text, float maximumWidth);

        /** The credits; empty until About::setText(). */
        juce::String text;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutScroller)
    };
}
