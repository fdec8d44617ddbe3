#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace cvm::Legacy
{

/** Table-driven low-frequency oscillator. One set of 32768-point shape tables is shared by every
    LFO of the module; changes of the waveform value are spread over a slew length. */
class LFO
{
public:
    /** The four precomputed waveforms, 32768 entries each (one spare slot reserved). */
    struct LookUpTables
    {
        LookUpTables();

        /** Entry of the shape's table (1 sine, 2 triangle, 3 square, 4 ramp) at index modulo
            32768; 0 for any other shape. */
        double lookup (int index, int shapeNumber) const noexcept
        {
            const auto i = (size_t) (((index % tableSize) + tableSize) % tableSize);

            switch (shapeNumber)
            {
                case 1: return sine[i];
                case 2: return triangle[i];
                case 3: return square[i];
                case 4: return ramp[i];
                default: return 0.0;
            }
        }

        std::vector<double> sine, triangle, square, ramp;

        static constexpr int tableSize = 32768;
    };

    LFO();
    ~LFO();

    /** The module-wide tables: the live instance, or a new one when no LFO holds them. */
    static std::shared_ptr<LookUpTables> getSharedLookUpTables();

    /** One sample's step, then the new value is published for other threads. */
    void advance() noexcept
    {
        step();
        publishedValue.exchange (current);
    }

    /** One sample's step without publishing: for a caller that runs many steps in a row and
        publishes once at the end (through advance). */
    void step() noexcept
    {
        const auto currentShape = getShape();

        phase += increment;

        if (phase > 32768.0)
        {
            phase -= 32768.0;

            if (currentShape == 5)
                pickRandomTarget();
        }

        if (currentShape != 5)
        {
            const auto t = tables->lookup ((int) phase, currentShape);

            if (! (t == target))
            {
                target = t;
                slope = (t - current) / slewLength;
            }
        }

        if ((slope < 0.0 && current > target) || (slope > 0.0 && current < target))
            current += slope;

        current = juce::jlimit (-1.0, 1.0, current);
    }

    double getValue() const noexcept
    {
        const auto currentShape = getShape();
        double v;

        if (currentShape == 1 || currentShape == 2)
            v = unipolar ? depth * std::abs (current) : depth * current;
        else
            v = unipolar ? depth * (current < 0.0 ? current + 1.0 : current) : depth * current;

        v += offset;
        return juce::jlimit (-1.0, 1.0, v);
    }
    void pickRandomTarget() noexcept;
    void resetPhase() noexcept;
    void saveState() noexcept;
    void restoreState() noexcept;

    void prepare (double newSampleRate) noexcept;
    void setSlew (double samples) noexcept;
    void setShape (int newShape) noexcept      { shape.store (newShape, std::memory_order_relaxed); }
    int getShape() const noexcept              { return shape.load (std::memory_order_relaxed); }
    void setDepth (double percent) noexcept;
    void setRateHz (double frequency) noexcept;
    void setSyncedRate (double tempo, int division, bool dotted, bool triplet) noexcept;

    /** Reseeds the random generator; production code leaves the clock seed in place. */
    void setRandomSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    std::atomic<double> publishedValue { 0.0 };
    double phase = 0.0;
    double increment = 0.0;
    double depth = 0.0;
    double sampleRate = 44100.0;
    double current = 0.0;
    double target = 0.0;
    double slope = 0.0;
    juce::Random random;
    std::array<double, 7> saved { 0.0, 0.0, 0.0, 44100.0, 0.0, 0.0, 0.0 };
    double slewLength = 1.0;
    bool unipolar = false;
    double offset = 0.0;
    std::atomic<int> shape { 1 };
    std::shared_ptr<LookUpTables> tables;

    JUCE_DECLARE_NON_COPYABLE (LFO)
};

} // namespace cvm::Legacy
