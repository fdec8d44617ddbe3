#include "MouseEvents.h"
#include "WidgetTestHelpers.h"

#include <UIKit/ParameterComponent.h>

#include <gtest/gtest.h>

namespace
{

using namespace widgettest;

constexpr float sensitivity = 200.0f;
constexpr float shiftSensitivity = 800.0f;

struct ParameterComponentTest : public ::testing::Test
{
    ParameterComponentTest()
    {
        component.setBounds (0, 0, 100, 100);
        component.setDragSensitivity (sensitivity, shiftSensitivity);
    }

    float normalised() { return processor.param ("amount").getValue(); }

    void press (juce::Point<float> at, juce::ModifierKeys mods = leftButton())
    {
        downAt = at;
        component.mouseDown (makeEvent (component, at, mods, downAt));
    }

    void drag (juce::Point<float> at, juce::ModifierKeys mods = leftButton())
    {
        component.mouseDrag (makeEvent (component, at, mods, downAt, 1, true));
    }

    void release (juce::Point<float> at, juce::ModifierKeys mods = leftButton())
    {
        component.mouseUp (makeEvent (component, at, mods, downAt, 1, at != downAt));
    }

    TestProcessor processor;
    cvm::ParameterComponent component { processor.param ("amount") }; // 0 to 100, default 25
    GestureCounter counter { processor.param ("amount") };
    juce::Point<float> downAt;
};

TEST_F (ParameterComponentTest, TracksTheParameterFromTheStart)
{
    EXPECT_FLOAT_EQ (component.getValue(), 25.0f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.25f);

    processor.param ("amount").setValueNotifyingHost (0.8f);
    EXPECT_FLOAT_EQ (component.getValue(), 80.0f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.8f);
}

// The direction locks on the first event more than 10 pixels (after rounding) from the press:
// horizontal when the rounded horizontal offset is the larger, vertical otherwise (ties too).
TEST_F (ParameterComponentTest, DragDirectionLock)
{
    struct Case
    {
        float dx, dy;
        int mode;
    };

    const Case cases[] = {
        { 20.0f, 20.0f, 1 },   // a tie is vertical
        { 21.0f, 20.0f, 2 },
        { -21.0f, 20.0f, 2 },
        { 7.0f, 7.0f, 0 },     // 9.9 rounds to 10: not past 10
        { 7.5f, 7.5f, 1 },     // 10.6 rounds to 11
        { 10.4f, 0.0f, 0 },    // rounds to 10
        { 10.6f, 0.0f, 2 },    // rounds to 11
        { 0.0f, -10.6f, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.dx) + ", " + std::to_string (c.dy));
        press ({ 50.0f, 50.0f });
        drag ({ 50.0f + c.dx, 50.0f + c.dy });
        EXPECT_EQ (component.getDragMode(), c.mode);
        EXPECT_EQ (component.getMouseCursor(), c.mode == 2 ? juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor)
                                             : c.mode == 1 ? juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor)
                                                           : juce::MouseCursor (juce::MouseCursor::NormalCursor));
        release ({ 50.0f + c.dx, 50.0f + c.dy });
        EXPECT_EQ (component.getDragMode(), 0);
        EXPECT_EQ (component.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    }

    EXPECT_EQ (counter.begins, (int) std::size (cases));
    EXPECT_EQ (counter.ends, (int) std::size (cases));
    EXPECT_EQ (counter.maxOpen, 1);
}

