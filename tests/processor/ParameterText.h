#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <optional>

namespace vantrel::test
{

/** A normalised value that the parameter turns into exactly this plain value, found next to the
    straightforward conversion; nothing when none is that close.
*/
inline std::optional<float> normalisedForPlain (const juce::RangedAudioParameter& parameter, float plain)
{
    const auto first = parameter.convertTo0to1 (plain);
    auto below = first, above = first;

    for (int step = 0; step < 256; ++step)
    {
        if (parameter.convertFrom0to1 (below) == plain) return below;
        if (parameter.convertFrom0to1 (above) == plain) return above;

        below = std::nextafter (below, -1.0f);
        above = std::nextafter (above, 2.0f);
    }

    return std::nullopt;
}

/** The parameter's text for this plain value, as the framework asks for it (through the
    normalised value): exactly this value where a normalised value gives it, otherwise the legal
    value nearest to it (what a host setting this value would get).
*/
inline juce::String textForPlain (juce::RangedAudioParameter& parameter, float plain, int maximumLength = 1024)
{
    const auto normalised = normalisedForPlain (parameter, plain).value_or (parameter.convertTo0to1 (plain));
    return static_cast<juce::AudioProcessorParameter&> (parameter).getText (normalised, maximumLength);
}

} // namespace vantrel::test
