#pragma once

#include <juce_core/juce_core.h>

namespace cvm
{
/** Text of a tempo-synced LFO speed step t (three times the stored speed): the note division
    among 96 straight, triplet and dotted ones, such as "1/4", "1 bar" or "1/16 Triplet". */
juce::String syncedSpeedText (float t);

/** Text of a duration given in samples: below half a second whole milliseconds such as "10ms"
    (the one-decimal text with its last two characters dropped), otherwise seconds with two
    decimals such as "0.50s". */
juce::String sampleTimeText (int samples, double sampleRate);
} // namespace cvm
