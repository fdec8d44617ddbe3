/*
 * Feeds hand-made mouse events straight into the knobs' mouse handlers and checks what follows in
 * the slider value, the attached parameter, the rotation angle, the cursor and the hooks. The
 * drags all go through dragVertically, which sends press, move and release in that order to one
 * component, so no window or real pointer is needed. The parameter checks share one templated
 * routine, which leaves the knob at its maximum, and the big knob's marker check relies on that
 * state.
 */
#include "KnobTestSupport.h"

#include "support/ParameterTreeProcessor.h"

#include <gtest/gtest.h>

using namespace knobtest;

namespace
{

/** A parameter tree with one float parameter. */
juce::AudioProcessorValueTreeState::ParameterLayout oneFloatParameter()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The default of 50 lies mid-range, so a drag can move the value either way before it meets an
    // end.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "depth", 1 }, "Depth",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f), 50.0f));
    return layout;
}

/** Records the slider's drag notifications next to the knob's hooks, in order. */
struct EventLog : public juce::Slider::Listener
{
    std::vector<juce::String> events;

    // Left empty so that value changes during a drag do not appear between the logged entries.
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { events.push_back ("drag started"); }
    void sliderDragEnded (juce::Slider*) override { events.push_back ("drag ended"); }
};

juce::MouseEvent makeEvent (juce::Component& target, juce::Point<float> position, juce::Point<float> downPosition,
                            juce::ModifierKeys mods, bool dragged)
{
    // The same time serves as press time and event time. The click count is 1, and the dragged
    // flag tells the slider whether this event belongs to a real movement.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, now, downPosition, now, 1, dragged };
}

/** Presses the left button at the knob centre, drags by dy pixels and releases. */
void dragVertically (juce::Component& knob, float dy)
{
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // Component y grows downwards, so a negative dy is an upward drag and raises the value.
    const auto end = centre.translated (0.0f, dy);

    knob.mouseDown (makeEvent (knob, centre, centre, mods, false));
    knob.mouseDrag (makeEvent (knob, end, centre, mods, true));
    knob.mouseUp (makeEvent (knob, end, centre, juce::ModifierKeys(), true));
}

template <typename Knob>
void expectDragTurnsTheParameter (Knob& knob)
{
    vantrel::test::ParameterTreeProcessor processor { oneFloatParameter() };
    auto* parameter = processor.tree.getParameter ("depth");
    // Attaching gives the slider the parameter's range and current value, hence the 50 expected
    // below. The attachment is declared after the processor, so it is destroyed before the
    // parameter it refers to; the knob belongs to the caller and outlives both.
    juce::SliderParameterAttachment attachment (*parameter, knob);

    knob.setBounds (0, 0, 116, 116);
    knob.setAngleRange (585.0, 855.0);
    EXPECT_DOUBLE_EQ (knob.getValue(), 50.0);

    const auto angleBefore = knob.getRotationAngle();

    // The framework's rotary vertical drag: 250 pixels cover the whole range, upwards increases.
    dragVertically (knob, -50.0f);
    // 50 of 250 pixels is a fifth of the range: 50 + 0.2 × 100 = 70. The tolerance covers the
    // float conversion to and from the normalised value.
    EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), 70.0f, 0.01f);
    EXPECT_NEAR (knob.getValue(), 70.0, 0.01);
    EXPECT_GT (knob.getRotationAngle(), angleBefore);

    // 500 pixels down is twice the whole range, so the value stops at the minimum and the angle at
    // exactly the start angle.
    dragVertically (knob, 500.0f);
    EXPECT_EQ (parameter->getValue(), 0.0f);
    EXPECT_EQ (knob.getRotationAngle(), (float) (585.0 * juce::MathConstants<double>::pi / 180.0));

    // The host moving the parameter turns the knob back.
    parameter->setValueNotifyingHost (1.0f);
    // No messages are dispatched in between, so the change has to reach the slider within the call
    // above.
    EXPECT_DOUBLE_EQ (knob.getValue(), 100.0);
}

} // namespace

