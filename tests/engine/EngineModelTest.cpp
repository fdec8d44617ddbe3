// The engine against the sample-by-sample reference model, bit for bit, in-process.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace enginetest;

namespace
{
struct Scenario
{
    std::string name;
    int numChannels = 2;
    double sampleRate = 48000.0;
    bool prepare = true;
    Signal signal = Signal::noise;
    juce::int64 seed = 1;
    std::vector<BlockStep> blocks;
    std::vector<std::pair<int, double>> badSamples; // (position in the run, value), in the last channel
    std::vector<std::pair<int, double>> badSamplesInFirst; // the same, in the first channel
};

// A fatal gtest assertion needs a function that returns void, so it cannot stand in compare, which
// returns a string. A refused layout is recorded as a failure of the running test.
void setLayout (VantrelPhaserAudioProcessor& p, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    ASSERT_TRUE (p.setBusesLayout (layout));
}

/** Runs the scenario through the processor and the model; empty when every bit agrees. */
template <typename T>
std::string compare (const Scenario& sc)
{
    VantrelPhaserAudioProcessor proc;
    setLayout (proc, sc.numChannels);
    ReferencePhaser model;
    TestPlayHead playHead;
    proc.setPlayHead (&playHead);

    if (sc.prepare)
    {
        proc.prepareToPlay (sc.sampleRate, 512);
        model.prepare (sc.sampleRate);
    }

    proc.lfo.setRandomSeed (sc.seed);
    model.seedRandom (sc.seed);

    int total = 0;
    for (auto& b : sc.blocks)
        total += b.numSamples;

    std::vector<std::vector<double>> input;
    for (int c = 0; c < sc.numChannels; ++c)
        input.push_back (makeSignal (sc.signal, total, c, sc.seed));

    for (auto [position, value] : sc.badSamples)
        input.back()[(size_t) position] = value;

    for (auto [position, value] : sc.badSamplesInFirst)
        input.front()[(size_t) position] = value;

    juce::MidiBuffer midi;
    int position = 0, blockIndex = 0;

    for (auto& block : sc.blocks)
    {
        const auto stored = applySettings (proc, block.settings);
        playHead.transport = block.transport;
        playHead.ppqPosition = block.ppqPosition;

        juce::AudioBuffer<T> engineBuffer (sc.numChannels, block.numSamples);
        juce::AudioBuffer<T> modelBuffer (sc.numChannels, block.numSamples);

        for (int c = 0; c < sc.numChannels; ++c)
            for (int i = 0; i < block.numSamples; ++i)
            {
                engineBuffer.setSample (c, i, (T) input[(size_t) c][(size_t) (position + i)]);
                modelBuffer.setSample (c, i, (T) input[(size_t) c][(size_t) (position + i)]);
            }

        proc.processBlock (engineBuffer, midi);
        model.process (modelBuffer.getArrayOfWritePointers(), sc.numChannels, block.numSamples, stored,
                       block.modelTransport.has_value() ? block.modelTransport : block.transport);

        for (int c = 0; c < sc.numChannels; ++c)
            for (int i = 0; i < block.numSamples; ++i)
                if (! sameBits (engineBuffer.getSample (c, i), modelBuffer.getSample (c, i))
                    && ! (std::isnan (engineBuffer.getSample (c, i)) && std::isnan (modelBuffer.getSample (c, i))))
                    return sc.name + ": block " + std::to_string (blockIndex) + " (" + std::to_string (block.numSamples)
                         + " samples) channel " + std::to_string (c) + " sample " + std::to_string (i) + ": engine "
                         + juce::String ((double) engineBuffer.getSample (c, i), 20).toStdString() + ", model "
                         + juce::String ((double) modelBuffer.getSample (c, i), 20).toStdString();

        position += block.numSamples;
        ++blockIndex;
    }

    // The state carried to the next block agrees as well.
    for (int c = 0; c < sc.numChannels; ++c)
    {
        if (! sameBits (proc.feedbackMemory[(size_t) c], model.feedbackMemory[c]))
            return sc.name + ": feedback memory of channel " + std::to_string (c);

        for (int k = 0; k < 64; ++k)
            if (! sameBits (proc.stages[(size_t) c][(size_t) k]->state, model.stages[c][k].state)
                || ! sameBits (proc.stages[(size_t) c][(size_t) k]->coefficient, model.stages[c][k].coefficient))
                return sc.name + ": stage " + std::to_string (k) + " of channel " + std::to_string (c);
    }

    if (! sameBits (proc.lfo.phase, model.lfo.phase) || ! sameBits (proc.lfo.current, model.lfo.current)
        || ! sameBits (proc.lfo.target, model.lfo.target) || ! sameBits (proc.lfo.slope, model.lfo.slope)
        || proc.lfo.random.nextInt() != model.lfo.random.nextInt())
        return sc.name + ": LFO state after the run";

    if (! sameBits (proc.previousGain, model.previousGain) || ! sameBits (proc.previousMix, model.previousMix)
        || ! sameBits (proc.previousPhase, model.previousPhase))
        return sc.name + ": previous ramp values";

    return {};
}

// Overwrites numChannels, so a caller's value has no effect. The expectations are not fatal, so
// the other variants still run after one fails, and the returned text is printed as the
// difference.
void expectIdentical (const Scenario& sc)
{
    for (int channels : { 1, 2 })
    {
        auto copy = sc;
        copy.numChannels = channels;
        copy.name += channels == 1 ? " mono" : " stereo";
        EXPECT_EQ (compare<float> (copy), "") << "float";
        EXPECT_EQ (compare<double> (copy), "") << "double";
    }
}

// Gives every block the same settings and moves the play head on by each block's length. Sizes
// 128, 128, 128, 100, 512 from -300 start at -300, -172, -44, 84 and 184, so position 0 is sample
// 44 of the third block.
std::vector<BlockStep> steadyBlocks (const PhaserSettings& s, std::vector<int> sizes,
                                     std::optional<Transport> transport = std::nullopt)
{
    std::vector<BlockStep> blocks;
    juce::int64 time = transport.has_value() && transport->timeInSamples.has_value() ? *transport->timeInSamples : 0;

    for (auto n : sizes)
    {
        auto t = transport;

        // A transport without a time must stay without one, not receive the running count from 0.
        if (t.has_value() && t->timeInSamples.has_value())
            t->timeInSamples = time;

        blocks.push_back ({ n, s, t });
        time += n;
    }

    return blocks;
}

// The base the tests vary. Feedback 50 and mix 76 lie inside their range of 1 to 101, so a change
// to one setting is seen with the others at work.
PhaserSettings lively()
{
    PhaserSettings s;
    s.lfoSpeed = 7.3f;
    s.lfoAmount = 100.0f;
    s.feedback = 50.0f;
    s.mixAmount = 76.0f;
    return s;
}
} // namespace

