/*
 * Opens real editors through the fixture and checks their geometry, widget classes, parameter
 * bindings and value popups against one table of controls. The table holds full-size coordinates;
 * small helpers turn a row and a scale into the expected rectangle, so the layout arithmetic is
 * restated here rather than read back from the editor. Scales reach the editor in three ways: set
 * on the processor before opening, picked on an open editor, or restored from host state. Tests
 * that restore a scale must therefore set it before calling openEditor(). A few tests also spell
 * out literal pixel values, which pin the helpers themselves.
 */
#include "EditorTestSupport.h"

#include "UIKit/BigKnob.h"
#include "UIKit/HorizontalSlider.h"
#include "UIKit/HorizontalSwitch.h"
#include "UIKit/IconButton.h"
#include "UIKit/MetalKnob.h"
#include "UIKit/PopupOffsetSlider.h"
#include "UIKit/SmallKnob.h"
#include "UIKit/VerticalMultiSwitch.h"

#include <cmath>
#include <limits>

using vantrel::test::EditorFixture;
using Editor = VantrelPhaserAudioProcessorEditor;
using cvm::UIKit::AttachedControl;
using cvm::UIKit::KnobSlider;

namespace
{
    // Names the concrete class a row expects. isWidget() maps every value to a cast, and
    // freshKnob() maps just the three knob values, so a new kind of widget needs a case in the
    // first and, if it is a knob, in the second.
    enum class Widget { darkSmallKnob, darkBigKnob, metalKnob, horizontalSwitch, verticalMultiSwitch,
                        iconButton, horizontalSlider };

    /** One control as the panel lays it out on the 1192 x 433 grid. Knobs and the icon button are
        placed by centre and side, the rest by rectangle. */
    struct ControlRow
    {
        // A pointer to member, so the static table can name a control before any editor exists; it
        // is applied to a particular editor with editor.*(row.holder).
        std::unique_ptr<AttachedControl> Editor::* holder;
        const char* parameterID;
        int type;
        Widget widget;
        bool byCentre;
        // Rows with byCentre set keep the side in w and leave h at 0, which is not read for them.
        int x, y, w, h;     // centre x, centre y and side, or a rectangle
        // Compared only for widgets that are KnobSlider objects; other rows must keep numLights at
        // 0, which the controls test checks.
        int numLights, lightMode;
        int popupDx;        // 0: no value popup
    };

    // Most tests loop over the rows and do not depend on their order, but the unusable-scale test
    // picks depth as controlRows[11], so inserting or moving a row above it changes what that test
    // measures.
    const ControlRow controlRows[] = {
        { &Editor::stereoWidthControl, "stereo_width", 0,  Widget::darkSmallKnob,       true,  80,   193, 116, 0,   21, 2, 10 },
        { &Editor::feedbackControl,    "feedback",     0,  Widget::darkSmallKnob,       true,  206,  193, 116, 0,   21, 2, 10 },
        { &Editor::polesControl,       "poles",        4,  Widget::metalKnob,           true,  363,  171, 190, 0,   64, 2, 15 },
        { &Editor::minFreqControl,     "min_freq",     0,  Widget::darkSmallKnob,       true,  534,  232, 88,  0,   21, 2, 5 },
        { &Editor::maxFreqControl,     "max_freq",     0,  Widget::darkSmallKnob,       true,  534,  137, 88,  0,   21, 2, 5 },
        { &Editor::lfoSyncControl,     "lfo_sync",     11, Widget::horizontalSwitch,    false, 642,  80,  25,  16,  0,  0, 0 },
        { &Editor::lfoSpeedControl,    "lfo_speed",    0,  Widget::darkSmallKnob,       true,  665,  137, 88,  0,   21, 2, 5 },
        { &Editor::lfoAmountControl,   "lfo_amount",   0,  Widget::darkSmallKnob,       true,  665,  232, 88,  0,   21, 5, 5 },
        { &Editor::lfoShapeControl,    "lfo_shape",    7,  Widget::verticalMultiSwitch, false, 805,  107, 18,  152, 0,  0, 0 },
        { &Editor::phaseControl,       "phase",        4,  Widget::metalKnob,           true,  934,  171, 190, 0,   21, 1, 20 },
        { &Editor::manualControl,      "manual",       13, Widget::iconButton,          true,  890,  279, 32,  0,   0,  0, 0 },
        { &Editor::depthControl,       "depth",        2,  Widget::darkBigKnob,         true,  1097, 167, 274, 0,   21, 2, 60 },
        { &Editor::mixAmountControl,   "mix_amount",   6,  Widget::horizontalSlider,    false, 365,  332, 287, 40,  0,  0, 15 },
        { &Editor::gainControl,        "gain",         0,  Widget::darkSmallKnob,       true,  772,  355, 88,  0,   21, 5, 5 },
    };

