#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm::UIKit
{

/** A momentary round button: on from the press until the release. */
class PushButton : public juce::Button
{
public:
    PushButton();
    ~PushButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image offImage, onImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PushButton)
};

} // namespace cvm::UIKit
