// Bus layouts, programs, tail and double precision as a VST3 host sees them.
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel::test;

namespace
{
std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto plugin = loadVantrelVst3 (44100.0, 512, &error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (HostedProcessor, AcceptsMonoAndStereoPairsOnly)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getChannelCountOfBus (true, 0), 2);
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);

    using Set = juce::AudioChannelSet;
    struct Case { const char* what; Set in, out; bool accepted; };
    const Case cases[] = {
        { "mono/mono",         Set::mono(),              Set::mono(),              true  },
        { "stereo/stereo",     Set::stereo(),            Set::stereo(),            true  },
        { "mono/stereo",       Set::mono(),              Set::stereo(),            false },
        { "stereo/mono",       Set::stereo(),            Set::mono(),              false },
        { "5.1/5.1",           Set::create5point1(),     Set::create5point1(),     false },
        { "stereo/5.1",        Set::stereo(),            Set::create5point1(),     false },
    };

    // A disabled input is not in this table: VST3 switches buses on and off apart from their
    // arrangements, and JUCE's client accepts any such switch (feeding silence to a bus the
    // processor refuses to disable). The processor's own refusal is tested in-process.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted);
    }

    // The accepted mono layout really takes effect and processes.
    ASSERT_TRUE (plugin->setBusesLayout (layoutOf (Set::mono(), Set::mono())));
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 1);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 1);

    plugin->prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (1, 256);
    juce::MidiBuffer midi;

    for (int i = 0; i < 256; ++i)
        buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.1f));

    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (std::isfinite (buffer.getMagnitude (0, 256)));
    plugin->releaseResources();
}

TEST (HostedProcessor, OneProgramNamedDefaultAndNoTail)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // The single program is listed through the controller's unit information (JUCE's hosting
    // only shows programs behind a program-change parameter, which one program does not get).
    juce::String error;
    const auto programs = getVst3ProgramNames (&error);
    EXPECT_TRUE (error.isEmpty()) << error;
    EXPECT_EQ (programs, juce::StringArray ("Default"));

    plugin->prepareToPlay (44100.0, 512);

    // Even at full feedback the plug-in reports no tail.
    setNormalised (*findParameter (*plugin, "feedback"), 1.0f);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    plugin->releaseResources();
}

TEST (HostedProcessor, ProcessesDoublePrecision)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->supportsDoublePrecisionProcessing());

    TestPlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    plugin->prepareToPlay (44100.0, 512);
    ASSERT_TRUE (plugin->isUsingDoublePrecision());

    juce::AudioBuffer<double> buffer (2, 512);
    juce::MidiBuffer midi;
    double energyIn = 0.0;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
        {
            const auto x = 0.5 * std::sin ((double) i * 0.07 + ch);
            buffer.setSample (ch, i, x);
            energyIn += x * x;
        }

    plugin->processBlock (buffer, midi);

    double energyOut = 0.0;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
        {
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
            energyOut += buffer.getSample (ch, i) * buffer.getSample (ch, i);
        }

    EXPECT_GT (energyOut, 0.01 * energyIn);
    plugin->releaseResources();
    plugin->setPlayHead (nullptr);
}
