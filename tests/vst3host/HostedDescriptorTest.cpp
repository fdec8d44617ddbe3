/*
 * Loads the built VST3 bundle through the host side, checks the description found by scanning,
 * then runs one instance on a sine wave. The calls follow a host's order: attach the play head,
 * set the layout, prepare, process, release, detach.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

using namespace vantrel::test;

TEST (HostedDescriptor, BundleDescribesOneEffect)
{
    auto descriptions = scanVantrelVst3();
    ASSERT_EQ (descriptions.size(), 1) << getVst3BundlePath();

    const auto& d = *descriptions.getFirst();
    EXPECT_EQ (d.name, "vantrelPhaser");
    EXPECT_EQ (d.manufacturerName, "Corvane Zororudo");
    EXPECT_EQ (d.version, "1.1.1");
    EXPECT_EQ (d.category, "Fx|Fx Tools");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
}

TEST (HostedDescriptor, InstanceLoadsAndProcessesWithPlayHead)
{
    juce::String error;
    auto plugin = loadVantrelVst3 (48000.0, 256, &error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_EQ (plugin->getName(), "vantrelPhaser");
    ASSERT_NE (findParameter (*plugin, "min_freq"), nullptr);
    ASSERT_NE (findParameter (*plugin, "gain"), nullptr);

    TestPlayHead playHead;
    playHead.setBpm (90.0);
    playHead.setPlaying (true);
    plugin->setPlayHead (&playHead);
    plugin->setPlayConfigDetails (2, 2, 48000.0, 256);
    plugin->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    for (int block = 0; block < 8; ++block)
    {
        // The sample index continues over block borders (block 1 starts at 256, right after 255),
        // so the sine has no jumps.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.25f * std::sin ((float) (block * 256 + i) * 0.05f));

        plugin->processBlock (buffer, midi);
    }

    // processBlock works in place, so the buffer now holds the output of the last block.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));

    EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);

    plugin->releaseResources();
    // playHead is declared after plugin and is destroyed first, so the instance must not keep its
    // pointer.
    plugin->setPlayHead (nullptr);
}