// One dimension at a time from a lively base, over block sizes that cross the engine's chunks.
TEST (EngineModel, EachSettingAloneMatchesTheModelBitForBit)
{
    // The empty block stands between others, so anything it did to the carried state would show in
    // the blocks after it.
    const std::vector<int> sizes { 512, 1, 64, 0, 129, 1000, 7, 4096 };
    std::vector<std::pair<std::string, std::function<void (PhaserSettings&)>>> variations;

    // The lambdas capture by value because they are called only in the last loop, when these loop
    // variables no longer exist.
    for (int poles : { 4, 14, 64, 37 })
        variations.push_back ({ "poles " + std::to_string (poles), [poles] (auto& s) { s.poles = poles; } });
    for (float fb : { 1.0f, 50.0f, 101.0f })
        variations.push_back ({ "feedback " + std::to_string (fb), [fb] (auto& s) { s.feedback = fb; } });
    for (int shape = 0; shape < 5; ++shape)
        variations.push_back ({ "shape " + std::to_string (shape), [shape] (auto& s) { s.lfoShapeIndex = shape; s.lfoSpeed = 31.75f; } });
    for (float width : { 1.0f, 51.0f, 101.0f })
        variations.push_back ({ "width " + std::to_string (width), [width] (auto& s) { s.stereoWidth = width; } });
    // Without a transport here, the synced speeds run with no tempo from the play head; the next
    // test supplies tempi.
    for (float speed : { 0.0f, 1.0f, 5.0f, 31.0f / 3.0f, 32.0f / 3.0f, 11.0f, 64.0f / 3.0f, 25.0f, 31.75f })
        variations.push_back ({ "synced speed " + std::to_string (speed), [speed] (auto& s) { s.lfoSync = true; s.lfoSpeed = speed; } });
    variations.push_back ({ "manual", [] (auto& s) { s.manual = true; s.phase = 2.7f; } });
    variations.push_back ({ "manual random", [] (auto& s) { s.manual = true; s.lfoShapeIndex = 4; s.lfoSpeed = 31.75f; } });
    // Leaves a sweep of zero width, which the parameters allow because their two ranges share 4000
    // Hz.
    variations.push_back ({ "min equals max", [] (auto& s) { s.minFreq = 4000.0f; s.maxFreq = 4000.0f; } });
    variations.push_back ({ "widest range", [] (auto& s) { s.minFreq = 50.0f; s.maxFreq = 18000.0f; } });
    variations.push_back ({ "depth 0, amount -100", [] (auto& s) { s.depth = 0.0f; s.lfoAmount = -100.0f; } });
    // A dry output could hide a wrong chain; the state checks after the run still compare it.
    variations.push_back ({ "depth 100, dry", [] (auto& s) { s.depth = 100.0f; s.mixAmount = 1.0f; } });

    for (auto& [name, change] : variations)
    {
        Scenario sc;
        sc.name = name;
        auto s = lively();
        change (s);
        sc.blocks = steadyBlocks (s, sizes);
        expectIdentical (sc);
    }
}

