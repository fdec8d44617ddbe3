/*
 * Pins down the processor's parameter set as a host sees it: order, identifiers, ranges, defaults
 * and displayed texts. The tables in the anonymous namespace hold the expected values, and each
 * layout or text test builds its own processor, so no settings carry over between tests. Plain
 * values go through a search for a normalised value that converts back to them, because the
 * framework asks for texts by normalised value. The speed text also depends on the sync switch, so
 * those tests set the switch before asking. The last two tests check the integer helpers alone.
 */
#include "processor/MathUtils.h"
#include "processor/PluginProcessor.h"
#include "processor/SyncDivisionText.h"
#include "ParameterText.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// Start, end, interval and default are plain values, not normalised ones. They are compared
// exactly, so each literal has to be the same float the parameter was built with.
struct FloatRow { const char* id; const char* name; float start, end, interval, defaultValue; };

// An interval of 0 means the range does not snap. Several ranges are shifted against what the user
// reads: feedback runs from 1 to 101 but shows 0 to 100%, so its default of 24 reads as "23.0%".
const FloatRow floatRows[] = {
    { "min_freq",     "Minimum frequency",   50.0f,   4000.0f,  0.1f,     303.0f   },
    { "max_freq",     "Maximum frequency",   4000.0f, 18000.0f, 0.1f,     10000.0f },
    { "feedback",     "Feedback amount",     1.0f,    101.0f,   0.01f,    24.0f    },
    { "stereo_width", "Stereo Phase Offset", 1.0f,    101.0f,   0.00001f, 51.0f    },
    { "lfo_speed",    "LFO Speed",           0.0f,    31.75f,   0.0f,     1.0f     },
    { "lfo_amount",   "LFO Amount",          -100.0f, 100.0f,   0.0f,     50.0f    },
    { "depth",        "Phaser Depth",        0.0f,    100.0f,   0.0f,     50.0f    },
    { "phase",        "Manual Phase",        1.0f,    3.0f,     0.0001f,  2.0f     },
    { "mix_amount",   "Mix Amount",          1.0f,    101.0f,   0.0f,     101.0f   },
    { "gain",         "Output Gain",         -30.0f,  6.0f,     0.1f,     0.0f     },
};

// The position in this list is the parameter's index in the processor, so moving an entry here
// means expecting a different index in the host.
const char* const hostOrder[] = { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "lfo_sync", "lfo_speed",
                                  "lfo_amount", "lfo_shape", "depth", "manual", "phase", "mix_amount", "gain" };

// Division texts by sixteenth-note count c = 1 ... 32.
const char* const divisionTexts[] = {
    "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "7/16", "1/2",
    "9/16", "5/8", "11/16", "3/4", "13/16", "7/8", "15/16", "1 bar",
    "17/16", "9/8", "19/16", "5/4", "21/16", "11/8", "23/16", "3/2",
    "25/16", "13/8", "27/16", "7/4", "29/16", "15/8", "31/16", "2 bars",
};

// Throws on an unknown identifier, so that a misspelt one fails the test with its name instead of
// dereferencing null. The processor owns the parameter, so the reference must not outlive it.
juce::RangedAudioParameter& param (VantrelPhaserAudioProcessor& p, const char* id)
{
    auto* found = p.apvts.getParameter (id);

    if (found == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);

    return *found;
}

// Takes a plain value such as 303 Hz. If no nearby normalised value converts back to exactly v,
// the text is that of the ordinary conversion.
juce::String floatText (juce::AudioParameterFloat* p, float v, int maximumLength = 1024)
{
    return vantrel::test::textForPlain (*p, v, maximumLength);
}

// Takes the normalised value as it is, without conversion or clamping here, which lets tests pass
// in values outside 0 to 1.
juce::String textOfNormalised (juce::AudioProcessorParameter* p, float normalised)
{
    return p->getText (normalised, 1024);
}
} // namespace

