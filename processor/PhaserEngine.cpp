#include "PluginProcessor.h"
#include "LinearRamp.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

// The phaser engine. Every sample follows one fixed order of single- and double-precision
// operations (see processBlockInternal); the loop is arranged for speed, not in that order:
//
//  - one pass over the block does, for each sample, both channels' all-pass chains side by side
//    (two lanes of one vector), their feedback path and the mix. Each sample's chain waits for the
//    previous sample's output through the feedback path, so that path is kept as short as the
//    arithmetic allows: both channels' memories are narrowed, scaled and added to the input in one
//    vector each, and checked for non-finite values with one test;
//  - the modulation (restart, LFO step or manual ramp, stereo offset, corners, coefficients) does not
//    depend on the chains. It runs lookAhead samples ahead of them in the same pass, into a small
//    ring of coefficients, so the divisions and the LFO's own serial path overlap the chains instead
//    of delaying the next sample's chain;
//  - the LFO's running fields are copied into local variables for the block and back at its end; the
//    shape's table is looked up once per block, and the loop is compiled separately for the random
//    shape and for the table shapes, and with and without the feedback path (see noFeedback);
//  - for the shortest chains (4 to 8 stages) the loop is also compiled for its stage count, with the
//    stage states in registers (see StageStates): there the work beside the chain weighs most;
//  - channel 1 runs the LFO from the same snapshot as channel 0, so it normally shares channel 0's
//    modulation values. Only the random shape gives it values of its own: its generator continues
//    after the draws channel 0 makes in the block, so its run has a generator that starts there.
//
// The result is bit-identical to running channel 0 over the whole block, rewinding the LFO and running
// channel 1, sample by sample.

namespace
{
using Double2 = double __attribute__ ((vector_size (16)));

/** For a condition that holds only in rare samples or blocks (a restart, a ramp, a non-finite chain
    output): the compiler then lays out the sample loop's usual path without jumps. */
inline bool rarely (bool condition) noexcept { return __builtin_expect (condition, false); }

/** How many samples the modulation runs ahead of the chains (a power of two). */
constexpr int lookAhead = 8;

constexpr double tableUnitsPerCycleInverse = 0.000030517578125; // 2^-15

/** A parameter value the engine can use: a value that is not finite (a host or a state can store
    NaN in a parameter) counts as the parameter's default. */
template <typename Parameter>
float finiteValue (const Parameter& parameter) noexcept
{
    const float value = parameter.get();

    if (std::isfinite (value))
        return value;

    const auto& base = static_cast<const juce::RangedAudioParameter&> (parameter);
    return base.convertFrom0to1 (base.getDefaultValue());
}

/** The time in samples at the start of the block, from a host position that reports one.

    JUCE's VST3 client reports every time before the timeline's 0 as 0, while the ppq position keeps
    its sign. Taken as it is, such a time would restart the LFO at the block's first sample instead
    of where 0 falls. A playing position at time 0 with a negative ppq position therefore takes its
    time from the ppq position, at the block's tempo and sample rate, rounded to the nearest sample;
    every other position keeps the time it reports. */
juce::int64 blockStartTime (juce::int64 reportedTime, bool playing, juce::Optional<double> ppq,
                            double tempo, double rate) noexcept
{
    if (reportedTime != 0 || ! playing || ! ppq.hasValue() || ! std::isfinite (*ppq) || ! (*ppq < 0.0))
        return reportedTime;

    // Far enough before 0 that no block reaches it; also where the conversion would leave the range
    // of the time in samples.
    constexpr double earliest = -4.0e18;
    const double samples = std::round (*ppq * 60.0 / tempo * rate);
    return samples > earliest ? (juce::int64) samples : (juce::int64) earliest;
}

using LFO = cvm::Legacy::LFO;

/** The LFO fields one step works with, held in local variables while a block runs (the LFO itself
    lives in the processor, where every step would go through memory). */
struct RunningLfo
{
    double phase, increment, depth, current, target, slope, slewLength, offset;
    bool unipolar;

    static RunningLfo of (const LFO& lfo) noexcept
    {
        return { lfo.phase, lfo.increment, lfo.depth, lfo.current, lfo.target, lfo.slope,
                 lfo.slewLength, lfo.offset, lfo.unipolar };
    }