    /** A design-grid coordinate at scale s: a single-precision product, truncated. */
    int onGrid (float s, int value)
    {
        // The cast drops the fraction instead of rounding: at 0.666 the width 1192 gives 793.87
        // and so 793, and at 0.5 the height 433 gives 216.5 and so 216. Rounding to nearest would
        // be one pixel out in both cases.
        return (int) (s * (float) value);
    }

    juce::Rectangle<int> expectedBounds (const ControlRow& row, float s)
    {
        // Position and size are truncated separately, so the right edge is not itself a scaled
        // grid coordinate. For lfo_sync at 0.666, x is 427 and the width 16, which puts the right
        // edge at 443, whereas 667 scaled directly would give 444.
        if (! row.byCentre)
            return { onGrid (s, row.x), onGrid (s, row.y), onGrid (s, row.w), onGrid (s, row.h) };

        // The side is truncated first and then halved as an integer, and the centre is truncated
        // on its own. For stereo_width at 0.666 the side is 77, half of it is 38 and the centre is
        // (53, 128), so the corner lands on (15, 90). Scaling the full-size corner (22, 135)
        // instead would give (14, 89).
        const int side = onGrid (s, row.w);
        return { onGrid (s, row.x) - side / 2, onGrid (s, row.y) - side / 2, side, side };
    }

    juce::Rectangle<int> expectedOptionsBounds (float s)
    {
        // Placed by rectangle like the switches, but kept out of the table because the options
        // button has no parameter or AttachedControl holder.
        return { onGrid (s, 903), onGrid (s, 343), onGrid (s, 61), onGrid (s, 22) };
    }

    juce::Component& widgetOf (Editor& editor, const ControlRow& row)
    {
        // The function returns a reference, so the fatal ASSERT_ macros, which need a void
        // function, cannot be used here. The message names the row at issue.
        auto& holder = editor.*(row.holder);
        EXPECT_NE (holder, nullptr) << row.parameterID;
        EXPECT_NE (holder->getComponent(), nullptr) << row.parameterID;
        return *holder->getComponent();
    }

    /** Reads a knob's protected ring and angle settings. */
    struct KnobSettings : KnobSlider
    {
        // Naming the member through the derived class satisfies the protected access rule, and the
        // resulting pointer to member can be applied to any KnobSlider. No KnobSettings object is
        // ever created, and the knob is not cast to one.
        static double start (const KnobSlider& k)  { return k.*(&KnobSettings::startDegrees); }
        static double end (const KnobSlider& k)    { return k.*(&KnobSettings::endDegrees); }
        static int lights (const KnobSlider& k)    { return k.*(&KnobSettings::numLights); }
        static int mode (const KnobSlider& k)      { return k.*(&KnobSettings::lightMode); }
    };

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Sizes are compared first because the loops run over the bounds of a alone. Two null
        // images have equal, empty bounds and count as the same, which is why the caller first
        // asserts that the knob's image is valid.
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    return false;

