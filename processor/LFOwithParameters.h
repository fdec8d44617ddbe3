#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace cvm::Legacy
{

/** The older LFO parameter set of the shared library: factories for the parameters of an LFO
    section, each carrying its value text. The owner keeps the sync parameter it made, the speed
    scale and the sample rate that the texts read when they are asked for.
*/
class LFOwithParameters
{
public:
    LFOwithParameters() = default;
    virtual ~LFOwithParameters() = default;

    /** Speed in hertz, or a note division when the sync parameter is on. */
    std::unique_ptr<juce::AudioParameterFloat> createSpeedParameter (const juce::ParameterID& id, const juce::String& name,
                                                                     juce::NormalisableRange<float> range, float defaultValue);

    /** Tempo sync on or off; the speed text follows this parameter. */
    std::unique_ptr<juce::AudioParameterBool> createSyncParameter (const juce::ParameterID& id, const juce::String& name,
                                                                   bool defaultValue);

    std::unique_ptr<juce::AudioParameterFloat> createAmountParameter (const juce::ParameterID& id, const juce::String& name,
                                                                      juce::NormalisableRange<float> range, float defaultValue);

    /** Restart on note on, or at song start. */
    std::unique_ptr<juce::AudioParameterBool> createResetParameter (const juce::ParameterID& id, const juce::String& name,
                                                                    bool defaultValue);

    /** Slew length in samples, shown as a time at the owner's sample rate. */
    std::unique_ptr<juce::AudioParameterInt> createSlewParameter (const juce::ParameterID& id, const juce::String& name,
                                                                  int minimum, int maximum, int defaultValue);

    std::unique_ptr<juce::AudioParameterBool> createUniPolarParameter (const juce::ParameterID& id, const juce::String& name,
                                                                       bool defaultValue);

    std::unique_ptr<juce::AudioParameterFloat> createOffsetParameter (const juce::ParameterID& id, const juce::String& name,
                                                                      juce::NormalisableRange<float> range, float defaultValue);

    /** The speed value that stands for the range's end, 31.75 Hz (96 synced steps). */
    float speedScale = 31.75f;
    double sampleRate = 44100.0;

    /** The sync parameter made by createSyncParameter (owned by whoever holds the parameter). */
    juce::AudioParameterBool* syncParameter = nullptr;

private:
    juce::String speedText (float value) const;

    JUCE_DECLARE_NON_COPYABLE (LFOwithParameters)
};

} // namespace cvm::Legacy
