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
            const auto* table = tableFor (shapeNumber);
            return table != nullptr ? table[i] : 0.0;
        }

        /** The shape's table (1 sine, 2 triangle, 3 square, 4 ramp), or nullptr for any other shape. */
        const double* tableFor (int shapeNumber) const noexcept
        {
            switch (shapeNumber)
            {
                case 1: return sine.data();
                case 2: return triangle.data();
                case 3: return square.data();
                case 4: return ramp.data();
                default: return nullptr;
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
    void step() noexcept               { stepRunning (*this, getShape(), *tables, random); }

    double getValue() const noexcept   { return valueOf (*this, getShape()); }

    /** The step, the value and the random target of any object that has the LFO's running fields
        (phase, increment, depth, current, target, slope, slewLength, unipolar, offset), such as a
        copy in a caller's local variables; the shape, tables and generator are given. */
    template <typename Running>
    static void stepRunning (Running& s, int shapeNumber, const LookUpTables& lookUpTables, juce::Random& generator) noexcept
    {
        stepRunning (s, shapeNumber == 5, lookUpTables.tableFor (shapeNumber), generator);
    }

    /** The same step for a caller that looks the shape up once for many steps: the random shape, or
        else the shape's table (nullptr for a shape without one, which reads 0). */
    template <typename Running>
    static void stepRunning (Running& s, bool randomShape, const double* table, juce::Random& generator) noexcept
    {
        s.phase += s.increment;

        if (s.phase > 32768.0)
        {
            s.phase -= 32768.0;

            if (randomShape)
                pickRandomTarget (s, generator);
        }

        if (! randomShape)
        {
            // The index modulo the table size, as lookup reduces it (the size is a power of two).
            const auto t = table != nullptr ? table[(int) s.phase & (LookUpTables::tableSize - 1)] : 0.0;

            if (! (t == s.target))
            {
                s.target = t;
                s.slope = (t - s.current) / s.slewLength;
            }
        }

        if ((s.slope < 0.0 && s.current > s.target) || (s.slope > 0.0 && s.current < s.target))
            s.current += s.slope;

        s.current = limitToUnit (s.current);
    }

    /** juce::jlimit (-1.0, 1.0, v), NaN passing through, as two selects the compiler can turn into a
        minimum or a predicted branch each. */
    static double limitToUnit (double v) noexcept
    {
        const double atLeastMinusOne = v < -1.0 ? -1.0 : v;
        return 1.0 < atLeastMinusOne ? 1.0 : atLeastMinusOne;
    }

    template <typename Running>
    static double valueOf (const Running& s, int shapeNumber) noexcept
    {
        double v;

        if (! s.unipolar)
            v = s.depth * s.current;
        else if (shapeNumber == 1 || shapeNumber == 2)
            v = s.depth * std::abs (s.current);
        else
            v = s.depth * (s.current < 0.0 ? s.current + 1.0 : s.current);

        v += s.offset;
        return limitToUnit (v);
    }

    template <typename Running>
    static void pickRandomTarget (Running& s, juce::Random& generator) noexcept
    {
        const auto r = generator.nextDouble();
        s.target = r * 2.0 - 1.0;

        if (s.unipolar)
            s.target = std::abs (s.target);

        s.slope = (s.target - s.current) / s.slewLength;
    }

    /** The restart of resetPhase on running fields. */
    template <typename Running>
    static void resetRunning (Running& s, int shapeNumber, juce::Random& generator) noexcept
    {
        s.phase = 0.0;

        if (shapeNumber == 5)
            pickRandomTarget (s, generator);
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