TEST (ParameterLayout, HostOrderKindsRangesAndDefaults)
{
    VantrelPhaserAudioProcessor p;
    const auto& params = p.getParameters();
    // Stops the test here on a wrong count, because the loop below indexes all fourteen entries.
    ASSERT_EQ (params.size(), 14);

    for (int i = 0; i < 14; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), hostOrder[i]);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getLabel(), "");
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (ranged->isAutomatable());
    }

    for (const auto& row : floatRows)
    {
        SCOPED_TRACE (row.id);
        // The cast also checks the kind of parameter: an integer, switch or choice parameter under
        // this identifier would give null.
        auto* f = dynamic_cast<juce::AudioParameterFloat*> (&param (p, row.id));
        ASSERT_NE (f, nullptr);
        EXPECT_EQ (f->getName (1024), row.name);
        EXPECT_EQ (f->range.start, row.start);
        EXPECT_EQ (f->range.end, row.end);
        EXPECT_EQ (f->range.interval, row.interval);
        EXPECT_EQ (f->range.skew, 1.0f);
        EXPECT_FALSE (f->range.symmetricSkew);
        EXPECT_EQ (f->get(), row.defaultValue);
    }

    EXPECT_EQ (p.poles->getName (1024), "Number of poles");
    EXPECT_EQ (p.poles->getRange().getStart(), 4);
    EXPECT_EQ (p.poles->getRange().getEnd(), 64);
    EXPECT_EQ (p.poles->get(), 14);

    for (auto* b : { p.lfoSync, p.manual })
        EXPECT_FALSE (b->get());

    EXPECT_EQ (p.lfoSync->getName (1024), "LFO Sync");
    EXPECT_EQ (p.manual->getName (1024), "Manual Mode");
    EXPECT_EQ (p.lfoShape->getName (1024), "LFO Shape");
    EXPECT_EQ (p.lfoShape->choices, juce::StringArray ({ "Sine", "Triangle", "Square", "Ramp", "Random" }));
    EXPECT_EQ (p.lfoShape->getIndex(), 1);

    // The member pointers name the parameters with those identifiers.
    EXPECT_EQ (p.minFreq, &param (p, "min_freq"));
    EXPECT_EQ (p.maxFreq, &param (p, "max_freq"));
    EXPECT_EQ (p.poles, &param (p, "poles"));
    EXPECT_EQ (p.feedback, &param (p, "feedback"));
    EXPECT_EQ (p.stereoWidth, &param (p, "stereo_width"));
    EXPECT_EQ (p.lfoSync, &param (p, "lfo_sync"));
    EXPECT_EQ (p.lfoSpeed, &param (p, "lfo_speed"));
    EXPECT_EQ (p.lfoAmount, &param (p, "lfo_amount"));
    EXPECT_EQ (p.lfoShape, &param (p, "lfo_shape"));
    EXPECT_EQ (p.depth, &param (p, "depth"));
    EXPECT_EQ (p.manual, &param (p, "manual"));
    EXPECT_EQ (p.phase, &param (p, "phase"));
    EXPECT_EQ (p.mixAmount, &param (p, "mix_amount"));
    EXPECT_EQ (p.gain, &param (p, "gain"));
}

