#pragma once

#include "UIKit/KnobSlider.h"

namespace cvm::UIKit
{

/** The small bitmap knob: a dark or light body with a pointer overlay that paint() rotates. */
class SmallKnob : public KnobSlider
{
public:
    explicit SmallKnob (bool light);
    ~SmallKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image pointerImage;
    juce::Image darkBodyImage;
    juce::Image lightBodyImage;
    bool light = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnob)
};

} // namespace cvm::UIKit
