#pragma once

#include "UIKit/KnobSlider.h"

namespace cvm::UIKit
{

/** The metal knob: a static body, a rotating metal cap and an optional rotating indicator dot. */
class MetalKnob : public KnobSlider
{
public:
    MetalKnob();
    ~MetalKnob() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Draws the indicator dot over the cap. */
    bool showIndicator = true;

private:
    juce::Image indicatorImage;
    juce::Image capImage;
    juce::Image bodyImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetalKnob)
};

} // namespace cvm::UIKit
