// Speed of the phaser engine against the bare all-pass chain it is built around.
//
// Every case processes 512-sample blocks at 48 kHz. "Engine" runs the real processor (default
// settings apart from the pole count, and "feedback" 1 in the /feedback:1 cases); "BareChain" runs
// one channel's chain of n serial stages with the engine's arithmetic and nothing else,
// "BareFeedbackChain" the same chain with the engine's feedback path, "BareModulation" only the
// engine's per-sample modulation, and "BareFeedbackChainWithModulation" the two together, about the
// least work a bit-exact engine does. After the runs the program prints the time per sample frame of
// each case and, for the same pole count, the ratios engine / BareChain, engine / BareFeedbackChain
// and engine / BareFeedbackChainWithModulation of the same layout.

#include "processor/LFO.h"
#include "processor/PluginProcessor.h"

#include "FastestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
constexpr int blockSize = 512;
// The fastest repetition counts: a shared machine only ever slows a run down, and on a busy one single
// repetitions of the same case differ by up to a factor of two, so there are many short ones.
constexpr int repetitions = 20;
constexpr double repetitionTime = 0.05; // seconds, at least
constexpr double rate = 48000.0;

template <typename T>
std::vector<T> noise (int length, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<T> out ((size_t) length);

    for (auto& s : out)
        s = (T) (random.nextDouble() * 2.0 - 1.0) * (T) 0.5;

    return out;
}

