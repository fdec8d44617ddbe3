#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace enginetest
{

enum class Signal { noise, sweep, impulse, dcNoise, signedZeros, signedDenormals };

/** A deterministic test signal for one channel. */
inline std::vector<double> makeSignal (Signal kind, int length, int channel, juce::int64 seed)
{
    std::vector<double> out ((size_t) length, 0.0);
    juce::Random random (seed + 7919 * channel);

    for (int i = 0; i < length; ++i)
    {
        switch (kind)
        {
            case Signal::noise:   out[(size_t) i] = random.nextDouble() * 2.0 - 1.0; break;
            case Signal::dcNoise: out[(size_t) i] = 0.01 + 0.5 * (random.nextDouble() * 2.0 - 1.0); break;
            case Signal::sweep:
            {
                const double t = i / 48000.0;
                out[(size_t) i] = 0.8 * std::sin (2.0 * juce::MathConstants<double>::pi * (20.0 * t + 4000.0 * t * t) + channel);
                break;
            }
            case Signal::impulse: out[(size_t) i] = (i % 1500 == 0) ? 1.0 - 0.25 * channel : 0.0; break;
            case Signal::signedZeros:
            {
                // Silence of both signs first, then noise with positive zeros, then negative zeros
                // scattered in noise, then plain noise.
                const double n = random.nextDouble() * 2.0 - 1.0;

                if (i < 300)
                    out[(size_t) i] = ((i / 50 + channel) % 2 == 0) ? -0.0 : 0.0;
                else if (i < 1000)
                    out[(size_t) i] = i % 7 == 0 ? 0.0 : n;
                else if (i < 2000)
                    out[(size_t) i] = i % 5 == 0 ? -0.0 : (i % 5 == 1 ? 0.0 : n);
                else
                    out[(size_t) i] = n;

                break;
            }
            case Signal::signedDenormals:
            {
                // Denormals of both signs and no exact negative zero: single-precision ones alone, then
                // double-precision ones alone (zeros of their sign in single precision), then
                // single-precision ones scattered in noise, then plain noise.
                const double n = random.nextDouble() * 2.0 - 1.0;
                const double sign = (i + channel) % 2 == 0 ? 1.0 : -1.0;

                if (i < 100)
                    out[(size_t) i] = sign * 1.0e-40;
                else if (i < 300)
                    out[(size_t) i] = sign * 1.0e-310;
                else if (i < 1500)
                    out[(size_t) i] = i % 3 == 0 ? sign * 1.0e-40 : n;
                else
                    out[(size_t) i] = n;

                break;
            }
        }
    }

    return out;
}

template <typename T>
bool sameBits (T a, T b)
{
    // Unlike ==, this tells -0.0 from 0.0 and accepts NaNs with identical bits.
    return std::memcmp (&a, &b, sizeof (T)) == 0;
}

} // namespace enginetest
