// The fourteen parameters as a VST3 host sees them: order, names, ranges, defaults and every
// value text, read back from the hosted module (set the normalised value, ask for its text).
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel::test;

namespace
{
// Expected values in plain units. An interval of 0 means the range is continuous, with no
// snapping.
struct ParameterRow
{
    const char* id;
    const char* name;
    float start, end, interval, defaultValue;
    bool isBool;
};

// Host order, identifiers, names, ranges and defaults of the plug-in's parameters.
const ParameterRow parameterTable[] = {
    { "min_freq",     "Minimum frequency",   50.0f,  4000.0f,  0.1f,     303.0f,   false },
    { "max_freq",     "Maximum frequency",   4000.0f, 18000.0f, 0.1f,    10000.0f, false },
    { "poles",        "Number of poles",     4.0f,   64.0f,    1.0f,     14.0f,    false },
    { "feedback",     "Feedback amount",     1.0f,   101.0f,   0.01f,    24.0f,    false },
    { "stereo_width", "Stereo Phase Offset", 1.0f,   101.0f,   0.00001f, 51.0f,    false },
    { "lfo_sync",     "LFO Sync",            0.0f,   1.0f,     1.0f,     0.0f,     true  },
    { "lfo_speed",    "LFO Speed",           0.0f,   31.75f,   0.0f,     1.0f,     false },
    { "lfo_amount",   "LFO Amount",          -100.0f, 100.0f,  0.0f,     50.0f,    false },
    { "lfo_shape",    "LFO Shape",           0.0f,   4.0f,     1.0f,     1.0f,     false },
    { "depth",        "Phaser Depth",        0.0f,   100.0f,   0.0f,     50.0f,    false },
    { "manual",       "Manual Mode",         0.0f,   1.0f,     1.0f,     0.0f,     true  },
    { "phase",        "Manual Phase",        1.0f,   3.0f,     0.0001f,  2.0f,     false },
    { "mix_amount",   "Mix Amount",          1.0f,   101.0f,   0.0f,     101.0f,   false },
    { "gain",         "Output Gain",         -30.0f, 6.0f,     0.1f,     0.0f,     false },
};

// Throws for an ID outside the table, so a typing error in a test case is reported as such and not
// as a wrong text.
const ParameterRow& rowFor (const juce::String& id)
{
    for (auto& row : parameterTable)
        if (id == row.id)
            return row;

    throw std::runtime_error ("unknown parameter " + id.toStdString());
}

juce::NormalisableRange<float> rangeOf (const ParameterRow& row)
{
    // The skew of 1 makes the mapping linear: for lfo_amount, -100 to 100, a normalised 0.75 is
    // 50.
    return { row.start, row.end, row.interval, 1.0f };
}

/** The plain value the plug-in derives from a normalised value (the framework's own mapping,
    which the module uses on its side too). */
float plainFor (const ParameterRow& row, float normalised)
{
    auto range = rangeOf (row);
    // Clamping comes first because normalisedFor may probe slightly outside 0 to 1. Snapping comes
    // last: poles at 0.17 converts to 14.2 and becomes 14.
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised)));
}

/** A normalised value that the plug-in turns into exactly this plain value when one exists near
    the straightforward conversion; otherwise the straightforward conversion itself. */
float normalisedFor (const ParameterRow& row, float plain)
{
    // Float rounding can bring the direct conversion back a hair away from the wanted value, which
    // matters where texts drop the fraction: 13.9999 would read as 13. The search therefore
    // spreads out from here, one representable float at a time on both sides, trying the lower one
    // first. A value that snapping can never produce, such as 14.5 poles, finds no match and falls
    // back to this first conversion.
    const auto first = rangeOf (row).convertTo0to1 (plain);
    auto below = first, above = first;

    for (int step = 0; step < 256; ++step)
    {
        if (plainFor (row, below) == plain) return below;
        if (plainFor (row, above) == plain) return above;

        // The targets -1 and 2 lie beyond the normalised range, so each side keeps its direction
        // even when it starts at 0 or 1.
        below = std::nextafter (below, -1.0f);
        above = std::nextafter (above, 2.0f);
    }

    return first;
}

// Loads the plug-in once and shares it between the tests of this suite. Parameter values therefore
// carry over from one test to the next, and a test must set whatever its result depends on, as the
// speed test does with the sync switch.
class HostedParameters : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        juce::String error;
        // Ownership passes to the static raw pointer here, and TearDownTestSuite must delete it.
        plugin = loadVantrelVst3 (48000.0, 512, &error).release();
        ASSERT_NE (plugin, nullptr) << error;
    }

    static void TearDownTestSuite()
    {
        delete plugin;
        plugin = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running; the bodies and helpers use the
        // pointer without checking it.
        ASSERT_NE (plugin, nullptr);
    }

    juce::AudioProcessorParameter& parameter (const juce::String& id)
    {
        auto* p = findParameter (*plugin, id);

        if (p == nullptr)
            throw std::runtime_error ("hosted parameter missing: " + id.toStdString());

        return *p;
    }

    /** Sets the parameter as a host would and reads the text the module gives for it. */
    juce::String textAfterSetting (const juce::String& id, float plain, int maximumLength = 1024)
    {
        const auto& row = rowFor (id);
        auto& p = parameter (id);
        // Switches go straight to one end, with 0.5 counting as on. Other parameters need the
        // search, so that the module ends up with exactly the plain value of the test case.
        const auto normalised = row.isBool ? (plain >= 0.5f ? 1.0f : 0.0f) : normalisedFor (row, plain);
        setNormalised (p, normalised);
        // Uses the value read back from the parameter, not the one sent, so the text belongs to
        // what the host side now holds.
        return p.getText (p.getValue(), maximumLength);
    }

    void setSync (bool on)
    {
        setNormalised (parameter ("lfo_sync"), on ? 1.0f : 0.0f);
    }

    static juce::AudioPluginInstance* plugin;
};

