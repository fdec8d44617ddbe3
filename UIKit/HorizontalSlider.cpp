/*
 * Draws a capped track and a thumb from four images, scaled by the component's height, while the
 * slider base turns horizontal drags into value changes. Painting works out the two caps first,
 * since the track is fitted between them, and draws the thumb last so that it lies on top.
 */
#include "UIKit/HorizontalSlider.h"

#include <BinaryData.h>

#include <cmath>

namespace cvm::UIKit
{

// The thumb art's height: the scale of every piece is the component's height over it, also when the
// thumb image is missing.
static constexpr float thumbArtHeight = 53.0f;

HorizontalSlider::HorizontalSlider()
{
    setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);

    leftCapImage = juce::ImageFileFormat::loadFrom (BinaryData::hslider_left_cap_png, BinaryData::hslider_left_cap_pngSize);
    trackImage = juce::ImageFileFormat::loadFrom (BinaryData::hslider_track_png, BinaryData::hslider_track_pngSize);
    rightCapImage = juce::ImageFileFormat::loadFrom (BinaryData::hslider_right_cap_png, BinaryData::hslider_right_cap_pngSize);
    thumbImage = juce::ImageFileFormat::loadFrom (BinaryData::hslider_thumb_png, BinaryData::hslider_thumb_pngSize);
}

HorizontalSlider::~HorizontalSlider()
{
    thumbImage = {};
    rightCapImage = {};
    trackImage = {};
    leftCapImage = {};
}

static void drawStretched (juce::Graphics& g, const juce::Image& image, int x, int y, int w, int h)
{
    if (image.isValid())
        g.drawImage (image, x, y, w, h, 0, 0, image.getWidth(), image.getHeight(), false);
}

// A missing image counts as zero size, so the layout below still works out without it.
static float widthOf (const juce::Image& image)  { return image.isValid() ? (float) image.getWidth() : 0.0f; }
static float heightOf (const juce::Image& image) { return image.isValid() ? (float) image.getHeight() : 0.0f; }

void HorizontalSlider::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto w = (float) width;
    const auto h = (float) height;

    const auto lw = widthOf (leftCapImage), lh = heightOf (leftCapImage);
    const auto rw = widthOf (rightCapImage), rh = heightOf (rightCapImage);
    const auto th = heightOf (trackImage);
    const auto bw = widthOf (thumbImage);
    const auto bh = thumbImage.isValid() ? heightOf (thumbImage) : thumbArtHeight;

    const auto s = h / bh;
    const auto y = (int) ((float) (height / 2) - lh * s * 0.5f);

    // The left cap ends, and the right one begins, half a thumb from the component's edge, so the
    // track covers the path of the thumb's centre.
    const auto leftX = (int) (bw * s * 0.5f - lw * s);
    drawStretched (g, leftCapImage, leftX, y, (int) (lw * s), (int) (lh * s));

    const auto rightX = (int) (w - bw * s * 0.5f);
    drawStretched (g, rightCapImage, rightX, y, (int) (rw * s), (int) (rh * s));

    // The track meets the right cap when both caps are equally wide: at scale 1 and width 200,
    // with a 40-wide thumb and 10-wide caps, it runs from 20 to 180.
    drawStretched (g, trackImage, (int) (lw * s + (float) leftX), y,
                   (int) ((float) (rightX - leftX) - std::floor (rw * s)), (int) (th * s));

    // The thumb travels by the value over the larger end of the range (not its place within the
    // range), kept inside the travel whatever the range.
    auto fraction = getValue() / juce::jmax (getMaximum(), getMinimum());

    // A larger end of 0 makes the division give infinity or NaN; the thumb then rests at the left.
    if (! std::isfinite (fraction))
        fraction = 0.0;

    fraction = juce::jlimit (0.0, 1.0, fraction);

    // A value of 5 in a range of 2 to 10 gives 0.5, so with those sizes the thumb starts at 160 *
    // 0.5 = 80.
    const auto thumbX = (int) ((double) (w - bw * s) * fraction);
    drawStretched (g, thumbImage, thumbX, 0, (int) (bw * s), (int) (bh * s));
}

} // namespace cvm::UIKit
