#pragma once

#include "ClapAbi.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The state extension's streams: the processor's state (the framework's binary XML) as bytes. */
namespace ClapState
{
/** Writes the whole state to the host's stream; false when the stream fails or claims more than it was given. */
bool write (const juce::MemoryBlock& state, const clap_ostream_t& stream);

/** Reads the host's stream to its end (at most 64 MiB): the state, or nothing when the stream fails
    or its bytes are not the framework's binary XML. */
std::optional<juce::MemoryBlock> read (const clap_istream_t& stream);
} // namespace ClapState