// The short chains, each stage count from 4 to 9, through every form of the sample loop: with and
// without the feedback path, table and random shapes, LFO and manual modulation, a restart, blocks
// where the gain or the mix ramps, non-finite input that clears one channel or both at once, and a
// change of pole count between blocks.
TEST (EngineModel, ShortChainsMatchTheModelBitForBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

    for (int poles = 4; poles <= 9; ++poles)
        for (float fb : { 1.0f, 50.0f })
            for (int shape : { 1, 4 })
                for (bool manual : { false, true })
                {
                    Scenario sc;
                    sc.name = std::to_string (poles) + " poles, feedback " + std::to_string (fb) + ", shape index "
                              + std::to_string (shape) + (manual ? ", manual" : "");
                    sc.seed = 40 + poles;
                    sc.badSamples = { { 700, nan }, { 1000, -0.0 } };
                    sc.badSamplesInFirst = { { 700, nan }, { 900, inf } };
                    auto s = lively();
                    s.poles = poles;
                    s.feedback = fb;
                    s.lfoShapeIndex = shape;
                    s.manual = manual;
                    auto gainMoves = s;
                    gainMoves.gain = -7.5f;
                    gainMoves.phase = 2.6f;
                    auto mixMoves = gainMoves;
                    mixMoves.mixAmount = 30.0f;
                    auto longer = mixMoves;
                    longer.poles = poles + 3;

                    // Playing, with position 0 inside the first block.
                    const auto at = [] (juce::int64 time) { return std::optional<Transport> (Transport { 120.0, time, true }); };
                    sc.blocks = { { 512, s, at (-300) }, { 129, gainMoves, at (212) }, { 100, mixMoves, at (341) },
                                  { 64, longer, at (441) }, { 333, mixMoves, at (505) } };
                    expectIdentical (sc);
                }
}