// Movement before the lock is discarded; the locking event moves by its step from the previous
// event; the release applies its own last step; rightwards and upwards raise the value.
TEST_F (ParameterComponentTest, DragMovesFromTheLockOnAndTheReleaseAddsTheLastStep)
{
    press ({ 50.0f, 50.0f });
    drag ({ 56.0f, 50.0f });  // 6 pixels, discarded
    EXPECT_FLOAT_EQ (normalised(), 0.25f);
    drag ({ 61.0f, 50.0f });  // locks horizontally and moves 5 pixels
    EXPECT_FLOAT_EQ (normalised(), 0.25f + 5.0f / sensitivity);
    drag ({ 61.0f, 10.0f });  // vertical movement is ignored once horizontal
    EXPECT_FLOAT_EQ (normalised(), 0.25f + 5.0f / sensitivity);
    release ({ 81.0f, 10.0f });
    EXPECT_FLOAT_EQ (normalised(), 0.25f + 25.0f / sensitivity);
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_EQ (counter.valuesInsideGestures, (int) counter.values.size());

    // Vertical: upwards raises.
    press ({ 50.0f, 50.0f });
    drag ({ 50.0f, 30.0f }); // locks vertically and moves 20 up
    release ({ 50.0f, 30.0f });
    EXPECT_FLOAT_EQ (normalised(), 0.25f + 45.0f / sensitivity);

    // With shift the finer sensitivity applies.
    press ({ 50.0f, 50.0f });
    drag ({ 50.0f, 70.0f }, leftButton().withFlags (juce::ModifierKeys::shiftModifier));
    release ({ 50.0f, 70.0f }, leftButton().withFlags (juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ (normalised(), 0.25f + 45.0f / sensitivity - 20.0f / shiftSensitivity);
    EXPECT_EQ (counter.ends, 3);
}

TEST_F (ParameterComponentTest, AFullSensitivityDragCoversTheRangeAndClamps)
{
    press ({ 0.0f, 50.0f });
    drag ({ 11.0f, 50.0f });
    drag ({ 11.0f + sensitivity, 50.0f });
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 1.0f);
    EXPECT_FLOAT_EQ (normalised(), 1.0f);
    drag ({ 11.0f + sensitivity + 50.0f, 50.0f });
    EXPECT_FLOAT_EQ (normalised(), 1.0f);

    // Travel past the end is not banked: coming back moves from the clamped end at once.
    drag ({ 11.0f + sensitivity - 20.0f, 50.0f });
    release ({ 11.0f + sensitivity - 20.0f, 50.0f });
    EXPECT_FLOAT_EQ (normalised(), 1.0f - 70.0f / sensitivity);
}

TEST_F (ParameterComponentTest, ADragThatNeverLocksEndsAnEmptyGesture)
{
    press ({ 50.0f, 50.0f });
    drag ({ 57.0f, 57.0f });
    release ({ 57.0f, 57.0f });
    EXPECT_FLOAT_EQ (normalised(), 0.25f);
    EXPECT_TRUE (counter.values.empty());
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_FLOAT_EQ (component.getHighlight(), 3.0f);
    EXPECT_TRUE (component.isHighlightFading());
}

// A stepped parameter: drags move in whole steps, the position follows the snapped value.
TEST (ParameterComponentSteps, SnapsToTheParameterSteps)
{
    TestProcessor processor;
    cvm::ParameterComponent component (processor.param ("steps")); // 0 to 10, default 5
    component.setDragSensitivity (100.0f, 400.0f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.5f);

    const juce::Point<float> down { 10.0f, 10.0f };
    component.mouseDown (makeEvent (component, down, leftButton(), down));
    component.mouseDrag (makeEvent (component, { 10.0f, -4.0f }, leftButton(), down, 1, true)); // up 14: 0.14
    EXPECT_FLOAT_EQ (processor.value ("steps"), 6.0f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.6f);
    component.mouseUp (makeEvent (component, { 10.0f, -4.0f }, leftButton(), down, 1, true));
}

TEST_F (ParameterComponentTest, WheelMovesAreCompleteGestures)
{
    component.mouseWheelMove (makeEvent (component, { 50.0f, 50.0f }, noButton()), wheelDetails (0.5f));
    EXPECT_FLOAT_EQ (normalised(), 0.3f);
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_FLOAT_EQ (component.getHighlight(), 3.0f);

    // The reversed flag is not consulted; the position clamps at the ends.
    component.mouseWheelMove (makeEvent (component, { 50.0f, 50.0f }, noButton()), wheelDetails (-5.0f, true));
    EXPECT_FLOAT_EQ (normalised(), 0.0f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.0f);
    EXPECT_EQ (counter.ends, 2);

    // A wheel move that is not a number changes nothing.
    component.mouseWheelMove (makeEvent (component, { 50.0f, 50.0f }, noButton()),
                              wheelDetails (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ (normalised(), 0.0f);
    EXPECT_EQ (counter.ends, 2);
}

// A left double-click returns to the default as one complete gesture: on its own, or within the
// gesture of the press that delivers it (press, release, press, double-click, release).
TEST_F (ParameterComponentTest, DoubleClickReturnsToTheDefault)
{
    processor.param ("amount").setValueNotifyingHost (0.9f);
    component.mouseDoubleClick (makeEvent (component, { 50.0f, 50.0f }, rightButton()));
    EXPECT_FLOAT_EQ (normalised(), 0.9f);

    component.mouseDoubleClick (makeEvent (component, { 50.0f, 50.0f }, leftButton()));
    EXPECT_FLOAT_EQ (normalised(), 0.25f);
    EXPECT_FLOAT_EQ (component.getNormalisedValue(), 0.25f);
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);

    processor.param ("amount").setValueNotifyingHost (0.9f);
    press ({ 50.0f, 50.0f });
    release ({ 50.0f, 50.0f });
    press ({ 50.0f, 50.0f });
    component.mouseDoubleClick (makeEvent (component, { 50.0f, 50.0f }, leftButton(), downAt, 2));
    release ({ 50.0f, 50.0f });
    EXPECT_FLOAT_EQ (normalised(), 0.25f);
    EXPECT_EQ (counter.begins, 3);
    EXPECT_EQ (counter.ends, 3);
    EXPECT_EQ (counter.maxOpen, 1);
}

// Other buttons neither open gestures nor drag; a release never ends a gesture it did not begin.
TEST_F (ParameterComponentTest, OtherButtonsNeitherGestureNorDrag)
{
    for (const auto mods : { rightButton(), middleButton() })
    {
        press ({ 50.0f, 50.0f }, mods);
        drag ({ 90.0f, 50.0f }, mods);
        release ({ 90.0f, 50.0f }, mods);
    }

    // A drag with no press at all, and a right press joined by the left button before the release.
    drag ({ 90.0f, 90.0f });
    press ({ 50.0f, 50.0f }, rightButton());
    drag ({ 90.0f, 50.0f }, rightButton().withFlags (juce::ModifierKeys::leftButtonModifier));
    release ({ 90.0f, 50.0f }, rightButton().withFlags (juce::ModifierKeys::leftButtonModifier));

    EXPECT_FLOAT_EQ (normalised(), 0.25f);
    EXPECT_EQ (counter.begins, 0);
    EXPECT_EQ (counter.ends, 0);
}

// Entering holds the highlight at 1; leaving, or releasing after a change, lets it fade by 0.1 a
// tick; at rest it stays at 0.
TEST_F (ParameterComponentTest, HighlightCycle)
{
    const auto e = makeEvent (component, { 50.0f, 50.0f }, noButton());
    EXPECT_FLOAT_EQ (component.getHighlight(), 0.0f);

    component.mouseEnter (e);
    EXPECT_FLOAT_EQ (component.getHighlight(), 1.0f);
    component.timerCallback();
    component.timerCallback();
    EXPECT_FLOAT_EQ (component.getHighlight(), 1.0f);

    press ({ 50.0f, 50.0f });
    drag ({ 70.0f, 50.0f });
    EXPECT_FLOAT_EQ (component.getHighlight(), 3.0f);
    component.timerCallback();
    EXPECT_FLOAT_EQ (component.getHighlight(), 3.0f); // held while pressed
    release ({ 70.0f, 50.0f });
    EXPECT_TRUE (component.isHighlightFading());
    component.timerCallback();
    EXPECT_NEAR (component.getHighlight(), 2.9f, 1.0e-6f);

    component.mouseExit (e);

    for (int i = 0; i < 40; ++i)
        component.timerCallback();

    EXPECT_FLOAT_EQ (component.getHighlight(), 0.0f);
}

} // namespace
