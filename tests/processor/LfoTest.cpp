/*
 * Steps the legacy LFO one sample at a time and compares its public fields with worked values,
 * many of them exactly. On each advance the phase moves by the increment, the shape's table gives
 * a target, and the current value glides to that target over the slew length; getValue then
 * applies depth, offset and the unipolar mapping. The wave tables are shared between LFOs and live
 * only as long as one of their users, so the tests that inspect them hold a pointer of their own
 * or an LFO.
 */
#include "processor/LFO.h"

#include <gtest/gtest.h>

#include <cmath>

using cvm::Legacy::LFO;

namespace
{
// Entries in one cycle. Phase and increment are counted in the same units, so a full cycle is a
// phase of 32768.
constexpr int tableSize = 32768;

/** An LFO at rest in a known state, stepping one table unit per sample. */
struct SteppedLfo
{
    explicit SteppedLfo (int shape, double slew = 1.0)
    {
        lfo.setShape (shape);
        lfo.setSlew (slew);
        // The field is a factor, whereas setDepth takes a percentage; 1.0 here equals setDepth
        // (100.0).
        lfo.depth = 1.0;
        lfo.increment = 1.0;
    }

    LFO lfo;
};
} // namespace

TEST (LfoTables, EntriesAsBuilt)
{
    auto tables = LFO::getSharedLookUpTables();

    for (auto* table : { &tables->sine, &tables->triangle, &tables->square, &tables->ramp })
    {
        EXPECT_EQ (table->size(), (size_t) tableSize);
        EXPECT_GE (table->capacity(), (size_t) tableSize + 1);
    }

    // The triangle falls first, in steps of 1/8192, and holds each peak for two entries. That
    // shifts the rest by one: from 1.0 at 24578, 8189 steps down leave 3/8192 at the end rather
    // than 1/8192. The steps are powers of two, so exact comparison works.
    const auto& tri = tables->triangle;
    EXPECT_EQ (tri[0], 0.0);
    EXPECT_EQ (tri[1], -1.0 / 8192.0);
    EXPECT_EQ (tri[8192], -1.0);
    EXPECT_EQ (tri[8193], -1.0);
    EXPECT_EQ (tri[8194], -1.0 + 1.0 / 8192.0);
    EXPECT_EQ (tri[24577], 1.0);
    EXPECT_EQ (tri[24578], 1.0);
    EXPECT_EQ (tri[32767], 3.0 / 8192.0);

    EXPECT_EQ (tables->square[0], -1.0);
    EXPECT_EQ (tables->square[16383], -1.0);
    EXPECT_EQ (tables->square[16384], 1.0);
    EXPECT_EQ (tables->square[32767], 1.0);

    // The ramp rises by 1/16384 per entry and ends one step short of 1.
    EXPECT_EQ (tables->ramp[0], -1.0);
    EXPECT_EQ (tables->ramp[16384], 0.0);
    EXPECT_EQ (tables->ramp[32767], 0.99993896484375);

    EXPECT_EQ (tables->sine[0], 0.0);
    EXPECT_GT (tables->sine[1], 0.0);
    EXPECT_NEAR (tables->sine[8192], 1.0, 1.0e-12);
    EXPECT_NEAR (tables->sine[24576], -1.0, 1.0e-12);
}

TEST (LfoTables, SineAngleIsAccumulatedNotMultiplied)
{
    auto tables = LFO::getSharedLookUpTables();

    double angle = 0.0;
    int differsFromMultiplied = 0;

    for (int i = 0; i < tableSize; ++i)
    {
        // Compared exactly, so building the table with any other way of forming the angle fails
        // here. The angle is advanced after its use, which makes entry 0 the sine of 0.
        ASSERT_EQ (tables->sine[(size_t) i], std::sin (angle)) << i;

        if (std::sin (angle) != std::sin ((double) i * 0.00019174759848570515))
            ++differsFromMultiplied;

        angle += 0.00019174759848570515;
    }

    // The summed angle drifts from i × step, so some entries must differ from that form.
    EXPECT_GT (differsFromMultiplied, 0);
}

