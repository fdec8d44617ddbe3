/*
 * Sends audio in place through a chain of 4 to 64 first-order all-pass stages with feedback, swept
 * by an LFO or a manual ramp, and mixes the result with the input. prepare() sets the rate; both
 * process() overloads end in run(), which fixes tempo, LFO rate and frequency range once per block
 * and then takes each channel through the whole block. The channels share one LFO, saved before
 * each channel and rewound between them. Stage states, feedback memory and the last gain, phase
 * and mix carry over to the next block.
 */
#include "ReferencePhaser.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace enginetest
{
namespace
{
/** The block ramp as the engine relies on it: no ramp for a target within float tolerance of the
    start or for an empty block, else linear steps that land exactly on the target. */
struct Ramp
{
    float value, goal, step = 0.0f;
    int remaining = 0;

    Ramp (float start, int numSamples, float newTarget) : value (start), goal (start)
    {
        bool close;

        // The relative tolerance below means nothing for infinities or NaN, so these are compared
        // directly: equal infinities need no ramp, and NaN never counts as close.
        if (! (std::isfinite (newTarget) && std::isfinite (start)))
            close = newTarget == start;
        else
        {
            const float diff = std::abs (newTarget - start);
            close = diff <= std::numeric_limits<float>::min()
                 || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (newTarget), std::abs (start));
        }

        // A close target is dropped: next() keeps returning the start value, not the new one.
        if (close)
            return;

        if (numSamples <= 0)
        {
            value = goal = newTarget;
            return;
        }

        goal = newTarget;
        remaining = numSamples;
        step = (goal - value) / (float) numSamples;
    }

    float next()
    {
        if (remaining <= 0)
            return goal;

        --remaining;
        // The step comes before the return, so 0 to 1 over 4 samples gives 0.25, 0.5, 0.75, 1. The
        // last value is the goal itself, which keeps rounding from accumulating past the ramp.
        value = remaining > 0 ? value + step : goal;
        return value;
    }
};
} // namespace

double ReferencePhaser::Lfo::tableValue (int index) const
{
    int i = index % 32768;

    // The remainder keeps the sign of the index, so -1 becomes entry 32767.
    if (i < 0)
        i += 32768;

    switch (shape)
    {
        case 1: return tables->sine[(size_t) i];
        case 2: return tables->triangle[(size_t) i];
        case 3: return tables->square[(size_t) i];
        case 4: return tables->ramp[(size_t) i];
        default: return 0.0;
    }
}

void ReferencePhaser::Lfo::step()
{
    phase = phase + increment;

    // Strictly greater: a phase of exactly 32768 stays, and tableValue() wraps it to entry 0.
    if (phase > 32768.0)
    {
        phase = phase - 32768.0;

        if (shape == 5)
            drawTarget();
    }

    if (shape != 5)
    {
        const double t = tableValue ((int) phase);

        // A new slope is set only when the table value changes, spreading the remaining distance
        // over slewLength steps. Recomputing it every sample would turn the straight glide into an
        // ever slower approach.
        if (t != target || std::isnan (t))
        {
            target = t;
            slope = (t - current) / slewLength;
        }
    }

    // Moves only while short of the target in the slope's direction, so the value holds once it
    // arrives.
    if ((slope < 0.0 && current > target) || (slope > 0.0 && current < target))
        current = current + slope;

    if (current < -1.0)
        current = -1.0;
    else if (current > 1.0)
        current = 1.0;
}

double ReferencePhaser::Lfo::value() const
{
    double v = depth * current;
    v = v + 0.0; // the processor's LFO offset

    if (v < -1.0)
        return -1.0;

    if (v > 1.0)
        return 1.0;

    return v;
}

void ReferencePhaser::Lfo::drawTarget()
{
    const double r = random.nextDouble();
    // Maps 0..1 to -1..1: a draw of 0.75 gives 0.5, which from 0 with a slew of 10 is a slope of
    // 0.05.
    target = r * 2.0 - 1.0;
    slope = (target - current) / slewLength;
}

