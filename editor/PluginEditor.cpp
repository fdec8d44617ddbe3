/*
 * Turns one table of fourteen rows into the editor's parameter controls, and scales a fixed design
 * grid by guiSize to place them. The constructor has to run in order: the scale and the controls
 * come before setSize(), which triggers resized(), and the value popups come last because they use
 * laid-out heights. A later size change passes through setGuiSize(), which repeats the layout and
 * popup steps. Painting puts a resized background under a legend that follows the sync button's
 * toggle state. The preset getters serve the options menu from tables filled at construction.
 */
#include "PluginEditor.h"

#include "AboutText.h"
#include "FactoryPresets.h"
#include "SharedTooltipWindow.h"
#include "UIKit/Fonts.h"
#include "UIKit/KnobSlider.h"
#include "UIKit/PopupOffsetSlider.h"
#include "UIKit/RecolourImage.h"

#include <BinaryData.h>

#include <cmath>

using cvm::UIKit::AttachedControl;

// One row of the control table. Positions and sizes are in design-grid units and become pixels
// only when multiplied by guiSize, so a row holds for every editor size.
struct VantrelPhaserAudioProcessorEditor::ControlSpec
{
    enum Placement { centred, rectangle };

    // Besides naming the parameter to attach, the ID selects the special handling in
    // createControl(), which compares it with "manual", "lfo_sync" and "lfo_shape".
    const char* parameterID;
    int type;
    Placement placement;
    int x, y, w, h;       // centre and side (h unused) when centred, else a rectangle
    int numLights;        // knobs only
    int lightMode;        // knobs only
    float recolourHue;    // the lit LEDs' hue shift in degrees; 0 leaves them as drawn
    int popupOffsetX;     // design-grid x offset of the value popup; 0 means no popup
};

// The table order is the order of the holders, of construction and of the popup set-up.
const VantrelPhaserAudioProcessorEditor::ControlSpec VantrelPhaserAudioProcessorEditor::controlSpecs[14] = {
    { "stereo_width", AttachedControl::darkSmallKnob,       ControlSpec::centred,   80,  193, 116, 0, 21, 2,   0.0f, 10 },
    { "feedback",     AttachedControl::darkSmallKnob,       ControlSpec::centred,   206, 193, 116, 0, 21, 2,   0.0f, 10 },
    { "poles",        AttachedControl::metalKnob,           ControlSpec::centred,   363, 171, 190, 0, 64, 2,   0.0f, 15 },
    { "min_freq",     AttachedControl::darkSmallKnob,       ControlSpec::centred,   534, 232, 88,  0, 21, 2,  60.0f, 5 },
    { "max_freq",     AttachedControl::darkSmallKnob,       ControlSpec::centred,   534, 137, 88,  0, 21, 2, -30.0f, 5 },
    { "lfo_sync",     AttachedControl::horizontalSwitch,    ControlSpec::rectangle, 642, 80,  25, 16, 0, 0,   0.0f, 0 },
    { "lfo_speed",    AttachedControl::darkSmallKnob,       ControlSpec::centred,   665, 137, 88,  0, 21, 2,   0.0f, 5 },
    { "lfo_amount",   AttachedControl::darkSmallKnob,       ControlSpec::centred,   665, 232, 88,  0, 21, 5,   0.0f, 5 },
    { "lfo_shape",    AttachedControl::verticalMultiSwitch, ControlSpec::rectangle, 805, 107, 18, 152, 0, 0,  0.0f, 0 },
    { "phase",        AttachedControl::metalKnob,           ControlSpec::centred,   934, 171, 190, 0, 21, 1,   0.0f, 20 },
    { "manual",       AttachedControl::iconButton,          ControlSpec::centred,   890, 279, 32,  0, 0, 0,    0.0f, 0 },
    { "depth",        AttachedControl::darkBigKnob,         ControlSpec::centred,   1097, 167, 274, 0, 21, 2,  0.0f, 60 },
    { "mix_amount",   AttachedControl::horizontalSlider,    ControlSpec::rectangle, 365, 332, 287, 40, 0, 0,  0.0f, 15 },
    { "gain",         AttachedControl::darkSmallKnob,       ControlSpec::centred,   772, 355, 88,  0, 21, 5,   0.0f, 5 },
};

namespace
{
    constexpr int optionsX = 903, optionsY = 343, optionsW = 61, optionsH = 22;

    // Drops the fraction instead of rounding: a design value of 88 at scale 0.666 is 58.6 and
    // gives 58.
    int scaled (float s, int designValue) noexcept
    {
        return (int) (s * (float) designValue);
    }
}

