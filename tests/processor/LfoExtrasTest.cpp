/*
 * Checks the texts of LFO parameters, the sample-to-time text, a change broadcaster around a value
 * tree and a ring buffer of display values. The parameter texts depend on live state: the
 * functions behind them look up the owner's sync switch, mode, speed scale or sample rate when a
 * text is asked for. The tests therefore change that state between checks, and the order of those
 * steps matters. The tree and buffer tests likewise build up state from one check to the next.
 */
#include "processor/DisplayRingBuffer.h"
#include "processor/LFOwithParameters.h"
#include "processor/SyncDivisionText.h"
#include "processor/SyncedLFO.h"
#include "processor/ValueTreeWrapper.h"
#include "ParameterText.h"

#include <gtest/gtest.h>

namespace
{
juce::NormalisableRange<float> range (float start, float end) { return { start, end }; }

template <typename Parameter, typename Value>
juce::String text (Parameter& parameter, Value plain)
{
    return vantrel::test::textForPlain (parameter, (float) plain);
}

// Being no template, this overload wins for bool parameters. The cast is needed because
// AudioParameterBool declares getText private, while the base class has it public; 1024 is the
// maximum text length, far above any text here.
juce::String text (juce::AudioParameterBool& parameter, bool value)
{
    return static_cast<juce::AudioProcessorParameter&> (parameter).getText (value ? 1.0f : 0.0f, 1024);
}
} // namespace

TEST (LegacyLfoParameters, Texts)
{
    // Declared before its parameters and so destroyed after them, which keeps it alive as long as
    // their texts can be asked for.
    cvm::Legacy::LFOwithParameters owner;
    auto sync = owner.createSyncParameter ({ "sync", 1 }, "Sync", false);
    auto speed = owner.createSpeedParameter ({ "speed", 1 }, "Speed", range (0.0f, 31.75f), 1.0f);
    auto amount = owner.createAmountParameter ({ "amount", 1 }, "Amount", range (-100.0f, 100.0f), 0.0f);
    auto reset = owner.createResetParameter ({ "reset", 1 }, "Reset", false);
    auto slew = owner.createSlewParameter ({ "slew", 1 }, "Slew", 1, 44100, 10);
    auto polarity = owner.createUniPolarParameter ({ "unipolar", 1 }, "Polarity", false);
    auto offset = owner.createOffsetParameter ({ "offset", 1 }, "Offset", range (-100.0f, 100.0f), 0.0f);

    EXPECT_EQ (owner.syncParameter, sync.get());

    EXPECT_EQ (text (*speed, 1.0f), "1.00 Hz");
    EXPECT_EQ (text (*speed, 31.75f), "31.75 Hz");

    // With sync on, the same speed values read as note lengths. The expected texts fit three steps
    // per unit: 5 × 3 = 15 gives 1 bar, 11 × 3 = 33 gives 1/8 Triplet, and 31.75 × 3 = 95.25 falls
    // in the last of the 96 steps.
    sync->setValueNotifyingHost (1.0f);
    EXPECT_EQ (sync->getCurrentValueAsText(), "On");
    EXPECT_EQ (text (*speed, 1.0f), "1/4");
    EXPECT_EQ (text (*speed, 5.0f), "1 bar");
    EXPECT_EQ (text (*speed, 11.0f), "1/8 Triplet");
    EXPECT_EQ (text (*speed, 31.75f), "2 bars Dotted");

    // With a speed scale of 1 the whole range 0 to 1 covers the 96 steps.
    owner.speedScale = 1.0f;
    EXPECT_EQ (text (*speed, 1.0f), "2 bars Dotted");
    EXPECT_EQ (text (*speed, 0.0f), "1/16");
    // The middle of the range gives 0.5 / 1 × 31.75 × 3 = 47.625 steps.
    EXPECT_EQ (text (*speed, 0.5f), cvm::syncedSpeedText (0.5f / 1.0f * 31.75f * 3.0f));
    sync->setValueNotifyingHost (0.0f);
    EXPECT_EQ (sync->getCurrentValueAsText(), "Off");

    // Percentages are cut towards zero, not rounded: 50.7 gives 50 and -99.9 gives -99. A result
    // of zero carries no sign, even when it comes from -0.5.
    EXPECT_EQ (text (*amount, 50.7f), "+50%");
    EXPECT_EQ (text (*amount, -0.5f), "0%");
    EXPECT_EQ (text (*amount, -99.9f), "-99%");
    EXPECT_EQ (text (*offset, 12.0f), "+12%");
    EXPECT_EQ (text (*offset, 0.0f), "0%");

    EXPECT_EQ (text (*reset, true), "Note on");
    EXPECT_EQ (text (*reset, false), "Song start");
    EXPECT_EQ (text (*polarity, true), "Unipolar");
    EXPECT_EQ (text (*polarity, false), "Bipolar");

    EXPECT_EQ (text (*slew, 441), "10ms");
    EXPECT_EQ (text (*slew, 22050), "0.50s");
    EXPECT_EQ (text (*slew, 44100), "1.00s");
    // The slew text reads the rate at the time of the call, so 44100 samples now last half a
    // second without the parameter being made again.
    owner.sampleRate = 88200.0;
    EXPECT_EQ (text (*slew, 44100), "0.50s");
}

