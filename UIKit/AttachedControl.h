#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cvm::UIKit
{

/** One control of the editor's table: a kit widget, chosen by a type number, bound to a parameter of
    the tree through the framework's parameter attachment.

    Types below 10 build a slider-type widget, types from 10 on a button-type widget; 5, 9 and numbers
    outside 0 to 13 build nothing. The widget is not added to any parent here: the owner adds it,
    configures it through getSlider() / getButton() and gives it bounds.
*/
class AttachedControl
{
public:
    enum Type
    {
        darkSmallKnob = 0,
        lightSmallKnob = 1,
        darkBigKnob = 2,
        lightBigKnob = 3,
        metalKnob = 4,
        horizontalSlider = 6,
        verticalMultiSwitch = 7,
        horizontalMultiSwitch = 8,
        verticalSwitch = 10,
        horizontalSwitch = 11,
        pushButton = 12,
        iconButton = 13
    };

    AttachedControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int type,
                     bool iconButtonToggles = false);
    ~AttachedControl();

    /** The slider-type widget (types 0 to 8), or nullptr. */
    juce::Slider* getSlider() const noexcept    { return slider.get(); }

    /** The button-type widget (types 10 to 13), or nullptr. */
    juce::Button* getButton() const noexcept    { return button.get(); }

    /** The widget of either kind, or nullptr for an undefined type. */
    juce::Component* getComponent() const noexcept;

    int getType() const noexcept                { return type; }

    /** Bounds of the given size around a centre; the halves are rounded toward zero. */
    void setCentredBounds (int centreX, int centreY, int width, int height);

    void setBounds (int x, int y, int width, int height);

private:
    // Declared in this order so that each attachment lets go of its widget before the widget dies.
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::unique_ptr<juce::Button> button;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
    int type = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedControl)
};

/** The same as std::make_unique<AttachedControl> (state, parameterID, type). */
std::unique_ptr<AttachedControl> makeAttachedControl (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID, int type);

} // namespace cvm::UIKit
