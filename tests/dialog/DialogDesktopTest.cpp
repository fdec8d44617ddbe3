/*
 * Checks the dialog's hover looks, its mouse answers and its dismissal by a click outside, using
 * synthetic X button events and a pointer that really moves. The fixture builds a window holding
 * an ordinary button with the modal on top of it; show() opens a dialog and then installs a
 * callback that appends to results. Input arrives asynchronously, so the helpers pump the message
 * loop after moving or clicking, and the tests wait with pumpUntil for an expected change before
 * they go on.
 */
#include "DialogTestSupport.h"

#include <editor/Modal.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

// The dialog in a window on the desktop, driven by the real pointer of the X server: the platform
// layer delivers the events and hit tests pick the target, and a button's hover state reads the live
// pointer position, as in a host. Skipped without an X server with the test extension.
namespace
{

using namespace dialogtest;
using namespace vantrel::test;
using cvm::Modal;

// X's own button numbers, in which the middle button comes before the right one.
constexpr unsigned int leftButton = 1, middleButton = 2, rightButton = 3;

// Presses or releases a button wherever the pointer is at that moment, so the caller has to move
// the pointer first.
void fakeButton (unsigned int button, bool down)
{
    // A connection of its own, opened on the first call and kept for the rest of the run. Xlib
    // queues requests on it, so without the flush below the event could stay in the queue while
    // the test waits for it.
    static Display* const display = XOpenDisplay (nullptr);
    XTestFakeButtonEvent (display, button, down ? True : False, CurrentTime);
    XFlush (display);
}

class DialogOnDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable())
            GTEST_SKIP() << "no X server with the test extension";

        // The pointer leaves before the window appears, so no button starts out hovered.
        movePointerTo (parking);
        window.setSize (420, 300);
        window.addAndMakeVisible (behind);
        behind.setBounds (10, 10, 80, 30);
        // Added after the button, so it lies in front of it and takes the clicks meant for it
        // while visible.
        window.addChildComponent (modal);
        modal.setBounds (window.getLocalBounds());

        ASSERT_TRUE (showOnDesktop (window, { 600, 400, 420, 300 }));
        pumpFor (100);
    }

    // GoogleTest runs this even when SetUp skipped or failed, so the window may not have been
    // shown yet.
    void TearDown() override
    {
        takeOffDesktop (window, parking);
    }

    // The callback goes in after show(), because show() reports replaced to a callback that is
    // already installed. A second call while a dialog is up therefore adds a replaced entry to
    // results.
    void show (int flags)
    {
        Modal::Config config;
        config.title = "Question";
        config.text = "Answer with the buttons.";
        config.flags = flags | Modal::hasTitle | Modal::hasText;
        config.noAnimation = true;
        modal.show (config);
        modal.onResult = [this] (Modal::results r, Modal*) { results.push_back (r); };
        pumpFor (60);
    }

    void moveTo (juce::Component& target, juce::Point<int> localPoint)
    {
        movePointerTo (target.localPointToGlobal (localPoint));
        pumpFor (60);
    }

    /** Moves away and waits, so that the next press does not count as a double-click. */
    void click (juce::Component& target, juce::Point<int> localPoint, unsigned int button)
    {
        movePointerTo (parking);
        pumpFor (450);
        moveTo (target, localPoint);
        fakeButton (button, true);
        pumpFor (60);
        fakeButton (button, false);
        pumpFor (100);
    }

    static juce::Point<int> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre(); }

    // Outside the window, which ends at x 600 + 420 = 1020 and y 400 + 300 = 700.
    const juce::Point<int> parking { 1200, 1000 };
    // Declared before its two children, so it is destroyed after them.
    juce::Component window;
    juce::TextButton behind { "Behind" };
    Modal modal;
    std::vector<Modal::results> results;
};