    void giveTo (LFO& lfo) const noexcept
    {
        lfo.phase = phase;
        lfo.current = current;
        lfo.target = target;
        lfo.slope = slope;
    }
};

/** The LFO of one channel for the block: its running fields and the generator it draws from. */
struct ChannelLfo
{
    RunningLfo running;
    juce::Random* random;
};

/** How many random targets the random shape draws while one channel runs through the block: one at
    each wrap of the phase and one at a restart. Mirrors the phase arithmetic of the LFO's step. */
int countRandomDraws (double phase, double increment, int numSamples, juce::int64 restartAt) noexcept
{
    // Without a restart, a block whose phase stays a table unit below the end of the cycle has no
    // wrap: the rounding of all its steps together moves the phase by far less than that.
    if (restartAt < 0 && phase >= 0.0 && increment >= 0.0 && phase + increment * numSamples < 32767.0)
        return 0;

    int draws = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        if (i == restartAt)
        {
            phase = 0.0;
            ++draws;
        }

        phase += increment;

        if (phase > 32768.0)
        {
            phase -= 32768.0;
            ++draws;
        }
    }

    return draws;
}

/** True when a sample of the block is a negative zero, or a negative denormal, which reads as a
    negative zero while denormals are off (see BlockSetup::noFeedback). Looks at the sign and the
    exponent field, in the sample's most significant 32 bits, so that the loop runs on whole vectors
    of samples. */
template <typename SampleType>
bool containsNegativeZero (const SampleType* data, int numSamples) noexcept
{
    constexpr std::uint32_t signAndExponent = std::is_same_v<SampleType, float> ? 0xff800000u : 0xfff00000u;
    constexpr std::uint32_t sign = 0x80000000u;
    constexpr size_t highWord = sizeof (SampleType) - sizeof (std::uint32_t); // little-endian
    std::uint32_t found = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, reinterpret_cast<const char*> (data + i) + highWord, sizeof (bits));
        found |= (std::uint32_t) ((bits & signAndExponent) == sign);
    }

    return found != 0;
}

inline float cornerFor (float m, float fminN, float span) noexcept
{
    return ((m + 1.0f) * 0.5f) * span + fminN;
}

template <typename SampleType>
inline double chainInput (SampleType x, float fb, float memory) noexcept
{
    if constexpr (std::is_same_v<SampleType, float>)
        return (double) (x + fb * memory);
    else
        return x + (double) (fb * memory);
}

/** Everything the sample loop needs for one block. */
struct BlockSetup
{
    float fb, depthAmount, fminN, span, offs;
    int numStages;
    bool manualMode;
    int shape;
    const double* table;         // the shape's table, nullptr for the random shape and any shape without one
    bool ownRightTrajectory;     // channel 1 runs an LFO trajectory of its own (random shape, stereo)
    juce::int64 restartAt;       // sample index of the restart, or -1
    bool gainMoves, mixMoves;
    double constantGain;
    float constantMix;

    // With "feedback" at its minimum fb is +0, the memory is always finite, so fb × memory is a zero and
    // adding it leaves every input sample as it is, unless the sample is a negative zero. Blocks without
    // one then feed the input straight into the chain, and the next sample need not wait for this one.
    bool noFeedback;
};

struct Ramps
{
    LinearRamp gain, phase, mix;
};

/** Both channels' modulation for one sample, channel 1's with its stereo offset. */
struct Modulation
{
    float left, right;
};

template <bool randomShape>
inline float nextLfoValue (const BlockSetup& setup, RunningLfo& lfo, juce::Random& random, bool restart,
                          LinearRamp* manualRamp) noexcept
{
    if (rarely (restart))
        LFO::resetRunning (lfo, setup.shape, random);

    const float m = manualRamp != nullptr ? manualRamp->getNextValue() - 2.0f : (float) LFO::valueOf (lfo, setup.shape);
    LFO::stepRunning (lfo, randomShape, setup.table, random);
    return m;
}

template <bool randomShape>
inline Modulation nextModulation (const BlockSetup& setup, RunningLfo& leftLfo, juce::Random& leftRandom,
                                  RunningLfo& rightLfo, juce::Random& rightRandom, LinearRamp& phaseRamp, int i) noexcept
{
    const bool restart = i == setup.restartAt;

    Modulation m;
    m.left = nextLfoValue<randomShape> (setup, leftLfo, leftRandom, restart, setup.manualMode ? &phaseRamp : nullptr);
    m.right = m.left;

    if (randomShape)
    {
        const float own = nextLfoValue<randomShape> (setup, rightLfo, rightRandom, restart, nullptr);

        if (! setup.manualMode)
            m.right = own;
    }

    float shifted = m.right + setup.offs;

    if (shifted > 1.0f)
        shifted = 1.0f - (shifted - 1.0f);

    m.right = shifted;
    return m;
}

