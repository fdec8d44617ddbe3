#include "MouseEvents.h"
#include "WidgetTestHelpers.h"

#include <UIKit/HorizontalMultiSwitch.h>
#include <UIKit/HorizontalSlider.h>
#include <UIKit/HorizontalSwitch.h>
#include <UIKit/IconButton.h>
#include <UIKit/LeftClickOnly.h>
#include <UIKit/PushButton.h>
#include <UIKit/VerticalMultiSwitch.h>
#include <UIKit/VerticalSwitch.h>

#include <gtest/gtest.h>

// Each widget as the control factory builds it (wrapped in LeftClickOnly and bound to a parameter by
// the framework's attachment), driven by mouse scripts: the parameter value and the gestures the host
// sees afterwards.
namespace
{

using namespace widgettest;
using cvm::UIKit::LeftClickOnly;

enum class Step { press, drag, release, doubleClick, wheel };

struct Action
{
    Step step;
    juce::ModifierKeys mods;
    juce::Point<float> offset {}; // from the centre of the widget
    float wheelDelta = 0.0f;
};

/** A widget of the kit bound to one parameter of the test processor. */
struct Rig
{
    std::unique_ptr<juce::Component> widget;
    std::unique_ptr<juce::ButtonParameterAttachment> buttonAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> sliderAttachment;
    const char* parameterId = nullptr;
};

using RigMaker = std::function<Rig (TestProcessor&)>;

template <typename Widget, typename... Args>
RigMaker buttonRig (const char* id, juce::Rectangle<int> bounds, Args... args)
{
    return [=] (TestProcessor& p)
    {
        Rig rig;
        auto widget = std::make_unique<LeftClickOnly<Widget>> (args...);
        widget->setBounds (bounds);
        rig.buttonAttachment = std::make_unique<juce::ButtonParameterAttachment> (p.param (id), *widget);
        rig.widget = std::move (widget);
        rig.parameterId = id;
        return rig;
    };
}

template <typename Widget>
RigMaker sliderRig (const char* id, juce::Rectangle<int> bounds, float startValue, bool editorShapeRange = false)
{
    return [=] (TestProcessor& p)
    {
        auto& parameter = p.param (id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (startValue));

        Rig rig;
        auto widget = std::make_unique<LeftClickOnly<Widget>> ();
        widget->setBounds (bounds);
        rig.sliderAttachment = std::make_unique<juce::SliderParameterAttachment> (p.param (id), *widget);

        if (editorShapeRange)
            widget->setRange (0.0, 4.0, 1.0);

        rig.widget = std::move (widget);
        rig.parameterId = id;
        return rig;
    };
}

struct Outcome
{
    float value;
    int gestures;  // complete gestures (begin and end)
    int openAtEnd; // gestures begun and not ended
    int deepest = -1; // the most gestures open at once, when more than one is expected
};

struct Script
{
    const char* name;
    std::vector<Action> actions;
};

const auto L = leftButton();
const auto R = rightButton();
const auto M = middleButton();
const auto none = noButton();

// The scripts, each as the framework delivers it: a release carries the button that was let go, a
// double-click is press, release, press, double-click, release.
const std::vector<Script> scripts {
    { "left click", { { Step::press, L }, { Step::release, L } } },
    { "left press only", { { Step::press, L } } },
    { "right click", { { Step::press, R }, { Step::release, R } } },
    { "middle click", { { Step::press, M }, { Step::release, M } } },
    { "left release outside", { { Step::press, L }, { Step::drag, L, { 400.0f, 400.0f } }, { Step::release, L, { 400.0f, 400.0f } } } },
    { "left double-click", { { Step::press, L }, { Step::release, L }, { Step::press, L }, { Step::doubleClick, L }, { Step::release, L } } },
    { "right double-click", { { Step::press, R }, { Step::release, R }, { Step::press, R }, { Step::doubleClick, R }, { Step::release, R } } },
    { "wheel up", { { Step::wheel, none, {}, 0.5f } } },
    { "wheel down with right held", { { Step::wheel, R, {}, -0.5f } } },
    { "left drag right and up", { { Step::press, L }, { Step::drag, L, { 40.0f, -40.0f } }, { Step::release, L, { 40.0f, -40.0f } } } },
    { "right drag right and up", { { Step::press, R }, { Step::drag, R, { 40.0f, -40.0f } }, { Step::release, R, { 40.0f, -40.0f } } } },
    { "middle drag right and up", { { Step::press, M }, { Step::drag, M, { 40.0f, -40.0f } }, { Step::release, M, { 40.0f, -40.0f } } } },
};

Outcome runScript (const RigMaker& makeRig, const Script& script)
{
    TestProcessor processor;
    auto rig = makeRig (processor);
    GestureCounter counter (processor.param (rig.parameterId));
    auto& widget = *rig.widget;

    const auto centre = widget.getLocalBounds().toFloat().getCentre();
    auto downAt = centre;
    int clicks = 1;
    auto time = juce::Time::getCurrentTime();

    for (const auto& action : script.actions)
    {
        const auto at = centre + action.offset;
        time = time + juce::RelativeTime::milliseconds (20);
        const auto dragged = at != downAt;

        auto event = [&] (int numClicks)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, action.mods,
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                     &widget, &widget, time, downAt, time, numClicks, dragged);
        };