TEST_F (DialogOnDesktop, HoveredButtonsBrightenAndOnlyLeftClicksAnswer)
{
    struct Case
    {
        const char* name;
        bool ok;
        juce::uint32 colour, hoverColour;
        Modal::results result;
    };

    const Case cases[] = {
        { "ok", true, cvm::OKButton::colour, 0xff4bd75c, Modal::ok },
        { "cancel", false, cvm::CancelButton::colour, 0xffe44747, Modal::cancel },
    };

    int behindClicks = 0;
    behind.onClick = [&behindClicks] { ++behindClicks; };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        results.clear();
        show (Modal::showOk | Modal::showCancel);
        cvm::ButtonWithLabel& button = c.ok ? static_cast<cvm::ButtonWithLabel&> (modal.getOkButton())
                                            : static_cast<cvm::ButtonWithLabel&> (modal.getCancelButton());
        // The label starts after the 14 pixel icon and a gap of 3.
        const auto labelArea = juce::Rectangle<int> (17, 0, button.getWidth() - 17, 14);

        // Right and middle clicks do nothing.
        click (button, centreOf (button), rightButton);
        click (button, centreOf (button), middleButton);
        EXPECT_TRUE (results.empty());
        EXPECT_TRUE (modal.isVisible());

        // Hovered: brighter icon and label; held down: the same, no pressed look.
        moveTo (button, centreOf (button));
        // The hover state follows the pointer events with a delay, and the colour checks below
        // mean nothing before it is set.
        ASSERT_TRUE (pumpUntil ([&] { return button.isHovered(); }, 3000));
        const auto hover = render (button);
        savePng (hover, juce::String ("dialog_button_") + c.name + "_hover.png");
        EXPECT_EQ (mostOpaquePixel (hover, labelArea), juce::Colour (c.hoverColour));
        EXPECT_EQ (countPixels (hover, hover.getBounds(), juce::Colour (c.colour)), 0);

        fakeButton (leftButton, true);
        ASSERT_TRUE (pumpUntil ([&] { return button.getState() == juce::Button::buttonDown; }, 3000));
        const auto down = render (button);
        savePng (down, juce::String ("dialog_button_") + c.name + "_hover_down.png");
        EXPECT_EQ (countPixels (down, down.getBounds(), juce::Colour (c.hoverColour)),
                   countPixels (hover, hover.getBounds(), juce::Colour (c.hoverColour)));

        fakeButton (leftButton, false);
        ASSERT_TRUE (pumpUntil ([&] { return ! results.empty(); }, 3000));
        EXPECT_TRUE (pumpUntil ([&] { return ! modal.isVisible(); }, 3000));
        EXPECT_EQ (results, std::vector<Modal::results> { c.result });
    }

    // While the dialog is up, clicks on the dimmed area never reach the control behind it.
    show (Modal::showOk);
    // The point is the centre of the button behind: 10 + 80 / 2 = 50 and 10 + 30 / 2 = 25. The
    // same click after close() must reach the button, which proves that the first one was aimed
    // well and was stopped by the dialog.
    click (window, { 50, 25 }, leftButton);
    EXPECT_EQ (behindClicks, 0);
    modal.close();
    pumpFor (60);
    click (window, { 50, 25 }, leftButton);
    EXPECT_TRUE (pumpUntil ([&] { return behindClicks == 1; }, 3000));
}

TEST_F (DialogOnDesktop, DisabledOkNeitherBrightensNorAnswers)
{
    show (Modal::showOk | Modal::showCancel | Modal::okDisabled);
    auto& okButton = modal.getOkButton();

    moveTo (okButton, centreOf (okButton));
    pumpFor (100);
    // The pointer is known to be over the button, so the missing hover state comes from its being
    // disabled and not from a missed move.
    EXPECT_TRUE (okButton.isMouseOver());
    EXPECT_FALSE (okButton.isHovered());
    const auto image = render (okButton);
    savePng (image, "dialog_button_ok_disabled_hover.png");
    EXPECT_EQ (mostOpaquePixel (image, { 17, 0, okButton.getWidth() - 17, 14 }).getAlpha(), 0x4c);

    click (okButton, centreOf (okButton), leftButton);
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (modal.isVisible());

    // The same click now answers, so the silence before was due to the disabled state.
    modal.setOkEnabled (true);
    click (okButton, centreOf (okButton), leftButton);
    EXPECT_TRUE (pumpUntil ([&] { return ! results.empty(); }, 3000));
    EXPECT_EQ (results, std::vector<Modal::results> { Modal::ok });
}

TEST_F (DialogOnDesktop, LeftClickOnTheDimmedAreaDismissesWhenAllowed)
{
    // Without the flag a click outside does nothing.
    show (Modal::showOk);
    click (modal, { 5, 5 }, leftButton);
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (modal.isVisible());

    show (Modal::closeOnClickOutside);
    // The first dialog was still open, so the show above has just logged replaced through the old
    // callback.
    results.clear();
    click (modal, { 5, 5 }, rightButton);
    click (modal, { 5, 5 }, middleButton);
    click (modal.getBody(), centreOf (modal.getBody()), leftButton);
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (modal.isVisible());

    click (modal, { 5, 5 }, leftButton);
    EXPECT_TRUE (pumpUntil ([&] { return ! results.empty() && ! modal.isVisible(); }, 3000));
    EXPECT_EQ (results, std::vector<Modal::results> { Modal::dismissed });
}

} // namespace
