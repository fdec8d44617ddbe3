#include "UIKit/PopupOffsetSlider.h"

namespace cvm::UIKit
{

namespace
{
    // The framework's timings for its slider popup.
    constexpr int releaseHideDelayMs = 200;
    constexpr double hoverAfterDismissalMs = 250.0;
    constexpr int arrowLength = 10;

    bool isMultiValueStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical
            || style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical;
    }
}

//==============================================================================
/*  Everything the bubble reacts to arrives here, after the slider itself has handled it: value
    changes (synchronous listener calls, plus the value object's asynchronous ones for changes made
    without notification), the start and end of a drag (which the framework begins only from a press
    that drags), and the mouse events of the slider, whichever of its subclasses handled them.
*/
class PopupOffsetSlider::Hooks : public juce::Slider::Listener,
                                 public juce::MouseListener,
                                 public juce::Value::Listener
{
public:
    explicit Hooks (PopupOffsetSlider& s) : owner (s)
    {
        owner.addListener (this);
        owner.addMouseListener (this, false);
        owner.getValueObject().addListener (this);
        owner.getMinValueObject().addListener (this);
        owner.getMaxValueObject().addListener (this);
    }

    ~Hooks() override
    {
        owner.getMaxValueObject().removeListener (this);
        owner.getMinValueObject().removeListener (this);
        owner.getValueObject().removeListener (this);
        owner.removeMouseListener (this);
        owner.removeListener (this);
    }

    void sliderValueChanged (juce::Slider*) override  { owner.updateValueBubble(); }
    void valueChanged (juce::Value&) override          { owner.updateValueBubble(); }

    void sliderDragStarted (juce::Slider*) override
    {
        // Only a press sets the thumb being dragged before its drag notification; wheel, keys,
        // double-click and text entry send theirs with no thumb.
        if (owner.getThumbBeingDragged() >= 0)
            owner.pressStartedDrag();
    }

    void sliderDragEnded (juce::Slider*) override
    {
        if (owner.mouseDragInProgress)
            owner.pressEnded();
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        // A left press always reaches the framework slider (the kit's filter lets only those
        // through), and the framework drops its popup on every press it sees.
        if (! owner.mouseDragInProgress && e.mods.isLeftButtonDown())
            owner.pressedWithoutDrag();
    }

    void mouseEnter (const juce::MouseEvent&) override { owner.mouseHovered(); }
    void mouseMove (const juce::MouseEvent&) override  { owner.mouseHovered(); }
    void mouseExit (const juce::MouseEvent&) override  { owner.hideValueBubble(); }

private:
    PopupOffsetSlider& owner;

    JUCE_DECLARE_NON_COPYABLE (Hooks)
};

//==============================================================================
PopupOffsetSlider::PopupOffsetSlider()
{
    hooks = std::make_unique<Hooks> (*this);
}

PopupOffsetSlider::PopupOffsetSlider (const juce::String& componentName)
    : juce::Slider (componentName)
{
    hooks = std::make_unique<Hooks> (*this);
}

PopupOffsetSlider::PopupOffsetSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
    hooks = std::make_unique<Hooks> (*this);
}

PopupOffsetSlider::~PopupOffsetSlider()
{
    hooks.reset();
    valueBubble.reset();
}

void PopupOffsetSlider::setPopupDisplayEnabled (bool showOnDrag, bool showOnHover, juce::Component* parentComponent,
                                                int hoverTimeout, int offsetX, int offsetY)
{
    showPopupOnDrag = showOnDrag;
    showPopupOnHover = showOnHover;
    popupHasParent = parentComponent != nullptr;
    parentForPopup = parentComponent;
    popupHoverTimeout = hoverTimeout;
    popupOffsetX = offsetX;
    popupOffsetY = offsetY;

    updateFrameworkPopupSettings();
}

void PopupOffsetSlider::setPopupDisplayEnabled (bool showOnDrag, bool showOnHover, juce::Component* parentComponent,
                                                int hoverTimeout)
{
    setPopupDisplayEnabled (showOnDrag, showOnHover, parentComponent, hoverTimeout, 0, 0);
}

juce::Component* PopupOffsetSlider::getCurrentValuePopup() const noexcept
{
    if (valueBubble != nullptr)
        return valueBubble.get();

    return getCurrentPopupDisplay();
}

//==============================================================================
/*  The framework shows its own popup only while the offsets are both 0 and no bubble of ours is
    up, so that there is never more than one bubble per slider.
*/
void PopupOffsetSlider::updateFrameworkPopupSettings()
{
    const auto parentMissing = popupHasParent && parentForPopup == nullptr;

    frameworkPopupEnabled = valueBubble == nullptr && popupOffsetX == 0 && popupOffsetY == 0 && ! parentMissing;

    juce::Slider::setPopupDisplayEnabled (frameworkPopupEnabled && showPopupOnDrag,
                                          frameworkPopupEnabled && showPopupOnHover,
                                          parentForPopup.getComponent(),
                                          popupHoverTimeout);
}

