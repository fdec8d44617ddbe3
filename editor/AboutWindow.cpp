#include "AboutWindow.h"

namespace cvm
{

AboutWindow::AboutWindow()
{
    scroller.setVisible (true);
    addChildComponent (scroller);
}

AboutWindow::~AboutWindow()
{
    if (isTimerRunning())
        stopTimer();
}

void AboutWindow::mouseDown (const juce::MouseEvent& e)
{
    mouseHeld = true;
    rightButtonHeld = e.mods.isRightButtonDown();
}

void AboutWindow::mouseUp (const juce::MouseEvent&)
{
    // rightButtonHeld is only read while a button is held.
    mouseHeld = false;
}

void AboutWindow::visibilityChanged()
{
    // The window is made visible once, when the panel is built, and stays so: the timer then runs
    // for the panel's whole life, whether or not the panel is on screen.
    if (isTimerRunning())
        stopTimer();
    else
        startTimer (timerIntervalMs);
}

void AboutWindow::resized()
{
    const auto textWidth = getWidth() - 20;
    const auto textHeight = scroller.text.isEmpty() ? 0.0f
                                                    : AboutScroller::layoutText (scroller.text, (float) textWidth).getHeight();

    scrollPosition = (float) getHeight();
    scroller.setBounds (0, getHeight(), textWidth, (int) (textHeight + 20.0f));
}

void AboutWindow::timerCallback()
{
    auto v = scrollSpeed;

    if (mouseHeld)
    {
        if (rightButtonHeld)
        {
            if (v < 1.666f)
                v = v + 0.05f;
        }
        else if (v > 0.0f)
        {
            v = v - 0.05f;
        }
    }
    else if (v < restingSpeed)
    {
        v = v + 0.05f;
    }
    else if (v > restingSpeed)
    {
        v = v - 0.05f;
    }

    scrollSpeed = v;
    scrollPosition = scrollPosition - v;

    // Once the text has left the top completely it starts again just below the bottom edge.
    if (scrollPosition < -(float) scroller.getHeight())
        scrollPosition = (float) getHeight();

    scroller.setTopLeftPosition (0, (int) scrollPosition);
    repaint();
}

} // namespace cvm