TEST (LfoTables, LookupWrapsIndexAndRefusesUnknownShapes)
{
    auto tables = LFO::getSharedLookUpTables();

    // The index wraps in both directions: 32768 reads entry 0 and -1 reads the last entry, where a
    // plain remainder would stay negative. The smallest int is a multiple of 32768 and reads entry
    // 0; it also cannot be negated without overflow.
    EXPECT_EQ (tables->lookup (32768, 4), tables->ramp[0]);
    EXPECT_EQ (tables->lookup (32769, 2), tables->triangle[1]);
    EXPECT_EQ (tables->lookup (-1, 4), tables->ramp[32767]);
    EXPECT_EQ (tables->lookup (-32768, 3), tables->square[0]);
    EXPECT_EQ (tables->lookup (std::numeric_limits<int>::min(), 4), tables->ramp[0]);
    EXPECT_EQ (tables->lookup (100, 1), tables->sine[100]);

    // At 8192 each of the four tables holds a non-zero value, so falling back to one of them for
    // an unknown shape would show.
    for (int shape : { 0, 5, 6, -1 })
        EXPECT_EQ (tables->lookup (8192, shape), 0.0) << shape;
}

TEST (LfoTables, SharedWhileAliveAndRebuiltAfterTheLastLetGo)
{
    // A weak pointer watches the tables without keeping them alive, so the count of 2 below is a
    // and b alone. It holds only while no other LFO exists.
    std::weak_ptr<LFO::LookUpTables> first;

    {
        LFO a;
        first = a.tables;
        LFO b;
        EXPECT_EQ (a.tables, b.tables);
        EXPECT_EQ (first.use_count(), 2);
    }

    EXPECT_TRUE (first.expired());

    LFO c;
    ASSERT_NE (c.tables, nullptr);
    EXPECT_EQ (c.tables.use_count(), 1);
    EXPECT_EQ (c.tables->triangle[8192], -1.0);
}

TEST (LfoAdvance, PhaseOfExactlyFullCycleIsNotWrapped)
{
    SteppedLfo s (4);
    auto& lfo = s.lfo;

    // One step leads to exactly 32768. The wrap happens only above that value, so the phase stays
    // there for one sample and the lookup's own wrapping supplies entry 0.
    lfo.phase = 32767.0;
    lfo.advance();
    EXPECT_EQ (lfo.phase, 32768.0);
    EXPECT_EQ (lfo.target, lfo.tables->ramp[0]);   // 32768 reads entry 0
    EXPECT_EQ (lfo.current, -1.0);

    lfo.advance();
    EXPECT_EQ (lfo.phase, 1.0);
    EXPECT_EQ (lfo.target, lfo.tables->ramp[1]);

    // A wrap subtracts one cycle only once, however large the phase is.
    lfo.increment = 70000.0;
    lfo.phase = 0.0;
    lfo.advance();
    // 37232 is still more than a cycle, so code that reads the phase cannot assume it is below
    // 32768.
    EXPECT_EQ (lfo.phase, 70000.0 - 32768.0);
}

TEST (LfoAdvance, SquareEdgeWithSlewOneAndTen)
{
    {
        // With a slew of 1 the whole distance is covered in one step, so the output jumps on the
        // sample where the table does.
        SteppedLfo s (3, 1.0);
        auto& lfo = s.lfo;
        lfo.phase = 16382.0;
        lfo.current = lfo.target = -1.0;

        lfo.advance();
        EXPECT_EQ (lfo.current, -1.0);
        lfo.advance();   // phase 16384: the top half
        EXPECT_EQ (lfo.current, 1.0);
    }

    {
        SteppedLfo s (3, 10.0);
        auto& lfo = s.lfo;
        lfo.phase = 16383.0;
        lfo.current = lfo.target = -1.0;

        double expected = -1.0;

        for (int i = 0; i < 10; ++i)
        {
            lfo.advance();
            expected += 0.2;
            EXPECT_NEAR (lfo.current, expected, 1.0e-12) << i;
            // The slope is set once, when the target changes: (1 - -1) / 10 = 0.2. It is not
            // worked out again from the remaining distance, so the glide is a straight line that
            // arrives after ten samples.
            EXPECT_EQ (lfo.slope, 0.2);
        }

        // Once there the value has to hold, without stepping past 1.0 through rounding.
        for (int i = 0; i < 5; ++i)
        {
            lfo.advance();
            EXPECT_NEAR (lfo.current, 1.0, 1.0e-12);
            EXPECT_LE (lfo.current, 1.0);
        }

        EXPECT_EQ (lfo.publishedValue.load(), lfo.current);
    }
}

