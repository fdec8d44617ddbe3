/*
 * Moves the processor's state through the host's byte streams, in loops because one call may
 * transfer only part of it.
 */
#include "ClapState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ClapState
{
bool write (const juce::MemoryBlock& data, const clap_ostream_t& stream)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    uint64_t written = 0;

    while (written < data.getSize())
    {
        const auto result = stream.write (&stream, bytes + written, data.getSize() - written);

        // Zero is a failure too, or a stream that takes nothing would loop for ever. A larger
        // count than offered would push written past the end.
        if (result <= 0 || (uint64_t) result > data.getSize() - written)
            return false;

        written += (uint64_t) result;
    }

    return true;
}

std::optional<juce::MemoryBlock> read (const clap_istream_t& stream)
{
    constexpr uint64_t maxStateSize = 64 * 1024 * 1024;

    juce::MemoryOutputStream data;
    char chunk[4096];

    for (;;)
    {
        const auto result = stream.read (&stream, chunk, sizeof (chunk));

        if (result == 0)
            break;

        // Checked before appending, so an endless stream cannot grow the buffer beyond the limit.
        if (result < 0 || (uint64_t) result > sizeof (chunk) || data.getDataSize() + (uint64_t) result > maxStateSize)
            return std::nullopt;

        data.write (chunk, (size_t) result);
    }

    // The processor's state is the framework's binary XML: anything else is refused untouched.
    if (data.getDataSize() == 0 || juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getDataSize()) == nullptr)
        return std::nullopt;

    return data.getMemoryBlock();
}
} // namespace ClapState
