#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace ClapParameterValues
{
/** The parameter id a CLAP host sees: the framework's 32-bit hash of the parameter identifier. */
inline uint32_t idFor (const juce::String& parameterIdentifier) noexcept
{
    return (uint32_t) parameterIdentifier.hashCode();
}

/** True for the integer, bool and choice parameters. */
inline bool isStepped (const juce::RangedAudioParameter& parameter) noexcept
{
    return dynamic_cast<const juce::AudioParameterInt*> (&parameter) != nullptr
        || dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr
        || dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr;
}

/** A CLAP plain value limited to the parameter's range (NaN gives the range start). */
inline double clampToRange (const juce::RangedAudioParameter& parameter, double plain) noexcept
{
    const auto& range = parameter.getNormalisableRange();

    if (! (plain >= (double) range.start))
        return (double) range.start;

    return juce::jmin (plain, (double) range.end);
}

/**
    The normalised value that gives back exactly the plain value, wherever the float arithmetic of
    the parameter's range allows it. The direct conversion can land one step of float precision
    beside the plain value, which would make a value such as 32/3 show the text of its neighbour,
    so the nearest normalised values around it are tried too.
*/
inline float normalisedFor (const juce::RangedAudioParameter& parameter, double plainValue) noexcept
{
    const auto plain = (float) clampToRange (parameter, plainValue);
    const auto direct = parameter.convertTo0to1 (plain);

    if (parameter.convertFrom0to1 (direct) == plain)
        return direct;

    auto below = direct;
    auto above = direct;

    for (int step = 0; step < 8; ++step)
    {
        below = std::nextafter (below, 0.0f);
        above = std::nextafter (above, 1.0f);

        if (parameter.convertFrom0to1 (above) == plain)
            return above;

        if (parameter.convertFrom0to1 (below) == plain)
            return below;
    }

    return direct;
}

/** The plain value of a normalised value, as the CLAP host sees it. */
inline double plainFor (const juce::RangedAudioParameter& parameter, float normalised) noexcept
{
    return (double) parameter.convertFrom0to1 (normalised);
}
} // namespace ClapParameterValues