void ReferencePhaser::Lfo::restart()
{
    // current is left alone, so the output glides from where it was instead of jumping.
    phase = 0.0;

    if (shape == 5)
        drawTarget();
}

void ReferencePhaser::Lfo::save()
{
    // restore() reads these by position, so both lists must keep the same order. The random
    // generator is not included: shape 5 goes on drawing new numbers after a rewind.
    saved = { phase, increment, depth, sampleRate, current, target, slope };
}

void ReferencePhaser::Lfo::restore()
{
    phase = saved[0];
    increment = saved[1];
    depth = saved[2];
    sampleRate = saved[3];
    current = saved[4];
    target = saved[5];
    slope = saved[6];
}

ReferencePhaser::ReferencePhaser()
{
    lfo.tables = cvm::Legacy::LFO::getSharedLookUpTables();
}

void ReferencePhaser::prepare (double rate)
{
    // An unusable rate is ignored and the earlier one stays in force.
    if (! std::isfinite (rate) || rate <= 0.0)
        return;

    sampleRate = rate;
    lfo.sampleRate = rate;
    lfo.phase = 0.0;
    lfo.slewLength = 10.0;
}

void ReferencePhaser::process (float* const* channels, int numChannels, int numSamples,
                               const PhaserSettings& settings, const std::optional<Transport>& transport)
{
    run (channels, numChannels, numSamples, settings, transport);
}

void ReferencePhaser::process (double* const* channels, int numChannels, int numSamples,
                               const PhaserSettings& settings, const std::optional<Transport>& transport)
{
    run (channels, numChannels, numSamples, settings, transport);
}

