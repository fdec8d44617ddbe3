#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cvm::UIKit
{

/** A lever that slides over a vertical track, one position per step of the slider's range, with
    the maximum at the top. A vertical drag changes the value. */
class VerticalMultiSwitch : public juce::Slider
{
public:
    VerticalMultiSwitch();
    ~VerticalMultiSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    /** Called first on every press and release that reaches the switch. */
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

    juce::Image topImage, middleImage, bottomImage, leverImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalMultiSwitch)
};

} // namespace cvm::UIKit
