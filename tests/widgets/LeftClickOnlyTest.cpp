/*
 * Sends one call of each mouse callback to a recorder wrapped in LeftClickOnly, once per button
 * set, and compares the recorder's counts with what should get through. Press, drag and release
 * depend on the modifiers of the event, while the other five callbacks must arrive whatever they
 * are. The callbacks are called directly on the wrapper, and the counters are read back through
 * that same object.
 */
#include "MouseEvents.h"

#include <UIKit/LeftClickOnly.h>

#include <gtest/gtest.h>

namespace
{

using namespace widgettest;

/** Counts every mouse callback that reaches it. */
struct RecordingComponent : public juce::Component
{
    explicit RecordingComponent (int tagToKeep) : tag (tagToKeep) {}

    void mouseDown (const juce::MouseEvent&) override        { ++downs; }
    void mouseDrag (const juce::MouseEvent&) override        { ++drags; }
    void mouseUp (const juce::MouseEvent&) override          { ++ups; }
    void mouseMove (const juce::MouseEvent&) override        { ++moves; }
    void mouseEnter (const juce::MouseEvent&) override       { ++enters; }
    void mouseExit (const juce::MouseEvent&) override        { ++exits; }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++doubleClicks; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }

    int tag;
    // Nothing resets these, so exact counts need a new object for each case.
    int downs = 0, drags = 0, ups = 0, moves = 0, enters = 0, exits = 0, doubleClicks = 0, wheels = 0;
};

TEST (LeftClickOnly, PassesPressDragReleaseOnlyForTheLeftButtonAndEverythingElseAlways)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        // One number serves all three callbacks because each is sent once: 1 if passed on, 0 if
        // held back.
        int expectedPressDragRelease;
    };

    // Left counts as pressed even in combination: left with right still expects 1, while an event
    // with no button expects 0, for the drag too.
    const Case cases[] = {
        { "left", leftButton(), 1 },
        { "right", rightButton(), 0 },
        { "middle", middleButton(), 0 },
        { "left with right", leftButton().withFlags (juce::ModifierKeys::rightButtonModifier), 1 },
        { "left with shift", leftButton().withFlags (juce::ModifierKeys::shiftModifier), 1 },
        { "no button", noButton(), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cvm::UIKit::LeftClickOnly<RecordingComponent> widget (42);
        EXPECT_EQ (widget.tag, 42); // constructor arguments reach the widget
        widget.setBounds (0, 0, 50, 50);

        const auto e = makeEvent (widget, { 10.0f, 10.0f }, c.mods);
        widget.mouseDown (e);
        widget.mouseDrag (e);
        widget.mouseUp (e);
        widget.mouseMove (e);
        widget.mouseEnter (e);
        widget.mouseExit (e);
        widget.mouseDoubleClick (e);
        widget.mouseWheelMove (e, wheelDetails (0.5f));

        EXPECT_EQ (widget.downs, c.expectedPressDragRelease);
        EXPECT_EQ (widget.drags, c.expectedPressDragRelease);
        EXPECT_EQ (widget.ups, c.expectedPressDragRelease);
        // These stay at 1 in every case; a right-button event, for example, leaves downs at 0 but
        // doubleClicks at 1.
        EXPECT_EQ (widget.moves, 1);
        EXPECT_EQ (widget.enters, 1);
        EXPECT_EQ (widget.exits, 1);
        EXPECT_EQ (widget.doubleClicks, 1);
        EXPECT_EQ (widget.wheels, 1);
    }
}

} // namespace
