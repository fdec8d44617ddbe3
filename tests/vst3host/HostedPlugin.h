#pragma once

// Test support for driving the built vantrelPhaser.vst3 through JUCE's real VST3 hosting path.
//
// Use from a test folder's CMakeLists.txt:
//
//     vantrel_add_vst3_host_test(my_hosted_tests MyHostedTest.cpp)
//
// That function (tests/CMakeLists.txt) builds an executable with tests/TestMain.cpp (temporary
// XDG_CONFIG_HOME, ScopedJuceInitialiser_GUI), links this library and GoogleTest, makes the program
// depend on vantrelPhaser_VST3 and registers its tests with CTest. Such a program must NOT link the
// plug-in's shared code: this library carries its own copy of the JUCE modules, compiled with
// JUCE_PLUGINHOST_VST3=1. Include JUCE through <juce_audio_processors/juce_audio_processors.h>.
//
// In a test:
//
//     auto plugin = vantrel::test::loadVantrelVst3 (48000.0, 512);
//     ASSERT_NE (plugin, nullptr);
//     vantrel::test::TestPlayHead playHead;
//     playHead.setBpm (120.0);
//     plugin->setPlayHead (&playHead);
//     plugin->prepareToPlay (48000.0, 512);
//     plugin->processBlock (buffer, midi);
//
// Everything here runs on the test's main thread, which is JUCE's message thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace vantrel::test
{

/** The absolute path of the built vantrelPhaser.vst3 bundle. */
juce::String getVst3BundlePath();

/** Describes the plug-in(s) found in the built bundle (empty when the bundle cannot be scanned). */
juce::OwnedArray<juce::PluginDescription> scanVantrelVst3();

/** Loads the built bundle through juce::VST3PluginFormat. Returns nullptr (and fills errorMessage
    when given) when the module cannot be scanned or instantiated.
*/
std::unique_ptr<juce::AudioPluginInstance> loadVantrelVst3 (double sampleRate = 48000.0,
                                                            int blockSize = 512,
                                                            juce::String* errorMessage = nullptr);

/** The program names a VST3 host reads from the plug-in controller's unit information (its
    program lists), using a component and controller made fresh from the module's factory.
*/
juce::StringArray getVst3ProgramNames (juce::String* errorMessage = nullptr);

/** The VST3 parameter id JUCE's VST3 client gives the parameter with this identifier (its 32-bit
    string hash with the top bit cleared), as the decimal text the hosted parameter reports.
*/
juce::String getVst3ParameterId (const juce::String& parameterIdentifier);

/** The id the hosted parameter reports through getParameterID (decimal VST3 ParamID). */
juce::String getHostedParameterId (juce::AudioProcessorParameter& parameter);

/** Finds a hosted parameter by its plug-in identifier ("min_freq", ...), else nullptr. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterIdentifier);

/** Sets a hosted parameter's normalised value as a host edit would (with gesture begin/end). */
void setNormalised (juce::AudioProcessorParameter& parameter, float normalisedValue);

//==============================================================================
/** A play head whose position the test sets. Not thread-safe: set it between process calls. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    TestPlayHead();

    void setBpm (double bpm)                       { info.setBpm (bpm); }
    void clearBpm()                                { info.setBpm ({}); }
    void setPlaying (bool playing)                 { info.setIsPlaying (playing); }
    void setPpqPosition (double ppq)               { info.setPpqPosition (ppq); }
    void setTimeInSamples (juce::int64 samples)    { info.setTimeInSamples (samples); }
    void setTimeSignature (int numerator, int denominator)
    {
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, denominator });
    }

    /** When false the play head reports no position at all. */
    void setAvailable (bool shouldBeAvailable)     { available = shouldBeAvailable; }

    juce::AudioPlayHead::PositionInfo& getInfo()   { return info; }

    juce::Optional<juce::AudioPlayHead::PositionInfo> getPosition() const override;

private:
    juce::AudioPlayHead::PositionInfo info;
    bool available = true;
};

} // namespace vantrel::test
