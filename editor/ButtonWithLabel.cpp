/*
 * A button that paints an icon and a label in a normal, hovered or disabled look. setup() prepares
 * two recoloured icon copies and fixes the size from the label; paintButton() then only chooses
 * between them, using isHovered() rather than the highlight flags it is passed. Painting repeats
 * the geometry of setup(), so the two must change together.
 */
#include "ButtonWithLabel.h"

#include <UIKit/Fonts.h>

#include <cmath>

namespace cvm
{

namespace
{
    constexpr float disabledOpacity = 0.3f;
    constexpr int iconGap = 3;
}

ButtonWithLabel::ButtonWithLabel()
    : LeftClickOnly<juce::Button> (juce::String())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ButtonWithLabel::~ButtonWithLabel() = default;

void ButtonWithLabel::setup (const juce::Drawable* iconToUse, const juce::String& labelText,
                             juce::Colour normalColour, juce::Colour colourWhenHovered)
{
    // Two copies are needed because recolouring uses up the white that the second colour has to
    // replace. The caller's drawable is left unchanged.
    icon = iconToUse != nullptr ? iconToUse->createCopy() : nullptr;
    hoverIcon = iconToUse != nullptr ? iconToUse->createCopy() : nullptr;

    colour = normalColour;
    hoverColour = colourWhenHovered;

    // The icons are drawn in pure white, so replacing white recolours all of them.
    if (icon != nullptr)
        icon->replaceColour (juce::Colours::white, colour);

    if (hoverIcon != nullptr)
        hoverIcon->replaceColour (juce::Colours::white, hoverColour);

    label = labelText;

    const auto& font = Fonts::bold();
    const auto f = (int) font.getHeight();
    // Rounding up keeps the label from being shortened with an ellipsis. With a font height of 14,
    // a label 40.3 wide gives 41 + 14 + 3 = 58, which leaves 41 for the text in paintButton().
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (label));
    setSize (textWidth + f + iconGap, f);
}

bool ButtonWithLabel::isHovered() const
{
    return isMouseOver (false) && isEnabled();
}

void ButtonWithLabel::enablementChanged()
{
    setMouseCursor (isEnabled() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    // The base class refreshes the button's state and repaints it, which brings up the dimmed
    // look.
    juce::Button::enablementChanged();
}

void ButtonWithLabel::paintButton (juce::Graphics& g, bool, bool)
{
    const auto font = Fonts::bold();
    const auto f = font.getHeight();
    const juce::Rectangle<float> iconArea (0.0f, 0.0f, f, f);
    juce::Colour labelColour;

    // A disabled button never counts as hovered, so this branch needs no dimming.
    if (isHovered())
    {
        if (hoverIcon != nullptr)
            hoverIcon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, 1.0f);

        labelColour = hoverColour;
    }
    else
    {
        const auto enabled = isEnabled();

        if (icon != nullptr)
            icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred, enabled ? 1.0f : disabledOpacity);

        // withAlpha() replaces the colour's own alpha instead of multiplying it.
        labelColour = enabled ? colour : colour.withAlpha (disabledOpacity);
    }

    g.setColour (labelColour);
    g.setFont (font);
    g.drawText (label, juce::Rectangle<float> (f + (float) iconGap, 0.0f, (float) getWidth() - f - (float) iconGap, f),
                juce::Justification::centredLeft, true);
}

} // namespace cvm
