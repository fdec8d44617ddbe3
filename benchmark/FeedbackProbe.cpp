// What the phaser's output does at full feedback ("feedback" 101): 60 s of noise with a small DC
// offset through the real processor at 48 kHz, 512-sample blocks, other settings at their defaults.
// Prints, per 10 s, the largest output magnitude, the mean (the DC level) and the RMS of each
// channel, and the feedback memories at the end.

#include "processor/PluginProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The optional arguments are the DC offset, then the pole count; text that is not a number reads
// as 0.
int main (int argc, char** argv)
{
    // Declared before the processor so that it is destroyed after it.
    juce::ScopedJuceInitialiser_GUI juce;

    const double rate = 48000.0;
    const int blockSize = 512;
    const double seconds = 60.0;
    const double dc = argc > 1 ? std::atof (argv[1]) : 0.01;
    const int poles = argc > 2 ? std::atoi (argv[2]) : 14;

    VantrelPhaserAudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);
    *processor.feedback = 101.0f;
    *processor.poles = poles;

    std::printf ("feedback 101, poles %d, input noise in +-0.25 plus DC %g, 48 kHz, %g s\n", poles, dc, seconds);
    std::printf ("%8s | %12s %12s %12s | %12s %12s %12s\n", "until s", "L max|out|", "L mean", "L rms",
                 "R max|out|", "R mean", "R rms");

    // The fixed seed feeds the same noise to each run, so runs with different arguments can be
    // compared.
    juce::Random random (2024);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // 60 * 48000 / 512 gives exactly 5625 blocks.
    const auto totalBlocks = (juce::int64) (seconds * rate / blockSize);
    const auto samplesPerWindow = (juce::int64) (10.0 * rate);
    juce::int64 nextReport = samplesPerWindow;

    double peak[2] {}, sum[2] {}, squares[2] {};
    juce::int64 count = 0, nonFinite = 0;

    for (juce::int64 b = 0; b < totalBlocks; ++b)
    {
        // processBlock overwrites the buffer with its output, so it is refilled before each call.
        // The channels get different noise around the same DC offset.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, (float) (dc + 0.25 * (random.nextDouble() * 2.0 - 1.0)));

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const double s = buffer.getSample (c, i);

                // One NaN added to a sum would spoil the mean and RMS of the whole window, so such
                // samples are only counted.
                if (! std::isfinite (s))
                {
                    ++nonFinite;
                    continue;
                }

                peak[c] = std::max (peak[c], std::abs (s));
                sum[c] += s;
                squares[c] += s * s;
            }

        count += blockSize;

        const auto elapsed = (b + 1) * blockSize;

        // Windows end on block boundaries: 480000 samples are 937.5 blocks, so the first row comes
        // after block 938, at 480256 samples. The second comes at exactly 960000, because
        // nextReport advances in fixed steps and the overshoot does not add up. The last block
        // also forces a row, which would cover a shorter final window if the duration were not a
        // multiple of 10 s.
        if (elapsed >= nextReport || b + 1 == totalBlocks)
        {
            nextReport += samplesPerWindow;

            // The RMS is taken about zero, so it includes the DC level.
            std::printf ("%8.1f | %12.4f %12.4f %12.4f | %12.4f %12.4f %12.4f\n", (double) elapsed / rate,
                         peak[0], sum[0] / (double) count, std::sqrt (squares[0] / (double) count),
                         peak[1], sum[1] / (double) count, std::sqrt (squares[1] / (double) count));

            // The statistics start afresh for each window, while nonFinite runs on over both
            // channels until the end.
            for (int c = 0; c < 2; ++c)
                peak[c] = sum[c] = squares[c] = 0.0;

            count = 0;
        }
    }

    std::printf ("feedback memories at the end: %.4f %.4f; non-finite output samples: %lld\n",
                 (double) processor.feedbackMemory[0], (double) processor.feedbackMemory[1], (long long) nonFinite);
    return 0;
}
