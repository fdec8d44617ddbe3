#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace cvm
{

/** The text as well-formed UTF-8, up to its first zero byte: each byte that does not belong to a
    valid UTF-8 sequence becomes U+FFFD. JUCE's string and XML code step through UTF-8 by the lead
    byte's count, so text from outside (host state, preset files) is mended before it goes there.
*/
juce::String makeValidUtf8 (const char* bytes, size_t numBytes);

/** Parses state or preset XML text from outside: invalid UTF-8 is mended, a document with a type
    declaration or with more element openings than the reader can nest safely is refused (nullptr).
*/
std::unique_ptr<juce::XmlElement> parseStateXml (const juce::String& text);

} // namespace cvm
