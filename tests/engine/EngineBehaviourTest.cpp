// The engine's edge cases, the random shape, and recovery from non-finite input and settings.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;
const float nanValue = std::numeric_limits<float>::quiet_NaN();
const float infValue = std::numeric_limits<float>::infinity();

struct Rig
{
    explicit Rig (int numChannels = 2, bool prepare = true)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.setPlayHead (&playHead);

        if (prepare)
            processor.prepareToPlay (rate, 512);
    }

    template <typename T>
    juce::AudioBuffer<T> run (juce::AudioBuffer<T> buffer)
    {
        processor.processBlock (buffer, midi);
        return buffer;
    }

    template <typename T = float>
    juce::AudioBuffer<T> constant (int numSamples, T value)
    {
        juce::AudioBuffer<T> buffer (processor.getTotalNumInputChannels(), numSamples);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, numSamples);

        return buffer;
    }

    template <typename T = float>
    juce::AudioBuffer<T> noise (int numSamples, juce::int64 seed = 5)
    {
        juce::AudioBuffer<T> buffer (processor.getTotalNumInputChannels(), numSamples);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            const auto signal = makeSignal (Signal::noise, numSamples, c, seed);

            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, (T) signal[(size_t) i]);
        }

        return buffer;
    }

    VantrelPhaserAudioProcessor processor;
    TestPlayHead playHead;
    juce::MidiBuffer midi;
};

template <typename T>
bool allFinite (const juce::AudioBuffer<T>& buffer, int from = 0)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = from; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite ((double) buffer.getSample (c, i)))
                return false;

    return true;
}
} // namespace

TEST (EngineEdges, SyncedRatesAt120Bpm)
{
    struct Case { float speed; double cyclesPerSecond; };
    const Case cases[] { { 5.0f, 0.5 }, { 0.0f, 8.0 }, { 32.0f / 3.0f, 12.0 }, { 64.0f / 3.0f, 16.0 / 3.0 },
                         { 31.75f, 1.0 / 6.0 }, { 1.0f, 2.0 }, { 11.0f, 6.0 } };

    for (const auto& c : cases)
    {
        Rig rig;
        *rig.processor.lfoSync = true;
        *rig.processor.lfoSpeed = c.speed;
        rig.playHead.transport = Transport { 120.0, 0, false };
        rig.run (rig.constant (16, 0.0f));

        EXPECT_NEAR (rig.processor.lfo.increment, c.cyclesPerSecond * 32768.0 / rate, 1e-12)
            << "speed " << c.speed;
        EXPECT_EQ (rig.processor.bpm, 120.0);
    }
}

TEST (EngineEdges, HostTempoThatIsNotUsableCountsAs120)
{
    const std::optional<double> tempi[] { 0.0, -45.0, std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(), std::nullopt };

    for (const auto& tempo : tempi)
    {
        Rig rig;
        *rig.processor.lfoSync = true;
        *rig.processor.lfoSpeed = 5.0f;
        rig.playHead.transport = Transport { tempo, 0, true };
        const auto out = rig.run (rig.noise<float> (256));

        EXPECT_EQ (rig.processor.bpm, 120.0);
        EXPECT_NEAR (rig.processor.lfo.increment, 0.5 * 32768.0 / rate, 1e-12);
        EXPECT_TRUE (allFinite (out));
    }

    // No play head at all: tempo 120, not playing, so no restart.
    Rig rig;
    rig.processor.setPlayHead (nullptr);
    *rig.processor.lfoSync = true;
    *rig.processor.lfoSpeed = 5.0f;
    rig.processor.lfo.phase = 1000.0;
    rig.run (rig.noise<float> (100));

    EXPECT_EQ (rig.processor.bpm, 120.0);
    EXPECT_GT (rig.processor.lfo.phase, 1000.0);
}

