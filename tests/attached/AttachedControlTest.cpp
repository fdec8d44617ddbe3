/*
 * These tests build AttachedControl objects over the real processor's apvts and check the binding
 * between widget and parameter in both directions. Host changes are made with
 * setValueNotifyingHost and read back from the widget; user input is made with synthetic mouse
 * events passed straight to the widget's handlers, then read back from the parameter. A recorder
 * listening on the parameter shows whether changes fall inside a gesture. Nothing pumps a message
 * loop, so both directions must take effect before the call that caused them returns. The last
 * test also draws the controls into a PNG and compares their brightness.
 */
#include "DesktopSupport.h"

#include "processor/PluginProcessor.h"
#include "UIKit/AttachedControl.h"
#include "UIKit/BigKnob.h"
#include "UIKit/CVMLaF.h"
#include "UIKit/HorizontalMultiSwitch.h"
#include "UIKit/HorizontalSlider.h"
#include "UIKit/HorizontalSwitch.h"
#include "UIKit/IconButton.h"
#include "UIKit/LeftClickOnly.h"
#include "UIKit/MetalKnob.h"
#include "UIKit/PushButton.h"
#include "UIKit/SmallKnob.h"
#include "UIKit/VerticalMultiSwitch.h"
#include "UIKit/VerticalSwitch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using cvm::UIKit::AttachedControl;
using cvm::UIKit::LeftClickOnly;
using namespace vantrel::test;

namespace
{

// Records what a parameter hears from its attachment: values and gesture brackets.
struct ParameterRecorder : public juce::AudioProcessorParameter::Listener
{
    // Registers for as long as the object lives, so the scope of a recorder decides which changes
    // it counts. The parameter has to outlive it, because the destructor uses the reference to
    // unregister.
    explicit ParameterRecorder (juce::RangedAudioParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        ++valueChanges;
        // Counted apart from the total, so a test can compare the two and find changes that
        // arrived before the gesture began or after it ended.
        valueChangesInsideGesture += gestureOpen ? 1 : 0;
    }

    void parameterGestureChanged (int, bool starting) override
    {
        // The flag follows the latest bracket, while the two counters keep the totals. A drag
        // split into two gestures would therefore show 2 starts even though the flag ends up
        // false.
        gestureOpen = starting;
        (starting ? gestureStarts : gestureEnds) += 1;
    }