template <typename T>
void engineCase (benchmark::State& state, int numChannels, int poles, int shapeIndex, float feedback = 24.0f)
{
    VantrelPhaserAudioProcessor processor;

    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    processor.prepareToPlay (rate, blockSize);
    *processor.poles = poles;
    *processor.lfoShape = shapeIndex;
    *processor.feedback = feedback;

    const auto source = noise<T> (blockSize * numChannels, 11);
    juce::AudioBuffer<T> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        for (int c = 0; c < numChannels; ++c)
            buffer.copyFrom (c, 0, source.data() + c * blockSize, blockSize);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

/** One channel's chain of n serial all-pass stages, the engine's arithmetic and nothing else. */
void bareChainCase (benchmark::State& state, int poles)
{
    const auto input = noise<double> (blockSize, 12);
    std::vector<double> output ((size_t) blockSize);
    double states[64] = {};
    volatile double coefficientSource = -0.93;
    const double a = coefficientSource;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            double v = input[(size_t) i];

            for (int k = poles - 1; k >= 0; --k)
            {
                const double y = states[k] - a * v;
                states[k] = a * y + v;
                v = y;
            }

            output[(size_t) i] = v;
        }

        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

/** The same chain with the engine's feedback path: each sample's chain input is the input plus the
    single-precision feedback memory times fb, and the chain output becomes the next memory. Each
    sample then waits for the previous one, as in the engine; without this path consecutive samples
    of the bare chain overlap in the processor. */
void bareFeedbackChainCase (benchmark::State& state, int poles)
{
    const auto input = noise<float> (blockSize, 12);
    std::vector<double> output ((size_t) blockSize);
    double states[64] = {};
    volatile double coefficientSource = -0.93;
    volatile float feedbackSource = 0.23f;
    const double a = coefficientSource;
    const float fb = feedbackSource;
    float memory = 0.0f;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            double v = (double) (input[(size_t) i] + fb * memory);

            for (int k = poles - 1; k >= 0; --k)
            {
                const double y = states[k] - a * v;
                states[k] = a * y + v;
                v = y;
            }

            memory = (float) v;
            output[(size_t) i] = v;
        }

        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

using Double2 = double __attribute__ ((vector_size (16)));

/** The engine's per-sample modulation as the engine runs it at its defaults: the LFO's value and step
    (triangle, 1 Hz, "lfo_amount" 50, a slew of 10 samples), the stereo offset, the corners and, in
    double precision, the coefficients of one channel, or of both as a pair. */
struct DefaultModulation
{
    using LFO = cvm::Legacy::LFO;

    struct Running
    {
        double phase, increment, depth, current, target, slope, slewLength, offset;
        bool unipolar;
    };

    DefaultModulation()
    {
        volatile float fminSource = (float) (303.0 / (rate * 0.5)), fmaxSource = (float) (10000.0 / (rate * 0.5));
        volatile float offsetSource = 0.5f;
        fminN = fminSource;
        span = fmaxSource - fminSource;
        offs = offsetSource;
    }

    /** The next sample's coefficient (mono) or coefficient pair (stereo). */
    template <int numChannels>
    auto next() noexcept
    {
        const float m = (float) LFO::valueOf (s, 2);
        LFO::stepRunning (s, false, table, random);
        const auto z = (double) (((m + 1.0f) * 0.5f) * span + fminN);

        if constexpr (numChannels == 1)
        {
            return (1.0 - z) / (z + 1.0);
        }
        else
        {
            float shifted = m + offs;

            if (shifted > 1.0f)
                shifted = 1.0f - (shifted - 1.0f);

            const Double2 one = { 1.0, 1.0 };
            const Double2 pair = { z, (double) (((shifted + 1.0f) * 0.5f) * span + fminN) };
            return (one - pair) / (pair + one);
        }
    }

    std::shared_ptr<LFO::LookUpTables> tables = LFO::getSharedLookUpTables();
    const double* table = tables->tableFor (2);
    juce::Random random { 3 };
    float fminN, span, offs;
    Running s { 0.0, 1.0 / (rate * 0.000030517578125), 0.5, 0.0, 0.0, 0.0, 10.0, 0.0, false };
};

/** The modulation and nothing else. The LFO's slewed value is a serial dependency of its own that goes
    through a division, so this kernel is a floor of its own: the engine cannot be faster than the
    slower of it and the chain with its feedback path. */
template <int numChannels>
void bareModulationCase (benchmark::State& state)
{
    DefaultModulation modulation;
    std::vector<std::conditional_t<numChannels == 1, double, Double2>> output ((size_t) blockSize);

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            output[(size_t) i] = modulation.next<numChannels>();

        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

/** The work every bit-exact engine must do and nothing else: the chain with its feedback path of
    BareFeedbackChain (one channel, or both channels in the two lanes of one vector) together with the
    modulation, run ahead of the chain by lookAhead samples as the engine runs it. No gain, no mix, no
    check of the chain output. The stages run as in BareFeedbackChain, from an array: the engine, which
    keeps the states of a short chain in registers, can come out slightly faster. Otherwise the
    kernel's time over BareFeedbackChain's is about the lowest ratio an arrangement of the engine's
    work with the feedback path reaches on the machine (not a floor for "feedback" 1, where the engine
    runs without the path). */
template <int numChannels>
void bareFeedbackChainWithModulationCase (benchmark::State& state, int poles)
{
    using Value = std::conditional_t<numChannels == 1, double, Double2>;
    constexpr int lookAhead = 8;

    DefaultModulation modulation;
    volatile float feedbackSource = 0.23f;
    const float fb = feedbackSource;
    const auto input = noise<float> (blockSize * numChannels, 12);
    std::vector<Value> output ((size_t) blockSize);
    Value states[64] = {};
    float memory[2] = {};

    for (auto _ : state)
    {
        Value ahead[lookAhead];

        for (int i = 0; i < lookAhead; ++i)
            ahead[i] = modulation.next<numChannels>();

        for (int i = 0; i < blockSize; ++i)
        {
            const Value a = ahead[i & (lookAhead - 1)];

            if (i + lookAhead < blockSize)
                ahead[i & (lookAhead - 1)] = modulation.next<numChannels>();

            Value v;

            if constexpr (numChannels == 1)
                v = (double) (input[(size_t) i] + fb * memory[0]);
            else
                v = Value { (double) (input[(size_t) i] + fb * memory[0]), (double) (input[(size_t) (blockSize + i)] + fb * memory[1]) };

            for (int k = poles - 1; k >= 0; --k)
            {
                const Value y = states[k] - a * v;
                states[k] = a * y + v;
                v = y;
            }

            if constexpr (numChannels == 1)
            {
                memory[0] = (float) v;
            }
            else
            {
                memory[0] = (float) v[0];
                memory[1] = (float) v[1];
            }

            output[(size_t) i] = v;
        }

        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

std::string engineName (const char* precision, const char* layout, int poles, const char* shape = "")
{
    return std::string ("Engine/") + precision + "/" + layout + "/poles:" + std::to_string (poles) + shape;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int poleCounts[] { 4, 6, 12, 14, 64 };

    benchmark::RegisterBenchmark ("BareModulation/mono", bareModulationCase<1>)->Repetitions (repetitions)->MinTime (repetitionTime);
    benchmark::RegisterBenchmark ("BareModulation/stereo", bareModulationCase<2>)->Repetitions (repetitions)->MinTime (repetitionTime);

    for (int poles : poleCounts)
    {
        benchmark::RegisterBenchmark (("BareChain/poles:" + std::to_string (poles)).c_str(),
                                      [poles] (benchmark::State& s) { bareChainCase (s, poles); })->Repetitions (repetitions)->MinTime (repetitionTime);
        benchmark::RegisterBenchmark (("BareFeedbackChain/poles:" + std::to_string (poles)).c_str(),
                                      [poles] (benchmark::State& s) { bareFeedbackChainCase (s, poles); })->Repetitions (repetitions)->MinTime (repetitionTime);
        benchmark::RegisterBenchmark (("BareFeedbackChainWithModulation/mono/poles:" + std::to_string (poles)).c_str(),
                                      [poles] (benchmark::State& s) { bareFeedbackChainWithModulationCase<1> (s, poles); })->Repetitions (repetitions)->MinTime (repetitionTime);
        benchmark::RegisterBenchmark (("BareFeedbackChainWithModulation/stereo/poles:" + std::to_string (poles)).c_str(),
                                      [poles] (benchmark::State& s) { bareFeedbackChainWithModulationCase<2> (s, poles); })->Repetitions (repetitions)->MinTime (repetitionTime);

        for (int channels : { 1, 2 })
        {
            const char* layout = channels == 1 ? "mono" : "stereo";
            benchmark::RegisterBenchmark (engineName ("float", layout, poles).c_str(),
                                          [=] (benchmark::State& s) { engineCase<float> (s, channels, poles, 1); })->Repetitions (repetitions)->MinTime (repetitionTime);
            benchmark::RegisterBenchmark (engineName ("double", layout, poles).c_str(),
                                          [=] (benchmark::State& s) { engineCase<double> (s, channels, poles, 1); })->Repetitions (repetitions)->MinTime (repetitionTime);
        }
    }

    // The random shape runs the LFO a second time for the right channel. At the lowest feedback (1,
    // fb = 0) no sample waits for the previous one's chain output.
    for (int poles : poleCounts)
    {
        benchmark::RegisterBenchmark (engineName ("float", "stereo", poles, "/random").c_str(),
                                      [=] (benchmark::State& s) { engineCase<float> (s, 2, poles, 4); })->Repetitions (repetitions)->MinTime (repetitionTime);

        for (int channels : { 1, 2 })
            benchmark::RegisterBenchmark (engineName ("float", channels == 1 ? "mono" : "stereo", poles, "/feedback:1").c_str(),
                                          [=] (benchmark::State& s) { engineCase<float> (s, channels, poles, 1, 1.0f); })->Repetitions (repetitions)->MinTime (repetitionTime);
    }

    // The repetitions of all cases run in a random order, so that a stretch of time in which the shared
    // machine is busy slows a few repetitions of many cases rather than every repetition of one
    // (flags given on the command line come later and win).
    std::vector<char*> arguments (argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert (arguments.begin() + 1, interleave);
    int numArguments = (int) arguments.size();
    arguments.push_back (nullptr);
    benchmark::Initialize (&numArguments, arguments.data());

    // ns per sample frame (the time unit is ns)
    FastestRunReporter reporter ([] (const benchmark::BenchmarkReporter::Run& run) { return run.GetAdjustedCPUTime() / blockSize; });
    benchmark::RunSpecifiedBenchmarks (&reporter);

    std::printf ("\nns per sample frame (fastest of the repetitions); ratio = engine / bare one-channel chain,\n"
                 "ratio fb = engine / bare one-channel chain with the feedback path,\n"
                 "ratio work = engine / the chain with its feedback path and the modulation (same layout)\n");
    std::printf ("%-48s %9s %8s %9s %10s   %s\n", "case", "ns/frame", "ratio", "ratio fb", "ratio work", "target (ratio fb)");

    for (const char* name : { "BareModulation/mono", "BareModulation/stereo" })
        if (const auto found = reporter.fastest.find (name); found != reporter.fastest.end())
            std::printf ("%-48s %9.2f\n", name, found->second);

    for (int poles : poleCounts)
    {
        const auto bare = reporter.fastest.find ("BareChain/poles:" + std::to_string (poles));
        const auto bareFeedback = reporter.fastest.find ("BareFeedbackChain/poles:" + std::to_string (poles));

        if (bare == reporter.fastest.end() || bareFeedback == reporter.fastest.end())
            continue;

        std::printf ("%-48s %9.2f\n", bare->first.c_str(), bare->second);
        std::printf ("%-48s %9.2f\n", bareFeedback->first.c_str(), bareFeedback->second);

        const auto work = [&] (const std::string& layout)
        {
            const auto found = reporter.fastest.find ("BareFeedbackChainWithModulation/" + layout + "/poles:" + std::to_string (poles));
            return found != reporter.fastest.end() ? found->second : 0.0;
        };

        for (const std::string layout : { "mono", "stereo" })
            if (const double t = work (layout); t > 0.0)
                std::printf ("%-48s %9.2f %8.3f %9.3f\n", ("BareFeedbackChainWithModulation/" + layout + "/poles:" + std::to_string (poles)).c_str(),
                             t, t / bare->second, t / bareFeedback->second);

        for (const char* precision : { "float", "double" })
            for (const std::string layout : { "mono", "stereo" })
                for (const std::string shape : { "", "/random", "/feedback:1" })
                {
                    const auto name = engineName (precision, layout.c_str(), poles, shape.c_str());
                    const auto found = reporter.fastest.find (name);

                    if (found == reporter.fastest.end())
                        continue;

                    // Against the floor of any bit-exact engine: the chain with its feedback path.
                    double target = 0.0;

                    if (shape == "")
                        target = layout == "stereo" ? 1.15 : 1.10;

                    const double ratio = found->second / bare->second;
                    const double ratioFeedback = found->second / bareFeedback->second;
                    std::printf ("%-48s %9.2f %8.3f %9.3f", name.c_str(), found->second, ratio, ratioFeedback);

                    if (const double t = work (layout); t > 0.0 && shape == "")
                        std::printf (" %10.3f", found->second / t);
                    else
                        std::printf (" %10s", "");

                    if (target > 0.0)
                        std::printf ("   fb <= %.2f: %s", target, ratioFeedback <= target ? "met" : "missed");

                    std::printf ("\n");
                }
    }

    benchmark::Shutdown();
    return 0;
}