// Tempi, divisions and timelines that cross position 0, with the play head's gaps.
TEST (EngineModel, TransportAndTempoMatchTheModel)
{
    struct Case { std::string name; std::optional<Transport> transport; std::vector<int> sizes; };
    // From -64 with blocks of 128, position 0 is sample 64 of the first block; the stopped case
    // repeats those numbers with only the play state changed. For a tempo that is missing, 0, NaN
    // or infinite, both sides must still arrive at the same bits.
    const std::vector<Case> cases {
        { "no play head position", std::nullopt, { 256, 256 } },
        { "playing across 0", Transport { 133.0, -300, true }, { 128, 128, 128, 100, 512 } },
        { "128 from -64", Transport { 120.0, -64, true }, { 128, 128 } },
        { "playing from 0", Transport { 90.0, 0, true }, { 64, 64 } },
        { "stopped at -64", Transport { 120.0, -64, false }, { 128, 128 } },
        { "playing without time", Transport { 174.0, std::nullopt, true }, { 100, 1, 200 } },
        { "without tempo", Transport { std::nullopt, -10, true }, { 100 } },
        { "tempo 0", Transport { 0.0, 0, true }, { 300 } },
        { "NaN tempo", Transport { std::numeric_limits<double>::quiet_NaN(), 5, true }, { 300 } },
        { "infinite tempo", Transport { std::numeric_limits<double>::infinity(), -3, true }, { 300 } },
    };

    // Ten cases, two shapes and three speeds make 60 scenarios of four runs each. Index 4 is the
    // random shape, where agreement also needs both generators to draw at the same moments.
    for (const auto& c : cases)
        for (int shape : { 1, 4 })
            for (float speed : { 1.0f, 32.0f / 3.0f, 64.0f / 3.0f + 1.0f })
            {
                Scenario sc;
                sc.name = c.name + " shape index " + std::to_string (shape) + " speed " + std::to_string (speed);
                auto s = lively();
                s.lfoSync = true;
                s.lfoShapeIndex = shape;
                s.lfoSpeed = speed;
                sc.blocks = steadyBlocks (s, c.sizes, c.transport);
                expectIdentical (sc);
            }
}

// A playing position whose time reads 0 while its ppq position is negative (how JUCE's VST3 client
// reports every time before 0) takes its time from the ppq position, at the tempo the block uses (120
// when the host gives none or an unusable one): here the model is given that time. Every other
// position, stopped or with a ppq position that is not negative or not finite, keeps the time it
// reports, as the model is given it.
TEST (EngineModel, TimeBeforeZeroComesFromThePpqPosition)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::optional<double> noTempo;
    const std::optional<juce::int64> noTime;
    const double smallest = std::numeric_limits<double>::denorm_min(), lowest = std::numeric_limits<double>::lowest();
    const juce::int64 longBefore = -1'000'000'000'000; // far beyond the reach of any block

    struct Case
    {
        std::string name;
        std::optional<Transport> transport;
        double ppq;
        std::optional<Transport> modelTransport; // empty: the play head's own
    };

    const std::vector<Case> cases {
        // 0.01 beat at 120 bpm and 48 kHz is 240 samples.
        { "ppq -0.01", Transport { 120.0, 0, true }, -0.01, Transport { 120.0, -240, true } },
        { "ppq -0.01 without tempo", Transport { noTempo, 0, true }, -0.01, Transport { noTempo, -240, true } },
        { "ppq -0.01 at tempo 0", Transport { 0.0, 0, true }, -0.01, Transport { 0.0, -240, true } },
        { "ppq -0.01 at NaN tempo", Transport { nan, 0, true }, -0.01, Transport { nan, -240, true } },
        { "ppq -0.01 at 87 bpm", Transport { 87.0, 0, true }, -0.01, Transport { 87.0, -331, true } }, // 331.03
        { "ppq -0.0052 at 87 bpm", Transport { 87.0, 0, true }, -0.0052, Transport { 87.0, -172, true } }, // 172.14
        { "ppq just before 0", Transport { 120.0, 0, true }, -2.0e-5, Transport { 120.0, 0, true } }, // 0.48
        { "smallest ppq", Transport { 120.0, 0, true }, -smallest, Transport { 120.0, 0, true } },
        { "ppq a block before 0", Transport { 120.0, 0, true }, -512.0 / 24000.0, Transport { 120.0, -512, true } },
        { "ppq -2", Transport { 120.0, 0, true }, -2.0, Transport { 120.0, -48000, true } },
        { "ppq -1e14", Transport { 120.0, 0, true }, -1.0e14, Transport { 120.0, longBefore, true } },
        { "ppq -1e300", Transport { 120.0, 0, true }, -1.0e300, Transport { 120.0, longBefore, true } },
        { "lowest ppq", Transport { 120.0, 0, true }, lowest, Transport { 120.0, longBefore, true } },

        { "stopped", Transport { 120.0, 0, false }, -0.01, std::nullopt },
        { "ppq 0", Transport { 120.0, 0, true }, 0.0, std::nullopt },
        { "ppq -0", Transport { 120.0, 0, true }, -0.0, std::nullopt },
        { "ppq 0.25", Transport { 120.0, 0, true }, 0.25, std::nullopt },
        { "ppq NaN", Transport { 120.0, 0, true }, nan, std::nullopt },
        { "ppq -inf", Transport { 120.0, 0, true }, -inf, std::nullopt },
        { "ppq inf", Transport { 120.0, 0, true }, inf, std::nullopt },
        { "time -100", Transport { 120.0, -100, true }, -5.0, std::nullopt },
        { "time 37", Transport { 120.0, 37, true }, -0.01, std::nullopt },
        { "no time", Transport { 120.0, noTime, true }, -0.01, std::nullopt },
        { "no position", std::nullopt, -0.01, std::nullopt },
    };

    for (const auto& c : cases)
        for (int shape : { 0, 4 })
        {
            Scenario sc;
            sc.name = c.name + " shape index " + std::to_string (shape);
            auto s = lively();
            s.lfoShapeIndex = shape;

            // A stopped block first moves the LFO away from its start; every block after it reads the
            // same position, as a host in pre-roll whose client clamps the time would show it.
            sc.blocks.push_back ({ 300, s, Transport { 120.0, 0, false } });

            for (int n : { 512, 100 })
                sc.blocks.push_back ({ n, s, c.transport, c.ppq, c.modelTransport });

            expectIdentical (sc);
        }
}

