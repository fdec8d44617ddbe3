// The built vantrelPhaser.vst3, loaded through juce::VST3PluginFormat, against the reference model:
// every output sample bit for bit, float and double, mono and stereo, over a grid of settings,
// block sizes and timelines, and playing starts before the timeline's 0.
//
// The test's play head reaches the module as JUCE's VST3 hosting hands it on: the time in samples
// (negative before 0) and the ppq position go into the ProcessContext as they are. The plug-in's
// VST3 client then reports a negative time as 0 with the ppq position unchanged, so the blocks
// before 0 show whether the processor finds where the timeline's 0 falls.
#include "HostedPlugin.h"
#include "ReferencePhaser.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace enginetest;

namespace
{
/** The host-order parameters with the normalised value a host sends for a plain value, and the
    plain value the plug-in then stores (the parameter ranges of the layout). */
struct ParameterMap
{
    static juce::NormalisableRange<float> range (float start, float end, float interval)
    {
        return { start, end, interval, 1.0f };
    }

    static float normalisedFloat (const juce::NormalisableRange<float>& r, float plain, float& stored)
    {
        const float norm = r.convertTo0to1 (r.snapToLegalValue (plain));
        stored = r.snapToLegalValue (r.convertFrom0to1 (norm));
        return norm;
    }

    /** Sends every setting to the hosted plug-in; returns the values it stores. */
    static PhaserSettings send (juce::AudioPluginInstance& plugin, const PhaserSettings& s)
    {
        PhaserSettings stored = s;
        auto set = [&plugin] (const char* id, float norm)
        {
            auto* p = vantrel::test::findParameter (plugin, id);
            ASSERT_NE (p, nullptr) << id;
            vantrel::test::setNormalised (*p, norm);
        };

        set ("min_freq", normalisedFloat (range (50.0f, 4000.0f, 0.1f), s.minFreq, stored.minFreq));
        set ("max_freq", normalisedFloat (range (4000.0f, 18000.0f, 0.1f), s.maxFreq, stored.maxFreq));

        const float polesNorm = (float) (s.poles - 4) / 60.0f;
        stored.poles = juce::roundToInt (juce::jlimit (4.0f, 64.0f, juce::jmap (polesNorm, 4.0f, 64.0f)));
        set ("poles", polesNorm);

        set ("feedback", normalisedFloat (range (1.0f, 101.0f, 0.01f), s.feedback, stored.feedback));
        set ("stereo_width", normalisedFloat (range (1.0f, 101.0f, 0.00001f), s.stereoWidth, stored.stereoWidth));
        set ("lfo_sync", s.lfoSync ? 1.0f : 0.0f);
        set ("lfo_speed", normalisedFloat (range (0.0f, 31.75f, 0.0f), s.lfoSpeed, stored.lfoSpeed));
        set ("lfo_amount", normalisedFloat (range (-100.0f, 100.0f, 0.0f), s.lfoAmount, stored.lfoAmount));
        set ("lfo_shape", (float) s.lfoShapeIndex / 4.0f);
        set ("depth", normalisedFloat (range (0.0f, 100.0f, 0.0f), s.depth, stored.depth));
        set ("manual", s.manual ? 1.0f : 0.0f);
        set ("phase", normalisedFloat (range (1.0f, 3.0f, 0.0001f), s.phase, stored.phase));
        set ("mix_amount", normalisedFloat (range (1.0f, 101.0f, 0.0f), s.mixAmount, stored.mixAmount));
        set ("gain", normalisedFloat (range (-30.0f, 6.0f, 0.1f), s.gain, stored.gain));
        return stored;
    }
};

constexpr double rate = 48000.0;

/** The built plug-in with one layout and precision, playing from the given play head; nullptr, with
    the reason in error, when it cannot be loaded so. */
template <typename T>
std::unique_ptr<juce::AudioPluginInstance> loadHosted (int numChannels, juce::AudioPlayHead& playHead, std::string& error)
{
    juce::String loadError;
    auto plugin = vantrel::test::loadVantrelVst3 (rate, 512, &loadError);

    if (plugin == nullptr)
    {
        error = "cannot load the plug-in: " + loadError.toStdString();
        return {};
    }

    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! plugin->setBusesLayout (layout))
    {
        error = "layout refused";
        return {};
    }

    plugin->setProcessingPrecision (std::is_same_v<T, double> ? juce::AudioProcessor::doublePrecision
                                                              : juce::AudioProcessor::singlePrecision);

    if (plugin->isUsingDoublePrecision() != std::is_same_v<T, double>)
    {
        error = "the hosted plug-in does not run at the requested precision";
        return {};
    }

    plugin->setPlayHead (&playHead);
    plugin->prepareToPlay (rate, 4096);
    return plugin;
}

