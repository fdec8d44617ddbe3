#pragma once

#include <array>

namespace vantrel::test
{

/** The fourteen parameter identifiers in host order. */
inline constexpr std::array<const char*, 14> parameterIdentifiers {
    "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync", "lfo_speed",
    "lfo_amount", "lfo_shape", "depth", "manual", "phase", "mix_amount", "gain"
};

} // namespace vantrel::test
