/*
 * Recolours an image pixel by pixel, working on the premultiplied bytes as they are stored.
 * Saturation scales each channel's distance from the pixel's luma, the hue is then turned through
 * juce::Colour, and lightness last blends the result towards white or black. The factors are
 * worked out once, before the loops.
 */
#include "RecolourImage.h"

#include <cmath>

namespace cvm::UIKit
{

void recolourImage (juce::Image& image, float hueDegrees, float saturationPercent, float lightnessPercent)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return;

    if (! std::isfinite (hueDegrees) || ! std::isfinite (saturationPercent) || ! std::isfinite (lightnessPercent))
        return;

    auto s = saturationPercent;

    if (s > 100.0f)
        s = (s - 100.0f) * 3.0f + 100.0f;

    // Fixed point with 1024 as one, undone by the shift by 10 below: 100 gives 1024, while 150,
    // stretched to 250 above, gives 2560.
    const auto saturationFactor = s * 1024.0f / 100.0f;

    // Whole turns change nothing; dropping them up front keeps the wrap below to a step or two.
    auto hueShift = hueDegrees / 360.0f;

    if (std::abs (hueShift) >= 1.0f)
        hueShift = std::fmod (hueShift, 1.0f);

    const auto lightnessAmount = std::abs (lightnessPercent) * 255.0f / 100.0f;

    // Image handles share their pixels, so other handles to the same image change too; pass a
    // createCopy() where the original is still needed.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        auto* line = data.getLinePointer (y);

        for (int x = 0; x < data.width; ++x)
        {
            auto* pixel = line + x * data.pixelStride;

            const int alpha = pixel[3];
            const int stored[3] = { pixel[0], pixel[1], pixel[2] }; // B, G, R

            // The weights add up to 65536, so a grey pixel's luma is its own value.
            const auto luma = (int) (((unsigned int) stored[2] * 19595u
                                      + (unsigned int) stored[1] * 38470u
                                      + (unsigned int) stored[0] * 7471u) >> 16);

            int saturated[3];

            for (int c = 0; c < 3; ++c)
            {
                // Anything outside this range clamps to 0 or 255 below; limiting it first keeps the
                // conversion to int defined for any factor.
                const auto t = juce::jlimit (-1024.0f, 1024.0f * 1024.0f,
                                             (float) (stored[c] - luma) * saturationFactor + (float) (luma * 1024));
                const auto value = juce::jlimit (0, 255, ((int) t) >> 10);

                // A premultiplied colour never exceeds its alpha: only a saturation above 100 can
                // push it there.
                saturated[c] = juce::jmin (value, alpha);
            }

            // Built opaque because alpha is handled separately. The hue turn keeps the brightness,
            // which is the largest channel, so the colour stays within alpha.
            const juce::Colour opaque ((juce::uint8) saturated[2], (juce::uint8) saturated[1], (juce::uint8) saturated[0]);

            auto hue = hueShift + opaque.getHue();

            // A tiny negative hue can round to exactly 1 here, so the downward wrap has to come
            // second.
            while (hue < 0.0f)
                hue += 1.0f;

            while (hue >= 1.0f)
                hue -= 1.0f;

            const juce::Colour shifted (hue, opaque.getSaturation(), opaque.getBrightness(), (juce::uint8) 255);

            int colour[3] = { shifted.getBlue(), shifted.getGreen(), shifted.getRed() };

            if (lightnessPercent != 0.0f)
            {
                const auto weighted = (double) lightnessAmount * ((double) alpha / 255.0);
                // At lightness 50 an opaque pixel gets a = 127: a channel of 100 becomes 176, or
                // 50 at lightness -50.
                const int a = weighted < 0.0 ? 0 : (weighted > 255.0 ? 255 : (int) weighted);

                for (auto& c : colour)
                {
                    if (lightnessPercent > 0.0f)
                        c = juce::jmin (255, (c * (255 - a) + 255 * a) >> 8);
                    else
                        c = (c * (255 - a)) >> 8;
                }

                // Alpha grows as if a layer of opacity a lay on top: 255 with a = 127 gives 127 +
                // 128 = 255, and 0 stays 0.
                pixel[3] = (juce::uint8) ((a + ((alpha * (256 - a - (a >> 7))) >> 8)) & 0xff);
            }

            pixel[0] = (juce::uint8) colour[0];
            pixel[1] = (juce::uint8) colour[1];
            pixel[2] = (juce::uint8) colour[2];
        }
    }
}

} // namespace cvm::UIKit
