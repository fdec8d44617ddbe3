#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cvm
{
    /** Blurs an image in place with the Stack Blur algorithm: an integer approximation of a
        Gaussian blur whose cost per pixel does not depend on the radius.

        The radius is clamped to 2 ... 254. Every byte of a pixel is blurred as its own channel, in
        memory order; for ARGB images these are the framework's premultiplied bytes, alpha included.
        A null image or an image of any other pixel format is left untouched. No state is kept: the
        call may run on any thread, as long as no other thread touches the same image meanwhile.
    */
    void stackBlurImage (juce::Image& image, unsigned int radius);

    /** The workers behind stackBlurImage(), one per pixel format; each expects an image of its own
        format (4, 3 or 1 bytes per pixel) and leaves any other image untouched. */
    void stackBlurARGB (juce::Image& image, unsigned int radius);
    void stackBlurRGB (juce::Image& image, unsigned int radius);
    void stackBlurSingleChannel (juce::Image& image, unsigned int radius);

    /** The Stack Blur lookup tables, indexed by radius 0 ... 254: multiplier (r) / 2^shift (r)
        approximates 1 / (r + 1)^2, the reciprocal of the sum of the blur's weights. */
    namespace StackBlurTables
    {
        constexpr int size = 255;

        juce::uint16 multiplier (int radius) noexcept;
        juce::uint8 shift (int radius) noexcept;
    }
}