    juce::RangedAudioParameter& parameter;
    bool gestureOpen = false;
    // All counters start at zero and are never reset; a test that needs fresh counts makes a new
    // recorder.
    int valueChanges = 0, valueChangesInsideGesture = 0, gestureStarts = 0, gestureEnds = 0;
};

juce::ModifierKeys leftButton()  { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

// A press, a drag by (dx, dy) and a release, sent through the widget's own handlers.
void dragWidget (juce::Component& widget, juce::Point<float> from, juce::Point<float> by, juce::ModifierKeys mods)
{
    // Calling the handlers directly skips JUCE's own mouse dispatch, so no window or real pointer
    // is needed.
    widget.mouseDown (makeMouseEvent (widget, from, mods));

    // Four equal steps, the last landing on the release point: a drag by (0, -40) visits offsets
    // -10, -20, -30 and -40. Several moves let a test see that they all share one gesture.
    for (int step = 1; step <= 4; ++step)
        widget.mouseDrag (makeMouseEvent (widget, from + by * (float) step / 4.0f, mods, true));

    widget.mouseUp (makeMouseEvent (widget, from + by, mods, true));
}

void clickWidget (juce::Component& widget, juce::ModifierKeys mods)
{
    // The centre comes from the current bounds, so callers give the widget a size first.
    const auto centre = widget.getLocalBounds().getCentre().toFloat();
    widget.mouseDown (makeMouseEvent (widget, centre, mods));
    widget.mouseUp (makeMouseEvent (widget, centre, mods));
}

// GoogleTest creates a new fixture for each test, so every test starts with a fresh processor and
// default parameter values. Controls are locals of the test body and are destroyed before the
// processor they are bound to.
class AttachedControlTest : public ::testing::Test
{
protected:
    // The id must name an existing parameter, since the looked-up pointer is dereferenced here
    // without a test.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.apvts.getParameter (id); }

    VantrelPhaserAudioProcessor processor;
};

//==============================================================================
TEST_F (AttachedControlTest, EveryTypeBuildsItsWrappedWidget)
{
    using Check = std::function<bool (juce::Component*)>;

    // Turns a type into a runtime check so that the table below can hold it. The null pointer
    // argument only carries the type for deduction and is never dereferenced.
    auto is = [] (auto* typeTag) -> Check
    {
        using T = std::remove_pointer_t<decltype (typeTag)>;
        // A dynamic_cast also accepts classes derived from T, so this proves that the widget is at
        // least the expected wrapped kind.
        return [] (juce::Component* c) { return dynamic_cast<T*> (c) != nullptr; };
    };

    // One row per buildable type; isSlider says which of getSlider and getButton must return the
    // widget, and the other must then return null.
    struct Case { int type; const char* id; bool isSlider; Check check; };

    // Types 5 and 9 have no row because they build nothing; UndefinedTypesBuildNothing covers
    // them.
    const Case cases[] = {
        { 0,  "feedback",     true,  is ((LeftClickOnly<cvm::UIKit::SmallKnob>*) nullptr) },
        { 1,  "stereo_width", true,  is ((LeftClickOnly<cvm::UIKit::SmallKnob>*) nullptr) },
        { 2,  "depth",        true,  is ((LeftClickOnly<cvm::UIKit::BigKnob>*) nullptr) },
        { 3,  "phase",        true,  is ((LeftClickOnly<cvm::UIKit::BigKnob>*) nullptr) },
        { 4,  "gain",         true,  is ((LeftClickOnly<cvm::UIKit::MetalKnob>*) nullptr) },
        { 6,  "mix_amount",   true,  is ((LeftClickOnly<cvm::UIKit::HorizontalSlider>*) nullptr) },
        { 7,  "lfo_shape",    true,  is ((LeftClickOnly<cvm::UIKit::VerticalMultiSwitch>*) nullptr) },
        { 8,  "lfo_shape",    true,  is ((LeftClickOnly<cvm::UIKit::HorizontalMultiSwitch>*) nullptr) },
        { 10, "lfo_sync",     false, is ((LeftClickOnly<cvm::UIKit::VerticalSwitch>*) nullptr) },
        { 11, "lfo_sync",     false, is ((LeftClickOnly<cvm::UIKit::HorizontalSwitch>*) nullptr) },
        { 12, "manual",       false, is ((LeftClickOnly<cvm::UIKit::PushButton>*) nullptr) },
        { 13, "manual",       false, is ((LeftClickOnly<cvm::UIKit::IconButton>*) nullptr) },
    };

    for (const auto& c : cases)
    {
        // Adds the type number to any failure message below, which would otherwise not tell which
        // row failed.
        SCOPED_TRACE ("type " + juce::String (c.type));

        AttachedControl control (processor.apvts, c.id, c.type);
        EXPECT_EQ (control.getType(), c.type);
        EXPECT_EQ (control.getSlider() != nullptr, c.isSlider);
        EXPECT_EQ (control.getButton() != nullptr, ! c.isSlider);
        // An ASSERT rather than an EXPECT, because the checks below dereference this pointer.
        ASSERT_NE (control.getComponent(), nullptr);
        // The casts give both branches of the conditional one common pointer type; without them a
        // slider and a button pointer would not match.
        EXPECT_EQ (control.getComponent(), c.isSlider ? static_cast<juce::Component*> (control.getSlider())
                                                      : static_cast<juce::Component*> (control.getButton()));
        EXPECT_TRUE (c.check (control.getComponent()));

        // Built, not placed: the owner adds and shows it.
        EXPECT_EQ (control.getComponent()->getParentComponent(), nullptr);

        // The knobs, the fader and the multi-switches are the kit's sliders with the offset popup.
        if (c.type <= 6)
            EXPECT_NE (dynamic_cast<cvm::UIKit::PopupOffsetSlider*> (control.getSlider()), nullptr);
    }
}

TEST_F (AttachedControlTest, UndefinedTypesBuildNothing)
{
    // 5 and 9 are gaps between defined types, -1 and 14 lie just outside the range, and 1000 is
    // far beyond it.
    for (auto type : { 5, 9, -1, 14, 1000 })
    {
        SCOPED_TRACE ("type " + juce::String (type));

        // Held by pointer so that destruction happens at a chosen point inside the loop, while the
        // trace still names the type.
        auto control = std::make_unique<AttachedControl> (processor.apvts, "depth", type);
        EXPECT_EQ (control->getSlider(), nullptr);
        EXPECT_EQ (control->getButton(), nullptr);
        EXPECT_EQ (control->getComponent(), nullptr);
        // Placing a control that has no component must simply do nothing; these two calls and the
        // reset pass by not crashing.
        control->setCentredBounds (206, 193, 77, 77);
        control->setBounds (1, 2, 3, 4);
        control.reset();
    }

    // Nothing was bound: the parameter still follows the host alone.
    EXPECT_FLOAT_EQ (parameter ("depth").convertFrom0to1 (parameter ("depth").getValue()), 50.0f);
}

TEST_F (AttachedControlTest, CentredBoundsHalveTowardZero)
{
    // The expected x is cx - w / 2 in integer arithmetic, and y likewise. For 77 wide at 206, 77 /
    // 2 is 38 and x is 168. The last row has 61 / 2 = 30, so x is 20 - 30 = -10: a negative origin
    // is kept, and so is a zero height.
    struct Case { int cx, cy, w, h; juce::Rectangle<int> expected; };

    const Case cases[] = {
        { 206, 193, 77, 77, { 168, 155, 77, 77 } },
        { 80, 80, 77, 77,   { 42, 42, 77, 77 } },
        { 100, 50, 88, 64,  { 56, 18, 88, 64 } },
        { 10, 10, 1, 1,     { 10, 10, 1, 1 } },
        { 20, 30, 61, 0,    { -10, 30, 61, 0 } },
    };

    // One slider type and one button type, because each kind must be placed by the same rule.
    AttachedControl knob (processor.apvts, "depth", AttachedControl::darkBigKnob);
    AttachedControl button (processor.apvts, "manual", AttachedControl::iconButton, true);

    for (const auto& c : cases)
    {
        knob.setCentredBounds (c.cx, c.cy, c.w, c.h);
        button.setCentredBounds (c.cx, c.cy, c.w, c.h);
        EXPECT_EQ (knob.getComponent()->getBounds(), c.expected);
        EXPECT_EQ (button.getComponent()->getBounds(), c.expected);
    }

    // Plain setBounds takes the top-left corner, so the odd width of 61 must not be halved into
    // the position.
    knob.setBounds (903, 343, 61, 22);
    EXPECT_EQ (knob.getComponent()->getBounds(), juce::Rectangle<int> (903, 343, 61, 22));
}

TEST_F (AttachedControlTest, KnobsFollowTheParameterBothWays)
{
    auto& depth = parameter ("depth");
    // setValueNotifyingHost takes a normalised value from 0 to 1, hence the conversion from 80.
    // Starting away from the default of 50 shows that a new knob reads the parameter and not a
    // default of its own.
    depth.setValueNotifyingHost (depth.convertTo0to1 (80.0f));

    for (auto type : { 0, 1, 2, 3, 4 })
    {
        SCOPED_TRACE ("type " + juce::String (type));

        // The current value is in the widget from the start.
        AttachedControl control (processor.apvts, "depth", type);
        auto* knob = control.getSlider();
        // The control was never placed, so it needs a size before a drag can mean anything; (44,
        // 44) below is its centre.
        knob->setBounds (0, 0, 88, 88);
        EXPECT_NEAR (knob->getValue(), depth.convertFrom0to1 (depth.getValue()), 1.0e-4);

        // Host to widget.
        depth.setValueNotifyingHost (depth.convertTo0to1 (25.0f));
        EXPECT_NEAR (knob->getValue(), 25.0, 1.0e-4);

        // A left drag turns the knob and reaches the parameter inside one gesture.
        {
            // Created after the host change to 25, so it hears only what the drag causes.
            ParameterRecorder recorder (depth);
            // Screen y grows downwards, so -40 is an upward drag and must raise the value.
            dragWidget (*knob, { 44.0f, 44.0f }, { 0.0f, -40.0f }, leftButton());
            EXPECT_GT (depth.convertFrom0to1 (depth.getValue()), 25.0f);
            EXPECT_NEAR (knob->getValue(), depth.convertFrom0to1 (depth.getValue()), 1.0e-3);
            EXPECT_EQ (recorder.gestureStarts, 1);
            EXPECT_EQ (recorder.gestureEnds, 1);
            EXPECT_GT (recorder.valueChangesInsideGesture, 0);
            // Equal counts mean that no change slipped out before the gesture started or after it
            // ended.
            EXPECT_EQ (recorder.valueChangesInsideGesture, recorder.valueChanges);
        }

        // A right drag does nothing.
        {
            const auto before = depth.getValue();
            ParameterRecorder recorder (depth);
            dragWidget (*knob, { 44.0f, 44.0f }, { 0.0f, -40.0f }, rightButton());
            // Exact comparison is right here: an ignored drag must not write the value at all, not
            // even a rounded copy of it.
            EXPECT_EQ (depth.getValue(), before);
            // Both counts are zero or more, so a sum of 0 means each of them is 0.
            EXPECT_EQ (recorder.valueChanges + recorder.gestureStarts, 0);
        }

        // Puts the start value back, so the next type's knob is also built on 80 and not on what
        // the drag left behind.
        depth.setValueNotifyingHost (depth.convertTo0to1 (80.0f));
    }
}

TEST_F (AttachedControlTest, FaderAndMultiSwitchesFollowTheParameterBothWays)
{
    auto& mix = parameter ("mix_amount");
    AttachedControl fader (processor.apvts, "mix_amount", AttachedControl::horizontalSlider);
    fader.setBounds (0, 0, 220, 53);
    // 101 is the parameter's untouched starting value, read before anything in this test has set
    // it.
    EXPECT_NEAR (fader.getSlider()->getValue(), 101.0, 1.0e-4);

    mix.setValueNotifyingHost (mix.convertTo0to1 (40.0f));
    EXPECT_NEAR (fader.getSlider()->getValue(), 40.0, 1.0e-3);

    {
        ParameterRecorder recorder (mix);
        // Starts near the centre of the 220 by 53 fader and moves 60 pixels right, which must
        // raise the value from 40.
        dragWidget (*fader.getSlider(), { 110.0f, 26.0f }, { 60.0f, 0.0f }, leftButton());
        EXPECT_GT (mix.convertFrom0to1 (mix.getValue()), 40.0f);
        EXPECT_EQ (recorder.gestureStarts, 1);
        EXPECT_EQ (recorder.gestureEnds, 1);
    }

    // The shape switch shows the choice index, and moving its lever sets it.
    auto& shape = parameter ("lfo_shape");

    for (auto type : { 7, 8 })
    {
        SCOPED_TRACE ("type " + juce::String (type));

        // Resets the index on each pass, because the drag for the previous type left it at 4.
        shape.setValueNotifyingHost (shape.convertTo0to1 (1.0f));
        AttachedControl control (processor.apvts, "lfo_shape", type);
        auto* lever = control.getSlider();
        EXPECT_DOUBLE_EQ (lever->getValue(), 1.0);
        // The lever's range must come out as the choice indices 0 to 4, so its value can be
        // compared with an index directly.
        EXPECT_DOUBLE_EQ (lever->getMinimum(), 0.0);
        EXPECT_DOUBLE_EQ (lever->getMaximum(), 4.0);

        shape.setValueNotifyingHost (shape.convertTo0to1 (3.0f));
        EXPECT_DOUBLE_EQ (lever->getValue(), 3.0);

        ParameterRecorder recorder (shape);
        // Type 7 is the upright switch and type 8 the lying one, so width and height swap, and the
        // drag below goes up or right to match.
        lever->setBounds (0, 0, type == 7 ? 40 : 130, type == 7 ? 130 : 40);
        // 200 pixels is longer than the 130 pixel side, so the lever runs from index 3 into its
        // end stop and must hold at 4.
        const auto by = type == 7 ? juce::Point<float> (0.0f, -200.0f) : juce::Point<float> (200.0f, 0.0f);
        dragWidget (*lever, lever->getLocalBounds().getCentre().toFloat(), by, leftButton());
        EXPECT_DOUBLE_EQ (lever->getValue(), 4.0);
        EXPECT_EQ (shape.convertFrom0to1 (shape.getValue()), 4.0f);
        EXPECT_EQ (recorder.gestureStarts, 1);
        EXPECT_EQ (recorder.gestureEnds, 1);
    }
}

TEST_F (AttachedControlTest, SwitchesAndButtonsFollowTheParameterBothWays)
{
    auto& sync = parameter ("lfo_sync");

    for (auto type : { 10, 11 })
    {
        SCOPED_TRACE ("type " + juce::String (type));

        // The previous pass ends with the parameter at 1, so it is cleared before the next lever
        // is built.
        sync.setValueNotifyingHost (0.0f);
        AttachedControl control (processor.apvts, "lfo_sync", type);
        auto* lever = control.getButton();
        lever->setBounds (0, 0, 60, 60);
        EXPECT_FALSE (lever->getToggleState());

        // A left click flips the parameter in one gesture; a right click does nothing.
        {
            ParameterRecorder recorder (sync);
            clickWidget (*lever, leftButton());
            EXPECT_EQ (sync.getValue(), 1.0f);
            EXPECT_EQ (recorder.gestureStarts, 1);
            EXPECT_EQ (recorder.gestureEnds, 1);
            // Exactly one change: a click that wrote the value twice would still end at 1 but
            // would fail here.
            EXPECT_EQ (recorder.valueChangesInsideGesture, 1);
        }

        // Done while the value is 1, so a wrongly accepted right click would flip it to 0 and be
        // noticed.
        clickWidget (*lever, rightButton());
        EXPECT_EQ (sync.getValue(), 1.0f);

        // The host moves the lever.
        sync.setValueNotifyingHost (0.0f);
        EXPECT_FALSE (lever->getToggleState());
        sync.setValueNotifyingHost (1.0f);
        EXPECT_TRUE (lever->getToggleState());
    }

    // The push button is on exactly while pressed.
    auto& manual = parameter ("manual");
    manual.setValueNotifyingHost (0.0f);
    AttachedControl push (processor.apvts, "manual", AttachedControl::pushButton);
    // Held as a Component so that the mouse handlers are called through its public interface.
    juce::Component& button = *push.getButton();
    button.setBounds (0, 0, 85, 85);
    // Press and release are sent separately, unlike in clickWidget, because the value has to be
    // read while the button is still down.
    button.mouseDown (makeMouseEvent (button, { 42.0f, 42.0f }, leftButton()));
    EXPECT_EQ (manual.getValue(), 1.0f);
    button.mouseUp (makeMouseEvent (button, { 42.0f, 42.0f }, leftButton()));
    EXPECT_EQ (manual.getValue(), 0.0f);
}

TEST_F (AttachedControlTest, IconButtonTogglesOnlyWhenAsked)
{
    auto& manual = parameter ("manual");

    struct Case { bool toggles; bool viaFactoryFunction; };

    // The factory function is called without the toggle argument, so the third case shows that its
    // default behaves like an explicit false.
    for (auto c : { Case { true, false }, Case { false, false }, Case { false, true } })
    {
        SCOPED_TRACE (juce::String ("toggles ") + (c.toggles ? "on" : "off") + (c.viaFactoryFunction ? ", factory function" : ""));

        manual.setValueNotifyingHost (0.0f);
        auto control = c.viaFactoryFunction ? cvm::UIKit::makeAttachedControl (processor.apvts, "manual", AttachedControl::iconButton)
                                            : std::make_unique<AttachedControl> (processor.apvts, "manual", AttachedControl::iconButton, c.toggles);
        auto* button = control->getButton();
        button->setBounds (0, 0, 69, 69);

        clickWidget (*button, leftButton());
        // A toggling button goes 0, 1, 0 over the two clicks. One that does not toggle is back at
        // 0 after each click.
        EXPECT_EQ (manual.getValue(), c.toggles ? 1.0f : 0.0f);
        clickWidget (*button, leftButton());
        EXPECT_EQ (manual.getValue(), 0.0f);

        // The host can light the button in either mode; the toggle setting only affects what a
        // click does.
        manual.setValueNotifyingHost (1.0f);
        EXPECT_TRUE (button->getToggleState());
    }
}

TEST_F (AttachedControlTest, UnknownParameterLeavesTheWidgetUnbound)
{
    // A snapshot of all parameters, so a write to any of them is caught, not just to a likely one.
    juce::Array<float> before;
    for (auto* p : processor.getParameters())
        before.add (p->getValue());

    AttachedControl knob (processor.apvts, "no_such_parameter", AttachedControl::lightBigKnob);
    AttachedControl lever (processor.apvts, "no_such_parameter", AttachedControl::horizontalSwitch);
    // An unknown id still yields a widget, unlike an undefined type; only the link to a parameter
    // is absent.
    ASSERT_NE (knob.getSlider(), nullptr);
    ASSERT_NE (lever.getButton(), nullptr);

    knob.setBounds (0, 0, 88, 88);
    // No attachment sets the range here, so the test gives the slider one before placing it at
    // 0.1, low enough to leave room for the upward drag.
    knob.getSlider()->setRange (0.0, 1.0);
    knob.getSlider()->setValue (0.1, juce::dontSendNotification);
    dragWidget (*knob.getSlider(), { 44.0f, 44.0f }, { 0.0f, -40.0f }, leftButton());
    EXPECT_GT (knob.getSlider()->getValue(), 0.1);

    lever.setBounds (0, 0, 60, 30);
    clickWidget (*lever.getButton(), leftButton());
    // The lever keeps its own toggle state, so a click still flips it with no parameter behind it.
    EXPECT_TRUE (lever.getButton()->getToggleState());

    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (processor.getParameters()[i]->getValue(), before[i]);
}

// A sheet of every control the factory builds, with a knob's offset value bubble in the editor's
// style, for a person to look at; light and dark knob bodies must differ as they should.
TEST_F (AttachedControlTest, RendersEveryControl)
{
    // Declared before the sheet so that it is destroyed after it; the sheet's children pick up
    // this look through their parent.
    cvm::CVMLaF lookAndFeel;
    juce::Component sheet;
    sheet.setLookAndFeel (&lookAndFeel);
    sheet.setBounds (0, 0, 760, 260);
    // Leaves undrawn areas transparent, which the brightness measurement below relies on to tell a
    // control from its background.
    sheet.setOpaque (false);

    struct Placed { int type; const char* id; juce::Rectangle<int> bounds; };
    // The order matters: later code picks rows 0 to 3 by index, both here and in the controls
    // vector.
    const Placed placed[] = {
        { 0, "feedback", { 10, 10, 60, 60 } },     { 1, "stereo_width", { 80, 10, 60, 60 } },
        { 2, "depth", { 150, 10, 88, 88 } },       { 3, "phase", { 250, 10, 88, 88 } },
        { 4, "gain", { 350, 10, 77, 77 } },        { 6, "mix_amount", { 440, 20, 220, 53 } },
        { 7, "lfo_shape", { 10, 110, 40, 130 } },  { 8, "lfo_shape", { 60, 140, 130, 40 } },
        { 10, "lfo_sync", { 200, 120, 40, 80 } },  { 11, "lfo_sync", { 250, 140, 80, 40 } },
        { 12, "manual", { 340, 120, 85, 85 } },    { 13, "manual", { 440, 120, 69, 69 } },
    };

    std::vector<std::unique_ptr<AttachedControl>> controls;

    for (const auto& p : placed)
    {
        // The last argument asks for toggling and is true for the icon button alone.
        controls.push_back (std::make_unique<AttachedControl> (processor.apvts, p.id, p.type, p.type == 13));
        // The sheet only shows the component; the AttachedControl in the vector still owns it.
        sheet.addAndMakeVisible (controls.back()->getComponent());
        controls.back()->setBounds (p.bounds.getX(), p.bounds.getY(), p.bounds.getWidth(), p.bounds.getHeight());
    }

    // The big knob's bubble, as the editor configures it (offset dx 60, half the height), in the sheet.
    auto* depthKnob = dynamic_cast<cvm::UIKit::PopupOffsetSlider*> (controls[2]->getSlider());
    ASSERT_NE (depthKnob, nullptr);
    // Passing the sheet as parent draws the bubble inside it, so it appears in the snapshot. Half
    // of the 88 pixel height gives a vertical offset of 44.
    depthKnob->setPopupDisplayEnabled (true, true, &sheet, 2000, 60, depthKnob->getHeight() / 2);
    // The press brings up the bubble and is held until the snapshot has been taken; releasing
    // earlier would remove it from the picture.
    depthKnob->mouseDown (makeMouseEvent (*depthKnob, { 44.0f, 44.0f }, leftButton()));

    auto* bubble = depthKnob->getCurrentValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getText(), depthKnob->getTextFromValue (depthKnob->getValue()));
    // The knob's top-left corner (150, 10) plus the offset (60, 44) gives (210, 54) in the sheet,
    // and the bubble must also be centred vertically on 54.
    EXPECT_EQ (bubble->getTargetPoint(), juce::Point<int> (150 + 60, 10 + 44));
    EXPECT_EQ (bubble->getY() + bubble->getHeight() / 2, 54);

    auto image = sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 1.0f);
    {
        juce::FileOutputStream out (getTestOutputFolder().getChildFile ("attached-controls.png"));
        // FileOutputStream opens an existing file at its end, so rewinding and truncating are
        // needed to replace an earlier image instead of appending to it.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    depthKnob->mouseUp (makeMouseEvent (*depthKnob, { 44.0f, 44.0f }, leftButton()));
    EXPECT_EQ (depthKnob->getCurrentValuePopup(), nullptr);

    auto meanBrightness = [&image] (juce::Rectangle<int> area)
    {
        double sum = 0.0;
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (auto c = image.getPixelAt (x, y); c.getAlpha() > 200)
                {
                    sum += c.getBrightness();
                    ++count;
                }
        // With no sufficiently opaque pixel the result is 0, which fails the check that something
        // was drawn, and the division by zero is avoided.
        return count > 0 ? sum / count : 0.0;
    };

    // Every control drew something, and each light body is brighter than its dark twin.
    for (const auto& p : placed)
        EXPECT_GT (meanBrightness (p.bounds), 0.0) << "type " << p.type;

    // Rows 1 and 3 hold the light bodies, rows 0 and 2 the dark ones. Brightness runs from 0 to 1,
    // and the margin of 0.1 keeps small drawing differences from passing as a light body.
    EXPECT_GT (meanBrightness (placed[1].bounds), meanBrightness (placed[0].bounds) + 0.1);
    EXPECT_GT (meanBrightness (placed[3].bounds), meanBrightness (placed[2].bounds) + 0.1);

    // The widgets go first and leave the sheet as they are destroyed; then the sheet drops its
    // pointer to the look-and-feel before that object ends.
    controls.clear();
    sheet.setLookAndFeel (nullptr);
}

} // namespace