juce::AudioPluginInstance* HostedParameters::plugin = nullptr;
} // namespace

TEST_F (HostedParameters, FourteenInHostOrderWithNamesAndIds)
{
    const auto& params = plugin->getParameters();

    // JUCE's VST3 client appends its own bypass parameter after the plug-in's fourteen.
    ASSERT_GE (params.size(), 14);
    // Allows for the bypass parameter being present or absent, but for nothing else beyond the
    // fourteen.
    EXPECT_LE (params.size(), 15);

    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE (parameterTable[i].id);
        auto* p = params[i];
        // Comparing by index checks the order as well as the ID. The host sees a VST3 ID derived
        // from the text identifier, so the expected one is derived in the same way.
        EXPECT_EQ (getHostedParameterId (*p), getVst3ParameterId (parameterTable[i].id));
        EXPECT_EQ (p->getName (1024), parameterTable[i].name);
        // The unit is part of the value text ("303 Hz"), so a label as well would show it twice in
        // hosts that join the two.
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());
    }

    if (params.size() == 15)
        EXPECT_EQ (params[14]->getName (1024), "Bypass");
}

TEST_F (HostedParameters, RangesStepsAndDefaults)
{
    for (const auto& row : parameterTable)
    {
        SCOPED_TRACE (row.id);
        auto& p = parameter (row.id);
        // Defaults are compared in normalised form: 14 poles is (14 - 4) / 60, about 0.1667. The
        // tolerance covers float rounding.
        EXPECT_NEAR (p.getDefaultValue(), rangeOf (row).convertTo0to1 (row.defaultValue), 1.0e-6f);

        // JUCE's VST3 client reports steps for the switch and choice parameters only; the float
        // and integer parameters appear continuous to the host.
        const auto discrete = row.isBool || juce::String (row.id) == "lfo_shape";
        // Both ends count as steps, hence the added one: lfo_shape gives 4 / 1 + 1 = 5, a switch
        // gives 2.
        const auto expectedSteps = discrete ? (int) ((row.end - row.start) / row.interval) + 1
                                            : juce::AudioProcessor::getDefaultNumParameterSteps();
        EXPECT_EQ (p.getNumSteps(), expectedSteps);
    }

    // The ends of each range, shown through the texts of normalised 0 and 1.
    struct Ends { const char* id; const char* atZero; const char* atOne; };
    // The switches and lfo_speed are not listed; their texts are covered by other tests. Several
    // texts are shifted from the stored value: feedback is stored as 1 to 101 and shown as 0 to
    // 100, phase as 1 to 3 and shown as -1 to 1.
    const Ends ends[] = {
        { "min_freq", "50 Hz", "4000 Hz" },        { "max_freq", "4000 Hz", "18000 Hz" },
        { "poles", "4 poles", "64 poles" },        { "feedback", "0.0%", "100.0%" },
        { "stereo_width", "0.0%", "100.0%" },      { "lfo_amount", "-100%", "+100%" },
        { "lfo_shape", "Sine", "Random" },         { "depth", "0%", "100%" },
        { "phase", "-1.00", "1.00" },              { "mix_amount", "0W/100D", "100W/0D" },
        { "gain", "-30.0 dB", "+6.0 dB" },
    };

    for (const auto& e : ends)
    {
        SCOPED_TRACE (e.id);
        auto& p = parameter (e.id);
        // Asks for the text of a given value without setting the parameter, so nothing carries
        // over to later tests.
        EXPECT_EQ (p.getText (0.0f, 1024), e.atZero);
        EXPECT_EQ (p.getText (1.0f, 1024), e.atOne);
    }
}

