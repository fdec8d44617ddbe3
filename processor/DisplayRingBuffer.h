#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace cvm
{

/** A lock-free ring of 1024 display values written by one thread (the audio thread) and
    followed by a reader on another (the editor). Input samples are condensed into one value per
    samplesPerValue samples, either as their peak magnitude or as their average.
*/
class DisplayRingBuffer
{
public:
    static constexpr int capacity = 1024;

    explicit DisplayRingBuffer (juce::uint64 samplesPerValueToUse = 1) noexcept;

    /** How many input samples make one value (at least 1). Call it from the writer's thread. */
    void setSamplesPerValue (juce::uint64 newSamplesPerValue) noexcept;
    juce::uint64 getSamplesPerValue() const noexcept   { return samplesPerValue; }

    /** Writer side. */
    void push (float value) noexcept;
    void pushPeak (float sample) noexcept;
    void pushAverage (float sample) noexcept;

    /** Reader side: the slot the next value goes to, the number of values pushed so far, and
        the value pushed `age` values ago (0 the newest), or 0 when that many were not pushed.
    */
    juce::int64 getWriteIndex() const noexcept   { return writeIndex.load(); }
    juce::int64 getWriteCount() const noexcept   { return writeCount.load(); }
    float getRecentValue (int age) const noexcept;

private:
    std::atomic<juce::int64> writeIndex { 0 };
    std::atomic<juce::int64> writeCount { 0 };
    std::array<std::atomic<float>, capacity> values;
    juce::uint64 samplesPerValue = 1;
    juce::int64 sampleCount = 0;
    float accumulator = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (DisplayRingBuffer)
};

} // namespace cvm
