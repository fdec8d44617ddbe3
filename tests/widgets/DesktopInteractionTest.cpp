#include "WidgetTestHelpers.h"

#include <attached/DesktopSupport.h>

#include <UIKit/HorizontalSwitch.h>
#include <UIKit/IconButton.h>
#include <UIKit/LeftClickOnly.h>
#include <UIKit/PushButton.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The widgets in a window on the desktop, driven by the real pointer of the X server (the test
// extension): the platform layer delivers the events, hit tests choose the target, the framework
// tracks what is under the pointer (a button's over state reads the live pointer position) and
// counts double-clicks. Needs an X server with the test extension (the suite runs under Xvfb).
namespace
{

using namespace widgettest;
using namespace vantrel::test;
using cvm::UIKit::LeftClickOnly;

/** Presses or releases a pointer button (1 left, 3 right) through the X test extension. */
void fakeButton (unsigned int button, bool down)
{
    static Display* const display = XOpenDisplay (nullptr);
    XTestFakeButtonEvent (display, button, down ? True : False, CurrentTime);
    XFlush (display);
}

int countDifferingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

class DesktopInteraction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable())
            GTEST_SKIP() << "no X server with the test extension";

        movePointerTo (parking);

        // Buttons react to the pointer only while showing.
        ASSERT_TRUE (showOnDesktop (window, { 700, 500, 200, 120 }));
        pumpFor (100);
    }

    void TearDown() override
    {
        takeOffDesktop (window, parking);
    }

    /** Moves the real pointer to a point of a component and lets the events arrive. */
    void moveTo (juce::Component& target, juce::Point<int> localPoint)
    {
        movePointerTo (target.localPointToGlobal (localPoint));
        pumpFor (40);
    }

    void press (unsigned int button = 1)   { fakeButton (button, true);  pumpFor (40); }
    void release (unsigned int button = 1) { fakeButton (button, false); pumpFor (40); }

    /** Moves away and waits, so that the next press does not count as a double-click. */
    void pause()
    {
        moveTo (window, { 190, 110 });
        pumpFor (600);
    }

    const juce::Point<int> parking { 1200, 1000 };
    juce::Component window;
};

// Pressed and released in place, the icon button never shows a down image; dragged with the button
// held it shows the down image while over it and the up image once the pointer leaves.
TEST_F (DesktopInteraction, IconButtonShowsDownOnlyWhileDraggedOverIt)
{
    TestProcessor processor;
    LeftClickOnly<cvm::UIKit::IconButton> manual (true);
    window.addAndMakeVisible (manual);
    manual.setBounds (20, 20, 32, 32);
    juce::ButtonParameterAttachment attachment (processor.param ("manual"), manual);

    moveTo (manual, { 16, 16 });
    ASSERT_TRUE (pumpUntil ([&] { return manual.getState() == juce::Button::buttonOver; }, 1000));

    press();
    EXPECT_EQ (manual.getState(), juce::Button::buttonOver);
    release();
    EXPECT_NE (manual.getState(), juce::Button::buttonDown);
    EXPECT_FLOAT_EQ (processor.value ("manual"), 1.0f);

    pause();
    moveTo (manual, { 16, 16 });
    press();
    moveTo (manual, { 17, 16 });
    EXPECT_TRUE (pumpUntil ([&] { return manual.getState() == juce::Button::buttonDown; }, 1000));
    const auto downImage = render (manual);
    saveImage (downImage, "icon_button_dragged_on.png");

    moveTo (manual, { 100, 16 });
    EXPECT_TRUE (pumpUntil ([&] { return manual.getState() == juce::Button::buttonNormal; }, 1000));
    EXPECT_GT (countDifferingPixels (downImage, render (manual)), 0) << "on, dragged over and left: the down and up images";
    release(); // released outside: still a click
    EXPECT_FLOAT_EQ (processor.value ("manual"), 0.0f);
    EXPECT_EQ (manual.getState(), juce::Button::buttonNormal);
}

// A press in the switch's outer band goes to the window behind it; a press inside flips it on
// release; a right click does nothing; a double-click flips it twice.
TEST_F (DesktopInteraction, SwitchPressesAreRoutedByTheHitBands)
{
    TestProcessor processor;
    LeftClickOnly<cvm::UIKit::HorizontalSwitch> sync;
    window.addAndMakeVisible (sync);
    sync.setBounds (40, 40, 25, 16);
    juce::ButtonParameterAttachment attachment (processor.param ("lfo_sync"), sync);
    GestureCounter counter (processor.param ("lfo_sync"));

    moveTo (sync, { 12, 0 }); // the top tenth
    press();
    release();
    EXPECT_FLOAT_EQ (processor.value ("lfo_sync"), 0.0f);

    pause();
    moveTo (sync, { 12, 8 });
    press (3);
    release (3);
    EXPECT_FLOAT_EQ (processor.value ("lfo_sync"), 0.0f);

    pause();
    moveTo (sync, { 12, 8 });
    press();
    release();
    EXPECT_FLOAT_EQ (processor.value ("lfo_sync"), 1.0f);
    EXPECT_EQ (counter.ends, 1);

    pause();
    moveTo (sync, { 12, 8 });
    press();
    release();
    press();
    release();
    EXPECT_FLOAT_EQ (processor.value ("lfo_sync"), 1.0f);
    EXPECT_EQ (counter.begins, 3);
    EXPECT_EQ (counter.ends, 3);
}

// The push button stays on when the pointer leaves it before the release.
TEST_F (DesktopInteraction, PushButtonStaysOnUntilTheRelease)
{
    TestProcessor processor;
    LeftClickOnly<cvm::UIKit::PushButton> push;
    window.addAndMakeVisible (push);
    push.setBounds (100, 20, 32, 32);
    juce::ButtonParameterAttachment attachment (processor.param ("push"), push);

    moveTo (push, { 16, 16 });
    press();
    EXPECT_FLOAT_EQ (processor.value ("push"), 1.0f);
    moveTo (push, { 80, 80 });
    EXPECT_TRUE (push.getToggleState());
    release();
    EXPECT_FLOAT_EQ (processor.value ("push"), 0.0f);
}

} // namespace