// The LFO moves numSamples + 1 steps per block, in mono and in stereo alike.
TEST (EngineEdges, LfoMovesOneStepMoreThanTheBlock)
{
    for (int numSamples : { 0, 1, 100, 129, 1000 })
    {
        double phases[2] {};

        for (int channels : { 1, 2 })
        {
            Rig rig (channels);
            *rig.processor.lfoShape = 3;
            *rig.processor.lfoSpeed = 3.0f;
            rig.run (rig.noise<float> (numSamples));

            double expected = 0.0;
            for (int i = 0; i <= numSamples; ++i)
                expected += rig.processor.lfo.increment;

            EXPECT_EQ (rig.processor.lfo.phase, expected) << numSamples << " samples, " << channels << " channels";
            phases[channels - 1] = rig.processor.lfo.phase;
        }

        EXPECT_EQ (phases[0], phases[1]);
    }
}

TEST (EngineEdges, ZeroSampleBlockStepsTheLfoAndStoresThePreviousValues)
{
    Rig rig;
    *rig.processor.gain = -10.0f;
    *rig.processor.phase = 2.5f;
    *rig.processor.mixAmount = 50.0f;
    *rig.processor.lfoSpeed = 2.0f;
    rig.run (rig.constant (0, 0.0f));

    EXPECT_EQ (rig.processor.previousGain, -10.0f);
    EXPECT_EQ (rig.processor.previousPhase, 2.5f);
    EXPECT_EQ (rig.processor.previousMix, 50.0f);
    EXPECT_EQ (rig.processor.lfo.phase, rig.processor.lfo.increment);
}

// With depth 0 and a fully wet mix the output is the gain alone: the dB value steps by -30 / n and
// the last sample uses exactly -30 dB.
TEST (EngineEdges, GainRampEndsExactlyOnItsTarget)
{
    for (int n : { 64, 333 })
    {
        Rig rig (1);
        *rig.processor.depth = 0.0f;
        rig.run (rig.constant (32, 1.0f)); // settles the mix ramp at 100 % wet

        *rig.processor.gain = -30.0f;
        const auto out = rig.run (rig.constant (n, 1.0f));

        const float step = -30.0f / (float) n;
        float dB = 0.0f;

        for (int i = 0; i < n - 1; ++i)
        {
            dB += step;
            ASSERT_EQ (out.getSample (0, i), (float) std::pow (10.0, (double) (dB / 20.0f))) << "sample " << i;
        }

        EXPECT_EQ (out.getSample (0, n - 1), (float) std::pow (10.0, (double) (-30.0f / 20.0f)));

        // The next block holds -30 dB throughout.
        const auto held = rig.run (rig.constant (n, 1.0f));
        EXPECT_EQ (held.getSample (0, 0), (float) std::pow (10.0, (double) (-30.0f / 20.0f)));
    }
}

// A 128-sample block starting at -64 restarts the LFO at its sample 64, in each channel's run: with
// no stereo offset and the same input on both sides, both channels agree exactly.
TEST (EngineEdges, RestartWhereTheTimelinePassesZero)
{
    for (int channels : { 1, 2 })
    {
        Rig rig (channels);
        *rig.processor.stereoWidth = 1.0f;
        *rig.processor.lfoSpeed = 5.0f;
        rig.run (rig.constant (1000, 0.0f)); // moves the LFO away from 0

        rig.playHead.transport = Transport { 120.0, -64, true };
        auto input = rig.noise<float> (128);

        if (channels == 2)
            input.copyFrom (1, 0, input, 0, 0, 128);

        const auto out = rig.run (input);

        double expected = 0.0;
        for (int i = 0; i < 65; ++i)
            expected += rig.processor.lfo.increment;

        EXPECT_EQ (rig.processor.lfo.phase, expected) << channels << " channels";

        if (channels == 2)
            for (int i = 0; i < 128; ++i)
                ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "sample " << i;
    }
}

