/*
 * Blurs each row and then each column with triangular weights: r + 1 at the centre, falling to 1
 * at distance r, (r + 1)^2 in total. The public functions pick a channel count and pass through
 * blur(), which checks the image and clamps the radius, to blurLine(), which slides the window
 * along one line. Running sums replace the weighting of the whole window at each pixel, and a
 * multiply and shift from the compile-time tables replaces the division.
 */
#include "StackBlur.h"

#include <array>
#include <cstdint>

namespace cvm
{
namespace
{
    constexpr unsigned int minRadius = 2;
    constexpr unsigned int maxRadius = 254;
    // The window at the largest radius: 2 * 254 + 1 = 509 pixels.
    constexpr int maxStackSize = 2 * (int) maxRadius + 1;

    // shift[r] = floor (9 + 2 log2 (r + 1)) = 9 + floor (log2 ((r + 1)^2)), found exactly as the
    // position of the highest set bit of (r + 1)^2.
    constexpr std::uint32_t shiftFor (std::uint32_t radius) noexcept
    {
        // For radius 2 the square is 9, whose highest bit is 3, so the shift is 12.
        const auto square = (radius + 1) * (radius + 1);
        std::uint32_t highestBit = 0;

        while ((square >> (highestBit + 1)) != 0)
            ++highestBit;

        return 9 + highestBit;
    }

    // multiplier[r] = ceil (2^shift[r] / (r + 1)^2)
    constexpr std::uint32_t multiplierFor (std::uint32_t radius) noexcept
    {
        const auto square = (radius + 1) * (radius + 1);
        // Rounding up keeps flat areas flat. At radius 2, 4096 / 9 gives 456, and a full white
        // window gives 255 * 9 * 456 >> 12 = 255; with 455 it would drop to 254. The result lies
        // above 256 and at most at 512, so it fits 16 bits.
        return ((std::uint32_t { 1 } << shiftFor (radius)) + square - 1) / square;
    }

    struct Tables
    {
        std::array<juce::uint16, StackBlurTables::size> multiplier {};
        std::array<juce::uint8, StackBlurTables::size> shift {};
    };

    constexpr Tables makeTables() noexcept
    {
        Tables t;

        for (std::uint32_t r = 0; r < (std::uint32_t) StackBlurTables::size; ++r)
        {
            t.multiplier[r] = (juce::uint16) multiplierFor (r);
            t.shift[r] = (juce::uint8) shiftFor (r);
        }

        return t;
    }

    constexpr Tables tables = makeTables();

    // The published rows.
    static_assert (tables.multiplier[0] == 512 && tables.shift[0] == 9);
    static_assert (tables.multiplier[1] == 512 && tables.shift[1] == 11);
    static_assert (tables.multiplier[2] == 456 && tables.shift[2] == 12);
    static_assert (tables.multiplier[9] == 328 && tables.shift[9] == 15);
    static_assert (tables.multiplier[40] == 312 && tables.shift[40] == 19);
    static_assert (tables.multiplier[254] == 259 && tables.shift[254] == 24);

    // The largest weighted sum, 255 (r + 1)^2, times the multiplier must fit 32 bits at every radius.
    constexpr bool productsFit() noexcept
    {
        // Counted in 64 bits so that the check cannot overflow itself. Radius 254 comes close to
        // the limit: 255 * 65025 * 259 = 4294576125, against 4294967295.
        for (std::uint64_t r = 0; r < (std::uint64_t) StackBlurTables::size; ++r)
            if (255 * (r + 1) * (r + 1) * tables.multiplier[(size_t) r] > 0xffffffffull)
                return false;

        return true;
    }

    static_assert (productsFit());