/** The ppq position of a time in samples at a tempo, as a host that keeps both in step reports it. */
double ppqAt (juce::int64 time, double tempo)
{
    return (double) time / rate * tempo / 60.0;
}

/** The host's position for one block: the tempo, the time in samples and the ppq position. */
void setPosition (vantrel::test::TestPlayHead& playHead, double tempo, juce::int64 time, double ppq, bool playing)
{
    playHead.setBpm (tempo);
    playHead.setPlaying (playing);
    playHead.setTimeInSamples (time);
    playHead.setPpqPosition (ppq);
}

/** A block of the test signal, the same in each precision. */
template <typename T>
juce::AudioBuffer<T> inputBlock (Signal signal, int numChannels, int numSamples, juce::int64 position)
{
    juce::AudioBuffer<T> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        const auto input = makeSignal (signal, numSamples, c, position + 31 * c);

        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, (T) input[(size_t) i]);
    }

    return buffer;
}

/** Where two blocks first differ in their bits; empty when they agree. */
template <typename T>
std::string firstDifference (const juce::AudioBuffer<T>& hosted, const juce::AudioBuffer<T>& reference)
{
    for (int c = 0; c < hosted.getNumChannels(); ++c)
        for (int i = 0; i < hosted.getNumSamples(); ++i)
            if (! sameBits (hosted.getSample (c, i), reference.getSample (c, i)))
                return "channel " + std::to_string (c) + " sample " + std::to_string (i) + ": plug-in "
                     + juce::String ((double) hosted.getSample (c, i), 17).toStdString() + ", model "
                     + juce::String ((double) reference.getSample (c, i), 17).toStdString();

    return {};
}

/** Runs the whole grid through one hosted instance and one model; empty when every bit agrees. */
template <typename T>
std::string runGrid (int numChannels)
{
    vantrel::test::TestPlayHead playHead;
    std::string error;
    auto plugin = loadHosted<T> (numChannels, playHead, error);

    if (plugin == nullptr)
        return error;

    ReferencePhaser model;
    model.prepare (rate);

    juce::Random rng (4242 + numChannels);
    juce::MidiBuffer midi;
    juce::int64 signalPosition = 0;

    const int polesValues[] { 4, 14, 64 };
    const float feedbackValues[] { 1.0f, 50.0f, 101.0f };
    const float widthValues[] { 1.0f, 51.0f, 101.0f };
    // Straight, triplet (a = 33, 34) and dotted (a = 65, 76, 96) divisions, and the edges between them.
    const float syncedSpeeds[] { 0.0f, 1.0f, 5.0f, 10.0f, 31.0f / 3.0f, 32.0f / 3.0f, 11.0f, 64.0f / 3.0f, 25.0f, 31.75f };
    const float freeSpeeds[] { 0.0f, 1.0f, 7.3f, 31.75f };
    const double tempi[] { 120.0, 87.0, 145.0, 174.0, 60.5 };
    const int blockSizes[] { 0, 1, 64, 512 };
    const int varyingSizes[] { 17, 300, 1, 129, 2048, 0, 64, 999 };
    const Signal signals[] { Signal::noise, Signal::sweep, Signal::impulse };

    // Every combination of poles, feedback, stereo width, shape 1 to 4, manual and sync, in a seeded
    // order so that each setting also follows every other; the remaining dimensions are drawn per
    // segment, independently of these.
    constexpr int numSegments = 3 * 3 * 3 * 4 * 2 * 2;
    std::vector<int> order ((size_t) numSegments);

    for (int k = 0; k < numSegments; ++k)
        order[(size_t) k] = k;

    for (int k = numSegments - 1; k > 0; --k)
        std::swap (order[(size_t) k], order[(size_t) rng.nextInt (k + 1)]);

    for (int segment = 0; segment < numSegments; ++segment)
    {
        auto pick = [&rng] (const auto& values) { return values[(size_t) rng.nextInt ((int) std::size (values))]; };
        const int combination = order[(size_t) segment];

        PhaserSettings s;
        s.poles = polesValues[combination % 3];
        s.feedback = feedbackValues[(combination / 3) % 3];
        s.stereoWidth = widthValues[(combination / 9) % 3];
        s.lfoShapeIndex = (combination / 27) % 4;
        s.manual = (combination / 108) % 2 == 1;
        s.lfoSync = (combination / 216) % 2 == 1;
        s.lfoSpeed = s.lfoSync ? pick (syncedSpeeds) : pick (freeSpeeds);
        s.lfoAmount = (float) (rng.nextInt (201) - 100);
        s.depth = (float) rng.nextInt (101);
        s.phase = 1.0f + 2.0f * rng.nextFloat();
        s.mixAmount = rng.nextBool() ? 101.0f : 1.0f + 100.0f * rng.nextFloat();
        s.gain = rng.nextBool() ? 0.0f : -30.0f + 36.0f * rng.nextFloat();

        // The parameter ranges meet at 4000 Hz: equal ends are possible, a minimum above the
        // maximum is not.
        switch (rng.nextInt (4))
        {
            case 0: s.minFreq = 4000.0f; s.maxFreq = 4000.0f; break;
            case 1: s.minFreq = 50.0f; s.maxFreq = 18000.0f; break;
            default: s.minFreq = 50.0f + 3950.0f * rng.nextFloat(); s.maxFreq = 4000.0f + 14000.0f * rng.nextFloat(); break;
        }

        const auto stored = ParameterMap::send (*plugin, s);
        const double tempo = pick (tempi);
        const bool playing = rng.nextInt (7) != 0;
        juce::int64 time = rng.nextInt (4) == 0 ? -(juce::int64) rng.nextInt (1500) : (juce::int64) rng.nextInt (100000);
        const auto signal = pick (signals);
        const bool varying = rng.nextInt (3) == 0;
        const int numBlocks = 2 + rng.nextInt (3);

        for (int b = 0; b < numBlocks; ++b)
        {
            const int n = varying ? pick (varyingSizes) : pick (blockSizes);

            setPosition (playHead, tempo, time, ppqAt (time, tempo), playing);

            auto hosted = inputBlock<T> (signal, numChannels, n, signalPosition);
            auto reference = hosted;

            plugin->processBlock (hosted, midi);
            model.process (reference.getArrayOfWritePointers(), numChannels, n, stored,
                           Transport { tempo, time, playing });

            if (const auto difference = firstDifference (hosted, reference); ! difference.empty())
                return "segment " + std::to_string (segment) + " block " + std::to_string (b) + " ("
                     + std::to_string (n) + " samples) " + difference;

            time += n;
            signalPosition += n;
        }
    }

    plugin->releaseResources();
    return {};
}

