/*
 * Condenses samples into display values for a reader on another thread. Peak and average gathering
 * share one accumulator and counter, then hand each finished value to push, which publishes it
 * through atomics.
 */
#include "DisplayRingBuffer.h"

#include <cmath>

namespace cvm
{

DisplayRingBuffer::DisplayRingBuffer (juce::uint64 samplesPerValueToUse) noexcept
{
    for (auto& v : values)
        v.store (0.0f, std::memory_order_relaxed);

    setSamplesPerValue (samplesPerValueToUse);
}

void DisplayRingBuffer::setSamplesPerValue (juce::uint64 newSamplesPerValue) noexcept
{
    // A length of 0 would not match the pre-incremented counter, so 1 is the floor.
    samplesPerValue = juce::jmax ((juce::uint64) 1, newSamplesPerValue);
    sampleCount = 0;
    accumulator = 0.0f;
}

void DisplayRingBuffer::push (float value) noexcept
{
    const auto index = writeIndex.load (std::memory_order_relaxed);
    // Stored before index and count move, so a reader seeing the new count finds the value in
    // place.
    values[(size_t) index].store (value, std::memory_order_relaxed);
    writeIndex.exchange ((index + 1) % capacity);
    writeCount.fetch_add (1);
}

void DisplayRingBuffer::pushPeak (float sample) noexcept
{
    const auto magnitude = std::abs (sample);

    if (magnitude > accumulator)
        accumulator = magnitude;

    if ((juce::uint64) ++sampleCount == samplesPerValue)
    {
        push (accumulator);
        accumulator = 0.0f;
        sampleCount = 0;
    }
}

void DisplayRingBuffer::pushAverage (float sample) noexcept
{
    accumulator += sample;

    if ((juce::uint64) ++sampleCount == samplesPerValue)
    {
        push (accumulator / (float) samplesPerValue);
        accumulator = 0.0f;
        sampleCount = 0;
    }
}

float DisplayRingBuffer::getRecentValue (int age) const noexcept
{
    if (age < 0 || age >= capacity || (juce::int64) age >= writeCount.load())
        return 0.0f;

    // Adding 2048 keeps the dividend positive: write index 0 with age 1023 gives 1024, hence slot
    // 0.
    const auto index = (writeIndex.load() - 1 - age + 2 * capacity) % capacity;
    return values[(size_t) index].load (std::memory_order_relaxed);
}

} // namespace cvm