    /** Blurs one line of n pixels in place. `first` points at the line's first pixel and `step` is
        the distance in bytes from one pixel of the line to the next (the pixel stride for a row,
        the line stride for a column). */
    template <std::size_t channels>
    void blurLine (juce::uint8* first, int n, int step, std::uint32_t r,
                   std::uint32_t mul, std::uint32_t shr, juce::uint8* stack) noexcept
    {
        constexpr auto ch = (std::uint32_t) channels;
        const auto d = 2 * r + 1;
        const auto last = (std::uint32_t) n - 1;
        // The offset is computed as a signed value, so a negative line stride works too.
        auto pixel = [first, step] (std::uint32_t i) noexcept { return first + (std::ptrdiff_t) i * step; };

        // sum is the weighted total of the window, sumOut the plain total of the centre and the
        // pixels behind it, sumIn that of the pixels ahead.
        std::uint32_t sum[channels], sumIn[channels], sumOut[channels];

        {
            const auto* p0 = pixel (0);

            // The line's first pixel stands in for the missing ones before it. With the centre it
            // has the weights 1 to r + 1, which add up to (r + 1)(r + 2) / 2, or 6 at radius 2.
            for (std::uint32_t i = 0; i <= r; ++i)
                for (std::size_t c = 0; c < channels; ++c)
                    stack[i * ch + c] = p0[c];

            for (std::size_t c = 0; c < channels; ++c)
            {
                sumOut[c] = (r + 1) * p0[c];
                sum[c] = p0[c] * (r + 1) * (r + 2) / 2;
                sumIn[c] = 0;
            }
        }

        for (std::uint32_t i = 1; i <= r; ++i)
        {
            // A line shorter than the radius repeats its last pixel. At radius 2 these entries
            // weigh 2 and 1, which completes the total of 9.
            const auto* q = pixel (juce::jmin (i, last));
            auto* entry = stack + (r + i) * ch;

            for (std::size_t c = 0; c < channels; ++c)
            {
                entry[c] = q[c];
                sum[c] += q[c] * (r + 1 - i);
                sumIn[c] += q[c];
            }
        }

        // sp is the centre's slot in the ring, xp the index of the furthest pixel loaded so far.
        auto sp = r;
        auto xp = juce::jmin (r, last);

        for (std::uint32_t x = 0; x < (std::uint32_t) n; ++x)
        {
            auto* out = pixel (x);

            for (std::size_t c = 0; c < channels; ++c)
            {
                out[c] = (juce::uint8) ((sum[c] * mul) >> shr);
                // Moving on by one pixel lowers the weight of the centre and of all pixels behind
                // it by one.
                sum[c] -= sumOut[c];
            }

            // The oldest entry lies r slots behind the centre, wrapped round the ring. At radius 2
            // with 5 slots, centre 2 gives slot 0 and centre 0 gives slot 3.
            const auto start = sp + r + 1 < d ? sp + r + 1 : sp - r;
            auto* oldest = stack + start * ch;

            if (xp < last)
                ++xp;

            // Only on the line's last step is p[xp] a pixel already written; what is read from it
            // then is never used.
            const auto* incoming = pixel (xp);

            for (std::size_t c = 0; c < channels; ++c)
            {
                // The oldest pixel has just lost its last weight, so its slot can take the new
                // one. Adding sumIn afterwards raises every pixel ahead by one, the new pixel from
                // 0 to 1.
                sumOut[c] -= oldest[c];
                oldest[c] = incoming[c];
                sumIn[c] += incoming[c];
                sum[c] += sumIn[c];
            }

            if (++sp == d)
                sp = 0;

            const auto* centre = stack + sp * ch;

            for (std::size_t c = 0; c < channels; ++c)
            {
                // The pixel that has become the centre changes sides: from now on its weight
                // falls.
                sumOut[c] += centre[c];
                sumIn[c] -= centre[c];
            }
        }
    }

    template <std::size_t channels>
    void blur (juce::Image& image, unsigned int radius, juce::Image::PixelFormat format)
    {
        // A worker handed an image of another format would walk past the ends of its pixels.
        if (! image.isValid() || image.getFormat() != format)
            return;

        juce::Image::BitmapData data (image, 0, 0, image.getWidth(), image.getHeight(),
                                      juce::Image::BitmapData::readWrite);

        const auto r = juce::jlimit (minRadius, maxRadius, radius);
        const auto mul = (std::uint32_t) tables.multiplier[r];
        const auto shr = (std::uint32_t) tables.shift[r];

        if (data.width <= 0 || data.height <= 0 || data.data == nullptr)
            return;

        // At most 509 * 4 = 2036 bytes, kept in the function's frame, so the window needs no heap
        // allocation. Each line refills it before reading it.
        juce::uint8 stack[(size_t) maxStackSize * (size_t) channels];

        for (int y = 0; y < data.height; ++y)
            blurLine<channels> (data.getLinePointer (y), data.width, data.pixelStride, r, mul, shr, stack);

        // Columns run over the finished rows, which makes the blur two-dimensional.
        for (int x = 0; x < data.width; ++x)
            blurLine<channels> (data.getPixelPointer (x, 0), data.height, data.lineStride, r, mul, shr, stack);
    }
}

void stackBlurImage (juce::Image& image, unsigned int radius)
{
    switch (image.getFormat())
    {
        case juce::Image::ARGB:          stackBlurARGB (image, radius); break;
        case juce::Image::RGB:           stackBlurRGB (image, radius); break;
        case juce::Image::SingleChannel: stackBlurSingleChannel (image, radius); break;
        // A null image reports this format too, so it ends here unchanged.
        case juce::Image::UnknownFormat:
        default:                         break;
    }
}

void stackBlurARGB (juce::Image& image, unsigned int radius)           { blur<4> (image, radius, juce::Image::ARGB); }
void stackBlurRGB (juce::Image& image, unsigned int radius)            { blur<3> (image, radius, juce::Image::RGB); }
void stackBlurSingleChannel (juce::Image& image, unsigned int radius)  { blur<1> (image, radius, juce::Image::SingleChannel); }

namespace StackBlurTables
{
    // A radius outside 0 to 254 gets the nearest table entry instead of reading past the array.
    juce::uint16 multiplier (int radius) noexcept  { return tables.multiplier[(size_t) juce::jlimit (0, size - 1, radius)]; }
    juce::uint8 shift (int radius) noexcept        { return tables.shift[(size_t) juce::jlimit (0, size - 1, radius)]; }
}
}
