/*
 * Feeds the same noise, parameter changes and song position to the loaded module and to a
 * processor living inside the test, then demands identical output bytes from both. The module is
 * driven through CLAP structures, the Reference through a JUCE buffer and a play head. Both must
 * see the same blocks in the same order, because earlier blocks can shape later output. The module
 * has to be activated before it processes and deactivated at the end. A separate test covers
 * constant-channel flags and the error returned after deactivation.
 */
#include "ClapParameterValues.h"
#include "ClapTestSupport.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace
{
using ParamValues = std::vector<std::pair<const char*, double>>;

/** A play head that gives the in-process processor the position the host describes. */
struct FixedPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    PositionInfo position;
};

/** The in-process processor, fed what the host feeds the module. */
struct Reference
{
    // The play head is attached and the rate and block size are set before prepareToPlay, so the
    // processor prepares with the same figures that the module gets in activate.
    Reference (double rate, int maxBlock)
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (rate, maxBlock);
        processor.prepareToPlay (rate, maxBlock);
    }

    // Takes plain values such as -6.0 and turns them into the 0 to 1 range JUCE parameters use. An
    // identifier must exist in the processor, as the pointer is used without a check.
    void set (const ParamValues& values)
    {
        for (auto [identifier, plain] : values)
        {
            auto* parameter = processor.apvts.getParameter (identifier);
            parameter->setValueNotifyingHost (ClapParameterValues::normalisedFor (*parameter, plain));
        }
    }

    // Wraps the vectors without copying, so the result replaces the input in place. There must be
    // two channels, each holding at least numSamples values.
    template <typename T>
    void process (std::vector<std::vector<T>>& channels, int numSamples)
    {
        T* pointers[2] = { channels[0].data(), channels[1].data() };
        juce::AudioBuffer<T> buffer (pointers, (int) channels.size(), numSamples);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    VantrelPhaserAudioProcessor processor;
    FixedPlayHead playHead;
};

/** The host's transport for a block starting at a sample position. */
clap_event_transport_t makeTransport (double rate, int64_t samplePosition, bool playing, bool beatsOnly)
{
    // Must equal the tempo given to the reference's play head, or the two sides would follow
    // different song positions.
    constexpr double tempo = 128.0;

    clap_event_transport_t t {};
    t.header = { (uint32_t) sizeof (t), 0, clapCoreEventSpaceId, clapEventTransport, 0 };
    t.flags = clapTransportHasTempo | clapTransportHasTimeSignature | (playing ? clapTransportIsPlaying : 0u);
    t.tempo = tempo;
    t.tsig_num = 4;
    t.tsig_denom = 4;

    const double seconds = (double) samplePosition / rate;

    // Only one timeline is filled in and flagged. The fixed-point value is rounded to the nearest
    // step: sample 48000 at 48000 Hz is 1 second, or 128 / 60 = 2.1333 beats, before scaling by
    // the factor.
    if (beatsOnly)
    {
        t.flags |= clapTransportHasBeatsTimeline;
        t.song_pos_beats = (clap_beattime) std::llround (seconds * tempo / 60.0 * (double) clapBeatTimeFactor);
    }
    else
    {
        t.flags |= clapTransportHasSecondsTimeline;
        t.song_pos_seconds = (clap_sectime) std::llround (seconds * (double) clapSecTimeFactor);
    }

    return t;
}

/** Parameter changes at some blocks, as plain values. */
std::vector<ParamValues> changeSets()
{
    // Each set changes only what it lists, so earlier values stay in force. The third turns manual
    // on and the fourth turns it off again, while also leaving just 1 between min_freq and
    // max_freq. The speed 32/3 is computed as a float first, so the double holds exactly the
    // float's value.
    return {
        { { "lfo_speed", 3.7 }, { "lfo_amount", -80.0 }, { "poles", 22.0 }, { "feedback", 70.0 } },
        { { "lfo_sync", 1.0 }, { "lfo_speed", (double) (32.0f / 3.0f) }, { "lfo_shape", 3.0 }, { "mix_amount", 60.0 } },
        { { "manual", 1.0 }, { "phase", 1.3 }, { "stereo_width", 80.0 }, { "gain", -6.0 } },
        { { "manual", 0.0 }, { "lfo_shape", 0.0 }, { "depth", 90.0 }, { "min_freq", 3999.0 }, { "max_freq", 4000.0 } },
    };
}

using ProcessCase = std::tuple<double, int, bool>;   // sample rate, block size, 64-bit

// The module is loaded once for the whole suite and shared by its cases; each case makes its own
// host, plug-in instance and reference, so no processing state passes between cases through them.
class ClapProcess : public ::testing::TestWithParam<ProcessCase>
{
public:
    static void SetUpTestSuite()    { module = std::make_unique<ClapModule>(); }
    static void TearDownTestSuite() { module.reset(); }

protected:
    template <typename T>
    void compareWithInProcess (double rate, int blockSize, bool inPlace, bool beatsTimeline);

    static std::unique_ptr<ClapModule> module;
};

std::unique_ptr<ClapModule> ClapProcess::module;

