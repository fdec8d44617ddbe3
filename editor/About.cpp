/*
 * Keeps the credits window as large as the panel, so that resizing the panel lays out the text
 * stored by setText().
 */
#include "About.h"

namespace cvm
{

About::About()
{
    window.setVisible (true);  // starts the window's scroll timer
    addChildComponent (window);
}

About::~About() = default;

void About::resized()
{
    window.setBounds (0, 0, getWidth(), getHeight());
}

void About::setText (const juce::String& text)
{
    window.scroller.text = text;
    window.scrollPosition = (float) window.getHeight();
}

} // namespace cvm