inline void nextGainAndMix (const BlockSetup& setup, Ramps& ramps, double& g, float& mixN) noexcept
{
    g = setup.gainMoves ? std::pow (10.0, (double) (ramps.gain.getNextValue() / 20.0f)) : setup.constantGain;
    mixN = setup.mixMoves ? (ramps.mix.getNextValue() - 1.0f) / 100.0f : setup.constantMix;
}

/** Both channels' samples i, side by side: a double pair, or for single-precision buffers two floats in
    the low lanes of an SSE register. */
inline Double2 loadPair (const double* left, const double* right, int i) noexcept  { return Double2 { left[i], right[i] }; }
inline __m128 loadPair (const float* left, const float* right, int i) noexcept     { return _mm_setr_ps (left[i], right[i], 0.0f, 0.0f); }

inline void storePair (Double2 out, double* left, double* right, int i) noexcept
{
    left[i] = out[0];
    right[i] = out[1];
}

inline void storePair (__m128 out, float* left, float* right, int i) noexcept
{
    left[i] = _mm_cvtss_f32 (out);
    right[i] = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, 1));
}

inline Double2 widen (Double2 x) noexcept  { return x; }
inline Double2 widen (__m128 x) noexcept   { return _mm_cvtps_pd (x); }

/** chainInput for both channels at once, lane by lane the same arithmetic. */
inline Double2 chainInputPair (Double2 x, __m128 fb, __m128 memory) noexcept  { return x + (Double2) _mm_cvtps_pd (_mm_mul_ps (fb, memory)); }
inline Double2 chainInputPair (__m128 x, __m128 fb, __m128 memory) noexcept   { return _mm_cvtps_pd (_mm_add_ps (x, _mm_mul_ps (fb, memory))); }

/** A sample's gain and mix, ready for both channels. */
struct MixFactors
{
    Double2 g, depthAmount, mixN, dryD;
    __m128 dry;

    static MixFactors of (double g, float depthAmount, float mixN) noexcept
    {
        const Double2 one = { 1.0, 1.0 };
        const Double2 mix = { (double) mixN, (double) mixN };
        return { Double2 { g, g }, Double2 { (double) depthAmount, (double) depthAmount }, mix, one - mix,
                 _mm_set1_ps (1.0f - mixN) };
    }
};

/** The sample's output from its input x and chain output v: wet = g × (depth × v + x), mixed with the
    dry input by mixN (the dry share 1 − mixN formed in single precision for single-precision buffers). */
template <typename SampleType>
inline SampleType mixOutput (SampleType x, double v, const MixFactors& f) noexcept
{
    const double wet = f.g[0] * (f.depthAmount[0] * v + (double) x);

    if constexpr (std::is_same_v<SampleType, float>)
        return (float) ((double) (_mm_cvtss_f32 (f.dry) * x) + f.mixN[0] * wet);
    else
        return f.dryD[0] * x + f.mixN[0] * wet;
}

/** mixOutput for both channels at once, lane by lane the same arithmetic. */
inline Double2 mixOutputPair (Double2 x, Double2 v, const MixFactors& f) noexcept
{
    const Double2 wet = f.g * (f.depthAmount * v + x);
    return f.dryD * x + f.mixN * wet;
}

inline __m128 mixOutputPair (__m128 x, Double2 v, const MixFactors& f) noexcept
{
    const Double2 wet = f.g * (f.depthAmount * v + (Double2) _mm_cvtps_pd (x));
    const Double2 dry = _mm_cvtps_pd (_mm_mul_ps (f.dry, x));
    return _mm_cvtpd_ps (dry + f.mixN * wet);
}

/** All bits set in each lane of the memories that is finite, none in the others. */
inline __m128 finiteMask (__m128 memory) noexcept
{
    const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), memory);
    return _mm_cmple_ps (magnitude, _mm_set1_ps (std::numeric_limits<float>::max()));
}