// Runs one case with samples of type T. The ASSERT macros return from this helper at the first
// mismatch, so later blocks are not compared once the two sides have parted.
template <typename T>
void ClapProcess::compareWithInProcess (double rate, int blockSize, bool inPlace, bool beatsTimeline)
{
    constexpr bool isDouble = std::is_same_v<T, double>;

    ASSERT_TRUE (module->isLoaded());
    TestHost host;
    PluginInstance instance (*module, host);
    ASSERT_NE (instance.plugin, nullptr);
    ASSERT_TRUE (instance.plugin->activate (instance.plugin, rate, 1, (uint32_t) blockSize));
    ASSERT_TRUE (instance.plugin->start_processing (instance.plugin));

    Reference reference (rate, blockSize);

    // About 6000 samples, but at least 5 blocks so that the four change sets land on different
    // blocks. Size 512 gives 6000 / 512 + 1 = 12 blocks; size 4096 would give 2 and is raised to
    // 5.
    const int numBlocks = juce::jmax (5, 6000 / blockSize + 1);
    const auto changes = changeSets();
    // The seed depends only on block size and rate, so a failing case repeats with the same noise.
    juce::Random random (blockSize * 7919 + (int) rate);

    std::vector<std::vector<T>> input (2, std::vector<T> ((size_t) blockSize));
    std::vector<std::vector<T>> clapIn (2, std::vector<T> ((size_t) blockSize));
    std::vector<std::vector<T>> clapOut (2, std::vector<T> ((size_t) blockSize));
    std::vector<std::vector<T>> expected (2, std::vector<T> ((size_t) blockSize));

    for (int block = 0; block < numBlocks; ++block)
    {
        const int64_t position = (int64_t) block * blockSize;
        // The transport stops for roughly the last quarter. With 12 blocks, blocks 0 to 8 play and
        // 9 to 11 are stopped, so both states are compared.
        const bool playing = block < numBlocks * 3 / 4;

        for (auto& channel : input)
            for (auto& s : channel)
                s = (T) (random.nextDouble() - 0.5);

        // Parameter changes in the middle of some blocks: both sides apply them at the block's start.
        EventList events;
        const ParamValues* change = nullptr;

        // Spreads the sets evenly and leaves block 0 without a change. With 12 blocks they fall on
        // 12/5, 24/5, 36/5 and 48/5, rounded down to blocks 2, 4, 7 and 9.
        for (size_t k = 0; k < changes.size(); ++k)
            if (block == (int) ((k + 1) * (size_t) numBlocks / (changes.size() + 1)))
                change = &changes[k];

        if (change != nullptr)
        {
            for (auto [identifier, plain] : *change)
                events.addParamValue (clapIdOf (identifier), plain, (uint32_t) (blockSize / 2));

            reference.set (*change);
        }

        const auto transport = makeTransport (rate, position, playing, beatsTimeline);

        if (beatsTimeline)
            events.addTransport (transport);

        // The reference gets the exact sample position, while the module has to work it out from
        // seconds or beats. Clearing the position first leaves no field over from the previous
        // block.
        reference.playHead.position = {};
        reference.playHead.position.setBpm (128.0);
        reference.playHead.position.setTimeInSamples (position);
        reference.playHead.position.setIsPlaying (playing);

        // The module
        clapIn = input;
        T* inPointers[2] = { clapIn[0].data(), clapIn[1].data() };
        T* outPointers[2] = { clapOut[0].data(), clapOut[1].data() };

        // Copies the pointers, not the samples: input and output then share memory, and the
        // module's result has to be read from clapIn.
        if (inPlace)
            std::copy (inPointers, inPointers + 2, outPointers);

        clap_audio_buffer_t in {}, out {};
        in.channel_count = out.channel_count = 2;

        if constexpr (isDouble)
        {
            in.data64 = inPointers;
            out.data64 = outPointers;
        }
        else
        {
            in.data32 = inPointers;
            out.data32 = outPointers;
        }

        OutputEvents outEvents;
        clap_process_t process {};
        process.steady_time = position;
        process.frames_count = (uint32_t) blockSize;
        // With the beats timeline the transport travels only as an event in the input list;
        // otherwise it travels only through this pointer. Each route is thus tested alone.
        process.transport = beatsTimeline ? nullptr : &transport;
        process.audio_inputs = &in;
        process.audio_outputs = &out;
        process.audio_inputs_count = 1;
        process.audio_outputs_count = 1;
        process.in_events = events.get();
        process.out_events = outEvents.get();

        // Makes the host's thread check answer as the audio thread during the call, although the
        // test runs everything on one thread.
        host.processing = true;
        ASSERT_EQ (instance.plugin->process (instance.plugin, &process), clapProcessContinue);
        host.processing = false;

        // The in-process processor
        expected = input;
        reference.process (expected, blockSize);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* produced = inPlace ? clapIn[(size_t) ch].data() : clapOut[(size_t) ch].data();
            // Compares bytes rather than values, so even 0.0 against -0.0 counts as a difference.
            ASSERT_EQ (std::memcmp (produced, expected[(size_t) ch].data(), sizeof (T) * (size_t) blockSize), 0)
                << "block " << block << " channel " << ch;
        }

        // Reads back what each parameter settled on, not the requested number, since conversion to
        // the 0 to 1 range and back may round it.
        if (change != nullptr)
            for (auto [identifier, plain] : *change)
                ASSERT_EQ (instance.getParameter (clapIdOf (identifier)),
                           (double) reference.processor.apvts.getParameter (identifier)->convertFrom0to1 (
                               reference.processor.apvts.getParameter (identifier)->getValue()));

        if (host.callbackRequests > 0)
        {
            // Cleared before the call, so a request made from inside on_main_thread is kept for
            // the next block.
            host.callbackRequests = 0;
            instance.plugin->on_main_thread (instance.plugin);
        }
    }

    instance.plugin->stop_processing (instance.plugin);
    instance.plugin->deactivate (instance.plugin);
}
} // namespace

