#pragma once

#include "ClapTestHost.h"

#include <juce_core/juce_core.h>

#include <array>

/** The fourteen parameter identifiers in host order. */
inline const std::array<const char*, 14> parameterIdentifiers {
    "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync", "lfo_speed",
    "lfo_amount", "lfo_shape", "depth", "manual", "phase", "mix_amount", "gain"
};

/** The CLAP id of a parameter identifier, computed here independently of the module. */
inline clap_id clapIdOf (const char* identifier)
{
    return (clap_id) juce::String (identifier).hashCode();
}
