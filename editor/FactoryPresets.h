#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The factory presets that the editor offers in its options menu: eight settings in three banks,
    and the "Default" setting. Each is the text of a complete state document that the processor's
    loadPresetXml() accepts; none of them changes the editor scale.
*/
namespace cvm::FactoryPresets
{
    /** Fills the three tables: the bank names in menu order, each bank's preset names, and each
        preset's state text (the same shape as the names). */
    void fill (std::vector<juce::String>& categoryNames,
               std::vector<std::vector<juce::String>>& names,
               std::vector<std::vector<juce::String>>& xml);

    /** The "Default" preset: every parameter at its default, except an LFO speed of 0.666. */
    juce::String getDefaultXml();
}