TEST_P (ClapProcess, OutputIsBitIdenticalToTheInProcessProcessor)
{
    const auto [rate, blockSize, use64] = GetParam();
    // Odd block sizes, here 1 and 7, run in place and the even ones use separate buffers. The
    // 48000 Hz cases use the beats timeline and the other rates use seconds.
    const bool inPlace = (blockSize % 2) == 1;
    const bool beats = rate == 48000.0;

    if (use64)
        compareWithInProcess<double> (rate, blockSize, inPlace, beats);
    else
        compareWithInProcess<float> (rate, blockSize, inPlace, beats);
}

// Three rates, five sizes and two sample types make 30 cases.
INSTANTIATE_TEST_SUITE_P (RatesAndBlockSizes, ClapProcess,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0),
                                              ::testing::Values (1, 7, 64, 512, 4096),
                                              ::testing::Bool()),
                          [] (const auto& info)
                          {
                              // Test names may hold only letters, digits and underscores, so the
                              // rate is cast to int to drop the decimal point, as in
                              // 44100Hz_7_64bit.
                              return std::to_string ((int) std::get<0> (info.param)) + "Hz_" + std::to_string (std::get<1> (info.param))
                                   + (std::get<2> (info.param) ? "_64bit" : "_32bit");
                          });

TEST (ClapProcessFlags, ConstantInputsAndSilentOutputs)
{
    ClapModule module;
    TestHost host;
    PluginInstance instance (module, host);
    ASSERT_TRUE (instance.plugin->activate (instance.plugin, 44100.0, 1, 256));

    constexpr int n = 256;
    // The outputs start at 1.0, so zeros afterwards prove that the module wrote them.
    std::vector<float> left (n, 0.0f), right (n, 0.0f), outL (n, 1.0f), outR (n, 1.0f);
    float* inPointers[2] = { left.data(), right.data() };
    float* outPointers[2] = { outL.data(), outR.data() };

    clap_audio_buffer_t in {}, out {};
    in.data32 = inPointers;
    out.data32 = outPointers;
    in.channel_count = out.channel_count = 2;
    // One bit per channel: 3 is binary 11, marking both left and right as constant.
    in.constant_mask = 3;

    // Zeroing leaves the transport and both event lists null, so these blocks carry audio and
    // nothing else.
    clap_process_t process {};
    process.frames_count = n;
    process.audio_inputs = &in;
    process.audio_outputs = &out;
    process.audio_inputs_count = process.audio_outputs_count = 1;

    // Silence in, silence out: the output is flagged constant.
    ASSERT_EQ (instance.plugin->process (instance.plugin, &process), clapProcessContinue);
    EXPECT_EQ (out.constant_mask, 3u);
    EXPECT_TRUE (std::all_of (outL.begin(), outL.end(), [] (float s) { return s == 0.0f; }));

    // A constant input channel: only its first sample counts, whatever follows it.
    Reference reference (44100.0, n);
    std::vector<std::vector<float>> expected { std::vector<float> (n, 0.0f), std::vector<float> (n, 0.0f) };
    // The reference must run this block too, or its history would differ from the module's when
    // the second block is compared.
    reference.process (expected, n);    // the same silent first block
    expected = { std::vector<float> (n, 0.25f), std::vector<float> (n, 0.0f) };
    reference.process (expected, n);

    // The 99.0 values would show up in the output if the module read past the first sample. The
    // reference gets 0.25 throughout, which is what the flag promises.
    left.assign (n, 99.0f);
    left[0] = 0.25f;
    in.constant_mask = 3;
    ASSERT_EQ (instance.plugin->process (instance.plugin, &process), clapProcessContinue);
    EXPECT_EQ (std::memcmp (outL.data(), expected[0].data(), sizeof (float) * n), 0);
    EXPECT_EQ (std::memcmp (outR.data(), expected[1].data(), sizeof (float) * n), 0);
    // Bit 0 is the left channel, whose output is expected to vary now, so it must not be flagged
    // constant.
    EXPECT_EQ (out.constant_mask & 1u, 0u);

    // Process before activation, or without audio, is refused or harmless.
    instance.plugin->deactivate (instance.plugin);
    EXPECT_EQ (instance.plugin->process (instance.plugin, &process), clapProcessError);
}
