#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm::UIKit
{

/** A round button drawn from four images (toggle state × pressed), optionally flipping its toggle
    state on every left click. */
class IconButton : public juce::Button
{
public:
    explicit IconButton (bool toggleOnClick);
    ~IconButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image offUpImage, offDownImage, onUpImage, onDownImage;
    bool toggleOnClick = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};

} // namespace cvm::UIKit
