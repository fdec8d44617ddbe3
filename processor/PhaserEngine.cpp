#include "PluginProcessor.h"
#include "LinearRamp.h"

#include <cmath>
#include <type_traits>

// The phaser engine. Every sample follows one fixed order of single- and double-precision
// operations (see processBlockInternal); the loops below are arranged for speed, not in that order:
//
//  - the block is cut into chunks; for each chunk the modulation pass first runs the LFO (or the
//    manual ramp) for channel 0, then, when it needs a trajectory of its own, for channel 1, and turns
//    both into all-pass coefficients;
//  - the chain pass then runs both channels' all-pass chains side by side in one loop (two lanes of
//    one vector), so the two serial dependency chains overlap, and mixes the output.
//
// The result is bit-identical to running channel 0 over the whole block, rewinding the LFO and running
// channel 1, sample by sample.

namespace
{
using Double2 = double __attribute__ ((vector_size (16)));

constexpr int chunkSize = 128;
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

/** The LFO fields that run separately for each channel, with the generator used by that channel. */
struct LfoTrack
{
    double phase, increment, depth, sampleRate, current, target, slope;
    juce::Random random;

    void takeFrom (const cvm::Legacy::LFO& lfo) noexcept
    {
        phase = lfo.phase;
        increment = lfo.increment;
        depth = lfo.depth;
        sampleRate = lfo.sampleRate;
        current = lfo.current;
        target = lfo.target;
        slope = lfo.slope;
        random = lfo.random;
    }