void PopupOffsetSlider::showValueBubble()
{
    if (getSliderStyle() == IncDecButtons || valueBubble != nullptr || getCurrentPopupDisplay() != nullptr)
        return;

    // A parent that has gone away gets no bubble (rather than a bubble on a dead component).
    if (popupHasParent && parentForPopup == nullptr)
        return;

    valueBubble = std::make_unique<ValueBubble> (*this, ! popupHasParent, popupOffsetX, popupOffsetY);
    updateFrameworkPopupSettings();

    if (popupHasParent)
        parentForPopup->addChildComponent (valueBubble.get());
    else
        valueBubble->addToDesktop (juce::ComponentPeer::windowIsTemporary
                                   | juce::ComponentPeer::windowIgnoresKeyPresses
                                   | juce::ComponentPeer::windowIgnoresMouseClicks);

    updateValueBubble();
    valueBubble->setVisible (true);
}

void PopupOffsetSlider::hideValueBubble()
{
    if (valueBubble == nullptr)
        return;

    valueBubble.reset();
    updateFrameworkPopupSettings();
}

void PopupOffsetSlider::updateValueBubble()
{
    if (valueBubble == nullptr)
        return;

    auto valueToShow = getValue();

    if (isMultiValueStyle (getSliderStyle()))
    {
        if (getThumbBeingDragged() == 2)
            valueToShow = getMaxValue();
        else if (getThumbBeingDragged() == 1)
            valueToShow = getMinValue();
    }

    valueBubble->updatePosition (getTextFromValue (valueToShow));
}

//==============================================================================
void PopupOffsetSlider::pressStartedDrag()
{
    // The framework has just decided about its own popup for this press; when it was switched off
    // only because our bubble was up, our bubble takes its place whatever the offsets.
    const auto frameworkCouldShow = frameworkPopupEnabled;

    mouseDragInProgress = true;
    hideValueBubble();

    if ((showPopupOnDrag || showPopupOnHover)
         && (popupOffsetX != 0 || popupOffsetY != 0 || ! frameworkCouldShow))
    {
        showValueBubble();

        if (valueBubble != nullptr)
            valueBubble->stopTimer();
    }
}

void PopupOffsetSlider::pressEnded()
{
    mouseDragInProgress = false;

    if (valueBubble == nullptr)
        return;

    if (isEnabled() && getMaximum() > getMinimum())
        hideValueBubble();
    else
        valueBubble->startTimer (releaseHideDelayMs);
}

void PopupOffsetSlider::pressedWithoutDrag()
{
    hideValueBubble();
}

void PopupOffsetSlider::mouseHovered()
{
    if (! showPopupOnHover
         || juce::Time::getMillisecondCounterHiRes() - lastBubbleDismissal <= hoverAfterDismissalMs
         || isTwoValue() || isThreeValue()
         || ! isMouseOver (true))
        return;

    if (valueBubble == nullptr && (popupOffsetX != 0 || popupOffsetY != 0))
        showValueBubble();

    if (valueBubble != nullptr && popupHoverTimeout != -1)
        valueBubble->startTimer (popupHoverTimeout);
}

//==============================================================================
PopupOffsetSlider::ValueBubble::ValueBubble (PopupOffsetSlider& s, bool isOnDesktop, int x, int y)
    : owner (s),
      font (s.getLookAndFeel().getSliderPopupFont (s)),
      offsetX (x),
      offsetY (y)
{
    if (isOnDesktop)
        setTransform (juce::AffineTransform::scale (juce::Component::getApproximateScaleFactorForComponent (&s)));

    setAlwaysOnTop (true);
    setAllowedPlacement (owner.getLookAndFeel().getSliderPopupPlacement (s));
    setLookAndFeel (&s.getLookAndFeel());
}

PopupOffsetSlider::ValueBubble::~ValueBubble()
{
    owner.lastBubbleDismissal = juce::Time::getMillisecondCounterHiRes();
}

void PopupOffsetSlider::ValueBubble::updatePosition (const juce::String& newText)
{
    text = newText;

    if (offsetX == 0 && offsetY == 0)
    {
        BubbleComponent::setPosition (&owner);
    }
    else
    {
        // The offset point is carried through the slider and its ancestors (so any scaling on the
        // way applies to the offsets too), then into the space the bubble is positioned in.
        const juce::Point<float> offsetPoint ((float) offsetX, (float) offsetY);

        if (auto* parent = getParentComponent())
            targetPoint = parent->getLocalPoint (&owner, offsetPoint).roundToInt();
        else
            targetPoint = owner.localPointToGlobal (offsetPoint).transformedBy (getTransform().inverted()).roundToInt();

        BubbleComponent::setPosition (targetPoint, arrowLength);
    }

    repaint();
}

void PopupOffsetSlider::ValueBubble::paintContent (juce::Graphics& g, int w, int h)
{
    g.setFont (font);
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, juce::Rectangle<int> (w, h), juce::Justification::centred, 1);
}

void PopupOffsetSlider::ValueBubble::getContentSize (int& w, int& h)
{
    w = font.getStringWidth (text) + 18;
    h = (int) (font.getHeight() * 1.6f);
}

void PopupOffsetSlider::ValueBubble::timerCallback()
{
    stopTimer();
    owner.hideValueBubble();
}

} // namespace cvm::UIKit