TEST (EngineEdges, StagesAbovePolesKeepTheirStateUntilPolesRiseAgain)
{
    Rig rig;
    *rig.processor.poles = 64;
    rig.run (rig.noise<float> (512, 1));

    double kept[2][64];
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 64; ++k)
            kept[c][k] = rig.processor.stages[(size_t) c][(size_t) k]->state;

    *rig.processor.poles = 4;
    rig.run (rig.noise<float> (512, 2));
    rig.run (rig.noise<float> (512, 3));

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_NE (rig.processor.stages[(size_t) c][0]->state, kept[c][0]);

        for (int k = 4; k < 64; ++k)
            ASSERT_EQ (rig.processor.stages[(size_t) c][(size_t) k]->state, kept[c][k]) << "stage " << k;
    }

    // Raised again, the chain enters at stage 63, which resumes from its kept state: one sample
    // gives y = s - a v and s = a y + v with v the input plus the feedback.
    *rig.processor.poles = 64;
    const float fb = (rig.processor.feedback->get() - 1.0f) / 100.0f;
    const float memory[2] { rig.processor.feedbackMemory[0], rig.processor.feedbackMemory[1] };
    const auto input = rig.noise<float> (1, 4);
    rig.run (input);

    for (int c = 0; c < 2; ++c)
    {
        const double a = rig.processor.stages[(size_t) c][63]->coefficient;
        const double v = (double) (input.getSample (c, 0) + fb * memory[c]);
        const double y = kept[c][63] - a * v;
        EXPECT_EQ (rig.processor.stages[(size_t) c][63]->state, a * y + v) << "channel " << c;
    }
}

// Equal ends sweep from 4000 to 4001 Hz; the stereo offset folds back above +1.
TEST (EngineEdges, CornerRangeAndStereoFold)
{
    auto coefficients = [] (float minFreq, float maxFreq, float phase, float width)
    {
        Rig rig;
        *rig.processor.manual = true;
        *rig.processor.minFreq = minFreq;
        *rig.processor.maxFreq = maxFreq;
        *rig.processor.phase = phase;
        *rig.processor.stereoWidth = width;
        rig.processor.previousPhase = phase;
        rig.run (rig.constant (8, 0.0f));
        return std::pair { rig.processor.stages[0][0]->coefficient, rig.processor.stages[1][0]->coefficient };
    };

    auto allPass = [] (double hz) { const double z = (float) (hz / 24000.0); return (1.0 - z) / (z + 1.0); };

    EXPECT_NEAR (coefficients (4000.0f, 4000.0f, 1.0f, 1.0f).first, allPass (4000.0), 1e-7);
    EXPECT_NEAR (coefficients (4000.0f, 4000.0f, 3.0f, 1.0f).first, allPass (4001.0), 1e-7);
    EXPECT_NE (coefficients (4000.0f, 4000.0f, 3.0f, 1.0f).first, coefficients (4000.0f, 4000.0f, 1.0f, 1.0f).first);

    // m = 0.5 with offset 1.0 gives 1.5, folded to 0.5: both channels share one coefficient.
    const auto folded = coefficients (303.0f, 10000.0f, 2.5f, 101.0f);
    EXPECT_EQ (folded.first, folded.second);

    // m = -1 with offset 1.0 gives 0: the centre of the sweep.
    EXPECT_EQ (coefficients (303.0f, 10000.0f, 1.0f, 101.0f).second, coefficients (303.0f, 10000.0f, 2.0f, 1.0f).first);
}

TEST (EngineRandomShape, TargetsAreUniformInMinusOneToOne)
{
    Rig rig (1);
    *rig.processor.lfoShape = 4;
    *rig.processor.lfoSpeed = 31.75f;
    *rig.processor.poles = 4;
    rig.processor.lfo.setRandomSeed (99);

    std::vector<double> targets;
    auto input = rig.constant (512, 0.0f);

    for (int b = 0; b < 4000; ++b)
    {
        rig.processor.processBlock (input, rig.midi);
        const double t = rig.processor.lfo.target;

        if (targets.empty() || t != targets.back())
            targets.push_back (t);
    }

    ASSERT_GT (targets.size(), 1000u);
    int bins[4] {};
    double sum = 0.0;

    for (auto t : targets)
    {
        ASSERT_GE (t, -1.0);
        ASSERT_LT (t, 1.0);
        ++bins[juce::jlimit (0, 3, (int) ((t + 1.0) * 2.0))];
        sum += t;
    }

    EXPECT_NEAR (sum / (double) targets.size(), 0.0, 0.06);

    for (int bin : bins)
        EXPECT_NEAR ((double) bin / (double) targets.size(), 0.25, 0.05);
}

