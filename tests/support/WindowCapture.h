#pragma once

// What the X server shows of a window, for tests that check a real window's pixels rather than a
// paint on demand. Include it after Google Test and the framework: the X headers define macros
// (None, Bool) that clash with their names.

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace vantrel::test
{

/** The pixels the X server holds for a window's top-left area, with those of the windows inside it,
    as an opaque image; an invalid image when they cannot be read. */
inline juce::Image captureWindow (Display* display, ::Window window, int width, int height)
{
    if (display == nullptr || width <= 0 || height <= 0)
        return {};

    auto* xImage = XGetImage (display, window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

    if (xImage == nullptr)
        return {};

    // One colour channel of a pixel, scaled to 0...255.
    const auto channel = [] (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return (juce::uint8) 0;

        int shift = 0;

        while (((mask >> shift) & 1) == 0)
            ++shift;

        return (juce::uint8) (((pixel & mask) >> shift) * 255 / (mask >> shift));
    };

    juce::Image image (juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = XGetPixel (xImage, x, y);
            image.setPixelAt (x, y, juce::Colour (channel (pixel, xImage->red_mask), channel (pixel, xImage->green_mask),
                                                  channel (pixel, xImage->blue_mask)));
        }
    }

    XDestroyImage (xImage);
    return image;
}

/** How many pixels of an area differ between what a window shows and an image by more than
    `tolerance` in a colour channel. Pixels of the area outside either image count as differing. */
inline int countPixelsUnlike (const juce::Image& shown, const juce::Image& expected, juce::Rectangle<int> area,
                              int tolerance)
{
    const auto common = area.getIntersection (shown.getBounds()).getIntersection (expected.getBounds());
    int count = area.getWidth() * area.getHeight() - common.getWidth() * common.getHeight();

    for (int y = common.getY(); y < common.getBottom(); ++y)
    {
        for (int x = common.getX(); x < common.getRight(); ++x)
        {
            const auto a = shown.getPixelAt (x, y), b = expected.getPixelAt (x, y);

            if (std::abs (a.getRed() - b.getRed()) > tolerance || std::abs (a.getGreen() - b.getGreen()) > tolerance
                || std::abs (a.getBlue() - b.getBlue()) > tolerance)
                ++count;
        }
    }

    return count;
}

} // namespace vantrel::test
