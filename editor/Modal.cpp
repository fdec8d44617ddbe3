/*
 * Runs a dialog on one component that can be shown again and again. show() stores the settings in
 * the body and buttons, picks the size and starts the timer; the ticks then blur the snapshot step
 * by step and raise progress, which paint() reads. Button clicks and outside clicks meet in
 * deliverResult(), which hands out the result and then calls close(). Body size, backdrop and
 * shadow outlive close(), so the next show() starts from them.
 */
#include "Modal.h"

#include "StackBlur.h"

#include <UIKit/Fonts.h>

#include <cmath>

namespace cvm
{

Modal::Modal()
{
    // addChildComponent() leaves the visibility flag alone, so the body is made visible by hand,
    // while the buttons stay hidden until show() picks them. The body goes in first so that the
    // buttons lie above it.
    body.setVisible (true);
    addChildComponent (body);
    addChildComponent (okButton);
    addChildComponent (cancelButton);

    okButton.onClick = [this] { deliverResult (ok); };
    cancelButton.onClick = [this] { deliverResult (cancel); };
}

Modal::~Modal()
{
    stopTimer();
}

void Modal::deliverResult (results result)
{
    // The callback is moved out before it runs: it may assign a new callback or open a new dialog
    // without destroying the function that is running, and a dialog it opens stays open.
    auto callback = std::move (onResult);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. A show()
    // made from inside the callback then finds no callback and sends no `replaced`.
    onResult = nullptr;
    const auto showsBefore = showCount;
    juce::Component::SafePointer<Modal> safeThis (this);

    if (callback)
        callback (result, this);

    // The safe pointer covers a callback that deletes this modal; a changed count means that the
    // callback called show(), and closing now would hide the new dialog.
    if (safeThis != nullptr && showCount == showsBefore)
        close();
}

juce::Image Modal::makeHalfSizeCopy (const juce::Image& source)
{
    // A null or one-pixel source still gives a (transparent) image, so that a grab of an empty
    // top-level component counts as taken and the fade goes on without a backdrop.
    const auto format = source.isValid() ? source.getFormat() : juce::Image::ARGB;
    juce::Image half (format, juce::jmax (1, source.getWidth() / 2), juce::jmax (1, source.getHeight() / 2),
                      true, juce::NativeImageType());

    if (source.isValid())
    {
        juce::Graphics g (half);
        g.drawImage (source, half.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    return half;
}

void Modal::show (Config config)
{
    ++showCount;

    // The picture is copied here, before any callback runs, so the caller's image is not needed
    // after this point.
    if (config.background != nullptr)
        snapshot = makeHalfSizeCopy (*config.background);

    if (onResult)
    {
        // A copy runs, so that the callback may replace itself safely.
        auto callback = onResult;
        juce::Component::SafePointer<Modal> safeThis (this);
        callback (replaced, this);

        if (safeThis == nullptr)
            return;
    }

    // The body only borrows its content, so the old component is detached, not deleted, before the
    // new one takes its place.
    if (auto* previous = body.content.getComponent())
        body.removeChildComponent (previous);

    body.content = nullptr;

    if (config.content != nullptr)
    {
        body.content = config.content;
        config.content->setVisible (true);
        body.addChildComponent (config.content);
    }

    okButton.setEnabled ((config.flags & okDisabled) == 0);

    body.flags = config.flags;
    body.title = config.title;
    body.text = config.text;

    if (config.width > 0)
        bodyWidth = config.width;

    if (config.height > 0)
        bodyHeight = config.height;

    // Measured with the width just chosen, since wrapping depends on it. A 40 pixel text with
    // title and buttons needs 40 + 50 + 25 = 115.
    const auto textHeight = measureTextHeight (config.text, bodyWidth);
    auto needed = textHeight + ((config.flags & hasTitle) != 0 ? 50 : 20);

    if ((config.flags & (showOk | showCancel)) != 0)
    {
        needed += 25;
        okButton.setVisible ((config.flags & showOk) != 0);
        cancelButton.setVisible ((config.flags & showCancel) != 0);
    }
    else
    {
        okButton.setVisible (false);
        cancelButton.setVisible (false);
    }

    // The height only grows here: 100 becomes 115 in the example if the modal is at least that
    // tall. The growth stops at the modal's own height, and the result carries over to a later
    // show() that gives no height.
    bodyHeight = juce::jmax (bodyHeight, juce::jmin (needed, getHeight()));

    if (! isVisible() && ! config.noAnimation)
    {
        progress = 0.0f;
        blurStep = 0;
        startTimer (timerPeriodMs);
    }

    setVisible (true);
    // Called directly because a new body size, flag or content does not change the modal's own
    // bounds, so setVisible() alone would not lay it out again.
    resized();
}

void Modal::close()
{
    if (auto* c = body.content.getComponent())
        body.removeChildComponent (c);

    body.content = nullptr;
    onResult = nullptr;
    setVisible (false);
}

void Modal::setImage (const juce::Image& newImage)
{
    body.image = newImage;
    body.showImage = true;
}

void Modal::setOkEnabled (bool shouldBeEnabled)
{
    okButton.setEnabled (shouldBeEnabled);
}

void Modal::mouseUp (const juce::MouseEvent& e)
{
    // A click on the body goes to that child and does not arrive here.
    if ((body.flags & closeOnClickOutside) != 0 && e.mods.isLeftButtonDown())
        deliverResult (dismissed);
}

void Modal::resized()
{
    const auto bx = getWidth() / 2 - bodyWidth / 2;
    const auto by = getHeight() / 2 - bodyHeight / 2;
    body.setBounds (bx, by, bodyWidth, bodyHeight);
    // setBounds() skips the layout when the size is unchanged, yet flags or content may be new.
    body.resized();

    const auto rowHeight = juce::jmax (okButton.getHeight(), cancelButton.getHeight());
    const auto rowY = by + bodyHeight - rowHeight - 10;
    okButton.setTopLeftPosition (okButton.getX(), rowY);
    cancelButton.setTopLeftPosition (cancelButton.getX(), rowY);

    // OK sits 10 pixels from the right edge and Cancel 10 pixels left of it, or in its place when
    // OK is hidden. With bx 250, width 300 and buttons 60 and 80 wide, OK is at 480 and Cancel at
    // 390, or at 460 alone.
    const auto okX = bx + bodyWidth - 10 - okButton.getWidth();

    if (okButton.isVisible())
        okButton.setTopLeftPosition (okX, rowY);

    if (cancelButton.isVisible())
        cancelButton.setTopLeftPosition ((okButton.isVisible() ? okX : bx + bodyWidth) - 10 - cancelButton.getWidth(), rowY);

    // The margin leaves the blur room to spread: radius 9 reaches well within the 30 clear pixels
    // on each side.
    shadow = juce::Image (juce::Image::ARGB, bodyWidth + 2 * shadowMargin, bodyHeight + 2 * shadowMargin,
                          true, juce::NativeImageType());
    {
        juce::Graphics g (shadow);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (juce::Rectangle<int> (shadowMargin, shadowMargin, bodyWidth, bodyHeight).toFloat(),
                                shadowCornerSize);
    }
    stackBlurImage (shadow, shadowBlurRadius);
}

void Modal::paint (juce::Graphics& g)
{
    // This opacity reaches only the backdrop image; the setColour() below replaces it, so the
    // dimming and the shadow appear at full strength from the first paint.
    if (progress < 1.0f)
        g.setOpacity (progress);

    if (blurred.isValid())
        g.drawImage (blurred, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.setColour (juce::Colours::black.withAlpha (dimAlpha));
    g.fillAll();

    if (shadow.isValid())
    {
        g.setOpacity (shadowOpacity);
        const auto x = (float) (getWidth() - shadow.getWidth()) / 2.0f;
        const auto y = (float) (getHeight() - shadow.getHeight()) / 2.0f + (float) shadowOffsetY;
        g.drawImageTransformed (shadow, juce::AffineTransform::translation (x, y));
    }
}

void Modal::timerCallback()
{
    // The grab takes a tick of its own and leaves progress untouched.
    if (snapshot.isNull())
    {
        auto* top = getTopLevelComponent();
        snapshot = makeHalfSizeCopy (top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f));
        return;
    }

    if (progress < 1.0f)
    {
        progress += fadeStep;

        if (blurStep < blurRadii.size())
        {
            if (snapshot.getWidth() > 0 && snapshot.getHeight() > 0)
            {
                // juce::Image shares its pixels when assigned, so a real copy is needed to keep
                // the snapshot sharp. Each step blurs it afresh rather than blurring the previous
                // result.
                blurred = snapshot.createCopy();
                stackBlurImage (blurred, blurRadii[(size_t) blurStep]);
            }

            ++blurStep;
        }
    }
    else
    {
        stopTimer();
    }

    repaint();
}

int measureTextHeight (const juce::String& text, int width)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::left);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (text, Fonts::regular());

    juce::TextLayout layout;
    // The 30 pixels are the two 15 pixel side margins of ModalBody::getContentArea().
    layout.createLayout (attributed, (float) (width - 30));
    return (int) std::ceil (layout.getHeight());
}

} // namespace cvm