// numChannels may be at most 2, the size of the stage and feedback arrays.
template <typename T>
void ReferencePhaser::run (T* const* channels, int numChannels, int numSamples,
                           const PhaserSettings& p, const std::optional<Transport>& transport)
{
    juce::ScopedNoDenormals noDenormals;

    double tempo = 120.0;
    juce::int64 time = 0;
    bool playing = false;

    if (transport.has_value())
    {
        if (transport->bpm.has_value())
            tempo = *transport->bpm;

        if (transport->timeInSamples.has_value())
            time = *transport->timeInSamples;

        playing = transport->playing;
    }

    if (! std::isfinite (tempo) || tempo <= 0.0)
        tempo = 120.0;

    bpm = tempo;

    // LFO rate.
    lfo.shape = p.lfoShapeIndex + 1;
    lfo.depth = (double) p.lfoAmount / 100.0;
    double r;

    if (p.lfoSync)
    {
        // At 120 bpm this is 8 cycles per second before division. A speed of 1 gives a = 4 and so
        // 2 Hz; a speed of 11 gives a = 34, hence 8 * 1.5 / 2 = 6 Hz.
        r = 4.0 / (60.0 / bpm);
        const float t = 3.0f * p.lfoSpeed + 1.0f;
        const int a = (int) t;
        int division = a;

        if (a > 64)
        {
            r = r * 0.6666666666666666;
            division = a - 64;
        }
        else if (a > 32)
        {
            r = r * 1.5;
            division = a - 32;
        }

        r = r / division;
    }
    else
    {
        r = (double) p.lfoSpeed;
    }

    // The constant is 1 / 32768, so the increment is in table entries per sample: 1 Hz at 44100
    // gives about 0.743.
    lfo.increment = r / (lfo.sampleRate * 0.000030517578125);

    // Block constants.
    const float fb = (p.feedback - 1.0f) / 100.0f;
    int n = p.poles;
    n = n < 4 ? 4 : (n > 64 ? 64 : n);
    const float gainTarget = p.gain;
    float fmin = p.minFreq, fmax = p.maxFreq;

    // Keeps the range positive: swapped limits are exchanged, and equal ones are set 1 Hz apart.
    if (fmin > fmax)
    {
        const float held = fmin;
        fmin = fmax;
        fmax = held;
    }
    else if (fmin == fmax)
    {
        fmax = fmax + 1.0f;
    }

    const float fminN = (float) ((double) fmin / (sampleRate * 0.5));
    const float fmaxN = (float) ((double) fmax / (sampleRate * 0.5));
    const float depth = p.depth / 100.0f;
    const bool manual = p.manual;
    const float phaseTarget = p.phase;
    const float offs = (p.stereoWidth - 1.0f) / 100.0f;

    for (int c = 0; c < numChannels; ++c)
    {
        T* data = channels[c];
        // Each channel builds its ramps from the same previous values, so all follow the same
        // curve; those fields must not change until the channel loop ends.
        Ramp gainRamp (previousGain, numSamples, gainTarget);
        Ramp phaseRamp (previousPhase, numSamples, phaseTarget);
        Ramp mixRamp (previousMix, numSamples, p.mixAmount);
        lfo.save();

        for (int i = 0; i < numSamples; ++i)
        {
            const T x = data[i];

            // Restarts on the exact sample where the host time is 0: a block starting at -100
            // restarts at i = 100.
            if (playing && time + i == 0)
                lfo.restart();

            double v;

            // The float path rounds the sum to float, while the double path rounds only the
            // product. Merging the branches would change the low bits of the output.
            if constexpr (std::is_same_v<T, float>)
            {
                const float product = fb * feedbackMemory[c];
                const float sum = x + product;
                v = (double) sum;
            }
            else
            {
                const float product = fb * feedbackMemory[c];
                v = x + (double) product;
            }

            float m;

            if (manual)
                m = phaseRamp.next() - 2.0f;
            else
                m = (float) lfo.value();

            if (c == 1)
            {
                m = m + offs;

                // Reflects at the top instead of clipping: 0.8 + 0.5 = 1.3 becomes 0.7.
                if (m > 1.0f)
                    m = 1.0f - (m - 1.0f);
            }

            const float half = (m + 1.0f) * 0.5f;
            const float range = fmaxN - fminN;
            const float z = half * range + fminN;
            // z is the frequency as a fraction of half the sample rate; z = 0 gives a coefficient
            // of 1, z = 1 gives 0.
            const double a = (1.0 - (double) z) / ((double) z + 1.0);

            for (int k = n - 1; k >= 0; --k)
            {
                Stage& s = stages[c][k];
                s.coefficient = a;
                // The output needs the old state, and the new state needs this output and the
                // stage's input, so v is replaced last.
                const double y = s.state - a * v;
                s.state = a * y + v;
                v = y;
            }

            feedbackMemory[c] = (float) v;

            // Recovery from a non-finite chain: the channel's stages in use and its memory clear.
            if (! std::isfinite (feedbackMemory[c]))
            {
                for (int k = 0; k < n; ++k)
                    stages[c][k].state = 0.0;

                feedbackMemory[c] = 0.0f;
            }

            // Advances after the sample has used the value, and in manual mode too, so the LFO
            // keeps running while unheard.
            lfo.step();

            const float dB = gainRamp.next();
            const float exponent = dB / 20.0f;
            const double g = std::pow (10.0, (double) exponent);
            // The gain scales the stage output and the input added to it, but not the dry part
            // below.
            const double wet = g * ((double) depth * v + (double) x);
            const float mixN = (mixRamp.next() - 1.0f) / 100.0f;

            if constexpr (std::is_same_v<T, float>)
            {
                const float dry = (1.0f - mixN) * x;
                data[i] = (float) ((double) dry + (double) mixN * wet);
            }
            else
            {
                data[i] = (1.0 - (double) mixN) * x + (double) mixN * wet;
            }
        }

        // The last channel is not rewound, so the LFO carries on into the next block.
        if (c + 1 < numChannels)
            lfo.restore();
    }

    // One more step per block: with one or more channels, N samples advance the LFO by N + 1.
    lfo.step();
    previousGain = gainTarget;
    previousPhase = phaseTarget;
    previousMix = p.mixAmount;
}

} // namespace enginetest