// At the lowest feedback the engine feeds the input straight into the chain: adding the zero feedback
// changes no sample but a negative zero. Silence and zeros of both signs, and denormals of both signs
// (with denormals off a negative one reads as a negative zero, so it has to take that path too), into
// chains at rest and in motion, with coefficients of both signs (a corner held above the Nyquist
// frequency of 22.05 kHz).
TEST (EngineModel, LowestFeedbackKeepsTheSignOfZerosAsTheModel)
{
    struct Case
    {
        Signal signal;
        const char* name;
        std::vector<int> blockSizes;
        int movingBlock; // the block that runs at a higher feedback, or -1
    };

    const Case cases[] {
        { Signal::signedZeros,     "zeros",     { 100, 150, 50, 700, 512, 1, 7, 480, 512 }, 5 },
        { Signal::signedDenormals, "denormals", { 100, 200, 50, 700, 512, 1, 7, 480, 512 }, -1 },
    };

    for (const auto& c : cases)
        for (double rate : { 48000.0, 22050.0 })
            for (bool heldAtTop : { false, true })
            {
                Scenario sc;
                sc.name = std::string (c.name) + ", rate " + std::to_string (rate) + (heldAtTop ? " held at the top" : " swept");
                sc.sampleRate = rate;
                sc.signal = c.signal;

                auto s = lively();
                s.maxFreq = 18000.0f;
                s.feedback = 1.0f;
                s.manual = heldAtTop;
                s.phase = 3.0f;
                auto moving = s;
                moving.feedback = 50.0f;

                for (int n : c.blockSizes)
                    sc.blocks.push_back ({ n, (int) sc.blocks.size() == c.movingBlock ? moving : s, std::nullopt });

                expectIdentical (sc);
            }
}

