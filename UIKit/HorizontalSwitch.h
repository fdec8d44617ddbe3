#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm::UIKit
{

/** A two-position lever switch laid out left to right; its toggle state is the lever position
    (off at the left, on at the right). A left-button release flips it. */
class HorizontalSwitch : public juce::Button
{
public:
    HorizontalSwitch();
    ~HorizontalSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image offLeftImage, offMiddleImage, offRightImage;
    juce::Image onLeftImage, onMiddleImage, onRightImage;
    juce::Image leverImage;

    /** When true, the track is drawn from the on set while the switch is on. */
    bool lightWhenOn = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSwitch)
};

} // namespace cvm::UIKit
