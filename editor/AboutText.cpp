#include "AboutText.h"

namespace cvm::AboutText
{

namespace
{
    // One string per line; the lines are joined with CR LF.
    constexpr const char* templateText =
        "vantrelPhaser {{versionString}}\r\n"
        "\r\n"
        "Copyright (c) 2024-2026 Corvane Zororudo\r\n"
        "All rights reserved.\r\n"
        "\r\n"
        "Design and programming: Corvane Zororudo\r\n"
        "\r\n"
        "{{VST}}\r\n"
        "This plug-in contains portions of the JUCE framework modules, copyright (c) Raw Material Software Limited.\r\n"
        "All rights reserved.\r\n"
        "\r\n"
        "Image resizing by stb_image_resize (public domain / MIT licence),\r\n"
        "copyright (c) Sean Barrett.\r\n"
        "\r\n"
        "Special thanks\r\n"
        "\r\n"
        "To everyone who tried the early builds and told us what they heard.\r\n"
        "To the musicians who keep asking for one more sweep.\r\n"
        "\r\n"
        "And thanks to the open-source authors whose fonts, libraries and tools made this plug-in "
        "possible, to the testers who sat through a hundred builds, and to you for listening.";
}

const char* getTemplate() noexcept   { return templateText; }

const char* getVstNotice() noexcept
{
    return "VST is a registered trademark of Steinberg Media Technologies GmbH.";
}

juce::String build (const juce::String& version, bool isVst3Module)
{
    // The template is decoded explicitly as UTF-8. Version "1.2.0" makes the first line end in
    // "v1.2.0". The CR LF after the VST placeholder stays in both cases: with the notice, its own
    // line feed adds a blank line below it, and without it an empty line remains.
    return juce::String::fromUTF8 (templateText)
               .replace ("{{versionString}}", "v" + version)
               .replace ("{{VST}}", isVst3Module ? juce::String (getVstNotice()) + "\n" : juce::String());
}

} // namespace cvm::AboutText