TEST (SyncedLfoParameters, DivisionNamesAndTexts)
{
    const char* const names[] = { "64 bars", "32 bars", "24 bars", "16 bars", "12 bars", "8 bars", "6 bars",
                                  "4 bars", "3 bars", "2 bars", "1.5 bars", "1 bar", "3/4", "1/2", "3/8",
                                  "1/4", "1/8", "1/12", "1/16", "1/32", "1/64" };
    // Stops here on a wrong count, because the loop below indexes both lists up to 20.
    ASSERT_EQ (cvm::LFO::syncDivisionNames.size(), (size_t) 21);

    for (size_t i = 0; i < 21; ++i)
        EXPECT_EQ (cvm::LFO::syncDivisionNames[i], names[i]);

    cvm::LFO owner;
    juce::AudioParameterBool sync ({ "sync", 1 }, "Sync", false);
    juce::AudioParameterChoice mode ({ "mode", 1 }, "Mode", { "Straight", "Triplet", "Dotted" }, 0);
    // The speed text looks at sync and mode through these pointers, so later changes to either
    // parameter show in the next text.
    owner.syncParameter = &sync;
    owner.modeParameter = &mode;

    auto speed = owner.createSpeedParameter ({ "speed", 1 }, "Speed", range (0.0f, 20.0f), 1.0f);
    auto depth = owner.createDepthParameter ({ "depth", 1 }, "Depth", range (-1.0f, 1.0f), 0.5f);
    auto slew = owner.createSlewRateParameter ({ "slew", 1 }, "Slew", 0, 96000, 0);
    EXPECT_EQ (owner.speedParameter, speed.get());

    // The number of decimals falls as the speed rises: three at 0.05, two at 0.5 and one from 1 Hz
    // on.
    EXPECT_EQ (text (*speed, 0.05f), "0.050Hz");
    EXPECT_EQ (text (*speed, 0.5f), "0.50Hz");
    EXPECT_EQ (text (*speed, 1.0f), "1.0Hz");
    EXPECT_EQ (text (*speed, 12.34f), "12.3Hz");

    sync.setValueNotifyingHost (1.0f);
    // The index into the names is the normalised speed × 21 with the fraction dropped, so 10.5
    // picks entry 10. Only the top end needs the clamp, as 21 would lie past the last entry.
    EXPECT_EQ (text (*speed, 0.0f), "64 bars");
    EXPECT_EQ (text (*speed, 20.0f), "1/64");    // 21 × 1 clamps to 20
    EXPECT_EQ (text (*speed, 10.0f), "1.5 bars");   // 0.5 × 21 = 10.5
    EXPECT_EQ (text (*speed, 11.0f), "1 bar");      // 0.55 × 21 = 11.55

    // The host call takes a normalised value, so index 1 has to be converted first. The plain 1.0
    // further down is the top of the range and picks the last mode.
    mode.setValueNotifyingHost (mode.convertTo0to1 (1.0f));
    ASSERT_EQ (mode.getIndex(), 1);
    EXPECT_EQ (text (*speed, 18.0f), "1/16T");   // 0.9 × 21 = 18.9
    mode.setValueNotifyingHost (1.0f);
    EXPECT_EQ (text (*speed, 18.0f), "1/16D");

    // Unlike the legacy amount, depth is held as -1 to 1, shown with one decimal, and signed with
    // a plus even at zero.
    EXPECT_EQ (text (*depth, 0.5f), "+50.0%");
    EXPECT_EQ (text (*depth, 0.0f), "+0.0%");
    EXPECT_EQ (text (*depth, -0.255f), "-25.5%");

    // No sample rate is set on this owner, so these texts rely on its initial one: 441 samples in
    // 10 ms means 44100 Hz.
    EXPECT_EQ (text (*slew, 441), "10ms");
    EXPECT_EQ (text (*slew, 22050), "0.50s");
}