TEST (LfoAdvance, SlewTenFollowsAMovingTableByTenthsOfTheDistance)
{
    SteppedLfo s (4, 10.0);
    auto& lfo = s.lfo;
    lfo.phase = 100.0;
    lfo.current = lfo.target = lfo.tables->ramp[100];

    // The ramp gives a new target each sample, so the slope is renewed each time as a tenth of the
    // current distance and the output trails behind. The first step covers a tenth of 1/16384.
    for (int i = 0; i < 20; ++i)
    {
        const auto before = lfo.current;
        lfo.advance();
        const auto t = lfo.tables->ramp[(size_t) (101 + i)];
        EXPECT_EQ (lfo.current, before + (t - before) / 10.0) << i;
    }
}

TEST (LfoAdvance, RandomWithoutIncrementKeepsItsTarget)
{
    SteppedLfo s (5, 10.0);
    auto& lfo = s.lfo;
    lfo.setRandomSeed (1234);
    // Without an increment the phase cannot wrap, so the target drawn below is the only one.
    lfo.increment = 0.0;
    lfo.pickRandomTarget();

    const auto target = lfo.target;
    EXPECT_GE (target, -1.0);
    EXPECT_LT (target, 1.0);

    for (int i = 0; i < 500; ++i)
        lfo.advance();

    EXPECT_EQ (lfo.target, target);
    // The glide moves by a tenth of the target per step and may end up to one step short through
    // rounding, which the tolerance allows. After that it has to stand still exactly.
    EXPECT_NEAR (lfo.current, target, std::abs (target) / 10.0 + 1.0e-12);

    const auto settled = lfo.current;

    for (int i = 0; i < 100; ++i)
        lfo.advance();

    EXPECT_EQ (lfo.current, settled);
}

TEST (LfoAdvance, RandomDrawsOnWrapAndOnResetFromItsOwnSeededGenerator)
{
    auto targetsFor = [] (juce::int64 seed)
    {
        SteppedLfo s (5);
        s.lfo.setRandomSeed (seed);
        // A quarter of a cycle per sample, so after the first wrap a new target is drawn on every
        // fourth sample.
        s.lfo.increment = 8192.0;
        std::vector<double> targets;

        for (int i = 0; i < 40; ++i)
        {
            s.lfo.advance();
            targets.push_back (s.lfo.target);
        }

        s.lfo.resetPhase();
        targets.push_back (s.lfo.target);
        EXPECT_EQ (s.lfo.phase, 0.0);
        return targets;
    };

    const auto a = targetsFor (42), b = targetsFor (42), c = targetsFor (43);
    EXPECT_EQ (a, b);
    EXPECT_NE (a, c);

    // Four steps of 8192 reach 32768 without wrapping; the fifth wraps and draws.
    EXPECT_EQ (a[0], 0.0);
    EXPECT_EQ (a[3], 0.0);
    EXPECT_NE (a[4], 0.0);
    EXPECT_EQ (a[4], a[7]);
    // The last entry was taken after resetPhase, which draws a new target as well as clearing the
    // phase.
    EXPECT_NE (a[40], a[39]);

    juce::Random reference (42);
    // The first draw after seeding is the generator's first number, moved from 0..1 to -1..1. Any
    // extra draw before the first wrap would break this.
    EXPECT_EQ (a[4], reference.nextDouble() * 2.0 - 1.0);
}

