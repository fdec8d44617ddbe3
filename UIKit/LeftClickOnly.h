#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace cvm::UIKit
{

/** Wraps a widget of the kit so that only the left mouse button presses, drags and releases it.

    Mouse-down, mouse-drag and mouse-up reach the widget only when the event's modifiers show the
    left button (for a release, the button that was just let go). Moves, enters, exits,
    double-clicks and wheel moves reach it whatever the buttons. The wrapper adds no data; its
    constructor hands its arguments to the widget's.
*/
template <typename WidgetType>
class LeftClickOnly : public WidgetType
{
public:
    template <typename... Args>
    explicit LeftClickOnly (Args&&... args)
        : WidgetType (std::forward<Args> (args)...)
    {
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            WidgetType::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            WidgetType::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            WidgetType::mouseUp (e);
    }
};

} // namespace cvm::UIKit
