/*
 * Builds LFO parameters whose host-visible text comes from callbacks, so the wording follows the
 * current settings whenever text is requested. The speed text needs its own parameter's range to
 * find a tempo division, so creating that parameter also stores a raw pointer to it. Sync and mode
 * are read through pointers that may stay null.
 */
#include "SyncedLFO.h"
#include "MathUtils.h"
#include "SyncDivisionText.h"

namespace cvm
{

const std::array<juce::String, 21> LFO::syncDivisionNames {
    "64 bars", "32 bars", "24 bars", "16 bars", "12 bars", "8 bars", "6 bars", "4 bars", "3 bars", "2 bars",
    "1.5 bars", "1 bar", "3/4", "1/2", "3/8", "1/4", "1/8", "1/12", "1/16", "1/32", "1/64"
};

juce::String LFO::speedText (float v) const
{
    // Without a sync parameter the speed reads in hertz.
    const auto synced = syncParameter != nullptr
                     && syncParameter->convertFrom0to1 (static_cast<const juce::AudioProcessorParameter*> (syncParameter)->getValue()) >= 0.5f;

    if (synced && speedParameter != nullptr)
    {
        // The normalised speed splits into 21 equal slots: 0.5 gives 10.5, within slot 10, "1.5
        // bars". Full scale gives 21, one past the last name, so the limit holds it at 20, "1/64".
        const auto position = juce::jlimit (0.0f, 20.0f, speedParameter->convertTo0to1 (v) * 21.0f);
        auto text = syncDivisionNames[(size_t) truncateToInt (position)];

        if (modeParameter != nullptr)
        {
            const auto mode = modeParameter->getIndex();

            if (mode == 1)
                text << "T";
            else if (mode == 2)
                text << "D";
        }

        return text;
    }

    // Slower speeds get more decimals: 0.05 reads "0.050Hz", 0.5 "0.50Hz" and 2 "2.0Hz".
    const auto decimals = v < 0.1f ? 3 : (v < 1.0f ? 2 : 1);
    return juce::String (v, decimals) + "Hz";
}

std::unique_ptr<juce::AudioParameterFloat> LFO::createSpeedParameter (const juce::ParameterID& id, const juce::String& name,
                                                                      juce::NormalisableRange<float> range, float defaultValue)
{
    // The callback captures this object, which must therefore outlive the parameter.
    auto parameter = std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue,
                                                                  juce::AudioParameterFloatAttributes().withStringFromValueFunction ([this] (float v, int)
                                                                  {
                                                                      return speedText (v);
                                                                  }));
    // Ownership goes to the caller; a second call redirects the pointer to the newer parameter.
    speedParameter = parameter.get();
    return parameter;
}

std::unique_ptr<juce::AudioParameterFloat> LFO::createDepthParameter (const juce::ParameterID& id, const juce::String& name,
                                                                      juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue,
                                                        juce::AudioParameterFloatAttributes().withStringFromValueFunction ([] (float v, int)
                                                        {
                                                            // Negative numbers bring their own sign: 0.25 reads
                                                            // "+25.0%", -0.25 "-25.0%", and zero "+0.0%".
                                                            return (v >= 0.0f ? "+" : "") + juce::String (v * 100.0f, 1) + "%";
                                                        }));
}

std::unique_ptr<juce::AudioParameterInt> LFO::createSlewRateParameter (const juce::ParameterID& id, const juce::String& name,
                                                                       int minimum, int maximum, int defaultValue)
{
    return std::make_unique<juce::AudioParameterInt> (id, name, minimum, maximum, defaultValue,
                                                      juce::AudioParameterIntAttributes().withStringFromValueFunction ([this] (int v, int)
                                                      {
                                                          // The rate is read at each call, so later changes
                                                          // show: 441 samples at 44100 Hz read "10ms".
                                                          return sampleTimeText (v, sampleRate);
                                                      }));
}

} // namespace cvm