        switch (action.step)
        {
            case Step::press:
                downAt = at;
                widget.mouseDown (event (clicks));
                break;
            case Step::drag:        widget.mouseDrag (event (clicks)); break;
            case Step::release:     widget.mouseUp (event (clicks)); ++clicks; break;
            case Step::doubleClick: widget.mouseDoubleClick (event (2)); break;
            case Step::wheel:       widget.mouseWheelMove (event (0), wheelDetails (action.wheelDelta)); break;
        }
    }

    EXPECT_GE (counter.minOpen, 0) << "a gesture ended that never began";
    EXPECT_EQ (counter.valuesInsideGestures, (int) counter.values.size()) << "a change outside any gesture";

    return { processor.value (rig.parameterId), counter.ends, counter.begins - counter.ends, counter.maxOpen };
}

void checkTable (const RigMaker& makeRig, const std::map<std::string, Outcome>& expected)
{
    ASSERT_EQ (expected.size(), scripts.size());

    for (const auto& script : scripts)
    {
        SCOPED_TRACE (script.name);
        const auto want = expected.at (script.name);
        const auto got = runScript (makeRig, script);
        EXPECT_FLOAT_EQ (got.value, want.value);
        EXPECT_EQ (got.gestures, want.gestures);
        EXPECT_EQ (got.openAtEnd, want.openAtEnd);

        if (want.deepest < 0)
            EXPECT_LE (got.deepest, 1) << "a gesture inside a gesture";
        else
            EXPECT_EQ (got.deepest, want.deepest);
    }
}

// Two-state switches flip once per left release (wherever it happens), as one complete gesture.
const std::map<std::string, Outcome> switchTable {
    { "left click", { 1.0f, 1, 0 } },
    { "left press only", { 0.0f, 0, 0 } },
    { "right click", { 0.0f, 0, 0 } },
    { "middle click", { 0.0f, 0, 0 } },
    { "left release outside", { 1.0f, 1, 0 } },
    { "left double-click", { 0.0f, 2, 0 } },
    { "right double-click", { 0.0f, 0, 0 } },
    { "wheel up", { 0.0f, 0, 0 } },
    { "wheel down with right held", { 0.0f, 0, 0 } },
    { "left drag right and up", { 1.0f, 1, 0 } },
    { "right drag right and up", { 0.0f, 0, 0 } },
    { "middle drag right and up", { 0.0f, 0, 0 } },
};

TEST (MouseTables, HorizontalSwitch)
{
    checkTable (buttonRig<cvm::UIKit::HorizontalSwitch> ("lfo_sync", { 0, 0, 25, 16 }), switchTable);
}

