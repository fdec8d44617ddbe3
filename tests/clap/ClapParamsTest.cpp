/*
 * Checks the plug-in's parameter interface: descriptions, value texts, text parsing and changes
 * sent by flush. Descriptions are compared with a processor built directly in the test and, for
 * some, with written-out numbers. Values travel in plain units, such as 303 for a frequency, and
 * not as 0 to 1. Values beyond a range are limited to its end, while NaN and unknown ids are
 * refused or ignored. Every test starts from a new module, host and instance, so one that changes
 * no parameter beforehand sees the defaults.
 */
#include "ClapTestSupport.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Members are initialised in the order they are declared: the instance needs the module and host,
// and params needs the instance. Moving them would use objects that do not exist yet.
struct ParamsFixture : public ::testing::Test
{
    ClapModule module;
    TestHost host;
    PluginInstance instance { module, host };
    const clap_plugin_params_t* params = instance.params();
};
} // namespace

TEST_F (ParamsFixture, FourteenInfosMatchTheProcessorsParameters)
{
    ASSERT_NE (params, nullptr);
    ASSERT_EQ (params->count (instance.plugin), 14u);

    // This processor is separate from the one inside the loaded module. It supplies the expected
    // values, and both are still at their defaults.
    VantrelPhaserAudioProcessor reference;
    const auto& referenceParams = reference.getParameters();
    ASSERT_EQ (referenceParams.size(), 14);

    for (uint32_t i = 0; i < 14; ++i)
    {
        SCOPED_TRACE (parameterIdentifiers[i]);
        clap_param_info_t info {};
        ASSERT_TRUE (params->get_info (instance.plugin, i, &info));

        // The range and the conversion to plain values belong to the ranged type, so the base
        // pointer from the list has to be cast.
        auto* expected = dynamic_cast<juce::RangedAudioParameter*> (referenceParams[(int) i]);
        ASSERT_NE (expected, nullptr);
        EXPECT_EQ (expected->getParameterID(), juce::String (parameterIdentifiers[i]));

        EXPECT_EQ (info.id, clapIdOf (parameterIdentifiers[i]));
        // The large length limit keeps the expected name from being cut.
        EXPECT_EQ (juce::String (info.name), expected->getName (1000));
        EXPECT_STREQ (info.module, "");
        // Exact comparison works because widening a float to double loses nothing.
        EXPECT_EQ (info.min_value, (double) expected->getNormalisableRange().start);
        EXPECT_EQ (info.max_value, (double) expected->getNormalisableRange().end);
        // The processor gives its default as 0 to 1, so it is converted to the plain value the
        // host sees.
        EXPECT_EQ (info.default_value, (double) expected->convertFrom0to1 (expected->getDefaultValue()));

        const auto id = juce::String (parameterIdentifiers[i]);
        const bool stepped = id == "poles" || id == "lfo_sync" || id == "lfo_shape" || id == "manual";
        // Equality means that a continuous parameter marked as stepped fails, and so does an
        // unexpected extra flag.
        EXPECT_EQ (info.flags, clapParamIsAutomatable | (stepped ? clapParamIsStepped : 0u));

        double value = -1.0;
        ASSERT_TRUE (params->get_value (instance.plugin, info.id, &value));
        EXPECT_EQ (value, info.default_value);
    }

    // Indices run from 0 to 13, so 14 is the first invalid one.
    clap_param_info_t info {};
    EXPECT_FALSE (params->get_info (instance.plugin, 14, &info));

    double value = 0;
    EXPECT_FALSE (params->get_value (instance.plugin, 12345u, &value));
}

// The comparison with the reference processor cannot notice a range or default changed in the
// processor, as both sides would move together. These literal numbers do.
TEST_F (ParamsFixture, SomeInfosByValue)
{
    struct Expected { uint32_t index; const char* name; double min, max, def; };

    const Expected table[] = {
        { 0, "Minimum frequency", 50, 4000, 303 },
        { 2, "Number of poles", 4, 64, 14 },
        { 5, "LFO Sync", 0, 1, 0 },
        { 6, "LFO Speed", 0, 31.75, 1 },
        { 8, "LFO Shape", 0, 4, 1 },
        { 12, "Mix Amount", 1, 101, 101 },
        { 13, "Output Gain", -30, 6, 0 },
    };

    for (const auto& e : table)
    {
        clap_param_info_t info {};
        ASSERT_TRUE (params->get_info (instance.plugin, e.index, &info));
        EXPECT_STREQ (info.name, e.name);
        EXPECT_EQ (info.min_value, e.min);
        EXPECT_EQ (info.max_value, e.max);
        EXPECT_EQ (info.default_value, e.def);
    }
}