        return true;
    }

    /** A knob of the same class as the panel's, built on its own. */
    std::unique_ptr<KnobSlider> freshKnob (Widget widget)
    {
        switch (widget)
        {
            case Widget::darkSmallKnob: return std::make_unique<cvm::UIKit::SmallKnob> (false);
            case Widget::darkBigKnob:   return std::make_unique<cvm::UIKit::BigKnob> (false);
            case Widget::metalKnob:     return std::make_unique<cvm::UIKit::MetalKnob>();
            // Widgets that are not knobs have no ring to compare; the caller asserts that the
            // result is not null.
            default:                    return nullptr;
        }
    }

    bool isWidget (juce::Component& c, Widget widget)
    {
        // There is no default label, so a compiler that warns about unhandled enumerators can
        // point out a missing case. The casts also accept classes derived from the named one.
        switch (widget)
        {
            case Widget::darkSmallKnob:       return dynamic_cast<cvm::UIKit::SmallKnob*> (&c) != nullptr;
            case Widget::darkBigKnob:         return dynamic_cast<cvm::UIKit::BigKnob*> (&c) != nullptr;
            case Widget::metalKnob:           return dynamic_cast<cvm::UIKit::MetalKnob*> (&c) != nullptr;
            case Widget::horizontalSwitch:    return dynamic_cast<cvm::UIKit::HorizontalSwitch*> (&c) != nullptr;
            case Widget::verticalMultiSwitch: return dynamic_cast<cvm::UIKit::VerticalMultiSwitch*> (&c) != nullptr;
            case Widget::iconButton:          return dynamic_cast<cvm::UIKit::IconButton*> (&c) != nullptr;
            case Widget::horizontalSlider:    return dynamic_cast<cvm::UIKit::HorizontalSlider*> (&c) != nullptr;
        }

        return false;
    }

    void expectLayout (Editor& editor, float s)
    {
        EXPECT_EQ (editor.getWidth(), onGrid (s, 1192)) << "scale " << s;
        EXPECT_EQ (editor.getHeight(), onGrid (s, 433)) << "scale " << s;
        // The modal layer must match the editor's size even while it is hidden, so a scale change
        // has to resize it too.
        EXPECT_EQ (editor.modal.getBounds(), editor.getLocalBounds()) << "scale " << s;
        EXPECT_EQ (editor.optionsMenu.getBounds(), expectedOptionsBounds (s)) << "scale " << s;

        // EXPECT_ rather than ASSERT_ keeps the loop going, so one run reports every misplaced
        // control with its parameter ID.
        for (const auto& row : controlRows)
            EXPECT_EQ (widgetOf (editor, row).getBounds(), expectedBounds (row, s))
                << row.parameterID << " at scale " << s;
    }
}

// Every control and the options button at the menu sizes and at a restored in-between scale, reached
// both by opening the editor at that scale and by picking it from the menu afterwards.
TEST (EditorLayout, BoundsFollowTheScaleWhetherRestoredOrPicked)
{
    for (const float scale : { 0.5f, 0.666f, 0.75f, 1.0f })
    {
        SCOPED_TRACE (juce::String ("scale ") + juce::String (scale));

        EditorFixture opened;
        // Set before openEditor(), so that the editor starts at this scale and setGuiSize() is
        // never called on it.
        opened.processor->setGuiSize (scale);
        auto& restored = opened.openEditor();
        EXPECT_EQ (restored.guiSize, scale);
        expectLayout (restored, scale);

        EditorFixture picked;
        // Starts from a different scale than the one picked, so the layout has to change: 1.0 is
        // reached from 0.5, the other sizes from 1.0.
        picked.processor->setGuiSize (scale == 1.0f ? 0.5f : 1.0f);
        auto& menu = picked.openEditor();
        menu.setGuiSize (scale);
        EXPECT_EQ (menu.guiSize, scale);
        // Picking a size also writes it to the processor, so that the choice outlives this editor.
        EXPECT_EQ (picked.processor->getGuiSize(), scale);
        expectLayout (menu, scale);
    }
}

