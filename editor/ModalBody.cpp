/*
 * Lays out and paints the dialog's panel from the flags, texts and image that Modal writes into
 * it. resized() fixes imageWidth and places the content; paint() reuses that width, so a changed
 * flag or image needs a layout before the next paint.
 */
#include "ModalBody.h"

#include "Modal.h"

#include <UIKit/Fonts.h>

namespace cvm
{

ModalBody::ModalBody() = default;
ModalBody::~ModalBody() = default;

bool ModalBody::isImageColumnShown() const noexcept
{
    return showImage && (flags & Modal::hideImage) == 0;
}

void ModalBody::getContentArea (juce::Rectangle<int>& area) const
{
    // For 300 x 100 with title and buttons: the margins give (15, 10, 270, 80), the title leaves y
    // 40 and height 50, the buttons height 30, and the last trims y 45 and height 20.
    area = { area.getX() + 15, area.getY() + 10,
             juce::jmax (0, area.getWidth() - 30), juce::jmax (0, area.getHeight() - 20) };

    if ((flags & Modal::hasTitle) != 0)
        area.removeFromTop (30);

    if ((flags & (Modal::showOk | Modal::showCancel)) != 0)
        area.removeFromBottom (20);

    area.removeFromTop (5);
    area.removeFromBottom (5);
}

void ModalBody::resized()
{
    // The column is a third of the height, rounded down: 33 for a 100 pixel body.
    imageWidth = isImageColumnShown() ? (int) ((double) getHeight() / 3.0) : 0;

    if (auto* c = content.getComponent())
    {
        auto area = getLocalBounds();

        if ((flags & Modal::contentFillsBody) == 0)
            getContentArea (area);

        // The content moves right by the column plus a 20 pixel gap, also when it fills the body.
        if (isImageColumnShown())
            area.removeFromLeft (imageWidth + 20);

        c->setBounds (area);
    }
}

void ModalBody::paint (juce::Graphics& g)
{
    const auto imageColumn = isImageColumnShown();

    g.setColour (juce::Colour (fillColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);

    // Without a stretch flag the picture keeps its proportions and sits at the column's top left.
    if (imageColumn && image.isValid())
        g.drawImage (image, juce::Rectangle<int> (0, 0, juce::jmin (imageWidth, getWidth()), getHeight()).toFloat(),
                     juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop));

    g.setColour (juce::Colours::white);

    if ((flags & Modal::hasText) != 0)
    {
        auto area = getLocalBounds();
        getContentArea (area);

        if (imageColumn)
            area.removeFromLeft (imageWidth + 20);

        juce::Graphics::ScopedSaveState state (g);
        // The saved state ends this clip with the block, so the title below is not cut off by it.
        g.reduceClipRegion (area);
        g.setFont (Fonts::regular().withHeight (10.0f));
        g.drawFittedText (text, area, juce::Justification::topLeft, 100, 0.0f);
    }

    if ((flags & Modal::hasTitle) != 0)
    {
        const auto w0 = imageColumn ? (float) imageWidth : 0.0f;
        g.setFont (Fonts::semiBold().withHeight (15.0f));
        g.drawText (title, juce::Rectangle<float> (w0 + 10.0f, 10.0f, (float) getWidth() - w0 - 20.0f, 20.0f),
                    juce::Justification::topLeft, true);
    }
}

} // namespace cvm