// After a new target the LFO glides linearly and arrives after slewLength (10) steps. A block of zero
// samples is exactly one LFO step, so every step of the glide is seen.
TEST (EngineRandomShape, GlidesLastTheSlewLength)
{
    Rig rig (1);
    *rig.processor.lfoShape = 4;
    *rig.processor.lfoSpeed = 31.75f;
    rig.processor.lfo.setRandomSeed (3);

    auto empty = rig.constant (0, 0.0f);
    auto& lfo = rig.processor.lfo;
    int glides = 0;

    for (int b = 0; b < 20000 && glides < 5; ++b)
    {
        const double before = lfo.target;
        rig.processor.processBlock (empty, rig.midi);

        if (lfo.target == before)
            continue;

        // The step that drew the target is the glide's first, and the tenth lands on the target
        // within rounding. Landing a hair short, an eleventh step follows and passes the target by
        // less than one slope (there is no clamp); then the value holds.
        const double slope = lfo.slope, target = lfo.target;
        int steps = 1;
        double previous = lfo.current, afterTen = 0.0;

        for (;;)
        {
            rig.processor.processBlock (empty, rig.midi);

            if (lfo.current == previous)
                break;

            ASSERT_NEAR (lfo.current - previous, slope, std::abs (slope) * 1e-9) << "glide " << glides;
            previous = lfo.current;

            if (++steps == 10)
                afterTen = previous;
        }

        EXPECT_TRUE (steps == 10 || steps == 11) << steps << " steps, glide " << glides;
        EXPECT_NEAR (afterTen, target, std::abs (slope) * 1e-9) << "glide " << glides;
        ++glides;
    }

    EXPECT_EQ (glides, 5);
}

// With the random shape the right channel draws its own targets; with a table shape it follows the
// left channel exactly (same input, no stereo offset).
TEST (EngineRandomShape, ChannelsDrawDifferentTargets)
{
    for (int shapeIndex : { 1, 4 })
    {
        Rig rig;
        *rig.processor.lfoShape = shapeIndex;
        *rig.processor.lfoSpeed = 31.75f;
        *rig.processor.lfoAmount = 100.0f;
        *rig.processor.stereoWidth = 1.0f;
        rig.processor.lfo.setRandomSeed (8);

        int differing = 0;

        for (int b = 0; b < 40; ++b)
        {
            auto input = rig.noise<float> (512, b);
            input.copyFrom (1, 0, input, 0, 0, 512);
            const auto out = rig.run (input);

            for (int i = 0; i < 512; ++i)
                differing += out.getSample (0, i) != out.getSample (1, i) ? 1 : 0;
        }

        if (shapeIndex == 4)
            EXPECT_GT (differing, 10000);
        else
            EXPECT_EQ (differing, 0);
    }
}

TEST (EngineNonFinite, InputRecoversAtTheNextFiniteSample)
{
    const float bad[] { nanValue, infValue, -infValue, 3.0e38f };

    for (int channels : { 1, 2 })
        for (float value : bad)
        {
            Rig rig (channels);
            *rig.processor.feedback = 101.0f;
            auto input = rig.noise<float> (512);
            input.setSample (0, 100, value);
            input.setSample (channels - 1, 300, value);
            const auto out = rig.run (input);

            for (int i = 0; i < 512; ++i)
                for (int c = 0; c < channels; ++c)
                {
                    const bool hit = (c == 0 && i == 100) || (c == channels - 1 && i == 300);
                    if (! hit)
                        ASSERT_TRUE (std::isfinite (out.getSample (c, i)))
                            << "value " << value << " channel " << c << " sample " << i;
                }

            EXPECT_TRUE (allFinite (rig.run (rig.noise<float> (512, 9))));
        }
}

