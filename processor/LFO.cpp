/*
 * Builds the shape tables and prepares the numbers that the per-sample step reads. Rates are kept
 * as table entries per sample, so a rate setter has to run again after prepare changes the sample
 * rate. The LFOs share one set of tables, which is freed with its last holder.
 */
#include "LFO.h"

#include <cmath>

namespace cvm::Legacy
{

LFO::LookUpTables::LookUpTables()
{
    for (auto* table : { &sine, &triangle, &square, &ramp })
        table->reserve ((size_t) tableSize + 1);

    double angle = 0.0;
    for (int i = 0; i < tableSize; ++i)
    {
        sine.push_back (std::sin (angle));
        angle += 0.00019174759848570515;
    }

    double value = 0.0, step = -1.0 / 8192.0;
    for (int i = 0; i < tableSize; ++i)
    {
        triangle.push_back (value);
        value += step;

        // The clamp repeats the extreme: entries 8192 and 8193 are both -1 before the climb
        // starts.
        if (value < -1.0)
        {
            value = -1.0;
            step = -step;
        }
        else if (value > 1.0)
        {
            value = 1.0;
            step = -step;
        }
    }

    for (int i = 0; i < tableSize; ++i)
        square.push_back (i < tableSize / 2 ? -1.0 : 1.0);

    value = -1.0;
    for (int i = 0; i < tableSize; ++i)
    {
        ramp.push_back (value);
        value += 1.0 / 16384.0;
    }
}

std::shared_ptr<LFO::LookUpTables> LFO::getSharedLookUpTables()
{
    struct Holder
    {
        juce::SpinLock lock;
        std::weak_ptr<LookUpTables> instance;
    };

    static Holder holder;

    // Held while building too, so two LFOs created at once cannot each make a set.
    const juce::SpinLock::ScopedLockType sl (holder.lock);

    if (auto live = holder.instance.lock())
        return live;

    auto created = std::make_shared<LookUpTables>();
    holder.instance = created;
    return created;
}

LFO::LFO() : tables (getSharedLookUpTables()) {}

LFO::~LFO() = default;

void LFO::pickRandomTarget() noexcept
{
    pickRandomTarget (*this, random);
}

void LFO::resetPhase() noexcept
{
    resetRunning (*this, getShape(), random);
}

void LFO::saveState() noexcept
{
    // restoreState reads these by position, so both lists must keep the same order.
    saved = { phase, increment, depth, sampleRate, current, target, slope };
}

void LFO::restoreState() noexcept
{
    phase      = saved[0];
    increment  = saved[1];
    depth      = saved[2];
    sampleRate = saved[3];
    current    = saved[4];
    target     = saved[5];
    slope      = saved[6];
}

void LFO::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    phase = 0.0;
}

void LFO::setSlew (double samples) noexcept
{
    // The slope divides by this length; 1 reaches the target in one step.
    slewLength = std::isnan (samples) ? 1.0 : juce::jmax (samples, 1.0);
}

void LFO::setDepth (double percent) noexcept
{
    depth = percent / 100.0;
}

void LFO::setRateHz (double frequency) noexcept
{
    // The constant is 1/32768, so 1 Hz at 44100 advances about 0.743 entries per sample.
    increment = frequency / (sampleRate * 0.000030517578125);
}

void LFO::setSyncedRate (double tempo, int division, bool dotted, bool triplet) noexcept
{
    // Sixteenth notes per second: tempo 120 gives 8, and division 4 then makes 2 Hz, one cycle per
    // beat.
    auto r = 4.0 / (60.0 / tempo);

    if (dotted)
        r *= 0.6666666666666666;
    else if (triplet)
        r *= 1.5;

    increment = r / division / (sampleRate * 0.000030517578125);
}

} // namespace cvm::Legacy
