/*
 * Moves parameter values and saved state in and out of a processor for tests. Callers work in
 * plain units keyed by parameter ID; conversion to the normalised 0 to 1 form happens at the
 * parameter itself. setValues, stateOf, restore and parameterValues together make a round trip:
 * fill, save, change, load, compare. makeBlock and blockText build and open a block by hand, so
 * both must keep to one layout: eight header bytes, UTF-8 text, one closing zero byte.
 */
#pragma once

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace juce
{
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the juce namespace. The
// quotes make empty strings and trailing blanks visible in a failure message.
inline void PrintTo (const String& s, std::ostream* os) { *os << '"' << s << '"'; }
inline void PrintTo (const File& f, std::ostream* os)   { *os << f.getFullPathName(); }
} // namespace juce

namespace statetest
{
/** Parameter values by identifier, unnormalised, as the processor holds them now. */
inline std::map<juce::String, float> parameterValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());

    return values;
}

inline std::map<juce::String, float> defaultValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getDefaultValue());

    return values;
}

// Throws on an unknown ID, so a misspelt name ends the test at once. The processor owns the
// returned parameter.
inline juce::RangedAudioParameter& parameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID == id)
            return *ranged;

    throw std::runtime_error (("no parameter " + id).toStdString());
}

inline void setValue (juce::AudioProcessor& processor, const juce::String& id, float unnormalised)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (unnormalised));
}

/** One legal non-default value for each parameter (a second set for a second state). */
inline std::map<juce::String, float> nonDefaultValues (int variant = 0)
{
    // The two sets differ at every ID, so loading one over the other exposes a parameter that was
    // left behind.
    if (variant == 0)
        return { { "min_freq", 1234.5f }, { "max_freq", 15000.0f }, { "poles", 33.0f }, { "feedback", 77.5f },
                 { "stereo_width", 12.25f }, { "lfo_sync", 1.0f }, { "lfo_speed", 7.5f }, { "lfo_amount", -42.0f },
                 { "lfo_shape", 4.0f }, { "depth", 88.0f }, { "manual", 1.0f }, { "phase", 2.75f },
                 { "mix_amount", 61.0f }, { "gain", -12.5f } };

    return { { "min_freq", 80.0f }, { "max_freq", 5000.0f }, { "poles", 8.0f }, { "feedback", 2.0f },
             { "stereo_width", 99.0f }, { "lfo_sync", 0.0f }, { "lfo_speed", 20.0f }, { "lfo_amount", 90.0f },
             { "lfo_shape", 0.0f }, { "depth", 3.0f }, { "manual", 0.0f }, { "phase", 1.25f },
             { "mix_amount", 11.0f }, { "gain", 3.5f } };
}

inline void setValues (juce::AudioProcessor& processor, const std::map<juce::String, float>& values)
{
    // The map runs in ID order, so max_freq is set before min_freq however the caller wrote them.
    // IDs absent from the map keep their values.
    for (const auto& [id, v] : values)
        setValue (processor, id, v);
}

inline juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** A state block around any text, with the count field given or computed. */
inline juce::MemoryBlock makeBlock (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    const auto utf8 = xmlText.toRawUTF8();
    const auto n = (int) std::strlen (utf8);
    // The count is in bytes, not characters, and leaves out the closing zero: "<a/>" gives 4.
    out.writeInt (n);
    out.write (utf8, (size_t) n);
    out.writeByte (0);
    return block;
}

inline juce::String blockText (const juce::MemoryBlock& block)
{
    // Fewer than nine bytes cannot hold the header and the closing zero, and would make the length
    // below negative. A 13-byte block yields the 4 bytes from offset 8; the count field is not
    // consulted.
    if (block.getSize() < 9)
        return {};

    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

inline void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

/** Every parameter finite and inside its range. */
inline ::testing::AssertionResult allParametersSane (juce::AudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto normalised = ranged->getValue();
        const auto value = ranged->convertFrom0to1 (normalised);
        const auto& range = ranged->getNormalisableRange();

        // The finite checks are needed because NaN compares false against both range ends and
        // would otherwise pass.
        if (! std::isfinite (normalised) || ! std::isfinite (value) || value < range.start || value > range.end)
            return ::testing::AssertionFailure() << ranged->paramID << " = " << value;
    }

    return ::testing::AssertionSuccess();
}

/** A fresh temporary folder, deleted with this object. */
struct TempFolder
{
    TempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vantrel-state", "", false))
    {
        folder.createDirectory();
    }

    ~TempFolder() { folder.deleteRecursively(); }

    juce::File folder;
};
} // namespace statetest
