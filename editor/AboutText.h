#pragma once

#include <juce_core/juce_core.h>

namespace cvm::AboutText
{
    /** The credits template as embedded in the module: UTF-8, lines separated by CR LF, no line
        end after the last line. Line 1 holds the placeholder "{{versionString}}" after the product
        name; line 8 is the placeholder "{{VST}}" alone. */
    const char* getTemplate() noexcept;

    /** The notice that stands in place of "{{VST}}" in the VST3 module. */
    const char* getVstNotice() noexcept;

    /** The credits for one module: "{{versionString}}" becomes "v" and the version, "{{VST}}"
        becomes the VST notice and a line feed in the VST3 module and nothing elsewhere. */
    juce::String build (const juce::String& version, bool isVst3Module);
}