TEST (EditorLayout, WorkedSizesAndPositions)
{
    EditorFixture f;
    auto& editor = f.openEditor();

    editor.setGuiSize (0.666f);
    EXPECT_EQ (editor.getBounds().getWidth(), 793);
    EXPECT_EQ (editor.getBounds().getHeight(), 288);
    EXPECT_EQ (editor.stereoWidthControl->getComponent()->getBounds(), juce::Rectangle<int> (15, 90, 77, 77));
    // The side is int(182.48) = 182 and the centre (730, 111), so the corner is (730 - 91, 111 -
    // 91) = (639, 20).
    EXPECT_EQ (editor.depthControl->getComponent()->getBounds(), juce::Rectangle<int> (639, 20, 182, 182));
    EXPECT_EQ (editor.lfoSyncControl->getComponent()->getBounds(), juce::Rectangle<int> (427, 53, 16, 10));
    EXPECT_EQ (editor.optionsMenu.getBounds(), juce::Rectangle<int> (601, 228, 40, 14));

    editor.setGuiSize (0.5f);
    EXPECT_EQ (editor.getWidth(), 596);
    EXPECT_EQ (editor.getHeight(), 216);

    // Returning to 1.0 after two smaller sizes must give the exact full-size numbers, which fails
    // if bounds are scaled from the previous, already truncated ones. The corner is (80 - 58, 193
    // - 58) = (22, 135).
    editor.setGuiSize (1.0f);
    EXPECT_EQ (editor.getWidth(), 1192);
    EXPECT_EQ (editor.getHeight(), 433);
    EXPECT_EQ (editor.stereoWidthControl->getComponent()->getBounds(), juce::Rectangle<int> (22, 135, 116, 116));
}

// A restored scale that is not finite or outside [0.25, 4] opens the editor at 1.0; the processor
// keeps what was restored until the user picks a size.
TEST (EditorLayout, UnusableRestoredScaleOpensAtFullSize)
{
    const float inf = std::numeric_limits<float>::infinity();

    struct Case { float restored; float used; };
    // The last four rows are usable scales and include both limits, 0.25 and 4.0, which are
    // themselves accepted; 0.2 and 4.5 lie just outside them.
    const Case cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), 1.0f }, { 0.0f, 1.0f }, { 10.0f, 1.0f },
        { inf, 1.0f }, { -inf, 1.0f }, { 0.2f, 1.0f }, { 4.5f, 1.0f }, { -0.666f, 1.0f },
        { 0.25f, 0.25f }, { 0.75f, 0.75f }, { 1.5f, 1.5f }, { 4.0f, 4.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("restored ") + juce::String (c.restored));

        EditorFixture f;
        f.processor->setGuiSize (c.restored);
        auto& editor = f.openEditor();

        EXPECT_EQ (editor.guiSize, c.used);
        EXPECT_EQ (editor.getWidth(), onGrid (c.used, 1192));
        EXPECT_EQ (editor.getHeight(), onGrid (c.used, 433));
        // Row 11 is depth, a knob placed by its centre, so this covers the children's layout as
        // well as the editor's own size.
        EXPECT_EQ (editor.depthControl->getComponent()->getBounds(), expectedBounds (controlRows[11], c.used));

        const float kept = f.processor->getGuiSize();
        // NaN never compares equal, even to itself, so it needs its own test; plain equality works
        // for the infinities.
        EXPECT_TRUE (std::isnan (c.restored) ? std::isnan (kept) : kept == c.restored);
    }
}

// The same through a host state restore: the processor stores the restored number as it is.
TEST (EditorLayout, HostStateScaleReachesTheEditor)
{
    for (const auto& [text, used] : { std::pair<const char*, float> { "10", 1.0f },
                                      { "0.75", 0.75f }, { "-2", 1.0f }, { "0.5", 0.5f } })
    {
        EditorFixture f;
        juce::MemoryBlock state;
        f.processor->getStateInformation (state);
        // Starts from a state the processor wrote itself and replaces one attribute, so the rest
        // of the restored state stays well formed.
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (xml, nullptr);
        xml->setAttribute ("gui_size", text);
        juce::AudioProcessor::copyXmlToBinary (*xml, state);
        f.processor->setStateInformation (state.getData(), (int) state.getSize());

        // The processor must hold the raw number even when the editor will not use it: "10" stays
        // 10 here while the editor below opens at 1.0.
        EXPECT_EQ (f.processor->getGuiSize(), juce::String (text).getFloatValue()) << text;
        // This call opens the editor, so it must come before the next line, which reads f.editor.
        EXPECT_EQ (f.openEditor().guiSize, used) << text;
        EXPECT_EQ (f.editor->getWidth(), onGrid (used, 1192)) << text;
    }
}

