#pragma once

#include "ButtonWithLabel.h"

namespace cvm
{

/** The dialog's OK button: a green tick and "OK"; brighter green while hovered. */
class OKButton  : public ButtonWithLabel
{
public:
    static constexpr juce::uint32 colour = 0xff0cca23;
    static constexpr float hoverBrightening = 0.35f;

    OKButton();
    ~OKButton() override;

    /** The icon's SVG document: a white tick in a 30 x 30 view box drawn 20 pixels square. */
    static const char iconSvg[];
    static const size_t iconSvgSize;

private:
    std::unique_ptr<juce::Drawable> iconSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OKButton)
};

/** The dialog's Cancel button: a red cross and "Cancel"; brighter red while hovered. */
class CancelButton  : public ButtonWithLabel
{
public:
    static constexpr juce::uint32 colour = 0xffde1919;
    static constexpr float hoverBrightening = 0.25f;

    CancelButton();
    ~CancelButton() override;

    /** The icon's SVG document: a white cross in a 30 x 30 view box drawn 20 pixels square. */
    static const char iconSvg[];
    static const size_t iconSvgSize;

private:
    std::unique_ptr<juce::Drawable> iconSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CancelButton)
};

} // namespace cvm