TEST_F (ParamsFixture, ValueTextsOfTheEdgeCases)
{
    // sync is the state of lfo_sync while the text is made; it matters for lfo_speed, whose text
    // switches between Hz and note lengths.
    struct Case { const char* id; bool sync; double value; const char* text; };

    // Synced speeds fit steps of a third, in three groups of 32 sixteenth-note lengths: straight,
    // triplet, dotted. Speed 5 is step 15, so 16/16 or "1 bar"; 11 is step 33, the second triplet,
    // "1/8 Triplet"; 31.75 gives 95.25, cut to 95, the last dotted one. Feedback, width and mix
    // are stored one above what they show, so 24 reads "23.0%", and phase is stored two above.
    // Decimals are cut, not rounded, in the whole-number texts. The sign of lfo_amount is chosen
    // before that cut, so 0.5 reads "+0%".
    const Case table[] = {
        { "min_freq", false, 303, "303 Hz" },       { "min_freq", false, 303.9, "303 Hz" },
        { "max_freq", false, 10000, "10000 Hz" },   { "poles", false, 14, "14 poles" },
        { "feedback", false, 24, "23.0%" },         { "feedback", false, 1, "0.0%" },
        { "feedback", false, 101, "100.0%" },       { "stereo_width", false, 51, "50.0%" },
        { "lfo_sync", false, 0, "Off" },            { "lfo_sync", false, 1, "On" },
        { "manual", false, 0, "Off" },
        { "lfo_speed", false, 1, "1.00 Hz" },       { "lfo_speed", false, 0, "0.00 Hz" },
        { "lfo_speed", false, 31.75, "31.75 Hz" },
        { "lfo_speed", true, 0, "1/16" },           { "lfo_speed", true, 1, "1/4" },
        { "lfo_speed", true, 5, "1 bar" },          { "lfo_speed", true, 10, "31/16" },
        { "lfo_speed", true, 31.0 / 3.0, "2 bars" },
        { "lfo_speed", true, (double) (32.0f / 3.0f), "1/16 Triplet" },
        { "lfo_speed", true, 11, "1/8 Triplet" },
        { "lfo_speed", true, (double) (64.0f / 3.0f), "1/16 Dotted" },
        { "lfo_speed", true, 31.75, "2 bars Dotted" },
        { "lfo_amount", false, 50, "+50%" },        { "lfo_amount", false, 0.5, "+0%" },
        { "lfo_amount", false, -0.5, "0%" },        { "lfo_amount", false, -100, "-100%" },
        { "lfo_shape", false, 1, "Triangle" },      { "lfo_shape", false, 4, "Random" },
        { "depth", false, 50, "50%" },              { "depth", false, 99.9, "99%" },
        { "phase", false, 2, "0.00" },              { "phase", false, 1, "-1.00" },
        { "phase", false, 3, "1.00" },
        { "mix_amount", false, 101, "100W/0D" },    { "mix_amount", false, 1, "0W/100D" },
        { "mix_amount", false, 51.5, "50W/50D" },
        { "gain", false, 0, "0.0 dB" },             { "gain", false, 6, "+6.0 dB" },
        { "gain", false, -30, "-30.0 dB" },
    };

    for (const auto& c : table)
    {
        // Sync is set on the instance because value_to_text receives just an id and a value. The
        // value under test is passed to the call and not stored.
        instance.setParameters ({ { clapIdOf ("lfo_sync"), c.sync ? 1.0 : 0.0 } });
        EXPECT_EQ (instance.valueToText (clapIdOf (c.id), c.value), c.text) << c.id << " " << c.value;
    }

    // Switching sync changes the text of an unchanged speed.
    instance.setParameters ({ { clapIdOf ("lfo_sync"), 0.0 } });
    EXPECT_EQ (instance.valueToText (clapIdOf ("lfo_speed"), 5.0), "5.00 Hz");
    instance.setParameters ({ { clapIdOf ("lfo_sync"), 1.0 } });
    EXPECT_EQ (instance.valueToText (clapIdOf ("lfo_speed"), 5.0), "1 bar");
}