VantrelPhaserAudioProcessorEditor::VantrelPhaserAudioProcessorEditor (VantrelPhaserAudioProcessor& p,
                                                                      juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditorWithModals (p),
      processor (p),
      apvts (state),
      optionsMenu (p, *this),
      tooltipWindow (cvm::Legacy::getSharedTooltipWindow()),
      imageCache (cvm::UIKit::ResizedImageCache::getInstance())
{
    cvm::FactoryPresets::fill (presetCategoryNames, presetNames, presetXml);

    modal.setImage (juce::ImageCache::getFromMemory (BinaryData::modal_side_png, BinaryData::modal_side_pngSize));

    // resized() and configureValuePopups() both multiply by guiSize, so a bad restored value must
    // be replaced before either runs.
    guiSize = usableGuiSize (processor.getGuiSize());

    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
    tooltipWindow->setOpaque (false);

    // resized() skips an empty holder, so a control created after setSize() would have no bounds
    // until the next resize.
    for (int row = 0; row < 14; ++row)
        createControl (row);

    addAndMakeVisible (optionsMenu);
    // Added after the controls so that it covers them, and hidden until its show() is called.
    addChildComponent (modal);

    backgroundImage = juce::ImageFileFormat::loadFrom (BinaryData::background_png, (size_t) BinaryData::background_pngSize);

    setSize ((int) (guiSize * (float) designWidth), (int) (guiSize * (float) designHeight));

    about.setText (cvm::AboutText::build (JucePlugin_VersionString,
                                          processor.wrapperType == juce::AudioProcessor::wrapperType_VST3));

    configureValuePopups();
}

// Members go in reverse order of declaration; the look-and-feel stays the process default until it
// dies with the base, and the framework then falls back to its own.
VantrelPhaserAudioProcessorEditor::~VantrelPhaserAudioProcessorEditor() = default;

// Accepts a restored scale from 0.25 to 4.0, both ends included. Anything else, NaN and infinity
// too, becomes 1.0 and not the nearest limit: 5.0 gives 1.0, not 4.0.
float VantrelPhaserAudioProcessorEditor::usableGuiSize (float restored) noexcept
{
    return std::isfinite (restored) && restored >= 0.25f && restored <= 4.0f ? restored : 1.0f;
}

// Maps a table row to the member that owns its control. The list must keep the order of
// controlSpecs, or a control would land in another one's member. The row is not checked and must
// be 0 to 13. The result is a reference so that createControl() can fill the holder.
std::unique_ptr<AttachedControl>& VantrelPhaserAudioProcessorEditor::holderFor (int row) noexcept
{
    std::unique_ptr<AttachedControl>* holders[] = {
        &stereoWidthControl, &feedbackControl, &polesControl, &minFreqControl, &maxFreqControl,
        &lfoSyncControl, &lfoSpeedControl, &lfoAmountControl, &lfoShapeControl, &phaseControl,
        &manualControl, &depthControl, &mixAmountControl, &gainControl
    };

    return *holders[row];
}

void VantrelPhaserAudioProcessorEditor::createControl (int row)
{
    const auto& spec = controlSpecs[row];
    const juce::String id (spec.parameterID);
    auto& holder = holderFor (row);

    holder = std::make_unique<AttachedControl> (apvts, id, spec.type, id == "manual");

    // The cast gives null for a row without a slider as well as for other slider types, so the
    // light settings reach knobs only.
    if (auto* knob = dynamic_cast<cvm::UIKit::KnobSlider*> (holder->getSlider()))
    {
        knob->setAngleRange (585.0, 855.0);
        knob->setNumLights (spec.numLights);
        knob->setLightMode (spec.lightMode);

        // Two rows pass this test: min_freq with 60 degrees and max_freq with -30.
        if (spec.recolourHue != 0.0f)
            cvm::UIKit::recolourImage (knob->lightOnImage, spec.recolourHue, 100.0f, 0.0f);
    }

    if (id == "lfo_sync")
    {
        if (auto* button = holder->getButton())
        {
            // The legend is painted by the editor, not by the button, so a toggle must repaint the
            // editor to swap the labels. The callback also fires on hover and press, which repaint
            // it too.
            button->onStateChange = [this] { repaint(); };
            button->setTooltip ("Sync to host");
        }
    }

    auto* shapeSwitch = id == "lfo_shape" ? holder->getSlider() : nullptr;

    // Five positions, 0 to 4, one for each shape number that the callback below can send.
    if (shapeSwitch != nullptr)
        shapeSwitch->setRange (0.0, 4.0, 1.0);

    if (auto* widget = holder->getComponent())
        addAndMakeVisible (widget);

    // Installed only now, after the attachment has shown the parameter's value: opening the editor
    // writes no shape.
    if (shapeSwitch != nullptr)
    {
        shapeSwitch->onValueChange = [this, shapeSwitch]
        {
            const auto position = (int) shapeSwitch->getValue();

            // Shape numbers start at 1, so position 0 sets shape 1 and position 4 sets shape 5.
            if (position >= 0 && position <= 4)
                processor.lfo.setShape (position + 1);
        };
    }
}

// Places the controls from guiSize, not from the component's actual size; only the modal follows
// the latter. guiSize must therefore be current before the size changes.
void VantrelPhaserAudioProcessorEditor::resized()
{
    const auto s = guiSize;

    modal.setBounds (0, 0, getWidth(), getHeight());

    for (int row = 0; row < 14; ++row)
    {
        const auto& spec = controlSpecs[row];
        auto& holder = holderFor (row);

        if (holder == nullptr || holder->getComponent() == nullptr)
            continue;

        if (spec.placement == ControlSpec::centred)
        {
            // Side and centre are truncated separately, then half the side is taken off. For
            // stereo_width at 0.666 the side is 77 and the centre 53, 128, so the top left corner
            // is 53 - 38 = 15, 128 - 38 = 90.
            const auto d = scaled (s, spec.w);
            holder->getComponent()->setBounds (scaled (s, spec.x) - d / 2, scaled (s, spec.y) - d / 2, d, d);
        }
        else
        {
            holder->getComponent()->setBounds (scaled (s, spec.x), scaled (s, spec.y),
                                               scaled (s, spec.w), scaled (s, spec.h));
        }
    }

    optionsMenu.setBounds (scaled (s, optionsX), scaled (s, optionsY), scaled (s, optionsW), scaled (s, optionsH));
}

// The popup offsets are in pixels, so they go stale when the scale changes and must be set again
// after each new layout.
void VantrelPhaserAudioProcessorEditor::configureValuePopups()
{
    for (int row = 0; row < 14; ++row)
    {
        const auto& spec = controlSpecs[row];

        // lfo_sync, lfo_shape and manual have offset 0 and get no popup.
        if (spec.popupOffsetX == 0 || holderFor (row) == nullptr)
            continue;

        // The depth row's offset of 60 becomes 39 pixels at scale 0.666. The vertical offset is
        // half the slider's current height.
        if (auto* slider = dynamic_cast<cvm::UIKit::PopupOffsetSlider*> (holderFor (row)->getSlider()))
            slider->setPopupDisplayEnabled (true, true, nullptr, 2000,
                                            (int) (guiSize * (float) spec.popupOffsetX), slider->getHeight() / 2);
    }
}

// guiSize is stored first because setSize() can call resized() before it returns, and that would
// lay the controls out at the old scale.
void VantrelPhaserAudioProcessorEditor::setGuiSize (float scale)
{
    guiSize = scale;
    processor.setGuiSize (scale);
    setSize ((int) (scale * (float) designWidth), (int) (scale * (float) designHeight));
    configureValuePopups();
}

void VantrelPhaserAudioProcessorEditor::saveGuiSizeAsDefault()
{
    VantrelPhaserAudioProcessor::writeUiDefault (guiSize);
}

// The position of a name here is the bank number from which the options menu builds its item ids,
// so the order must match the other two tables.
juce::StringArray VantrelPhaserAudioProcessorEditor::getPresetCategories() const
{
    juce::StringArray result;

    for (const auto& name : presetCategoryNames)
        result.add (name);

    return result;
}

// An unknown bank gives an empty list, which makes the menu's index check fail instead of reading
// past the table.
juce::StringArray VantrelPhaserAudioProcessorEditor::getPresetNames (int category) const
{
    juce::StringArray result;

    if (juce::isPositiveAndBelow (category, (int) presetNames.size()))
        for (const auto& name : presetNames[(size_t) category])
            result.add (name);

    return result;
}

// The bank is checked before the index, since the index limit is that bank's own size. Either one
// out of range gives an empty string.
juce::String VantrelPhaserAudioProcessorEditor::getPresetXml (int category, int index) const
{
    if (! juce::isPositiveAndBelow (category, (int) presetXml.size()))
        return {};

    const auto& bank = presetXml[(size_t) category];
    return juce::isPositiveAndBelow (index, (int) bank.size()) ? bank[(size_t) index] : juce::String();
}

juce::String VantrelPhaserAudioProcessorEditor::getDefaultPresetXml() const
{
    return cvm::FactoryPresets::getDefaultXml();
}

void VantrelPhaserAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    // Source and destination rectangles are the same size, so the scaling is left to the cache and
    // nothing is stretched here.
    const auto& background = imageCache->get (backgroundImage, "bgImage", w, h);
    g.drawImage (background, 0, 0, w, h, 0, 0, w, h);

    paintLegend (g, guiSize);
}

