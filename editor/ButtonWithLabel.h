#pragma once

#include "LeftClickOnly.h"

#include <memory>

namespace cvm
{

/** A frameless dialog button: a small icon followed by a bold label, both in one colour.

    Only the left mouse button clicks it. While the pointer is over an enabled button the icon and
    label take the brighter hover colour; a disabled button draws its icon at 30 % opacity and its
    label at alpha 0x4c, and shows the normal arrow cursor. There is no pressed look.

    The button is invisible and draws nothing until setup() has given it its icon, label and
    colours; setup() also gives it its size (the owner only positions it).
*/
class ButtonWithLabel  : public LeftClickOnly<juce::Button>
{
public:
    ButtonWithLabel();
    ~ButtonWithLabel() override;

    /** Takes copies of the icon recoloured from white to the two colours, stores the label and
        sizes the button: the Bold font's height (14) high, and the label's width rounded up plus
        the icon square and a 3 pixel gap wide. A null icon gives a button with a label only. */
    void setup (const juce::Drawable* iconToUse, const juce::String& labelText,
                juce::Colour normalColour, juce::Colour colourWhenHovered);

    const juce::String& getLabel() const noexcept    { return label; }
    juce::Colour getColour() const noexcept          { return colour; }
    juce::Colour getHoverColour() const noexcept     { return hoverColour; }

    /** True while the pointer is over this button (not its children) and it is enabled, itself and
        every parent: the state in which it paints in its hover colour. */
    bool isHovered() const;

    void enablementChanged() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    std::unique_ptr<juce::Drawable> icon;
    std::unique_ptr<juce::Drawable> hoverIcon;
    juce::String label;
    juce::Colour colour;
    juce::Colour hoverColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithLabel)
};

} // namespace cvm
