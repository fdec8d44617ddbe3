#pragma once

#include "UIKit/PopupOffsetSlider.h"

namespace vantrel::test
{

/** The kit's look-and-feel allows the value bubble only left or right of its target. */
struct SidePlacementLookAndFeel : public juce::LookAndFeel_V4
{
    int getSliderPopupPlacement (juce::Slider&) override
    {
        return juce::BubbleComponent::left | juce::BubbleComponent::right;
    }
};

/** A rotary slider without a text box at 0.25 of 0..1, whose texts read "value 0.250". */
inline void configureSlider (cvm::UIKit::PopupOffsetSlider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.25, juce::dontSendNotification);
    slider.textFromValueFunction = [] (double v) { return "value " + juce::String (v, 3); };
}

} // namespace vantrel::test