TEST_F (HostedParameters, ValueTextsOfEveryParameter)
{
    struct Case { const char* id; float plain; const char* text; };
    // Some cases pin down that fractions are cut, not rounded: 303.9 reads "303 Hz" and 99.9 reads
    // "99%". For lfo_amount the plus sign follows the stored value, so 0.5 gives "+0%", while -0.5
    // loses its minus and gives "0%". A mix of 51.5 is 50.5 wet; cutting the dry 49.5 separately
    // would give 49, but the text must say 50.
    const Case cases[] = {
        { "min_freq", 303.0f, "303 Hz" },          { "min_freq", 303.9f, "303 Hz" },
        { "max_freq", 10000.0f, "10000 Hz" },
        { "poles", 14.0f, "14 poles" },
        { "feedback", 24.0f, "23.0%" },            { "feedback", 1.0f, "0.0%" },
        { "feedback", 101.0f, "100.0%" },
        { "stereo_width", 51.0f, "50.0%" },
        { "lfo_sync", 0.0f, "Off" },               { "lfo_sync", 1.0f, "On" },
        { "manual", 0.0f, "Off" },                 { "manual", 1.0f, "On" },
        { "lfo_amount", 50.0f, "+50%" },           { "lfo_amount", 0.5f, "+0%" },
        { "lfo_amount", -0.5f, "0%" },             { "lfo_amount", -100.0f, "-100%" },
        { "lfo_shape", 1.0f, "Triangle" },         { "lfo_shape", 0.0f, "Sine" },
        { "lfo_shape", 2.0f, "Square" },           { "lfo_shape", 3.0f, "Ramp" },
        { "lfo_shape", 4.0f, "Random" },
        { "depth", 50.0f, "50%" },                 { "depth", 99.9f, "99%" },
        { "phase", 2.0f, "0.00" },                 { "phase", 1.0f, "-1.00" },
        { "phase", 3.0f, "1.00" },
        { "mix_amount", 101.0f, "100W/0D" },       { "mix_amount", 1.0f, "0W/100D" },
        { "mix_amount", 51.5f, "50W/50D" },
        { "gain", 0.0f, "0.0 dB" },                { "gain", 6.0f, "+6.0 dB" },
        { "gain", -30.0f, "-30.0 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.plain, 6));
        EXPECT_EQ (textAfterSetting (c.id, c.plain), c.text);
    }
}

TEST_F (HostedParameters, MixTextNumbersAlwaysAddUpToHundred)
{
    auto& p = parameter ("mix_amount");

    // Steps of a thousandth hit many fractional mixes, where two separately cut numbers would add
    // up to 99.
    for (int i = 0; i <= 1000; ++i)
    {
        const auto text = p.getText ((float) i / 1000.0f, 1024);
        const auto wet = text.upToFirstOccurrenceOf ("W/", false, false).getIntValue();
        // For "50W/50D" this takes the part between "W/" and "D". Text without "W/" gives a dry
        // share of 0.
        const auto dry = text.fromFirstOccurrenceOf ("W/", false, false).upToFirstOccurrenceOf ("D", false, false).getIntValue();
        ASSERT_EQ (wet + dry, 100) << text;
    }
}

TEST_F (HostedParameters, LfoSpeedTextFollowsTheSyncSwitch)
{
    struct Case { float plain; const char* freeText; const char* syncedText; };
    // The synced texts fit an index of three times the speed with the fraction dropped. Indices 0
    // to 31 count sixteenths from one up to two bars, 32 to 63 repeat them as triplets and 64 to
    // 95 as dotted lengths. Speed 1 is index 3, four sixteenths, "1/4"; 31.75 gives 95.25, so 95,
    // the last one. The cases written as thirds sit right on the borders between groups.
    const Case cases[] = {
        { 1.0f, "1.00 Hz", "1/4" },
        { 0.0f, "0.00 Hz", "1/16" },
        { 31.75f, "31.75 Hz", "2 bars Dotted" },
        { 5.0f, "5.00 Hz", "1 bar" },
        { 10.0f, "10.00 Hz", "31/16" },
        { 31.0f / 3.0f, "10.33 Hz", "2 bars" },
        { 32.0f / 3.0f, "10.67 Hz", "1/16 Triplet" },
        { 11.0f, "11.00 Hz", "1/8 Triplet" },
        { 64.0f / 3.0f, "21.33 Hz", "1/16 Dotted" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.plain, 6));

        // Set first because the expected text of the next call depends on the switch, which may
        // still be on from earlier.
        setSync (false);
        EXPECT_EQ (textAfterSetting ("lfo_speed", c.plain), c.freeText);

        // The value stays put; only the switch changes.
        setSync (true);
        auto& speed = parameter ("lfo_speed");
        EXPECT_EQ (speed.getText (speed.getValue(), 1024), c.syncedText);

        setSync (false);
        // Getting the first text again shows that the switch altered neither the stored speed nor
        // its free-running text.
        EXPECT_EQ (speed.getText (speed.getValue(), 1024), c.freeText);
    }
}

TEST_F (HostedParameters, TypedTextIsTakenAsTheStoredValue)
{
    auto& p = parameter ("feedback");
    // Typed text is not the reverse of the displayed text. "50" becomes the stored value 50, which
    // is shown one lower, as "49.0%". The call returns a normalised value and sets nothing, so
    // plainFor is needed to get back to plain units.
    const auto normalised = p.getValueForText ("50");
    EXPECT_FLOAT_EQ (plainFor (rowFor ("feedback"), normalised), 50.0f);
    EXPECT_EQ (p.getText (normalised, 1024), "49.0%");
}
