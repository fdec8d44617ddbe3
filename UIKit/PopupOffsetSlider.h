#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm::UIKit
{

/** The slider under every slider of the kit: the framework's slider whose value popup can be
    placed beside a point at an x/y offset from the slider's top-left corner. */
class PopupOffsetSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    using juce::Slider::setPopupDisplayEnabled;

    void setPopupDisplayEnabled (bool showOnDrag, bool showOnHover, juce::Component* parentComponent,
                                 int hoverTimeout, int offsetX, int offsetY)
    {
        popupOffsetX = offsetX;
        popupOffsetY = offsetY;
        juce::Slider::setPopupDisplayEnabled (showOnDrag, showOnHover, parentComponent, hoverTimeout);
    }

    int getPopupOffsetX() const noexcept { return popupOffsetX; }
    int getPopupOffsetY() const noexcept { return popupOffsetY; }

private:
    int popupOffsetX = 0;
    int popupOffsetY = 0;
};

} // namespace cvm::UIKit