    void giveTo (cvm::Legacy::LFO& lfo) const noexcept
    {
        lfo.phase = phase;
        lfo.increment = increment;
        lfo.depth = depth;
        lfo.sampleRate = sampleRate;
        lfo.current = current;
        lfo.target = target;
        lfo.slope = slope;
        lfo.random = random;
    }
};

void exchange (cvm::Legacy::LFO& lfo, LfoTrack& track) noexcept
{
    LfoTrack held;
    held.takeFrom (lfo);
    track.giveTo (lfo);
    track = held;
}

/** How many random targets the random shape draws while one channel runs through the block: one at
    each wrap of the phase and one at a restart. Mirrors the phase arithmetic of the LFO's step. */
int countRandomDraws (double phase, double increment, int numSamples, juce::int64 restartAt) noexcept
{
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

/** Runs the LFO (or the manual-phase ramp) for one channel over one chunk: restart, value, step. */
void runModulation (cvm::Legacy::LFO& lfo, LinearRamp* manualRamp, float* mod,
                    int start, int length, juce::int64 restartAt) noexcept
{
    for (int j = 0; j < length; ++j)
    {
        if (start + j == restartAt)
            lfo.resetPhase();

        mod[j] = manualRamp != nullptr ? manualRamp->getNextValue() - 2.0f : (float) lfo.getValue();
        lfo.advance();
    }
}

/** The LFO steps of a channel whose modulation value is not needed (manual mode): its state and its
    draws must still move as they would. */
void runLfoOnly (cvm::Legacy::LFO& lfo, int start, int length, juce::int64 restartAt) noexcept
{
    for (int j = 0; j < length; ++j)
    {
        if (start + j == restartAt)
            lfo.resetPhase();

        lfo.advance();
    }
}

inline double coefficientFor (float m, float fminN, float span) noexcept
{
    const float z = ((m + 1.0f) * 0.5f) * span + fminN;
    return (1.0 - (double) z) / ((double) z + 1.0);
}

template <typename SampleType>
inline double chainInput (SampleType x, float fb, float memory) noexcept
{
    if constexpr (std::is_same_v<SampleType, float>)
        return (double) (x + fb * memory);
    else
        return x + (double) (fb * memory);
}

template <typename SampleType>
inline SampleType mixOutput (SampleType x, double v, double g, float depthAmount, float mixN) noexcept
{
    const double wet = g * ((double) depthAmount * v + (double) x);

    if constexpr (std::is_same_v<SampleType, float>)
        return (float) ((double) ((1.0f - mixN) * x) + (double) mixN * wet);
    else
        return (1.0 - (double) mixN) * x + (double) mixN * wet;
}

/** Everything the chain pass needs for one block. */
struct BlockSetup
{
    float fb, depthAmount;
    int numStages;
    bool gainMoves, mixMoves;
    double constantGain;
    float constantMix;
};

/** Per-chunk values shared by both channels, and each channel's coefficients. */
struct ChunkValues
{
    alignas (16) Double2 coefficients[chunkSize]; // lane 0 channel 0, lane 1 channel 1
    double gains[chunkSize];
    float mixes[chunkSize];
};

template <typename SampleType>
void runStereoChains (const BlockSetup& setup, const ChunkValues& values, Double2* states,
                      SampleType* left, SampleType* right, float& leftMemory, float& rightMemory,
                      int length) noexcept
{
    const int n = setup.numStages;

    // Local copies: the output stores could otherwise alias the memories and put a store and a
    // reload on every sample's feedback path.
    float memoryLeft = leftMemory, memoryRight = rightMemory;

    for (int j = 0; j < length; ++j)
    {
        const SampleType x0 = left[j], x1 = right[j];
        const Double2 a = values.coefficients[j];
        Double2 v = { chainInput (x0, setup.fb, memoryLeft), chainInput (x1, setup.fb, memoryRight) };

        for (int k = n - 1; k >= 0; --k)
        {
            const Double2 y = states[k] - a * v;
            states[k] = a * y + v;
            v = y;
        }

        const double v0 = v[0], v1 = v[1];
        memoryLeft = (float) v0;
        memoryRight = (float) v1;

        // A non-finite input or a runaway state would otherwise stay in the chain for good.
        if (! std::isfinite (memoryLeft))
        {
            for (int k = 0; k < n; ++k)
                states[k][0] = 0.0;

            memoryLeft = 0.0f;
        }

        if (! std::isfinite (memoryRight))
        {
            for (int k = 0; k < n; ++k)
                states[k][1] = 0.0;

            memoryRight = 0.0f;
        }

        const double g = setup.gainMoves ? values.gains[j] : setup.constantGain;
        const float mixN = setup.mixMoves ? values.mixes[j] : setup.constantMix;
        left[j] = mixOutput (x0, v0, g, setup.depthAmount, mixN);
        right[j] = mixOutput (x1, v1, g, setup.depthAmount, mixN);
    }

    leftMemory = memoryLeft;
    rightMemory = memoryRight;
}

template <typename SampleType>
void runMonoChain (const BlockSetup& setup, const ChunkValues& values, double* states,
                   SampleType* data, float& channelMemory, int length) noexcept
{
    const int n = setup.numStages;
    float memory = channelMemory;

    for (int j = 0; j < length; ++j)
    {
        const SampleType x = data[j];
        const double a = values.coefficients[j][0];
        double v = chainInput (x, setup.fb, memory);

        for (int k = n - 1; k >= 0; --k)
        {
            const double y = states[k] - a * v;
            states[k] = a * y + v;
            v = y;
        }

        memory = (float) v;

        if (! std::isfinite (memory))
        {
            for (int k = 0; k < n; ++k)
                states[k] = 0.0;

            memory = 0.0f;
        }

        const double g = setup.gainMoves ? values.gains[j] : setup.constantGain;
        const float mixN = setup.mixMoves ? values.mixes[j] : setup.constantMix;
        data[j] = mixOutput (x, v, g, setup.depthAmount, mixN);
    }

    channelMemory = memory;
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

    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm())
                tempo = *hostBpm;

            if (const auto hostTime = position->getTimeInSamples())
                timeInSamples = *hostTime;

            playing = position->getIsPlaying();
        }
    }

    if (! std::isfinite (tempo) || tempo <= 0.0)
        tempo = 120.0;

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

        // The LFO restarts where the playing host's timeline passes position 0.
        const juce::int64 restartAt = playing ? -timeInSamples : -1;

        // Every channel ramps from the same stored values, so one set of ramps serves both.
        LinearRamp gainRamp (previousGain, numSamples, gainTarget);
        LinearRamp phaseRamp (previousPhase, numSamples, phaseTarget);
        LinearRamp mixRamp (previousMix, numSamples, finiteValue (*mixAmount));

        BlockSetup setup;
        setup.fb = fb;
        setup.depthAmount = depthAmount;
        setup.numStages = n;
        setup.gainMoves = gainRamp.isRamping();
        setup.mixMoves = mixRamp.isRamping();
        setup.constantGain = setup.gainMoves ? 0.0 : std::pow (10.0, (double) (gainRamp.getValue() / 20.0f));
        setup.constantMix = (mixRamp.getValue() - 1.0f) / 100.0f;

        lfo.saveState();

        // Channel 1 runs the LFO from the same snapshot. Only the random shape gives it a trajectory of
        // its own: its generator continues after every draw that channel 0 makes in this block.
        const bool ownRightTrajectory = stereo && lfo.getShape() == 5;
        LfoTrack rightTrack;

        if (ownRightTrajectory)
        {
            rightTrack.takeFrom (lfo);

            for (int d = countRandomDraws (lfo.phase, lfo.increment, numSamples, restartAt); --d >= 0;)
                rightTrack.random.nextDouble();
        }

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

        auto* left = buffer.getWritePointer (0);
        auto* right = stereo ? buffer.getWritePointer (1) : nullptr;
        const float span = fmaxN - fminN;

        ChunkValues values;
        float leftMod[chunkSize], rightMod[chunkSize];

        for (int start = 0; start < numSamples; start += chunkSize)
        {
            const int length = juce::jmin (chunkSize, numSamples - start);

            runModulation (lfo, manualMode ? &phaseRamp : nullptr, leftMod, start, length, restartAt);

            if (ownRightTrajectory)
            {
                exchange (lfo, rightTrack);

                if (manualMode)
                    runLfoOnly (lfo, start, length, restartAt);
                else
                    runModulation (lfo, nullptr, rightMod, start, length, restartAt);

                exchange (lfo, rightTrack);
            }

            const float* rightBase = (ownRightTrajectory && ! manualMode) ? rightMod : leftMod;

            for (int j = 0; j < length; ++j)
            {
                float m1 = rightBase[j] + offs;

                if (m1 > 1.0f)
                    m1 = 1.0f - (m1 - 1.0f);

                values.coefficients[j] = Double2 { coefficientFor (leftMod[j], fminN, span),
                                                   coefficientFor (m1, fminN, span) };
            }

            if (setup.gainMoves)
                for (int j = 0; j < length; ++j)
                    values.gains[j] = std::pow (10.0, (double) (gainRamp.getNextValue() / 20.0f));

            if (setup.mixMoves)
                for (int j = 0; j < length; ++j)
                    values.mixes[j] = (mixRamp.getNextValue() - 1.0f) / 100.0f;

            if (stereo)
                runStereoChains (setup, values, stereoStates, left + start, right + start,
                                 feedbackMemory[0], feedbackMemory[1], length);
            else
                runMonoChain (setup, values, monoStates, left + start, feedbackMemory[0], length);

            if (start + length == numSamples)
            {
                for (int c = 0; c < numChannels; ++c)
                    for (int k = 0; k < n; ++k)
                        stages[(size_t) c][(size_t) k]->coefficient = values.coefficients[length - 1][c];
            }
        }

        for (int k = 0; k < n; ++k)
        {
            if (stereo)
            {
                stages[0][(size_t) k]->state = stereoStates[k][0];
                stages[1][(size_t) k]->state = stereoStates[k][1];
            }
            else
            {
                stages[0][(size_t) k]->state = monoStates[k];
            }
        }

        // Channel 1 ends where its own run ended; without a trajectory of its own that is where
        // channel 0 ended.
        if (ownRightTrajectory)
            rightTrack.giveTo (lfo);
    }

    lfo.advance();
    previousGain = gainTarget;
    previousPhase = phaseTarget;
    previousMix = finiteValue (*mixAmount);
}

template void VantrelPhaserAudioProcessor::processBlockInternal<float> (juce::AudioBuffer<float>&);
template void VantrelPhaserAudioProcessor::processBlockInternal<double> (juce::AudioBuffer<double>&);