TEST (ParameterLayout, TextsForExactPlainValues)
{
    VantrelPhaserAudioProcessor p;

    struct Case { juce::AudioParameterFloat* parameter; float v; const char* text; };
    // Whole-number texts cut the fraction off: 303.9 gives "303 Hz" and 99.9 gives "99%". The sign
    // of the LFO amount follows the value before the cut, so 0.5 gives "+0%", while -0.5 gives a
    // bare "0%". A mix of 51.5 is 50.5% wet and reads "50W/50D": the dry number is what is left of
    // 100 after the cut, as cutting 49.5 by itself would give 49.
    const Case cases[] = {
        { p.minFreq, 303.0f, "303 Hz" },         { p.minFreq, 303.9f, "303 Hz" },
        { p.maxFreq, 10000.0f, "10000 Hz" },
        { p.feedback, 24.0f, "23.0%" },          { p.feedback, 1.0f, "0.0%" },    { p.feedback, 101.0f, "100.0%" },
        { p.stereoWidth, 51.0f, "50.0%" },
        { p.lfoAmount, 50.0f, "+50%" },          { p.lfoAmount, 0.5f, "+0%" },
        { p.lfoAmount, -0.5f, "0%" },            { p.lfoAmount, -100.0f, "-100%" },
        { p.depth, 50.0f, "50%" },               { p.depth, 99.9f, "99%" },
        { p.phase, 2.0f, "0.00" },               { p.phase, 1.0f, "-1.00" },      { p.phase, 3.0f, "1.00" },
        { p.mixAmount, 101.0f, "100W/0D" },      { p.mixAmount, 1.0f, "0W/100D" }, { p.mixAmount, 51.5f, "50W/50D" },
        { p.gain, 0.0f, "0.0 dB" },              { p.gain, 6.0f, "+6.0 dB" },     { p.gain, -30.0f, "-30.0 dB" },
        { p.lfoSpeed, 1.0f, "1.00 Hz" },         { p.lfoSpeed, 0.0f, "0.00 Hz" }, { p.lfoSpeed, 31.75f, "31.75 Hz" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (floatText (c.parameter, c.v), c.text) << c.parameter->paramID << " " << c.v;

    EXPECT_EQ (vantrel::test::textForPlain (*p.poles, 14.0f), "14 poles");
    EXPECT_EQ (textOfNormalised (p.lfoSync, 0.0f), "Off");
    EXPECT_EQ (textOfNormalised (p.manual, 1.0f), "On");
    EXPECT_EQ (p.lfoShape->getCurrentValueAsText(), "Triangle");

    // The host's length limit is ignored: the whole text comes back.
    EXPECT_EQ (floatText (p.maxFreq, 10000.0f, 3), "10000 Hz");
    EXPECT_EQ (p.maxFreq->getCurrentValueAsText(), "10000 Hz");
    EXPECT_EQ (textOfNormalised (p.maxFreq, p.maxFreq->convertTo0to1 (10000.0f)).length(), 8);

    // The numbers of the mix text always add up to 100, the single-precision way.
    for (int i = 0; i <= 10000; ++i)
    {
        // Walks the whole normalised range, both ends included, in steps of 1/10000. Reading an
        // integer stops at the first non-digit, so "50D" gives 50.
        const auto text = textOfNormalised (p.mixAmount, (float) i / 10000.0f);
        const auto wet = text.upToFirstOccurrenceOf ("W/", false, false).getIntValue();
        const auto dry = text.fromFirstOccurrenceOf ("W/", false, false).getIntValue();
        ASSERT_EQ (wet + dry, 100) << text;
    }
}

TEST (ParameterLayout, SyncedSpeedTextsOverAllNinetySixSteps)
{
    VantrelPhaserAudioProcessor p;
    // With the switch on, the speed parameter shows note divisions instead of Hz.
    p.lfoSync->setValueNotifyingHost (1.0f);

    for (int n = 0; n < 96; ++n)
    {
        // The middle of step n, well away from the single-precision edges (the last step ends
        // at the range's end).
        const auto v = juce::jmin (31.75f, ((float) n + 0.5f) / 3.0f);
        // The 96 steps are three runs of the same 32 divisions: plain, triplet, dotted. Step 40,
        // for example, has v = 40.5 / 3 = 13.5, and 40 % 32 = 8 picks "9/16", giving "9/16
        // Triplet".
        juce::String expected (divisionTexts[n % 32]);

        if (n >= 64)
            expected << " Dotted";
        else if (n >= 32)
            expected << " Triplet";

        EXPECT_EQ (floatText (p.lfoSpeed, v), expected) << n;
        // This function takes the step number itself, which is three times the plain speed value.
        EXPECT_EQ (cvm::syncedSpeedText ((float) n), expected) << n;
    }

    struct Case { float v; const char* text; };
    // Values on or close to the start of a step, where a rounding error would show the step
    // before. A speed of 5.0 is step 15, "1 bar"; 32/3 is step 32, the first triplet; 31.75 times
    // 3 is 95.25, still within the last step, 95.
    const Case edges[] = {
        { 0.0f, "1/16" },               { 1.0f, "1/4" },             { 5.0f, "1 bar" },
        { 10.0f, "31/16" },             { 31.0f / 3.0f, "2 bars" },  { 32.0f / 3.0f, "1/16 Triplet" },
        { 11.0f, "1/8 Triplet" },       { 64.0f / 3.0f, "1/16 Dotted" },
        { 31.75f, "2 bars Dotted" },
    };

    for (const auto& e : edges)
    {
        // Without an exact normalised value the text helper would fall back to a neighbouring one,
        // which may lie just below the edge and belong to the previous step.
        ASSERT_TRUE (vantrel::test::normalisedForPlain (*p.lfoSpeed, e.v).has_value()) << e.v;
        EXPECT_EQ (floatText (p.lfoSpeed, e.v), e.text) << e.v;
    }

    // The text reads the switch when it is asked for, not when the value was set.
    p.lfoSync->setValueNotifyingHost (0.0f);
    EXPECT_EQ (floatText (p.lfoSpeed, 5.0f), "5.00 Hz");
}

TEST (ParameterLayout, TextsOfValuesNoRangeHolds)
{
    VantrelPhaserAudioProcessor p;
    const float odd[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f };

    // A host may ask for the text of any normalised value; each one gives some text.
    for (bool synced : { false, true })
    {
        // The speed text has a different form in each switch position, so the odd values are tried
        // with both.
        p.lfoSync->setValueNotifyingHost (synced ? 1.0f : 0.0f);

        for (auto* parameter : p.getParameters())
            for (auto v : odd)
                EXPECT_FALSE (textOfNormalised (parameter, v).isEmpty()) << parameter->getName (100) << " " << v;
    }

    // NaN reads as step 0. Step -1 wraps round to the last of the 32 divisions, without a suffix.
    // The largest int rounds up to 2147483648 as a float, one past what an int holds, so both
    // arguments on the last line are out of range and must end at the same text.
    EXPECT_EQ (cvm::syncedSpeedText (std::numeric_limits<float>::quiet_NaN()), "1/16");
    EXPECT_EQ (cvm::syncedSpeedText (-1.0f), "2 bars");
    EXPECT_EQ (cvm::syncedSpeedText (1.0e30f), cvm::syncedSpeedText ((float) std::numeric_limits<int>::max()));
}

TEST (GreatestCommonDivisor, MatchesTheStandardOne)
{
    struct Case { int a, b, g; };
    const Case cases[] = { { 1, 1, 1 }, { 12, 20, 4 }, { 20, 12, 4 }, { 16, 16, 16 }, { 7, 13, 1 }, { 31, 1, 1 }, { 24, 8, 8 } };

    for (const auto& c : cases)
        EXPECT_EQ (cvm::greatestCommonDivisor (c.a, c.b), c.g) << c.a << ", " << c.b;

    // Compares every pair from 1 to 64 with the standard library, in both argument orders. Zero
    // and negative arguments are not covered.
    for (int a = 1; a <= 64; ++a)
        for (int b = 1; b <= 64; ++b)
            ASSERT_EQ (cvm::greatestCommonDivisor (a, b), std::gcd (a, b)) << a << ", " << b;
}

TEST (TruncateToInt, CutsTowardZeroAndDefinesTheRest)
{
    // Cutting toward zero differs from rounding down for negative numbers: -2.9 gives -2, not -3.
    EXPECT_EQ (cvm::truncateToInt (2.9f), 2);
    EXPECT_EQ (cvm::truncateToInt (-2.9f), -2);
    EXPECT_EQ (cvm::truncateToInt (-0.5f), 0);
    // A plain cast of NaN or of a value beyond the int range is undefined behaviour in C++. The
    // function has to give fixed results instead: 0 for NaN and the nearest int limit for values
    // too large or too small. The last argument is a double, the others are floats.
    EXPECT_EQ (cvm::truncateToInt (std::nanf ("")), 0);
    EXPECT_EQ (cvm::truncateToInt (1.0e20f), std::numeric_limits<int>::max());
    EXPECT_EQ (cvm::truncateToInt (-1.0e20), std::numeric_limits<int>::min());
}
