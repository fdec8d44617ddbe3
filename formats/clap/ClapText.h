#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** Copies a text into a host's fixed-size buffer, cut on a UTF-8 character boundary. */
inline bool copyClapText (const juce::String& text, char* buffer, size_t capacity) noexcept
{
    if (buffer == nullptr || capacity == 0)
        return false;

    const auto* utf8 = text.toRawUTF8();
    auto length = std::strlen (utf8);

    if (length >= capacity)
    {
        length = capacity - 1;

        while (length > 0 && (((unsigned char) utf8[length]) & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (buffer, utf8, length);
    buffer[length] = 0;
    return true;
}