TEST_F (ParamsFixture, TextBuffersAndBadArguments)
{
    // A small host buffer gets the text cut to fit, always terminated.
    EXPECT_EQ (instance.valueToText (clapIdOf ("max_freq"), 10000, 4), "100");
    // One byte holds just the terminator, whereas the four bytes above hold "100" and the
    // terminator.
    EXPECT_EQ (instance.valueToText (clapIdOf ("max_freq"), 10000, 1), "");

    char buffer[8] = {};
    // With no room even for a terminator, the call has to fail.
    EXPECT_FALSE (params->value_to_text (instance.plugin, clapIdOf ("max_freq"), 10000, buffer, 0));
    EXPECT_FALSE (params->value_to_text (instance.plugin, 42u, 1.0, buffer, sizeof (buffer)));
    // NaN has no place in a range and is refused, unlike the infinity below, which is limited to
    // the lowest gain.
    EXPECT_FALSE (params->value_to_text (instance.plugin, clapIdOf ("gain"), std::nan (""), buffer, sizeof (buffer)));

    // Out-of-range values show the range's end.
    EXPECT_EQ (instance.valueToText (clapIdOf ("gain"), 1.0e9), "+6.0 dB");
    EXPECT_EQ (instance.valueToText (clapIdOf ("gain"), -INFINITY), "-30.0 dB");
}

TEST_F (ParamsFixture, TextToValueUsesTheDefaultParsing)
{
    struct Case { const char* id; const char* text; double value; };

    // Text without a number is no error: "garbage" counts as zero, which is then raised to the 50
    // Hz minimum.
    const Case table[] = {
        { "feedback", "50", 50 },           // typed text is the stored value, without the offset
        { "feedback", "1000", 101 },        // limited to the range
        { "gain", "-12.5 dB", -12.5 },
        { "poles", "20", 20 },
        { "min_freq", "garbage", 50 },
    };

    for (const auto& c : table)
    {
        double value = -1.0;
        ASSERT_TRUE (params->text_to_value (instance.plugin, clapIdOf (c.id), c.text, &value)) << c.id << " " << c.text;
        // The tolerance leaves room for single-precision rounding on the way through the
        // parameter.
        EXPECT_NEAR (value, c.value, 1.0e-4) << c.id << " " << c.text;
    }

    double value = 0.0;
    ASSERT_TRUE (params->text_to_value (instance.plugin, clapIdOf ("feedback"), "50", &value));
    // Text and value do not round-trip for feedback: typing "50" stores 50, which is displayed as
    // "49.0%".
    EXPECT_EQ (instance.valueToText (clapIdOf ("feedback"), value), "49.0%");
    EXPECT_FALSE (params->text_to_value (instance.plugin, 99u, "1", &value));
    // A null text is refused, while unreadable text is accepted.
    EXPECT_FALSE (params->text_to_value (instance.plugin, clapIdOf ("gain"), nullptr, &value));
}

TEST_F (ParamsFixture, FlushSetsValuesAndIgnoresBadEvents)
{
    // Good and bad events share one list, so this also shows that a bad event does not stop the
    // ones after it: depth still changes after the NaN for gain.
    EventList in;
    in.addParamValue (clapIdOf ("poles"), 20.0);
    in.addParamValue (clapIdOf ("gain"), std::nan (""));       // ignored
    in.addParamValue (clapIdOf ("depth"), 1.0e12);              // limited to the range
    in.addParamValue (777u, 3.0);                               // unknown id

    clap_event_param_value_t foreign {};
    // The type number matches a core parameter event, so the space id of 5 is what marks it as
    // foreign. Its id and value are valid, so a plug-in that skipped the space check would apply
    // it.
    foreign.header = { (uint32_t) sizeof (foreign), 0, 5, clapEventParamValue, 0 };   // other event space
    foreign.param_id = clapIdOf ("lfo_amount");
    foreign.value = -100.0;
    in.addRaw (&foreign, sizeof (foreign));

    OutputEvents out;
    params->flush (instance.plugin, in.get(), out.get());

    EXPECT_EQ (instance.getParameter (clapIdOf ("poles")), 20.0);
    EXPECT_EQ (instance.getParameter (clapIdOf ("gain")), 0.0);
    EXPECT_EQ (instance.getParameter (clapIdOf ("depth")), 100.0);
    // Still the default; -100 here would mean the foreign event was applied.
    EXPECT_EQ (instance.getParameter (clapIdOf ("lfo_amount")), 50.0);
    EXPECT_TRUE (out.events.empty()) << "host changes are not echoed back";

    // Values the host sets come back exactly where a float can hold them.
    for (double v : { 32.0 / 3.0, 64.0 / 3.0, 31.0 / 3.0, 0.1, 17.3 })
    {
        // Rounding to float first gives a value the parameter can hold. The double 0.1, for
        // example, becomes about 0.1000000015, and comparing with the unrounded one would fail.
        const auto asFloat = (double) (float) v;
        instance.setParameters ({ { clapIdOf ("lfo_speed"), asFloat } });
        // Exact equality is intended: a small error from converting to 0 to 1 and back could move
        // a synced speed to the neighbouring note length.
        EXPECT_EQ (instance.getParameter (clapIdOf ("lfo_speed")), asFloat);
    }
}
