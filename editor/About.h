#pragma once

#include "AboutWindow.h"

namespace cvm
{
    /** The about panel: the plug-in's credits scrolling upward inside whatever holds it (the
        editor's modal dialog). Its window always fills it; its scroll timer starts when the panel is
        built and runs until it is destroyed, also while the panel is not shown.

        Give it its text once with setText(); the text takes effect at the panel's next resize, which
        also starts the credits again just below the bottom edge.
    */
    class About  : public juce::Component
    {
    public:
        About();
        ~About() override;

        void resized() override;

        /** Sets the credits (see AboutText.h) and puts the text's top at the window's bottom edge.
            Nothing is laid out or repainted until the next resize. */
        void setText (const juce::String& text);

        AboutWindow window;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
    };
}
