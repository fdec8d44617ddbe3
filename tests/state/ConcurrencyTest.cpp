#include "StateTestUtils.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace statetest;

namespace
{
juce::String presetText (const std::map<juce::String, float>& values)
{
    juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<vantrelPhaser>\r\n");

    for (const auto& [id, v] : values)
        text << "  <PARAM id=\"" << id << "\" value=\"" << juce::var ((double) v).toString() << "\"/>\r\n";

    return text + "</vantrelPhaser>\r\n";
}

/** The parameter values a state block carries, by identifier, as text; empty when it does not decode. */
std::map<juce::String, juce::String> savedValues (const juce::MemoryBlock& block, juce::String& guiSize)
{
    std::map<juce::String, juce::String> values;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()))
    {
        guiSize = xml->getStringAttribute ("gui_size");

        for (auto* child : xml->getChildIterator())
            values[child->getStringAttribute ("id")] = child->getStringAttribute ("value");
    }

    return values;
}
} // namespace

// The host saves (and now and then restores) state on its own thread while the audio thread
// processes and the message thread loads presets and changes the editor scale. Every saved state
// must be one whole preset, never a mix, and every scale one that some thread wrote.
TEST (StateConcurrency, SavesAreNeverTornWhileAudioRunsAndPresetsLoad)
{
    // Two presets of values the parameters hold exactly, so a save writes back the same texts.
    juce::String presets[2];

    for (int i = 0; i < 2; ++i)
    {
        VantrelPhaserAudioProcessor scratch;
        setValues (scratch, nonDefaultValues (i));
        presets[i] = presetText (parameterValues (scratch));
    }

    // What a save of each preset looks like, loaded over the other one as the message thread does.
    std::map<juce::String, juce::String> expected[2];
    juce::MemoryBlock stateBlocks[2];

    for (int i = 0; i < 2; ++i)
    {
        VantrelPhaserAudioProcessor scratch;
        scratch.loadPresetXml (presets[1 - i]);
        scratch.loadPresetXml (presets[i]);
        scratch.setGuiSize (i == 0 ? 0.5f : 1.0f);
        stateBlocks[i] = stateOf (scratch);
        juce::String unused;
        expected[i] = savedValues (stateBlocks[i], unused);
        ASSERT_EQ (expected[i].size(), 14u);
    }

    ASSERT_NE (expected[0], expected[1]);

    VantrelPhaserAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    processor.loadPresetXml (presets[0]);
    processor.setGuiSize (0.5f);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, saves { 0 }, torn { 0 }, badScale { 0 }, nonFinite { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, std::sin ((float) i * 0.05f));

            processor.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        ++nonFinite;

            ++blocks;
        }
    });

    std::thread host ([&]
    {
        for (int n = 0; ! stop.load(); ++n)
        {
            juce::String guiSize;
            const auto values = savedValues (stateOf (processor), guiSize);

            if (values != expected[0] && values != expected[1])
                ++torn;

            if (guiSize != "0.5" && guiSize != "1.0")
                ++badScale;

            if (n % 8 == 7)
                restore (processor, stateBlocks[(n / 8) % 2]);

            ++saves;
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);

    for (int n = 0; std::chrono::steady_clock::now() < end; ++n)
    {
        processor.loadPresetXml (presets[(n + 1) % 2]);
        processor.setGuiSize (n % 3 == 0 ? 1.0f : 0.5f);
    }

    stop = true;
    audio.join();
    host.join();

    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (saves.load(), 10);
    EXPECT_EQ (torn.load(), 0);
    EXPECT_EQ (badScale.load(), 0);
    EXPECT_EQ (nonFinite.load(), 0);
    EXPECT_TRUE (allParametersSane (processor));
}