void VantrelPhaserAudioProcessorEditor::paintLegend (juce::Graphics& g, float s)
{
    g.setFont (cvm::Fonts::bold().withHeight (8.0f * s));
    g.setColour (juce::Colour (0xff717171));

    // Without a sync button the legend falls back to the free-running labels.
    auto* syncButton = lfoSyncControl != nullptr ? lfoSyncControl->getButton() : nullptr;
    const bool synced = syncButton != nullptr && syncButton->getToggleState();

    struct Label { const char* text; int x, y; juce::Justification justification; };

    static const Label syncedLabels[] = {
        { "1/16th",  535, 155, juce::Justification::centredRight },
        { "Dotted",  697, 155, juce::Justification::centredLeft },
        { "2 Bars",  533, 102, juce::Justification::centredRight },
        { "Triplet", 690, 94,  juce::Justification::centredLeft },
    };

    static const Label freeLabels[] = {
        { "0Hz",     535, 155, juce::Justification::centredRight },
        { "31.75Hz", 695, 155, juce::Justification::centredLeft },
    };

    auto drawLabel = [&g, s] (const Label& label)
    {
        // x is the left edge of a box 100 units wide, so right-justified text ends at x + 100:
        // "1/16th" with x 535 ends at 635.
        const juce::Rectangle<float> area ((float) scaled (s, label.x), (float) scaled (s, label.y),
                                           (float) scaled (s, 100), (float) scaled (s, 20));
        g.drawText (label.text, area, label.justification, true);
    };

    if (! synced)
    {
        for (const auto& label : freeLabels)
            drawLabel (label);

        return;
    }

    for (const auto& label : syncedLabels)
        drawLabel (label);

    // Kept as fractions instead of going through scaled(): at 0.666 the centre x is about 442.39,
    // not 442, so arcs and ticks share an exact centre.
    const auto cx = (float) ((double) s * 664.25);
    const auto cy = (float) ((double) s * 138.25);

    // Tick lines at the "2 Bars" and the "Dotted" end of the triplet arc; 1.5 pixels at every scale.
    const auto r = s * 39.0f;

    // With plus cosine, angle 0 points down, while the arcs below measure clockwise from the top.
    // 2.46767 is therefore pi - 2.46767 = 0.674 in their terms, in the gap between the first arc's
    // end at 0.640 and the second's start at 0.793.
    for (const double t : { -2.25123, 2.46767 })
        g.drawLine (cx, cy, (float) (cx + r * std::sin (t)), (float) (cy + r * std::cos (t)), 1.5f);

    // The triplet and dotted arcs, dashed; each dash is stroked again, so it looks heavier than its pen.
    const auto radius = (s * 74.5f) / 2.0f;
    const juce::PathStrokeType stroke (1.5f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const float dash = 3.0f * s;
    const float dashes[9] = { dash, dash, dash, dash, dash, dash, dash, dash, dash };

    auto makeArc = [&] (float from, float to)
    {
        juce::Path arc;
        // The arc is added as a continuation, so the path must already stand at its first point;
        // otherwise a line from the origin would lead into it.
        arc.startNewSubPath (cx + radius * std::sin (from), cy - radius * std::cos (from));
        arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, false);
        return arc;
    };

    auto first = makeArc (-0.764918f, 0.640495f);
    // Stays in force for both arcs; the labels and ticks are already drawn at full opacity.
    g.setOpacity (0.666f);
    // The path is both source and destination, so from here on it holds the dash outlines instead
    // of the plain arc.
    stroke.createDashedStroke (first, first, dashes, 9, juce::AffineTransform(), 1.0f);
    g.strokePath (first, stroke);

    auto second = makeArc (0.792729f, 2.32223f);
    stroke.createDashedStroke (second, second, dashes, 9, juce::AffineTransform(), 1.0f);
    g.strokePath (second, stroke);
}