/** A few stopped blocks at a position before 0, then two seconds of playing from there in blocks of one
    size. The host's ppq position follows its time in samples, or is rounded to a step of
    1/ppqSteps beat when ppqSteps is not 0. */
struct PlayingStart
{
    juce::int64 start;
    int blockSize;
    int numChannels;
    PhaserSettings settings;
    double tempo;
    int ppqSteps = 0;

    static constexpr int numStopped = 3;

    int numBlocks() const               { return numStopped + (int) (2.0 * rate) / blockSize; }
    bool isPlaying (int block) const    { return block >= numStopped; }

    juce::int64 timeOf (int block) const
    {
        return start + (juce::int64) juce::jmax (0, block - numStopped) * blockSize;
    }

    template <typename T>
    juce::AudioBuffer<T> input (int block) const
    {
        return inputBlock<T> (Signal::noise, numChannels, blockSize, (juce::int64) block * blockSize);
    }
};

/** Plays the start through the hosted plug-in; the output of every block, and the settings it
    stores, or the reason it cannot be loaded. */
template <typename T>
std::string playHosted (const PlayingStart& run, std::vector<juce::AudioBuffer<T>>& output, PhaserSettings& stored)
{
    vantrel::test::TestPlayHead playHead;
    std::string error;
    auto plugin = loadHosted<T> (run.numChannels, playHead, error);

    if (plugin == nullptr)
        return error;

    stored = ParameterMap::send (*plugin, run.settings);
    juce::MidiBuffer midi;

    for (int b = 0; b < run.numBlocks(); ++b)
    {
        const auto time = run.timeOf (b);
        const double exactPpq = ppqAt (time, run.tempo);
        const double ppq = run.ppqSteps > 0 ? std::round (exactPpq * run.ppqSteps) / run.ppqSteps : exactPpq;
        setPosition (playHead, run.tempo, time, ppq, run.isPlaying (b));

        auto block = run.input<T> (b);
        plugin->processBlock (block, midi);
        output.push_back (block);
    }

    plugin->releaseResources();
    return {};
}

/** Compares the hosted output with the model's, the model's timeline having its 0 modelShift samples
    after the host's; empty when every bit agrees. */
template <typename T>
std::string compareWithModel (const PlayingStart& run, const std::vector<juce::AudioBuffer<T>>& hosted,
                              const PhaserSettings& stored, juce::int64 modelShift = 0)
{
    ReferencePhaser model;
    model.prepare (rate);

    for (int b = 0; b < run.numBlocks(); ++b)
    {
        auto reference = run.input<T> (b);
        model.process (reference.getArrayOfWritePointers(), run.numChannels, run.blockSize, stored,
                       Transport { run.tempo, run.timeOf (b) - modelShift, run.isPlaying (b) });

        if (const auto difference = firstDifference (hosted[(size_t) b], reference); ! difference.empty())
            return "block " + std::to_string (b) + " at " + std::to_string (run.timeOf (b))
                 + (run.isPlaying (b) ? " playing, " : " stopped, ") + difference;
    }

    return {};
}

