#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

namespace cvm
{

/** The newer LFO parameter set of the shared library: speed in hertz or one of 21 tempo
    divisions (straight, triplet or dotted by a mode parameter), depth and slew. The owner sets
    the sync and mode parameters it uses; the speed parameter made here is remembered, since its
    synced text comes from its normalised position.
*/
class LFO
{
public:
    LFO() = default;
    virtual ~LFO() = default;

    /** Tempo divisions from slowest to fastest, "64 bars" to "1/64". */
    static const std::array<juce::String, 21> syncDivisionNames;

    std::unique_ptr<juce::AudioParameterFloat> createSpeedParameter (const juce::ParameterID& id, const juce::String& name,
                                                                     juce::NormalisableRange<float> range, float defaultValue);

    /** Depth stored as a factor, shown in percent with one decimal and a sign. */
    std::unique_ptr<juce::AudioParameterFloat> createDepthParameter (const juce::ParameterID& id, const juce::String& name,
                                                                     juce::NormalisableRange<float> range, float defaultValue);

    /** Slew length in samples, shown as a time at the owner's sample rate. */
    std::unique_ptr<juce::AudioParameterInt> createSlewRateParameter (const juce::ParameterID& id, const juce::String& name,
                                                                      int minimum, int maximum, int defaultValue);

    /** Synced when this parameter's value is at least 0.5. */
    juce::RangedAudioParameter* syncParameter = nullptr;

    /** Index 1 marks the divisions as triplets ("T"), index 2 as dotted ("D"). */
    juce::AudioParameterChoice* modeParameter = nullptr;

    /** Set by createSpeedParameter. */
    juce::AudioParameterFloat* speedParameter = nullptr;

    double sampleRate = 44100.0;

private:
    juce::String speedText (float value) const;

    JUCE_DECLARE_NON_COPYABLE (LFO)
};

} // namespace cvm
