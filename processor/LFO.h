#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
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
        double lookup (int index, int shapeNumber) const noexcept;

        std::vector<double> sine, triangle, square, ramp;

        static constexpr int tableSize = 32768;
    };

    LFO();
    ~LFO();

    /** The module-wide tables: the live instance, or a new one when no LFO holds them. */
    static std::shared_ptr<LookUpTables> getSharedLookUpTables();

    void advance() noexcept;
    double getValue() const noexcept;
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
