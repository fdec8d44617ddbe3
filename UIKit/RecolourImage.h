#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cvm::UIKit
{

/** Shifts the hue, saturation and lightness of an ARGB image in place.

    hueDegrees turns every colour round the hue circle; saturationPercent 100 keeps the saturation
    (0 gives the luma grey, above 100 the effect grows three times as fast); lightnessPercent 0 keeps
    the lightness, +100 goes to white and -100 to black, weighted by each pixel's alpha.
    Null and non-ARGB images are left alone, as are calls with a non-finite argument.
*/
void recolourImage (juce::Image& image, float hueDegrees, float saturationPercent, float lightnessPercent);

} // namespace cvm::UIKit