TEST (EngineNonFinite, DoubleInputRecovers)
{
    const double bad[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1.0e308 };

    for (double value : bad)
    {
        Rig rig;
        *rig.processor.poles = 64;
        auto input = rig.noise<double> (256);

        for (int i = 10; i < 20; ++i)
            input.setSample (1, i, value);

        const auto out = rig.run (input);
        EXPECT_TRUE (allFinite (out, 20)) << value;
        EXPECT_TRUE (allFinite (rig.run (rig.noise<double> (256, 4))));
    }
}

// A parameter holding NaN (a host can send one) reads as its default; processing stays finite and
// the instance recovers when a real value comes back.
TEST (EngineNonFinite, NaNSettingsReadAsDefaults)
{
    Rig reference;
    const auto expected = reference.run (reference.noise<float> (512));

    for (int index = 0; index < 14; ++index)
    {
        Rig rig;
        auto* parameter = rig.processor.getParameters()[index];
        const float before = parameter->getValue();
        parameter->setValue (nanValue);

        const auto out = rig.run (rig.noise<float> (512));
        EXPECT_TRUE (allFinite (out)) << parameter->getName (30);
        EXPECT_TRUE (std::isfinite (rig.processor.lfo.phase));
        EXPECT_TRUE (std::isfinite (rig.processor.previousGain) && std::isfinite (rig.processor.previousMix)
                     && std::isfinite (rig.processor.previousPhase));

        // Continuous parameters fall back to their defaults, the same sound as untouched settings.
        if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (out.getSample (0, i), expected.getSample (0, i)) << parameter->getName (30);

        parameter->setValue (before);
        EXPECT_TRUE (allFinite (rig.run (rig.noise<float> (512, 2))));
    }
}

TEST (EngineNonFinite, UnusableSampleRateIsIgnored)
{
    // Below 1 Hz the normalised sweep corners can overflow single precision (1e-40) and every
    // coefficient would be NaN.
    for (double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        1.0e-300, 1.0e-40, 0.5 })
    {
        Rig rig;
        rig.processor.prepareToPlay (bad, 512);
        EXPECT_EQ (rig.processor.sampleRate, rate) << bad;
        EXPECT_EQ (rig.processor.lfo.sampleRate, rate) << bad;
        EXPECT_TRUE (allFinite (rig.run (rig.noise<float> (256)))) << bad;
        EXPECT_TRUE (allFinite (rig.run (rig.noise<double> (256)))) << bad;
    }
}

// An LFO asked for more than one cycle per sample (an absurd host tempo, or the fastest free rate at
// an absurd sample rate) keeps its phase inside the cycle: otherwise the single wrap per step loses
// it, the phase runs off to huge values or infinity, its truncation to a table index overflows, and
// the LFO stays frozen long after the tempo is sane again.
TEST (EngineNonFinite, LfoFasterThanOneCyclePerSampleStaysInItsCycle)
{
    struct Case { double tempo, sampleRate; bool sync; };
    const Case cases[] { { 1.0e12, rate, true }, { std::numeric_limits<double>::max(), rate, true }, { 120.0, 10.0, false } };

    for (const auto& c : cases)
    {
        Rig rig (2, false);
        rig.processor.prepareToPlay (c.sampleRate, 512);
        *rig.processor.lfoSync = c.sync;
        *rig.processor.lfoSpeed = c.sync ? 0.0f : 31.75f;

        for (int b = 0; b < 40; ++b)
        {
            rig.playHead.transport = Transport { b < 20 ? c.tempo : 120.0, 1000 + 512 * b, true };
            const auto out = rig.run (rig.noise<float> (512, b));
            const double phase = rig.processor.lfo.phase;

            if (! (allFinite (out) && std::isfinite (phase) && phase >= 0.0 && phase <= 32768.0))
            {
                ADD_FAILURE() << "tempo " << c.tempo << ", rate " << c.sampleRate << ", block " << b << ": phase " << phase;
                break;
            }
        }
    }
}
