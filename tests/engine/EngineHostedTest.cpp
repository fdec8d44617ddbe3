// The built vantrelPhaser.vst3, loaded through juce::VST3PluginFormat, against the reference model:
// every output sample bit for bit, float and double, mono and stereo, over a grid of settings,
// block sizes and timelines.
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

/** Runs the whole grid through one hosted instance and one model; empty when every bit agrees. */
template <typename T>
std::string runGrid (int numChannels)
{
    constexpr double rate = 48000.0;
    juce::String error;
    auto plugin = vantrel::test::loadVantrelVst3 (rate, 512, &error);

    if (plugin == nullptr)
        return "cannot load the plug-in: " + error.toStdString();

    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! plugin->setBusesLayout (layout))
        return "layout refused";

    plugin->setProcessingPrecision (std::is_same_v<T, double> ? juce::AudioProcessor::doublePrecision
                                                              : juce::AudioProcessor::singlePrecision);

    if (plugin->isUsingDoublePrecision() != std::is_same_v<T, double>)
        return "the hosted plug-in does not run at the requested precision";

    vantrel::test::TestPlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->prepareToPlay (rate, 4096);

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

            playHead.setBpm (tempo);
            playHead.setPlaying (playing);
            playHead.setTimeInSamples (time);

            juce::AudioBuffer<T> hosted (numChannels, n), reference (numChannels, n);

            for (int c = 0; c < numChannels; ++c)
            {
                const auto input = makeSignal (signal, n, c, signalPosition + 31 * c);

                for (int i = 0; i < n; ++i)
                {
                    hosted.setSample (c, i, (T) input[(size_t) i]);
                    reference.setSample (c, i, (T) input[(size_t) i]);
                }
            }

            plugin->processBlock (hosted, midi);

            // JUCE's VST3 client reports a negative project time as 0, so through this path every
            // block that starts before the timeline's 0 restarts the LFO at its first sample; the
            // restart inside a block is shown in-process (EngineEdges, EngineModel).
            model.process (reference.getArrayOfWritePointers(), numChannels, n, stored,
                           Transport { tempo, juce::jmax ((juce::int64) 0, time), playing });

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < n; ++i)
                    if (! sameBits (hosted.getSample (c, i), reference.getSample (c, i)))
                        return "segment " + std::to_string (segment) + " block " + std::to_string (b) + " ("
                             + std::to_string (n) + " samples) channel " + std::to_string (c) + " sample "
                             + std::to_string (i) + ": plug-in " + juce::String ((double) hosted.getSample (c, i), 17).toStdString()
                             + ", model " + juce::String ((double) reference.getSample (c, i), 17).toStdString();

            time += n;
            signalPosition += n;
        }
    }

    plugin->releaseResources();
    return {};
}
} // namespace

TEST (EngineHosted, FloatStereoMatchesTheModelBitForBit)  { EXPECT_EQ (runGrid<float> (2), ""); }
TEST (EngineHosted, FloatMonoMatchesTheModelBitForBit)    { EXPECT_EQ (runGrid<float> (1), ""); }
TEST (EngineHosted, DoubleStereoMatchesTheModelBitForBit) { EXPECT_EQ (runGrid<double> (2), ""); }
TEST (EngineHosted, DoubleMonoMatchesTheModelBitForBit)   { EXPECT_EQ (runGrid<double> (1), ""); }
