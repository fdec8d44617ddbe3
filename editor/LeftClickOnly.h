#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace cvm
{

/** Lets only the left mouse button press, drag and release a component: the dialog buttons use it
    so that a right or middle click never triggers OK or Cancel.

    Mouse-down, mouse-drag and mouse-up reach the wrapped class only when the event's modifiers show
    the left button (for a release, the button that was just let go); every other mouse callback
    (move, enter, exit, double-click, wheel) is untouched. The wrapper adds no data; its constructor
    hands its arguments on.

    It follows the same rule as the widget kit's cvm::UIKit::LeftClickOnly, but is its own template:
    the dialogs do not depend on the kit's controls.
*/
template <typename ComponentType>
class LeftClickOnly : public ComponentType
{
public:
    template <typename... Args>
    explicit LeftClickOnly (Args&&... args)
        : ComponentType (std::forward<Args> (args)...)
    {
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            ComponentType::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            ComponentType::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (e.mods.isLeftButtonDown())
            ComponentType::mouseUp (e);
    }
};

} // namespace cvm
