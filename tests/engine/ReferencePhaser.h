#pragma once

#include "processor/LFO.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>
#include <optional>

namespace enginetest
{

/** Plain parameter values, exactly as the processor reads them from its parameters. */
struct PhaserSettings
{
    float minFreq = 303.0f, maxFreq = 10000.0f;
    int poles = 14;
    float feedback = 24.0f, stereoWidth = 51.0f;
    bool lfoSync = false;
    float lfoSpeed = 1.0f, lfoAmount = 50.0f;
    int lfoShapeIndex = 1;
    float depth = 50.0f;
    bool manual = false;
    float phase = 2.0f, mixAmount = 101.0f, gain = 0.0f;
};

/** What the play head reports for one block; an empty optional is a host without a position. */
struct Transport
{
    std::optional<double> bpm;
    std::optional<juce::int64> timeInSamples;
    bool playing = false;
};

/** A sample-by-sample model of the phaser, written from the algorithm's description without the
    engine's code: each channel runs through the whole block in turn, the LFO is rewound between the
    channels, and every operation has the precision the algorithm gives it. It shares nothing with
    the plug-in but the LFO's shape tables. */
class ReferencePhaser
{
public:
    ReferencePhaser();

    void prepare (double rate);
    void seedRandom (juce::int64 seed) { lfo.random.setSeed (seed); }

    void process (float* const* channels, int numChannels, int numSamples,
                  const PhaserSettings& settings, const std::optional<Transport>& transport);
    void process (double* const* channels, int numChannels, int numSamples,
                  const PhaserSettings& settings, const std::optional<Transport>& transport);

    struct Lfo
    {
        double phase = 0.0, increment = 0.0, depth = 0.0, sampleRate = 44100.0;
        double current = 0.0, target = 0.0, slope = 0.0;
        juce::Random random;
        std::array<double, 7> saved { 0.0, 0.0, 0.0, 44100.0, 0.0, 0.0, 0.0 };
        double slewLength = 1.0;
        int shape = 2;
        std::shared_ptr<cvm::Legacy::LFO::LookUpTables> tables;

        double tableValue (int index) const;
        void step();
        double value() const;
        void drawTarget();
        void restart();
        void save();
        void restore();
    };

    struct Stage
    {
        double coefficient = 0.0, state = 0.0;
    };

    Lfo lfo;
    double sampleRate = 44100.0;
    double bpm = 145.0;
    Stage stages[2][64];
    float previousMix = 1.0f, previousGain = 1.0f, previousPhase = 2.0f;
    float feedbackMemory[2] { 0.0f, 0.0f };

private:
    template <typename T>
    void run (T* const* channels, int numChannels, int numSamples,
              const PhaserSettings& settings, const std::optional<Transport>& transport);
};

} // namespace enginetest
