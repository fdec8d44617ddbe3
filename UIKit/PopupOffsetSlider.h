#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cvm::UIKit
{

/** The slider under every slider of the kit: the framework's slider whose value popup can be
    placed beside a point at an x/y offset from the slider's top-left corner.

    With both offsets 0 the popup is the framework's own, untouched. Otherwise the slider shows a
    value bubble of its own that behaves as the framework's does (shown on press and on hover as the
    settings allow, hidden on release, on exit and after the hover timeout, its text following the
    value, font and placements from the look-and-feel) but points at the offset point.

    The bubble is driven from the slider's listener callbacks and a mouse listener on the slider, so
    subclasses may override the mouse handlers and call juce::Slider's versions directly.
*/
class PopupOffsetSlider : public juce::Slider
{
public:
    PopupOffsetSlider();
    explicit PopupOffsetSlider (const juce::String& componentName);
    PopupOffsetSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition);
    ~PopupOffsetSlider() override;

    /** The framework's settings plus the popup's target point, (offsetX, offsetY) from the slider's
        top-left corner. A bubble already showing keeps the offsets it was made with. */
    void setPopupDisplayEnabled (bool showOnDrag, bool showOnHover, juce::Component* parentComponent,
                                 int hoverTimeout, int offsetX, int offsetY);

    /** The framework's four-argument form: the popup goes back to the framework's placement. */
    void setPopupDisplayEnabled (bool showOnDrag, bool showOnHover, juce::Component* parentComponent,
                                 int hoverTimeout = 2000);

    int getPopupOffsetX() const noexcept { return popupOffsetX; }
    int getPopupOffsetY() const noexcept { return popupOffsetY; }

    /** The value bubble now showing, the framework's or the kit's, or nullptr. */
    juce::Component* getCurrentValuePopup() const noexcept;

    //==============================================================================
    /** The kit's value bubble: the framework's slider popup, pointing at an offset point. */
    class ValueBubble : public juce::BubbleComponent,
                        private juce::Timer
    {
    public:
        ValueBubble (PopupOffsetSlider& owner, bool isOnDesktop, int offsetX, int offsetY);
        ~ValueBubble() override;

        /** Sets the text and places the bubble (as juce::Slider's popup does on every update). */
        void updatePosition (const juce::String& newText);

        const juce::String& getText() const noexcept     { return text; }
        juce::Point<int> getOffset() const noexcept      { return { offsetX, offsetY }; }

        /** The point the arrow was last aimed at, in the bubble's positioning space (its parent's
            coordinates, or the desktop's divided by the bubble's own scale). */
        juce::Point<int> getTargetPoint() const noexcept { return targetPoint; }

    private:
        friend class PopupOffsetSlider;

        void paintContent (juce::Graphics& g, int w, int h) override;
        void getContentSize (int& w, int& h) override;
        void timerCallback() override;

        PopupOffsetSlider& owner;
        juce::Font font;
        juce::String text;
        const int offsetX, offsetY;
        juce::Point<int> targetPoint;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubble)
    };

    /** The kit's bubble now showing, or nullptr (the framework's is getCurrentPopupDisplay()). */
    ValueBubble* getCurrentValueBubble() const noexcept { return valueBubble.get(); }

private:
    class Hooks;

    void showValueBubble();
    void hideValueBubble();
    void updateValueBubble();
    void updateFrameworkPopupSettings();

    void pressStartedDrag();
    void pressEnded();
    void mouseHovered();
    void pressedWithoutDrag();

    bool showPopupOnDrag = false;
    bool showPopupOnHover = false;
    bool popupHasParent = false;
    juce::Component::SafePointer<juce::Component> parentForPopup;
    int popupHoverTimeout = 2000;
    int popupOffsetX = 0;
    int popupOffsetY = 0;

    bool frameworkPopupEnabled = false;
    bool mouseDragInProgress = false;
    double lastBubbleDismissal = 0.0;
    std::unique_ptr<ValueBubble> valueBubble;
    std::unique_ptr<Hooks> hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupOffsetSlider)
};

} // namespace cvm::UIKit