TEST (MouseTables, VerticalSwitch)
{
    checkTable (buttonRig<cvm::UIKit::VerticalSwitch> ("lfo_sync", { 0, 0, 16, 25 }), switchTable);
}

// The push button is on from press to release: two complete gestures per click, to 1 and back to 0.
TEST (MouseTables, PushButton)
{
    checkTable (buttonRig<cvm::UIKit::PushButton> ("push", { 0, 0, 32, 32 }),
                { { "left click", { 0.0f, 2, 0 } },
                  { "left press only", { 1.0f, 1, 0 } },
                  { "right click", { 0.0f, 0, 0 } },
                  { "middle click", { 0.0f, 0, 0 } },
                  { "left release outside", { 0.0f, 2, 0 } },
                  { "left double-click", { 0.0f, 4, 0 } },
                  { "right double-click", { 0.0f, 0, 0 } },
                  { "wheel up", { 0.0f, 0, 0 } },
                  { "wheel down with right held", { 0.0f, 0, 0 } },
                  { "left drag right and up", { 0.0f, 2, 0 } },
                  { "right drag right and up", { 0.0f, 0, 0 } },
                  { "middle drag right and up", { 0.0f, 0, 0 } } });

    TestProcessor processor;
    auto rig = buttonRig<cvm::UIKit::PushButton> ("push", { 0, 0, 32, 32 }) (processor);
    GestureCounter counter (processor.param ("push"));
    auto& button = dynamic_cast<juce::Button&> (*rig.widget);

    rig.widget->mouseDown (makeEvent (*rig.widget, { 16.0f, 16.0f }, L));
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (counter.begins, 1);
    EXPECT_EQ (counter.ends, 1);
    rig.widget->mouseUp (makeEvent (*rig.widget, { 300.0f, 16.0f }, L, { 16.0f, 16.0f }));
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (counter.values, (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_EQ (counter.begins, 2);
    EXPECT_EQ (counter.ends, 2);
}

// The icon button flips on the left release only, wherever it happens.
TEST (MouseTables, IconButtonThatToggles)
{
    auto table = switchTable;
    checkTable (buttonRig<cvm::UIKit::IconButton> ("manual", { 0, 0, 32, 32 }, true), table);
}

TEST (MouseTables, IconButtonWithoutToggleAndDisabled)
{
    std::map<std::string, Outcome> nothing;

    for (const auto& script : scripts)
        nothing[script.name] = { 0.0f, 0, 0 };

    checkTable (buttonRig<cvm::UIKit::IconButton> ("manual", { 0, 0, 32, 32 }, false), nothing);

    checkTable ([] (TestProcessor& p)
                {
                    auto rig = buttonRig<cvm::UIKit::IconButton> ("manual", { 0, 0, 32, 32 }, true) (p);
                    rig.widget->setEnabled (false);
                    return rig;
                },
                nothing);
}

// Multi switches and the slider: a left press opens a gesture and the release closes it, moved or
// not; drags move the value from where it was at the press (250 pixels for the whole range); the
// wheel moves at least one step, as its own gesture, and only with no button held. A double-click
// with any button returns to the default (the framework attachment's double-click value); after a
// left press the framework's slider opens that change's gesture inside the press's one.
TEST (MouseTables, VerticalMultiSwitch)
{
    // "lfo_shape" set to 3 of 0 to 4 (default 1): 40 pixels up is 0.16 of the range.
    checkTable (sliderRig<cvm::UIKit::VerticalMultiSwitch> ("lfo_shape", { 0, 0, 18, 152 }, 3.0f, true),
                { { "left click", { 3.0f, 1, 0 } },
                  { "left press only", { 3.0f, 0, 1 } },
                  { "right click", { 3.0f, 0, 0 } },
                  { "middle click", { 3.0f, 0, 0 } },
                  { "left release outside", { 0.0f, 1, 0 } },
                  { "left double-click", { 1.0f, 3, 0, 2 } },
                  { "right double-click", { 1.0f, 1, 0 } },
                  { "wheel up", { 4.0f, 1, 0 } },
                  { "wheel down with right held", { 3.0f, 0, 0 } },
                  { "left drag right and up", { 4.0f, 1, 0 } },
                  { "right drag right and up", { 3.0f, 0, 0 } },
                  { "middle drag right and up", { 3.0f, 0, 0 } } });
}

TEST (MouseTables, HorizontalMultiSwitch)
{
    checkTable (sliderRig<cvm::UIKit::HorizontalMultiSwitch> ("lfo_shape", { 0, 0, 152, 18 }, 2.0f, true),
                { { "left click", { 2.0f, 1, 0 } },
                  { "left press only", { 2.0f, 0, 1 } },
                  { "right click", { 2.0f, 0, 0 } },
                  { "middle click", { 2.0f, 0, 0 } },
                  { "left release outside", { 4.0f, 1, 0 } },
                  { "left double-click", { 1.0f, 3, 0, 2 } },
                  { "right double-click", { 1.0f, 1, 0 } },
                  { "wheel up", { 3.0f, 1, 0 } },
                  { "wheel down with right held", { 2.0f, 0, 0 } },
                  { "left drag right and up", { 3.0f, 1, 0 } },
                  { "right drag right and up", { 2.0f, 0, 0 } },
                  { "middle drag right and up", { 2.0f, 0, 0 } } });
}

TEST (MouseTables, HorizontalSlider)
{
    // "mix_amount" set to 80 of 1 to 101 (default 51): 40 pixels right is 16 steps, the wheel's 0.5
    // is 7.5 (snapped to 88).
    checkTable (sliderRig<cvm::UIKit::HorizontalSlider> ("mix_amount", { 0, 0, 287, 40 }, 80.0f),
                { { "left click", { 80.0f, 1, 0 } },
                  { "left press only", { 80.0f, 0, 1 } },
                  { "right click", { 80.0f, 0, 0 } },
                  { "middle click", { 80.0f, 0, 0 } },
                  { "left release outside", { 101.0f, 1, 0 } },
                  { "left double-click", { 51.0f, 3, 0, 2 } },
                  { "right double-click", { 51.0f, 1, 0 } },
                  { "wheel up", { 88.0f, 1, 0 } },
                  { "wheel down with right held", { 80.0f, 0, 0 } },
                  { "left drag right and up", { 96.0f, 1, 0 } },
                  { "right drag right and up", { 80.0f, 0, 0 } },
                  { "middle drag right and up", { 80.0f, 0, 0 } } });
}

// The multi switches' hooks run first on every press and release that reaches them.
TEST (MouseTables, MultiSwitchHooksRunBeforeTheSlider)
{
    TestProcessor processor;
    auto rig = sliderRig<cvm::UIKit::VerticalMultiSwitch> ("lfo_shape", { 0, 0, 18, 152 }, 1.0f, true) (processor);
    auto& widget = dynamic_cast<cvm::UIKit::VerticalMultiSwitch&> (*rig.widget);
    GestureCounter counter (processor.param ("lfo_shape"));

    std::vector<std::string> log;
    widget.onMouseDown = [&] { log.push_back ("down, gestures begun " + std::to_string (counter.begins)); };
    widget.onMouseUp = [&] { log.push_back ("up, gestures ended " + std::to_string (counter.ends)); };

    widget.mouseDown (makeEvent (widget, { 9.0f, 70.0f }, R));
    widget.mouseDown (makeEvent (widget, { 9.0f, 70.0f }, L));
    widget.mouseUp (makeEvent (widget, { 9.0f, 70.0f }, L));

    EXPECT_EQ (log, (std::vector<std::string> { "down, gestures begun 0", "up, gestures ended 0" }));
    EXPECT_EQ (counter.ends, 1);
}

} // namespace