/** The stage states a sample loop works on. With a fixed number of stages they are a local array that
    is only ever indexed by constants (see forEachStage), so the compiler keeps them in registers;
    otherwise the loop works on the caller's array. */
template <typename Value, int fixedStages>
class StageStates
{
public:
    static constexpr bool fixed = fixedStages > 0;

    StageStates (Value* source, int numStages) noexcept : caller (source), count (fixed ? fixedStages : numStages)
    {
        if constexpr (fixed)
            forEachStage ([&] (auto k) { own[k] = source[k]; });
    }

    /** Calls f (k) for every stage, from the last to the first; with a fixed count k is a constant. */
    template <typename Function>
    forcedinline void forEachStage (Function&& f) noexcept
    {
        if constexpr (fixed)
            fromLast (f, std::make_integer_sequence<int, fixedStages>());
        else
            for (int k = count - 1; k >= 0; --k)
                f (k);
    }

    Value& operator[] (int k) noexcept  { if constexpr (fixed) return own[k]; else return caller[k]; }

    /** Writes a fixed count's states back to the caller's array. */
    void giveBack() noexcept
    {
        if constexpr (fixed)
            forEachStage ([&] (auto k) { caller[k] = own[k]; });
    }

private:
    template <typename Function, int... k>
    forcedinline static void fromLast (Function& f, std::integer_sequence<int, k...>) noexcept
    {
        (f (std::integral_constant<int, fixedStages - 1 - k>()), ...);
    }

    Value* caller;
    int count;
    Value own[(size_t) (fixed ? fixedStages : 1)];
};

/** The coefficients of the lookAhead samples after the one the chains are at. The modulation does not
    depend on the chains, so it runs ahead of them: its work and latency stay off the path from one
    sample's chain output to the next one's input. */
template <typename Coefficients>
class LookAheadRing
{
public:
    /** Fills the ring with the block's first lookAhead samples (all of a shorter block). */
    template <typename Function>
    LookAheadRing (Function& coefficientsFor, int blockLength) noexcept : numSamples (blockLength)
    {
        for (int i = 0; i < std::min (lookAhead, numSamples); ++i)
            ring[i] = coefficientsFor (i);
    }

    /** Sample i's coefficients; sample i + lookAhead's, when the block has it, take their place. */
    template <typename Function>
    forcedinline Coefficients take (int i, Function& coefficientsFor) noexcept
    {
        const int slot = i & (lookAhead - 1);
        const Coefficients a = ring[slot];

        if (i + lookAhead < numSamples)
            ring[slot] = coefficientsFor (i + lookAhead);

        return a;
    }

private:
    Coefficients ring[lookAhead];
    int numSamples;
};

// The sample loops below are each one function with everything the compiler can inline inlined into
// it (flatten; what stays a call is rare: the gain ramp's pow, the random shape's generator), so that
// whether a sample's LFO step or mix is a call never depends on the compiler's inlining budget, and
// are kept out of the caller (noinline), which has one of them for each way a block runs.

/** Channel 1 runs an LFO trajectory of its own exactly when the shape is random (setup.ownRightTrajectory).
    fixedStages is the number of stages when it is fixed for the loop, or 0. */
