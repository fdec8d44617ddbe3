/*
 * Lays out and draws the credits, with one layout function shared by measuring and drawing so that
 * both wrap alike at equal widths.
 */
#include "AboutScroller.h"

#include <UIKit/Fonts.h>

namespace cvm
{

AboutScroller::AboutScroller()
{
    setInterceptsMouseClicks (false, false);
    // Assigning the text field does not refresh this cached image; a resize or repaint() does.
    setBufferedToImage (true);
}

AboutScroller::~AboutScroller() = default;

juce::TextLayout AboutScroller::layoutText (const juce::String& text, float maximumWidth)
{
    juce::AttributedString attributed;
    attributed.append (text, Fonts::regular(), juce::Colours::white);

    juce::TextLayout layout;
    layout.createLayout (attributed, maximumWidth);
    return layout;
}

void AboutScroller::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) juce::jmax (0, getHeight() + 20);

    layoutText (text, width).draw (g, { 0.0f, 0.0f, width, height });
}

} // namespace cvm
