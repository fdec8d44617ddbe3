/*
 * Creates the LFO's host parameters and supplies the text each one shows. The factories return
 * ownership to the caller, while this object keeps only a plain pointer to the sync switch. Speed
 * text reads that switch and slew text reads the sample rate at the moment of display, so both
 * follow later changes without the parameter being rebuilt. The remaining texts depend on the
 * parameter value alone.
 */
#include "LFOwithParameters.h"
#include "MathUtils.h"
#include "SyncDivisionText.h"

namespace cvm::Legacy
{
namespace
{
juce::String signedWholePercent (float v)
{
    // Zero gets no sign, and a negative number brings its own minus.
    return (v > 0.0f ? "+" : "") + juce::String (truncateToInt (v)) + "%";
}

juce::AudioParameterFloatAttributes floatText (std::function<juce::String (float, int)> toText)
{
    return juce::AudioParameterFloatAttributes().withStringFromValueFunction (std::move (toText));
}

juce::AudioParameterBoolAttributes boolText (const char* onText, const char* offText)
{
    // The lambda keeps the bare pointers, so the texts must outlive the parameter; string literals
    // do.
    return juce::AudioParameterBoolAttributes().withStringFromValueFunction ([onText, offText] (bool v, int)
    {
        return juce::String (v ? onText : offText);
    });
}
} // namespace

juce::String LFOwithParameters::speedText (float v) const
{
    // Until createSyncParameter has run the pointer is null and the speed reads in Hz. When
    // synced, the value is rescaled so that a speed equal to speedScale becomes 95.25, and half of
    // it 47.625.
    if (syncParameter != nullptr && syncParameter->get())
        return syncedSpeedText (v / speedScale * 31.75f * 3.0f);

    return juce::String (v, 2) + " Hz";
}

std::unique_ptr<juce::AudioParameterFloat> LFOwithParameters::createSpeedParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                    juce::NormalisableRange<float> range, float defaultValue)
{
    // The text function captures this object, which must therefore stay alive and in place as long
    // as the parameter can be asked for text.
    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue,
                                                        floatText ([this] (float v, int) { return speedText (v); }));
}

std::unique_ptr<juce::AudioParameterBool> LFOwithParameters::createSyncParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                  bool defaultValue)
{
    auto parameter = std::make_unique<juce::AudioParameterBool> (id, name, defaultValue, boolText ("On", "Off"));
    // Taken before ownership passes to the caller; speedText dereferences it, so the parameter has
    // to live as long as speed text may be requested. A second call would redirect speedText to
    // the newer switch.
    syncParameter = parameter.get();
    return parameter;
}

std::unique_ptr<juce::AudioParameterFloat> LFOwithParameters::createAmountParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                     juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue,
                                                        floatText ([] (float v, int) { return signedWholePercent (v); }));
}

std::unique_ptr<juce::AudioParameterBool> LFOwithParameters::createResetParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                   bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (id, name, defaultValue, boolText ("Note on", "Song start"));
}

std::unique_ptr<juce::AudioParameterInt> LFOwithParameters::createSlewParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                 int minimum, int maximum, int defaultValue)
{
    return std::make_unique<juce::AudioParameterInt> (id, name, minimum, maximum, defaultValue,
                                                      juce::AudioParameterIntAttributes().withStringFromValueFunction ([this] (int v, int)
                                                      {
                                                          // The parameter counts samples, so the same setting
                                                          // shows a different time when the sample rate
                                                          // changes.
                                                          return sampleTimeText (v, sampleRate);
                                                      }));
}

std::unique_ptr<juce::AudioParameterBool> LFOwithParameters::createUniPolarParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                      bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (id, name, defaultValue, boolText ("Unipolar", "Bipolar"));
}

std::unique_ptr<juce::AudioParameterFloat> LFOwithParameters::createOffsetParameter (const juce::ParameterID& id, const juce::String& name,
                                                                                     juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, range, defaultValue,
                                                        floatText ([] (float v, int) { return signedWholePercent (v); }));
}

} // namespace cvm::Legacy

juce::String cvm::sampleTimeText (int samples, double sampleRate)
{
    const auto seconds = (double) samples / sampleRate;

    // One decimal is rounded first, then cut off with its point: 441 samples at 44100 give "10.0"
    // and show as "10ms", while 10.96 ms becomes "11.0" and shows as "11ms". Exactly half a second
    // takes the other branch and shows as "0.50s".
    if (seconds < 0.5)
        return juce::String (seconds * 1000.0, 1).dropLastCharacters (2) + "ms";

    return juce::String (seconds, 2) + "s";
}