template <bool noFeedback, bool randomShape, int fixedStages, typename SampleType>
__attribute__ ((noinline, flatten))
void runStereo (const BlockSetup& setup, Ramps& ramps, ChannelLfo& leftChannel, ChannelLfo& rightChannel,
                Double2* stageStates, SampleType* __restrict left, SampleType* __restrict right,
                float& leftMemory, float& rightMemory, Double2& lastCoefficients, int numSamples) noexcept
{
    StageStates<Double2, fixedStages> states (stageStates, setup.numStages);
    const Double2 one = { 1.0, 1.0 };
    auto leftLfo = leftChannel.running, rightLfo = rightChannel.running;

    // Sample i's restart, modulation, stereo offset, corners, coefficients and LFO step.
    const auto coefficientsFor = [&] (int i) noexcept
    {
        const auto m = nextModulation<randomShape> (setup, leftLfo, *leftChannel.random, rightLfo, *rightChannel.random, ramps.phase, i);
        const Double2 z = { (double) cornerFor (m.left, setup.fminN, setup.span),
                            (double) cornerFor (m.right, setup.fminN, setup.span) };
        return (one - z) / (z + one);
    };

    LookAheadRing<Double2> ahead (coefficientsFor, numSamples);

    // Both channels' feedback memories in the two low lanes; local, since the output stores could
    // otherwise alias them and put a store and a reload on every sample's feedback path.
    __m128 memory = _mm_setr_ps (leftMemory, rightMemory, 0.0f, 0.0f);
    const __m128 fb = _mm_set1_ps (setup.fb);
    const auto steadyFactors = MixFactors::of (setup.constantGain, setup.depthAmount, setup.constantMix);
    Double2 a = lastCoefficients;

    for (int i = 0; i < numSamples; ++i)
    {
        a = ahead.take (i, coefficientsFor);

        const auto x = loadPair (left, right, i);
        Double2 v;

        if constexpr (noFeedback)
            v = widen (x);
        else
            v = chainInputPair (x, fb, memory);

        states.forEachStage ([&] (auto k)
        {
            const Double2 y = states[k] - a * v;
            states[k] = a * y + v;
            v = y;
        });

        memory = _mm_cvtpd_ps (v);

        // A non-finite input or a runaway state would otherwise stay in the chain for good: a channel
        // whose memory is not finite has its states and memory set to 0.
        if (const __m128 finite = finiteMask (memory); rarely ((_mm_movemask_ps (finite) & 3) != 3))
        {
            const Double2 keep = (Double2) _mm_unpacklo_ps (finite, finite);
            states.forEachStage ([&] (auto k) { states[k] = (Double2) _mm_and_pd (states[k], keep); });
            memory = _mm_and_ps (memory, finite);
        }

        // Without a ramp in the block, every sample has the block's gain and mix.
        if (rarely (setup.gainMoves || setup.mixMoves))
        {
            double g;
            float mixN;
            nextGainAndMix (setup, ramps, g, mixN);
            storePair (mixOutputPair (x, v, MixFactors::of (g, setup.depthAmount, mixN)), left, right, i);
        }
        else
        {
            storePair (mixOutputPair (x, v, steadyFactors), left, right, i);
        }
    }

    states.giveBack();
    leftMemory = _mm_cvtss_f32 (memory);
    rightMemory = _mm_cvtss_f32 (_mm_shuffle_ps (memory, memory, 1));
    lastCoefficients = a;
    leftChannel.running = leftLfo;
    rightChannel.running = rightLfo;
}

template <bool noFeedback, bool randomShape, int fixedStages, typename SampleType>
__attribute__ ((noinline, flatten))
void runMono (const BlockSetup& setup, Ramps& ramps, ChannelLfo& channel, double* stageStates,
              SampleType* __restrict data, float& channelMemory, double& lastCoefficient, int numSamples) noexcept
{
    StageStates<double, fixedStages> states (stageStates, setup.numStages);
    auto lfo = channel.running;

    // Sample i's restart, modulation, corner, coefficient and LFO step.
    const auto coefficientFor = [&] (int i) noexcept
    {
        const float m = nextLfoValue<randomShape> (setup, lfo, *channel.random, i == setup.restartAt,
                                                   setup.manualMode ? &ramps.phase : nullptr);
        const auto z = (double) cornerFor (m, setup.fminN, setup.span);
        return (1.0 - z) / (z + 1.0);
    };

    LookAheadRing<double> ahead (coefficientFor, numSamples);

    float memory = channelMemory;
    const auto steadyFactors = MixFactors::of (setup.constantGain, setup.depthAmount, setup.constantMix);
    double a = lastCoefficient;

    for (int i = 0; i < numSamples; ++i)
    {
        a = ahead.take (i, coefficientFor);

        const SampleType x = data[i];
        double v;

        if constexpr (noFeedback)
            v = (double) x;
        else
            v = chainInput (x, setup.fb, memory);

        states.forEachStage ([&] (auto k)
        {
            const double y = states[k] - a * v;
            states[k] = a * y + v;
            v = y;
        });

        memory = (float) v;

        if (rarely (! std::isfinite (memory)))
        {
            states.forEachStage ([&] (auto k) { states[k] = 0.0; });
            memory = 0.0f;
        }

        // Without a ramp in the block, every sample has the block's gain and mix.
        if (rarely (setup.gainMoves || setup.mixMoves))
        {
            double g;
            float mixN;
            nextGainAndMix (setup, ramps, g, mixN);
            data[i] = mixOutput (x, v, MixFactors::of (g, setup.depthAmount, mixN));
        }
        else
        {
            data[i] = mixOutput (x, v, steadyFactors);
        }
    }

    states.giveBack();
    channelMemory = memory;
    lastCoefficient = a;
    channel.running = lfo;
}
} // namespace