template <typename T>
std::string playAgainstModel (const PlayingStart& run)
{
    std::vector<juce::AudioBuffer<T>> hosted;
    PhaserSettings stored;

    if (auto error = playHosted (run, hosted, stored); ! error.empty())
        return error;

    return compareWithModel (run, hosted, stored);
}

/** The settings of the playing starts: the LFO well audible, free or synced to the tempo. */
PhaserSettings audibleLfo (bool sync)
{
    PhaserSettings s;
    s.lfoSync = sync;
    s.lfoSpeed = sync ? 5.0f : 3.1f;
    s.lfoAmount = 100.0f;
    s.depth = 100.0f;
    return s;
}
} // namespace

TEST (EngineHosted, FloatStereoMatchesTheModelBitForBit)  { EXPECT_EQ (runGrid<float> (2), ""); }
TEST (EngineHosted, FloatMonoMatchesTheModelBitForBit)    { EXPECT_EQ (runGrid<float> (1), ""); }
TEST (EngineHosted, DoubleStereoMatchesTheModelBitForBit) { EXPECT_EQ (runGrid<double> (2), ""); }
TEST (EngineHosted, DoubleMonoMatchesTheModelBitForBit)   { EXPECT_EQ (runGrid<double> (1), ""); }

// A playing start before the timeline's 0 restarts the LFO where 0 falls: inside the first block, or at
// the start of the next block when a block ends exactly at 0 (-64 in blocks of 64, with no restart
// inside the first).
TEST (EngineHosted, PlayingStartBeforeZeroMatchesTheModelBitForBit)
{
    struct Case { juce::int64 start; int blockSize; };
    const Case cases[] { { -32, 64 }, { -512, 1024 }, { -64, 64 }, { -1, 512 } };

    for (const auto& c : cases)
        for (int channels : { 1, 2 })
            for (bool sync : { false, true })
            {
                SCOPED_TRACE ("start " + std::to_string (c.start) + ", blocks of " + std::to_string (c.blockSize) + ", "
                              + std::to_string (channels) + " channel(s), sync " + (sync ? "on" : "off"));
                const PlayingStart run { c.start, c.blockSize, channels, audibleLfo (sync), 133.0 };
                EXPECT_EQ (playAgainstModel<float> (run), "") << "float";
                EXPECT_EQ (playAgainstModel<double> (run), "") << "double";
            }
}

// A host that rounds its ppq position to 1/1920 beat (as some Linux hosts do) puts it at most half a
// step, 1/3840 beat, off the time in samples. Converted at the block's tempo and rounded to the
// nearest sample, the restart then lands at most 1/3840 x 60 / bpm x rate + 0.5 samples from the true
// 0 (6.75 samples at 120 bpm and 48 kHz), within one rounding step (12.5 samples there). Where it
// lands is found as the one shift of the model's timeline that matches the plug-in bit for bit.
TEST (EngineHosted, RoundedPpqPositionRestartsWithinOneRoundingStep)
{
    constexpr int ppqSteps = 1920;
    struct Case { double tempo; juce::int64 start; };
    // -5 at 120 bpm rounds to a ppq position of 0: the block's first sample, as the time reads.
    const Case cases[] { { 120.0, -37 }, { 120.0, -5 }, { 87.0, -300 }, { 174.0, -255 }, { 60.5, -400 }, { 133.0, -480 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("start " + std::to_string (c.start) + " at " + std::to_string (c.tempo) + " bpm");
        const PlayingStart run { c.start, 512, 2, audibleLfo (true), c.tempo, ppqSteps };
        std::vector<juce::AudioBuffer<float>> hosted;
        PhaserSettings stored;
        ASSERT_EQ (playHosted (run, hosted, stored), "");

        const double step = 60.0 / c.tempo * rate / ppqSteps;
        const double bound = 0.5 * step + 0.5;
        ASSERT_LT (bound, step);

        std::vector<juce::int64> matches;
        const auto reach = (juce::int64) std::ceil (2.0 * step);

        for (auto shift = -reach; shift <= reach; ++shift)
            if (compareWithModel (run, hosted, stored, shift).empty())
                matches.push_back (shift);

        ASSERT_EQ (matches.size(), 1u) << "no single restart position within " << reach << " samples of 0";
        EXPECT_LE (std::abs ((double) matches[0]), bound) << "restart " << matches[0] << " samples from 0";
    }
}