TEST (KnobMouse, LeftDragMovesTheAttachedParameter)
{
    {
        SCOPED_TRACE ("small");
        TestSmallKnob knob (false);
        expectDragTurnsTheParameter (knob);
    }
    {
        SCOPED_TRACE ("big");
        TestBigKnob knob (true);
        expectDragTurnsTheParameter (knob);

        // The marker follows the value through its transform, about the knob centre (58, 58).
        const auto angle = knob.getRotationAngle();
        // The shared routine leaves the value at 100 and the bounds at 116 x 116. mat00 checks
        // only the angle; the translation terms mat02 and mat12 also fix the pivot, since a
        // rotation about another point has the same mat00.
        const auto expected = juce::AffineTransform::rotation (angle, 58.0f, 58.0f);
        EXPECT_FLOAT_EQ (knob.marker.getTransform().mat00, expected.mat00);
        EXPECT_FLOAT_EQ (knob.marker.getTransform().mat02, expected.mat02);
        EXPECT_FLOAT_EQ (knob.marker.getTransform().mat12, expected.mat12);
    }
    {
        SCOPED_TRACE ("metal");
        TestMetalKnob knob;
        expectDragTurnsTheParameter (knob);
    }
}

TEST (KnobMouse, HooksRunBeforeTheSlidersOwnHandling)
{
    TestSmallKnob knob (false);
    knob.setRange (0.0, 1.0);
    knob.setBounds (0, 0, 88, 88);

    EventLog log;
    knob.addListener (&log);
    knob.onMouseDown = [&] { log.events.push_back ("hook down"); };
    knob.onMouseUp = [&] { log.events.push_back ("hook up"); };

    dragVertically (knob, -20.0f);

    const std::vector<juce::String> expected { "hook down", "drag started", "hook up", "drag ended" };
    EXPECT_EQ (log.events, expected);
    // The log was declared after the knob and is destroyed first, so it is taken off the listener
    // list here.
    knob.removeListener (&log);

    // Without hooks the slider's handling still runs.
    TestMetalKnob plain;
    plain.setRange (0.0, 1.0);
    plain.setValue (0.5);
    plain.setBounds (0, 0, 95, 95);
    dragVertically (plain, -25.0f);
    // 25 of 250 pixels is a tenth of the range, so 0.5 becomes 0.6.
    EXPECT_NEAR (plain.getValue(), 0.6, 1.0e-9);
}

TEST (KnobMouse, DisabledKnobsIgnoreDragsAndChangeCursor)
{
    TestSmallKnob small (false);
    TestBigKnob big (false);
    TestMetalKnob metal;

    for (auto* knob : std::initializer_list<cvm::UIKit::KnobSlider*> { &small, &big, &metal })
    {
        knob->setRange (0.0, 1.0);
        knob->setValue (0.5);
        knob->setBounds (0, 0, 116, 116);
        EXPECT_TRUE (knob->getMouseCursor() == juce::MouseCursor::UpDownResizeCursor);
    }

    int hookCalls = 0;
    small.onMouseDown = [&] { ++hookCalls; };

    for (auto* knob : std::initializer_list<cvm::UIKit::KnobSlider*> { &small, &big, &metal })
    {
        knob->setEnabled (false);
        // On an enabled knob this drag would add 100 / 250 = 0.4 and end at 0.9.
        dragVertically (*knob, -100.0f);
        EXPECT_DOUBLE_EQ (knob->getValue(), 0.5);
    }

    EXPECT_EQ (hookCalls, 1) << "the hook still runs; the slider ignores the drag";
    EXPECT_TRUE (small.getMouseCursor() == juce::MouseCursor::NormalCursor);
    EXPECT_TRUE (metal.getMouseCursor() == juce::MouseCursor::NormalCursor);

    // The big knob dims only its marker and keeps the up-down cursor.
    EXPECT_TRUE (big.getMouseCursor() == juce::MouseCursor::UpDownResizeCursor);
    // 0.25 × 255 = 63.75 is not a whole step, so the alpha read back can differ from 0.25 by part
    // of 1/255.
    EXPECT_NEAR (big.marker.getAlpha(), 0.25f, 1.0f / 255.0f); // stored in 8 bits

    big.setEnabled (true);
    small.setEnabled (true);
    EXPECT_FLOAT_EQ (big.marker.getAlpha(), 1.0f);
    EXPECT_TRUE (small.getMouseCursor() == juce::MouseCursor::UpDownResizeCursor);

    // Clicks on the marker reach the knob.
    bool clicks = true, childClicks = true;
    big.marker.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
}
