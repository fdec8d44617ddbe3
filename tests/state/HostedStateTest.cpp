// Host state through the built vantrelPhaser.vst3, loaded with juce::VST3PluginFormat.
#include "HostedPlugin.h"

#include <gtest/gtest.h>

using namespace vantrel::test;

namespace
{
const char* const parameterIds[] = { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync", "lfo_speed",
                                     "lfo_amount", "lfo_shape", "depth", "manual", "phase", "mix_amount", "gain" };

/** The plug-in's fourteen parameters (the VST3 client adds a bypass parameter of its own). */
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> result;

    for (const auto* id : parameterIds)
        if (auto* p = findParameter (plugin, id))
            result.push_back (p);

    EXPECT_EQ (result.size(), 14u);
    return result;
}

std::vector<float> normalisedValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;

    for (auto* p : ownParameters (plugin))
        values.push_back (p->getValue());

    return values;
}

juce::MemoryBlock hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

/** The bytes the host keeps for the plug-in's component: our state block, then the VST3 client's own tail. */
juce::MemoryBlock componentState (const juce::MemoryBlock& state)
{
    juce::MemoryBlock data;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            data.fromBase64Encoding (component->getAllSubText());

    return data;
}

/** The host state with the component's bytes replaced. */
juce::MemoryBlock withComponentState (const juce::MemoryBlock& state, const juce::MemoryBlock& component)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    auto* element = xml->getChildByName ("IComponent");
    element->deleteAllChildElements();
    element->addTextElement (component.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** The size of our own state block at the start of the component bytes. */
size_t ownBlockSize (const juce::MemoryBlock& component)
{
    const auto* bytes = static_cast<const char*> (component.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    return (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 9;
}

juce::String ownStateText (juce::AudioPluginInstance& plugin)
{
    const auto component = componentState (hostState (plugin));
    return juce::String::fromUTF8 (static_cast<const char*> (component.getData()) + 8, (int) ownBlockSize (component) - 9);
}

/** Every parameter away from its default. The plug-in snaps some values to their steps; a restore
    of its own state into the same instance brings the host's view in line with the snapped values.
*/
void setAllToNonDefaults (juce::AudioPluginInstance& plugin)
{
    int i = 0;

    for (auto* p : ownParameters (plugin))
    {
        const bool isSwitch = juce::String (parameterIds[i]) == "lfo_sync" || juce::String (parameterIds[i]) == "manual";
        const auto value = isSwitch ? 1.0f : (i % 2 == 0 ? 0.9f - 0.05f * (float) i : 0.15f + 0.04f * (float) i);
        setNormalised (*p, value);
        ++i;
    }

    const auto state = hostState (plugin);
    plugin.setStateInformation (state.getData(), (int) state.getSize());

    for (auto* p : ownParameters (plugin))
        ASSERT_NE (p->getValue(), p->getDefaultValue()) << p->getName (100);
}
} // namespace

TEST (HostedState, RoundTripIntoASecondInstance)
{
    auto first = loadVantrelVst3();
    auto second = loadVantrelVst3();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    setAllToNonDefaults (*first);
    const auto state = hostState (*first);
    EXPECT_EQ (hostState (*first), state);
    EXPECT_TRUE (ownStateText (*first).startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vantrelPhaser gui_size=\"0.6660000085830688\">"));

    second->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (normalisedValues (*second), normalisedValues (*first));

    // The second instance now saves the same plug-in state, byte for byte.
    EXPECT_EQ (ownStateText (*second), ownStateText (*first));
}

TEST (HostedState, ForeignRootTagLeavesParametersButSetsScale)
{
    auto plugin = loadVantrelVst3();
    ASSERT_NE (plugin, nullptr);
    setAllToNonDefaults (*plugin);
    const auto before = normalisedValues (*plugin);
    const auto state = hostState (*plugin);
    const auto component = componentState (state);

    // Our block replaced by one with a foreign root tag; the VST3 client's tail is kept.
    juce::MemoryBlock foreign;
    {
        juce::XmlElement xml ("someOtherPlugin");
        xml.setAttribute ("gui_size", 0.5);
        xml.createNewChildElement ("PARAM")->setAttribute ("id", "depth");
        xml.getChildElement (0)->setAttribute ("value", "1.0");
        juce::AudioProcessor::copyXmlToBinary (xml, foreign);
        const auto own = ownBlockSize (component);
        foreign.append (static_cast<const char*> (component.getData()) + own, component.getSize() - own);
    }

    plugin->setStateInformation (withComponentState (state, foreign).getData(), (int) withComponentState (state, foreign).getSize());
    EXPECT_EQ (normalisedValues (*plugin), before);
    EXPECT_TRUE (ownStateText (*plugin).contains ("<vantrelPhaser gui_size=\"0.5\">")) << ownStateText (*plugin);
}

TEST (HostedState, MissingParameterTakesItsDefault)
{
    auto plugin = loadVantrelVst3();
    ASSERT_NE (plugin, nullptr);
    setAllToNonDefaults (*plugin);
    const auto state = hostState (*plugin);
    const auto component = componentState (state);

    juce::MemoryBlock partial;
    {
        juce::XmlElement xml ("vantrelPhaser");
        auto* depth = xml.createNewChildElement ("PARAM");
        depth->setAttribute ("id", "depth");
        depth->setAttribute ("value", "12.0");
        auto* gain = xml.createNewChildElement ("PARAM");
        gain->setAttribute ("id", "gain");
        gain->setAttribute ("value", "nan");
        juce::AudioProcessor::copyXmlToBinary (xml, partial);
        const auto own = ownBlockSize (component);
        partial.append (static_cast<const char*> (component.getData()) + own, component.getSize() - own);
    }

    const auto restored = withComponentState (state, partial);
    plugin->setStateInformation (restored.getData(), (int) restored.getSize());

    for (auto* p : ownParameters (*plugin))
    {
        const auto text = p->getName (100);

        if (text == "Phaser Depth")
            EXPECT_FLOAT_EQ (p->getValue(), 0.12f);
        else
            EXPECT_EQ (p->getValue(), p->getDefaultValue()) << text;
    }

    EXPECT_TRUE (ownStateText (*plugin).contains ("<vantrelPhaser gui_size=\"1.0\">"));
}