TEST (LfoSettings, SlewRatesAndValue)
{
    LFO lfo;
    EXPECT_EQ (lfo.getShape(), 1);
    EXPECT_EQ (lfo.slewLength, 1.0);
    EXPECT_EQ (lfo.sampleRate, 44100.0);

    // The slew length divides the distance to the target, so values below 1 end as 1. NaN needs
    // its own care, since every ordering comparison with it is false.
    lfo.setSlew (0.5);
    EXPECT_EQ (lfo.slewLength, 1.0);
    lfo.setSlew (std::nan (""));
    EXPECT_EQ (lfo.slewLength, 1.0);
    lfo.setSlew (10.0);
    EXPECT_EQ (lfo.slewLength, 10.0);

    lfo.phase = 1234.0;
    lfo.prepare (48000.0);
    EXPECT_EQ (lfo.sampleRate, 48000.0);
    EXPECT_EQ (lfo.phase, 0.0);

    lfo.setRateHz (3.0);
    // 0.000030517578125 is 1/32768, so 3 Hz at 48000 samples per second is 3 × 32768 / 48000 =
    // 2.048 table units per sample.
    EXPECT_EQ (lfo.increment, 3.0 / (48000.0 * 0.000030517578125));

    lfo.setSyncedRate (120.0, 4, false, false);
    // At 120 beats per minute a beat lasts 0.5 s, so 4 / 0.5 / 4 gives 2 cycles per second. With
    // both flags set the factor 2/3 wins over 1.5.
    EXPECT_EQ (lfo.increment, 4.0 / (60.0 / 120.0) / 4 / (48000.0 * 0.000030517578125));
    lfo.setSyncedRate (120.0, 4, true, true);
    EXPECT_EQ (lfo.increment, 4.0 / (60.0 / 120.0) * (2.0 / 3.0) / 4 / (48000.0 * 0.000030517578125));
    lfo.setSyncedRate (120.0, 4, false, true);
    EXPECT_EQ (lfo.increment, 4.0 / (60.0 / 120.0) * 1.5 / 4 / (48000.0 * 0.000030517578125));

    lfo.setDepth (-100.0);
    lfo.current = 0.5;
    EXPECT_EQ (lfo.getValue(), -0.5);

    lfo.setDepth (100.0);
    lfo.unipolar = true;
    lfo.setShape (4);
    lfo.current = -0.25;
    // The unipolar mapping depends on the shape: the ramp is lifted by 1, so -0.25 gives 0.75,
    // while the triangle below turns the same value into 0.25.
    EXPECT_EQ (lfo.getValue(), 0.75);
    lfo.setShape (2);
    EXPECT_EQ (lfo.getValue(), 0.25);

    lfo.unipolar = false;
    lfo.offset = 0.75;
    lfo.current = 0.5;
    // 0.5 + 0.75 = 1.25 goes over the top of the range.
    EXPECT_EQ (lfo.getValue(), 1.0);   // clamped
}

TEST (LfoSettings, SaveAndRestoreRewindSevenFields)
{
    SteppedLfo s (2, 10.0);
    auto& lfo = s.lfo;
    lfo.phase = 5000.0;
    lfo.saveState();

    for (int i = 0; i < 100; ++i)
        lfo.advance();

    const auto after = std::make_tuple (lfo.phase, lfo.current, lfo.target, lfo.slope);
    lfo.restoreState();
    EXPECT_EQ (lfo.phase, 5000.0);
    EXPECT_EQ (lfo.current, 0.0);

    for (int i = 0; i < 100; ++i)
        lfo.advance();

    // Replaying the same 100 steps has to give identical numbers, so the saved state must hold
    // everything advance depends on, including a glide in progress.
    EXPECT_EQ (std::make_tuple (lfo.phase, lfo.current, lfo.target, lfo.slope), after);
}

TEST (LfoSettings, UnknownShapeGlidesToZero)
{
    SteppedLfo s (9, 4.0);
    auto& lfo = s.lfo;
    lfo.current = 0.8;
    lfo.target = 0.8;

    // The table lookup gives 0 for shape 9, so the target drops from 0.8 to 0 and the slope is
    // -0.8 / 4 = -0.2, reaching zero in four steps.
    for (int i = 0; i < 4; ++i)
        lfo.advance();

    EXPECT_NEAR (lfo.current, 0.0, 1.0e-12);
}