TEST (SampleTimeText, MillisecondsAndSeconds)
{
    struct Case { int samples; double rate; const char* text; };
    // The unit is chosen before rounding: 22049 samples are 499.98 ms and stay in milliseconds
    // although they print as 500, while 22050 are exactly 500 ms and switch to seconds.
    const Case cases[] = {
        { 441, 44100.0, "10ms" },  { 22050, 44100.0, "0.50s" }, { 0, 44100.0, "0ms" },
        { 569, 44100.0, "12ms" },  // 12.9 with its last two characters dropped
        { 22049, 44100.0, "500ms" },   // 499.98 written as 500.0
        { 88200, 44100.0, "2.00s" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cvm::sampleTimeText (c.samples, c.rate), c.text) << c.samples;
}

TEST (ValueTreeWrapper, BroadcastsChangesOfTheWrappedTreeOnly)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    juce::ValueTree tree ("ROOT");
    juce::ValueTree child ("CHILD");
    tree.appendChild (child, nullptr);

    {
        cvm::ValueTreeWrapper wrapper (tree, &counter);
        EXPECT_EQ (wrapper.getTree(), tree);

        tree.setProperty ("a", 1, nullptr);
        // Change messages are normally delivered later by the message loop; this call delivers a
        // pending one at once, so the count can be checked.
        wrapper.dispatchPendingMessages();
        EXPECT_EQ (counter.count, 1);

        // A ValueTree also reports changes in its children to its own listeners, so the wrapper
        // has to filter them out. Had one of these three edits been broadcast, the dispatch below
        // would raise the count to 2.
        child.setProperty ("b", 2, nullptr);
        tree.appendChild (juce::ValueTree ("OTHER"), nullptr);
        tree.removeChild (0, nullptr);
        wrapper.dispatchPendingMessages();
        EXPECT_EQ (counter.count, 1);

        // Another handle on the same shared tree counts as the same tree.
        juce::ValueTree sameTree = tree;
        sameTree.setProperty ("c", 3, nullptr);
        wrapper.dispatchPendingMessages();
        EXPECT_EQ (counter.count, 2);
    }

    // Once the wrapper is gone the tree no longer knows it.
    tree.setProperty ("a", 5, nullptr);
    EXPECT_EQ (counter.count, 2);
}

TEST (DisplayRingBuffer, PeakAverageAndWrap)
{
    cvm::DisplayRingBuffer peaks (4);

    // Four samples make one stored value, the largest magnitude among them, so -0.7 is kept as
    // 0.7.
    for (float x : { 0.1f, -0.7f, 0.3f, 0.2f })
        peaks.pushPeak (x);

    EXPECT_EQ (peaks.getWriteCount(), 1);
    EXPECT_EQ (peaks.getWriteIndex(), 1);
    EXPECT_EQ (peaks.getRecentValue (0), 0.7f);

    // It starts over from 0: a quieter group gives a smaller peak.
    for (float x : { 0.05f, -0.1f, 0.0f, 0.02f })
        peaks.pushPeak (x);

    EXPECT_EQ (peaks.getRecentValue (0), 0.1f);
    EXPECT_EQ (peaks.getRecentValue (1), 0.7f);
    EXPECT_EQ (peaks.getRecentValue (2), 0.0f);   // never pushed

    cvm::DisplayRingBuffer averages (3);

    for (float x : { 0.3f, 0.6f, 0.9f, 1.0f, 1.0f })
        averages.pushAverage (x);

    // Five samples fill one group of three; the remaining two wait and are not counted yet.
    EXPECT_EQ (averages.getWriteCount(), 1);
    EXPECT_EQ (averages.getRecentValue (0), (0.3f + 0.6f + 0.9f) / 3.0f);
    // Completes the second group: (1 + 1 - 2) / 3 = 0. Averages keep the sign, where peaks take
    // the magnitude.
    averages.pushAverage (-2.0f);
    EXPECT_EQ (averages.getRecentValue (0), 0.0f);

    cvm::DisplayRingBuffer ring;
    EXPECT_EQ (ring.getSamplesPerValue(), 1u);

    for (int i = 0; i < 1030; ++i)
        ring.push ((float) i);

    // The write count runs on past the capacity of 1024 while the index wraps to 6. The oldest
    // value still held is 1029 - 1023 = 6.
    EXPECT_EQ (ring.getWriteCount(), 1030);
    EXPECT_EQ (ring.getWriteIndex(), 1030 % 1024);
    EXPECT_EQ (ring.getRecentValue (0), 1029.0f);
    EXPECT_EQ (ring.getRecentValue (1023), 6.0f);

    // A group size of 0 is raised to 1, so each push completes a group.
    cvm::DisplayRingBuffer zero (0);
    EXPECT_EQ (zero.getSamplesPerValue(), 1u);
    zero.pushPeak (-0.5f);
    EXPECT_EQ (zero.getRecentValue (0), 0.5f);
}