// Seeded random combinations of the grid, with settings (and so the ramps) changing between blocks.
TEST (EngineModel, RandomCombinationsMatchTheModel)
{
    const int polesValues[] { 4, 5, 14, 33, 64 };
    const float feedbackValues[] { 1.0f, 24.0f, 50.0f, 101.0f };
    const float widthValues[] { 1.0f, 51.0f, 101.0f, 77.7f };
    const float speedValues[] { 0.0f, 1.0f, 5.0f, 11.0f, 22.0f, 31.75f };
    const double tempoValues[] { 60.0, 120.0, 145.0, 199.5 };
    const float gainValues[] { -30.0f, 0.0f, 6.0f, -7.5f };
    const float mixValues[] { 1.0f, 51.5f, 101.0f };
    const float phaseValues[] { 1.0f, 2.0f, 3.0f, 1.3f };
    const int sizeValues[] { 0, 1, 64, 128, 129, 512, 333, 2048 };
    const Signal signals[] { Signal::noise, Signal::sweep, Signal::impulse };

    for (int index = 0; index < 60; ++index)
    {
        // Each combination has its own generator, so a failing index can be repeated alone. The
        // order of the draws matters: adding one changes everything drawn after it in that
        // combination, but no other combination.
        juce::Random rng (1000 + index);
        auto pick = [&rng] (const auto& values) { return values[(size_t) rng.nextInt ((int) std::size (values))]; };

        Scenario sc;
        sc.name = "combination " + std::to_string (index);
        sc.seed = 77 + index;
        sc.signal = pick (signals);
        sc.sampleRate = rng.nextBool() ? 48000.0 : 44100.0;
        // Indices 3, 13, 23 and so on run unprepared. Their rate is still drawn, which keeps the
        // later draws in place.
        sc.prepare = index % 10 != 3;

        PhaserSettings s;
        // Starts from -2999 to 0, so that position 0 can fall inside the run.
        juce::int64 time = -(juce::int64) rng.nextInt (3000);
        // Decided once per combination: either every block has a transport or none has.
        const bool hasTransport = rng.nextInt (4) != 0;

        for (int b = 0; b < 8; ++b)
        {
            // The first block must draw, or it would run on the defaults. Later ones keep their
            // settings about half the time, so unchanged values are covered as well as ramps.
            if (b == 0 || rng.nextBool())
            {
                s.poles = pick (polesValues);
                s.feedback = pick (feedbackValues);
                s.stereoWidth = pick (widthValues);
                s.lfoSync = rng.nextBool();
                s.lfoSpeed = pick (speedValues);
                s.lfoAmount = (float) (rng.nextInt (201) - 100);
                s.lfoShapeIndex = rng.nextInt (5);
                s.depth = (float) rng.nextInt (101);
                s.manual = rng.nextInt (3) == 0;
                s.phase = pick (phaseValues);
                s.mixAmount = pick (mixValues);
                s.gain = pick (gainValues);
                // The minimum is at most 4000 and the maximum at least 4000, so the ends can meet
                // but not cross.
                s.minFreq = rng.nextInt (4) == 0 ? 4000.0f : 50.0f + (float) rng.nextInt (3950);
                s.maxFreq = rng.nextInt (4) == 0 ? 4000.0f : 4000.0f + (float) rng.nextInt (14000);
            }

            const int n = pick (sizeValues);
            std::optional<Transport> t;

            // Tempo and play state are drawn anew for each block, while the time runs on without
            // gaps, also when stopped.
            if (hasTransport)
                t = Transport { pick (tempoValues), time, rng.nextInt (3) != 0 };

            sc.blocks.push_back ({ n, s, t });
            time += n;
        }

        expectIdentical (sc);
    }
}

// Non-finite and huge input samples: the chain that receives them clears and both agree again from
// the next sample on, also in the stages above a lowered pole count.
TEST (EngineModel, NonFiniteInputMatchesTheModel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

    for (int shape : { 1, 4 })
    {
        Scenario sc;
        sc.name = "non-finite input, shape index " + std::to_string (shape);
        sc.seed = 21 + shape;
        // The blocks start at 0, 512, 1024, 1357 and 1869, so 700, 701 and 1500 fall in blocks
        // with 4 poles, 100 and 1200 in blocks with 64. 3.0e38 still fits a float; 1.0e300 becomes
        // infinite there but stays finite in the double runs.
        sc.badSamples = { { 100, nan }, { 700, inf }, { 701, -inf }, { 1200, 3.0e38 }, { 1500, 1.0e300 } };
        auto s = lively();
        s.lfoShapeIndex = shape;
        s.feedback = 101.0f;
        s.poles = 64;
        auto lowered = s;
        lowered.poles = 4;
        // Going from 4 poles back to 64 brings the upper stages into use again, so anything wrong
        // left in them can reach the output.
        sc.blocks = { { 512, s, std::nullopt }, { 512, lowered, std::nullopt }, { 333, s, std::nullopt },
                      { 512, lowered, std::nullopt }, { 512, s, std::nullopt } };
        expectIdentical (sc);
    }
}