void VantrelPhaserAudioProcessor::updateLfoRate()
{
    lfo.setShape (lfoShape->getIndex() + 1);
    lfo.depth = (double) finiteValue (*lfoAmount) / 100.0;

    const float speed = finiteValue (*lfoSpeed);
    double r;

    if (lfoSync->get())
    {
        r = 4.0 / (60.0 / bpm);
        const int a = (int) (3.0f * speed + 1.0f);
        int division;

        if (a > 64)
        {
            r *= 0.6666666666666666;
            division = a - 64;
        }
        else if (a > 32)
        {
            r *= 1.5;
            division = a - 32;
        }
        else
        {
            division = a;
        }

        r = r / division;
    }
    else
    {
        r = speed;
    }

    lfo.increment = r / (lfo.sampleRate * tableUnitsPerCycleInverse);

    // A cycle per sample or more (a host tempo far beyond any real one) would carry the phase out of
    // its cycle for good, since a step wraps it once; such a rate runs at its alias within one cycle.
    if (! (lfo.increment < 32768.0))
        lfo.increment = std::isfinite (lfo.increment) ? std::fmod (lfo.increment, 32768.0) : 0.0;
}

template <typename SampleType>
void VantrelPhaserAudioProcessor::processBlockInternal (juce::AudioBuffer<SampleType>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int totalIn = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const int totalOut = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int ch = totalIn; ch < totalOut; ++ch)
        buffer.clear (ch, 0, numSamples);

    // Transport: tempo 120, time 0, stopped unless the host says otherwise.
    double tempo = 120.0;
    juce::int64 timeInSamples = 0;
    bool playing = false;
    bool hostGivesTime = false;
    juce::Optional<double> ppqPosition;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm())
                tempo = *hostBpm;

            if (const auto hostTime = position->getTimeInSamples())
                timeInSamples = *hostTime;

            playing = position->getIsPlaying();
            hostGivesTime = position->getTimeInSamples().hasValue();
            ppqPosition = position->getPpqPosition();
        }
    }

    if (! std::isfinite (tempo) || tempo <= 0.0)
        tempo = 120.0;

    if (hostGivesTime)
        timeInSamples = blockStartTime (timeInSamples, playing, ppqPosition, tempo, sampleRate);

    bpm = tempo;
    updateLfoRate();

    // Block constants.
    const float fb = (finiteValue (*feedback) - 1.0f) / 100.0f;
    const int n = juce::jlimit (4, maxStages, poles->get());
    const float gainTarget = finiteValue (*gain);
    float fmin = finiteValue (*minFreq), fmax = finiteValue (*maxFreq);

    if (fmin > fmax)
        std::swap (fmin, fmax);
    else if (fmin == fmax)
        fmax = fmax + 1.0f;

    const float fminN = (float) (fmin / (sampleRate * 0.5));
    const float fmaxN = (float) (fmax / (sampleRate * 0.5));
    const float depthAmount = finiteValue (*depth) / 100.0f;
    const bool manualMode = manual->get();
    const float phaseTarget = finiteValue (*phase);
    const float offs = (finiteValue (*stereoWidth) - 1.0f) / 100.0f;

    const int numChannels = juce::jmin (totalIn, maxChannels);

    if (numChannels > 0)
    {
        const bool stereo = numChannels == 2;

        // Every channel ramps from the same stored values, so one set of ramps serves both.
        Ramps ramps { LinearRamp (previousGain, numSamples, gainTarget),
                      LinearRamp (previousPhase, numSamples, phaseTarget),
                      LinearRamp (previousMix, numSamples, finiteValue (*mixAmount)) };

        BlockSetup setup;
        setup.fb = fb;
        setup.depthAmount = depthAmount;
        setup.fminN = fminN;
        setup.span = fmaxN - fminN;
        setup.offs = offs;
        setup.numStages = n;
        setup.manualMode = manualMode;
        setup.shape = lfo.getShape();
        setup.table = lfo.tables->tableFor (setup.shape);
        setup.ownRightTrajectory = stereo && setup.shape == 5;

        // The LFO restarts where the playing host's timeline passes position 0.
        setup.restartAt = (playing && timeInSamples <= 0 && timeInSamples > -(juce::int64) numSamples)
                              ? -timeInSamples : -1;

        setup.gainMoves = ramps.gain.isRamping();
        setup.mixMoves = ramps.mix.isRamping();
        setup.constantGain = setup.gainMoves ? 0.0 : std::pow (10.0, (double) (ramps.gain.getValue() / 20.0f));
        setup.constantMix = (ramps.mix.getValue() - 1.0f) / 100.0f;

        auto* left = buffer.getWritePointer (0);
        auto* right = stereo ? buffer.getWritePointer (1) : nullptr;

        setup.noFeedback = fb == 0.0f
                           && ! containsNegativeZero (left, numSamples)
                           && ! (stereo && containsNegativeZero (right, numSamples));

        lfo.saveState();

        // Channel 1 runs from the same snapshot; its generator continues after channel 0's draws.
        ChannelLfo leftLfo { RunningLfo::of (lfo), &lfo.random };
        juce::Random rightRandom (lfo.random);
        ChannelLfo rightLfo { leftLfo.running, &rightRandom };

        if (setup.ownRightTrajectory)
            for (int d = countRandomDraws (lfo.phase, lfo.increment, numSamples, setup.restartAt); --d >= 0;)
                rightRandom.nextDouble();

        // The chains run on local copies of the stage states in use.
        alignas (16) Double2 stereoStates[maxStages];
        double monoStates[maxStages];

        for (int k = 0; k < n; ++k)
        {
            if (stereo)
                stereoStates[k] = Double2 { stages[0][(size_t) k]->state, stages[1][(size_t) k]->state };
            else
                monoStates[k] = stages[0][(size_t) k]->state;
        }

        Double2 lastCoefficients = { stages[0][0]->coefficient, stages[1][0]->coefficient };

        // One instantiation of the sample loop for each way a block can run; the shortest chains, where
        // the work beside the chain weighs most, with their stage count fixed (see StageStates).
        const auto run = [&] (auto noFeedback, auto randomShape)
        {
            const auto runWith = [&] (auto fixedStages)
            {
                if (stereo)
                    runStereo<noFeedback.value, randomShape.value, fixedStages.value> (setup, ramps, leftLfo, rightLfo, stereoStates, left, right,
                                                                                      feedbackMemory[0], feedbackMemory[1], lastCoefficients, numSamples);
                else
                    runMono<noFeedback.value, randomShape.value, fixedStages.value> (setup, ramps, leftLfo, monoStates, left, feedbackMemory[0],
                                                                                    lastCoefficients[0], numSamples);
            };

            switch (n)
            {
                case 4:  runWith (std::integral_constant<int, 4>()); break;
                case 5:  runWith (std::integral_constant<int, 5>()); break;
                case 6:  runWith (std::integral_constant<int, 6>()); break;
                case 7:  runWith (std::integral_constant<int, 7>()); break;
                case 8:  runWith (std::integral_constant<int, 8>()); break;
                default: runWith (std::integral_constant<int, 0>()); break;
            }
        };

        using Yes = std::true_type;
        using No = std::false_type;
        const bool randomShape = setup.shape == 5;

        if (setup.noFeedback)
            randomShape ? run (Yes(), Yes()) : run (Yes(), No());
        else
            randomShape ? run (No(), Yes()) : run (No(), No());

        for (int k = 0; k < n; ++k)
        {
            for (int c = 0; c < numChannels; ++c)
            {
                auto& stage = *stages[(size_t) c][(size_t) k];
                stage.state = stereo ? stereoStates[k][c] : monoStates[k];

                if (numSamples > 0)
                    stage.coefficient = lastCoefficients[c];
            }
        }

        // The LFO ends where channel 1's run ended; without a trajectory of its own that is where
        // channel 0's ended.
        if (setup.ownRightTrajectory)
        {
            rightLfo.running.giveTo (lfo);
            lfo.random = rightRandom;
        }
        else
        {
            leftLfo.running.giveTo (lfo);
        }
    }

    lfo.advance();
    previousGain = gainTarget;
    previousPhase = phaseTarget;
    previousMix = finiteValue (*mixAmount);
}

template void VantrelPhaserAudioProcessor::processBlockInternal<float> (juce::AudioBuffer<float>&);
template void VantrelPhaserAudioProcessor::processBlockInternal<double> (juce::AudioBuffer<double>&);