// Each control: its widget class and type, its parameter, the knobs' angle range and ring, the two
// recoloured rings, and the controls' place among the editor's children.
TEST (EditorControls, WidgetsRingsAndBindingsPerControl)
{
    EditorFixture f;
    auto& editor = f.openEditor();

    for (const auto& row : controlRows)
    {
        SCOPED_TRACE (row.parameterID);
        auto& holder = editor.*(row.holder);
        ASSERT_NE (holder, nullptr);
        auto& widget = widgetOf (editor, row);

        EXPECT_EQ (holder->getType(), row.type);
        EXPECT_TRUE (isWidget (widget, row.widget));
        EXPECT_EQ (widget.getParentComponent(), &editor);
        EXPECT_TRUE (widget.isVisible());
        // JUCE paints children in index order, so a lower index puts the control behind the
        // options button.
        EXPECT_LT (editor.getIndexOfChildComponent (&widget), editor.getIndexOfChildComponent (&editor.optionsMenu));

        if (auto* knob = dynamic_cast<KnobSlider*> (&widget))
        {
            // The sweep from 585 to 855 degrees is 270 degrees, and the metal, small and big knobs
            // share it.
            EXPECT_EQ (KnobSettings::start (*knob), 585.0);
            EXPECT_EQ (KnobSettings::end (*knob), 855.0);
            EXPECT_EQ (KnobSettings::lights (*knob), row.numLights);
            EXPECT_EQ (KnobSettings::mode (*knob), row.lightMode);

            // Among the table's IDs the suffix matches min_freq and max_freq alone.
            const bool recoloured = juce::String (row.parameterID).endsWith ("_freq");
            const auto fresh = freshKnob (row.widget);
            ASSERT_NE (fresh, nullptr);
            ASSERT_TRUE (knob->lightOnImage.isValid());
            // The expectation flips with the row: a recoloured ring must differ from a newly built
            // knob's, and any other ring must match it pixel for pixel.
            EXPECT_EQ (samePixels (knob->lightOnImage, fresh->lightOnImage), ! recoloured);
        }
        else
        {
            EXPECT_EQ (row.numLights, 0);
        }

        // The widget follows its own parameter, and only that one.
        auto* parameter = editor.apvts.getParameter (row.parameterID);
        ASSERT_NE (parameter, nullptr);

        if (auto* button = holder->getButton())
        {
            // Going on and then off forces at least one real change whatever state the button
            // started in. The state is read straight after each write, without running the message
            // loop.
            parameter->setValueNotifyingHost (1.0f);
            EXPECT_TRUE (button->getToggleState());
            parameter->setValueNotifyingHost (0.0f);
            EXPECT_FALSE (button->getToggleState());
        }
        else
        {
            auto* slider = holder->getSlider();
            ASSERT_NE (slider, nullptr);
            parameter->setValueNotifyingHost (0.3f);
            // The conversion snaps to a legal value, so stepped parameters compare correctly: 0.3
            // of lfo_shape's 0 to 4 is 1.2, which becomes 1. The tolerance scales with the
            // slider's range to absorb float rounding.
            const auto expected = parameter->convertFrom0to1 (0.3f);
            EXPECT_NEAR (slider->getValue(), expected, 1.0e-5 * (slider->getMaximum() - slider->getMinimum()));
        }
    }

    EXPECT_EQ (editor.lfoSyncControl->getButton()->getTooltip(), "Sync to host");
    EXPECT_EQ (editor.lfoShapeControl->getSlider()->getMinimum(), 0.0);
    EXPECT_EQ (editor.lfoShapeControl->getSlider()->getMaximum(), 4.0);
    EXPECT_EQ (editor.lfoShapeControl->getSlider()->getInterval(), 1.0);

    // "manual" flips on each left release (the icon button's own click handling).
    auto& manual = *editor.manualControl->getButton();
    const auto centre = manual.getLocalBounds().toFloat().getCentre();
    const auto now = juce::Time::getCurrentTime();
    // A hand-built event for a single left click at the button's centre, with no drag. No press is
    // sent before it, so the flip has to come from the release alone.
    const juce::MouseEvent release (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                    &manual, &manual, now, centre, now, 1, false);
    const bool wasOn = manual.getToggleState();
    // juce::Button makes mouseUp protected while juce::Component has it public; calling through
    // the base compiles, and virtual dispatch still reaches the button's own override.
    static_cast<juce::Component&> (manual).mouseUp (release);
    EXPECT_NE (manual.getToggleState(), wasOn);
    static_cast<juce::Component&> (manual).mouseUp (release);
    EXPECT_EQ (manual.getToggleState(), wasOn);
    EXPECT_EQ (editor.optionsMenu.getParentComponent(), &editor);
    // The last child is the frontmost, so the modal layer covers the controls and the options
    // button once it is shown.
    EXPECT_EQ (editor.getIndexOfChildComponent (&editor.modal), editor.getNumChildComponents() - 1);
    EXPECT_FALSE (editor.modal.isVisible());
    EXPECT_EQ (editor.optionsMenu.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_TRUE (editor.optionsMenu.showDefaultItem);
    EXPECT_TRUE (editor.optionsMenu.showPresetsMenu);
    EXPECT_TRUE (editor.optionsMenu.isVisible());
}

// The value popups sit at int(scale * dx) across and half the control's current height down; the
// three switches have none.
TEST (EditorControls, ValuePopupOffsetsFollowTheScale)
{
    EditorFixture f;
    auto& editor = f.openEditor();

    // One editor goes up through the sizes and then down again, so offsets computed just once,
    // when the editor is built, would fail.
    for (const float scale : { 0.5f, 0.75f, 1.0f, 0.666f })
    {
        editor.setGuiSize (scale);

        for (const auto& row : controlRows)
        {
            SCOPED_TRACE (juce::String (row.parameterID) + " at scale " + juce::String (scale));
            auto* popupSlider = dynamic_cast<cvm::UIKit::PopupOffsetSlider*> (&widgetOf (editor, row));

            // A zero offset marks rows whose widget must not be a PopupOffsetSlider at all, rather
            // than a popup with no shift.
            if (row.popupDx == 0)
            {
                EXPECT_EQ (popupSlider, nullptr);
                continue;
            }

            ASSERT_NE (popupSlider, nullptr);
            EXPECT_EQ (popupSlider->getPopupOffsetX(), onGrid (scale, row.popupDx));
            // The height is truncated before it is halved: min_freq at 0.666 is 58 pixels high, so
            // its popup sits 29 down and int(3.33) = 3 across.
            EXPECT_EQ (popupSlider->getPopupOffsetY(), expectedBounds (row, scale).getHeight() / 2);
        }
    }

    editor.setGuiSize (0.5f);
    auto* minFreq = dynamic_cast<cvm::UIKit::PopupOffsetSlider*> (editor.minFreqControl->getSlider());
    ASSERT_NE (minFreq, nullptr);
    EXPECT_EQ (minFreq->getHeight(), 44);
    // 5 * 0.5 is 2.5, truncated to 2.
    EXPECT_EQ (minFreq->getPopupOffsetX(), 2);
    EXPECT_EQ (minFreq->getPopupOffsetY(), 22);
    // Holders of buttons return no slider. lfo_shape is absent here because it is a slider,
    // although it too has no popup.
    EXPECT_EQ (editor.lfoSyncControl->getSlider(), nullptr);
    EXPECT_EQ (editor.manualControl->getSlider(), nullptr);
}
