#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm::UIKit
{

/** A two-position lever switch laid out top to bottom; its toggle state is the lever position
    (on at the top, off at the bottom). A left-button release flips it. */
class VerticalSwitch : public juce::Button
{
public:
    VerticalSwitch();
    ~VerticalSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image offTopImage, offMiddleImage, offBottomImage;
    juce::Image onTopImage, onMiddleImage, onBottomImage;
    juce::Image leverImage;

    /** When true, the track is drawn from the on set while the switch is on. */
    bool lightWhenOn = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSwitch)
};

} // namespace cvm::UIKit
