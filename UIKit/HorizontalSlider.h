#pragma once

#include "PopupOffsetSlider.h"

namespace cvm::UIKit
{

/** A horizontal fader drawn from two end caps, a track stretched between them and a thumb. */
class HorizontalSlider : public PopupOffsetSlider
{
public:
    HorizontalSlider();
    ~HorizontalSlider() override;

    void paint (juce::Graphics& g) override;

    juce::Image leftCapImage, trackImage, rightCapImage, thumbImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSlider)
};

} // namespace cvm::UIKit
