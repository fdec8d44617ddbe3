#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cvm
{

/** The plug-in's look-and-feel: the framework's dark V4 scheme with the kit's own greys, the
    embedded Open Sans Regular as default typeface, and its own drawing of popup menu items,
    tooltips, value bubbles, combo boxes, text buttons, tick boxes, text-editor outlines and the
    corner resizer. The bitmap widgets paint themselves; only their bubbles and tooltips come here.
*/
class CVMLaF  : public juce::LookAndFeel_V4
{
public:
    /** The kit's dark grey, used for editor, button, list and combo-box backgrounds. */
    static constexpr juce::uint32 darkGrey = 0xff222222;

    /** The corner resizer's grey. */
    static constexpr juce::uint32 resizerGrey = 0xff444444;

    CVMLaF();

    juce::Path getTickShape (float height) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;

    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

private:
    /** Tooltip text: Open Sans Regular 11, centred, lines balanced within 400 pixels. */
    static juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CVMLaF)
};

} // namespace cvm
