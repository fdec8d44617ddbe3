/*
 * Checks the processor's life outside audio processing: its state after construction, the bus
 * layouts it accepts, its programs and editor, and what preparing for playback changes. The tests
 * read and write the processor's public members directly, so they can plant marker values and see
 * which of them a call leaves alone. Exact comparison is meant throughout, since the values are
 * stored and not calculated.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Builds a layout with one input and one output bus. A disabled channel set still counts as a bus,
// one without channels.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (ProcessorLifecycle, ConstructedState)
{
    VantrelPhaserAudioProcessor p;

    EXPECT_EQ (p.getName(), "vantrelPhaser");
    EXPECT_EQ (p.getGuiSize(), 0.666f);
    // The LFO's own shape number and the parameter's choice index are separate values, and they
    // start out different: 2 here, 1 below.
    EXPECT_EQ (p.lfo.getShape(), 2);
    EXPECT_EQ (p.lfoShape->getIndex(), 1);
    // This is the value before playback is prepared; prepareToPlay changes it to 10.
    EXPECT_EQ (p.lfo.slewLength, 1.0);
    EXPECT_EQ (p.sampleRate, 44100.0);
    EXPECT_EQ (p.bpm, 145.0);
    EXPECT_EQ (p.previousMix, 1.0f);
    EXPECT_EQ (p.previousGain, 1.0f);
    EXPECT_EQ (p.previousPhase, 2.0f);
    EXPECT_EQ (p.feedbackMemory[0], 0.0f);
    EXPECT_EQ (p.feedbackMemory[1], 0.0f);
    // A compile-time property of the atomic type: reading or writing these values never takes a
    // lock on this platform.
    EXPECT_TRUE (p.guiSize.is_always_lock_free);
    EXPECT_TRUE (p.lfo.shape.is_always_lock_free);

    for (auto& channel : p.stages)
        for (auto& stage : channel)
        {
            // Stops before the lines below would dereference a null stage.
            ASSERT_NE (stage, nullptr);
            EXPECT_EQ (stage->coefficient, 0.0);
            EXPECT_EQ (stage->state, 0.0);
        }

    EXPECT_EQ (p.apvts.state.getType().toString(), "vantrelPhaser");
    EXPECT_EQ (p.apvts.undoManager, nullptr);

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    EXPECT_TRUE (p.hasEditor());
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.supportsDoublePrecisionProcessing());
    EXPECT_EQ (p.getBypassParameter(), nullptr);
}

TEST (ProcessorLifecycle, BusLayouts)
{
    VantrelPhaserAudioProcessor p;
    using Set = juce::AudioChannelSet;

    struct Case { const char* what; Set in, out; bool accepted; };
    // Matching input and output is not enough: 5.1 on both sides is refused too. Only mono to mono
    // and stereo to stereo pass.
    const Case cases[] = {
        { "mono/mono",       Set::mono(),          Set::mono(),          true  },
        { "stereo/stereo",   Set::stereo(),        Set::stereo(),        true  },
        { "mono/stereo",     Set::mono(),          Set::stereo(),        false },
        { "stereo/mono",     Set::stereo(),        Set::mono(),          false },
        { "disabled/stereo", Set::disabled(),      Set::stereo(),        false },
        { "disabled/mono",   Set::disabled(),      Set::mono(),          false },
        { "stereo/disabled", Set::stereo(),        Set::disabled(),      false },
        { "5.1/5.1",         Set::create5point1(), Set::create5point1(), false },
        { "stereo/5.1",      Set::stereo(),        Set::create5point1(), false },
    };

    // This only asks whether the layout would be accepted; the processor keeps its current one, so
    // the order of cases does not matter.
    for (const auto& c : cases)
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted) << c.what;
}

TEST (ProcessorLifecycle, ProgramsTailAndEditor)
{
    VantrelPhaserAudioProcessor p;

    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getProgramName (7), "");
    EXPECT_EQ (p.getProgramName (-1), "");

    // The whole parameter state as text, so that one comparison shows whether the program calls
    // below changed anything in it.
    const auto before = p.apvts.copyState().toXmlString();
    p.setCurrentProgram (3);
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.apvts.copyState().toXmlString(), before);

    // The argument is normalised, so this is the top of the feedback range. The reported tail
    // stays 0 even there.
    p.feedback->setValueNotifyingHost (1.0f);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);

    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    ASSERT_NE (editor, nullptr);
    // The caller owns the editor. The processor has to be told before the editor is destroyed, so
    // that it drops its own pointer to it.
    p.editorBeingDeleted (editor.get());
    editor.reset();
}

TEST (ProcessorLifecycle, PrepareToPlayResetsOnlyRateLfoPhaseAndSlew)
{
    VantrelPhaserAudioProcessor p;

    // Marker values that differ from the constructed ones, so a reset of any of them would show in
    // the loop below.
    p.stages[1][63]->state = 0.25;
    p.stages[0][3]->coefficient = -0.5;
    p.feedbackMemory[1] = 0.125f;
    p.previousGain = -3.0f;
    p.previousMix = 50.0f;
    p.previousPhase = 1.5f;
    p.lfo.current = 0.3;
    p.lfo.target = 0.4;
    p.lfo.slope = 0.01;

    for (double rate : { 96000.0, 22050.0 })
    {
        // Set again on each pass, so that the 0 checked below comes from this call and not from
        // the one before. The second rate is lower than the first, which covers a change in both
        // directions.
        p.lfo.phase = 777.0;
        p.prepareToPlay (rate, 64);

        EXPECT_EQ (p.sampleRate, rate);
        EXPECT_EQ (p.lfo.sampleRate, rate);
        EXPECT_EQ (p.lfo.phase, 0.0);
        EXPECT_EQ (p.lfo.slewLength, 10.0);

        EXPECT_EQ (p.stages[1][63]->state, 0.25);
        EXPECT_EQ (p.stages[0][3]->coefficient, -0.5);
        EXPECT_EQ (p.feedbackMemory[1], 0.125f);
        EXPECT_EQ (p.previousGain, -3.0f);
        EXPECT_EQ (p.previousMix, 50.0f);
        EXPECT_EQ (p.previousPhase, 1.5f);
        EXPECT_EQ (p.lfo.current, 0.3);
        EXPECT_EQ (p.lfo.target, 0.4);
        EXPECT_EQ (p.lfo.slope, 0.01);
    }

    p.releaseResources();
    EXPECT_EQ (p.stages[1][63]->state, 0.25);

    // A rate no host can mean is not let in.
    p.prepareToPlay (std::numeric_limits<double>::quiet_NaN(), 64);
    p.prepareToPlay (0.0, 64);
    p.prepareToPlay (-44100.0, 64);
    // The last accepted rate stays in place. NaN needs its own case because it compares false with
    // everything, so a check for rate <= 0 alone would not catch it.
    EXPECT_EQ (p.sampleRate, 22050.0);
}
