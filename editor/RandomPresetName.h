#pragma once

#include <juce_core/juce_core.h>

#include <set>

namespace cvm::Legacy
{
    /** The name generator's word lists: lower-case words separated by single line feeds, no line
        feed after the last. Adjectives (231), nouns that may take a plural "s" (183), and nouns used
        as they stand (61). */
    extern const char* const randomNameAdjectives;
    extern const char* const randomNameNouns;
    extern const char* const randomNameFixedNouns;

    /** The adjectives ending in "ing" that never become "-ed" forms. */
    extern const std::set<juce::String> unchangedIngAdjectives;

    /** A proposed preset name such as "Tired Elephants": an adjective, one space and a noun, each
        with a capital first letter, drawn from the given generator. */
    juce::String makeRandomPresetName (juce::Random& random);

    /** The same from a freshly seeded generator. */
    juce::String makeRandomPresetName();
}
