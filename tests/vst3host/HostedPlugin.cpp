/*
 * Finds the built VST3 bundle, scans it and creates a hosted instance from the first description,
 * returning null with a message when a step fails. Parameters are then looked up by turning a
 * plug-in identifier into the decimal text of its VST3 id and comparing that with what the hosted
 * parameters report. The play head keeps one position record, which a test edits between blocks
 * and getPosition copies out.
 */
#include "HostedPlugin.h"

#ifndef VANTREL_VST3_BUNDLE_PATH
 #error "VANTREL_VST3_BUNDLE_PATH must name the built vantrelPhaser.vst3 bundle"
#endif

namespace vantrel::test
{

juce::String getVst3BundlePath()
{
    return VANTREL_VST3_BUNDLE_PATH;
}

juce::OwnedArray<juce::PluginDescription> scanVantrelVst3()
{
    juce::OwnedArray<juce::PluginDescription> results;
    juce::VST3PluginFormat format;
    format.findAllTypesForFile (results, getVst3BundlePath());
    return results;
}

std::unique_ptr<juce::AudioPluginInstance> loadVantrelVst3 (double sampleRate, int blockSize, juce::String* errorMessage)
{
    auto fail = [errorMessage] (const juce::String& message) -> std::unique_ptr<juce::AudioPluginInstance>
    {
        if (errorMessage != nullptr)
            *errorMessage = message;

        return {};
    };

    // A VST3 bundle is a folder, so a missing path or a plain file fails here with its own
    // message, before any scan.
    if (! juce::File (getVst3BundlePath()).isDirectory())
        return fail ("No bundle at " + getVst3BundlePath());

    auto descriptions = scanVantrelVst3();

    if (descriptions.isEmpty())
        return fail ("The bundle at " + getVst3BundlePath() + " describes no plug-in");

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, error);

    // The format may leave its error text empty, so a general message stands in and the caller
    // still gets a reason.
    if (instance == nullptr)
        return fail (error.isNotEmpty() ? error : juce::String ("The VST3 format refused to create the plug-in"));

    return instance;
}

juce::String getVst3ParameterId (const juce::String& parameterIdentifier)
{
    auto hash = (juce::uint32) parameterIdentifier.hashCode();
    // The sign bit goes because VST3 reserves ids with the top bit set for the host: a hash of
    // 0x80000005 becomes 5.
    hash &= ~(((juce::uint32) 1) << 31);
    return juce::String (hash);
}

juce::String getHostedParameterId (juce::AudioProcessorParameter& parameter)
{
    if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        return withId->getParameterID();

    // Empty text never matches in findParameter, where the wanted id has at least one digit.
    return {};
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterIdentifier)
{
    const auto wanted = getVst3ParameterId (parameterIdentifier);

    for (auto* parameter : plugin.getParameters())
        if (getHostedParameterId (*parameter) == wanted)
            return parameter;

    return nullptr;
}

void setNormalised (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

//==============================================================================
TestPlayHead::TestPlayHead()
{
    info.setBpm (120.0);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setPpqPosition (0.0);
    info.setTimeInSamples (0);
    info.setTimeInSeconds (0.0);
    info.setIsPlaying (false);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
{
    if (! available)
        return {};

    return info;
}

} // namespace vantrel::test
