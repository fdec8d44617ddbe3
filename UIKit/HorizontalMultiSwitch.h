#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cvm::UIKit
{

/** A lever that slides left to right over a track, one position per step of the slider's range
    (the minimum at the left). A horizontal drag changes the value. */
class HorizontalMultiSwitch : public juce::Slider
{
public:
    HorizontalMultiSwitch();
    ~HorizontalMultiSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    /** Called first on every press and release that reaches the switch. */
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

    juce::Image leftImage, middleImage, rightImage, leverImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalMultiSwitch)
};

} // namespace cvm::UIKit
