/*
 * Builds the plugin's parameter list and the value texts shown for it. Each parameter is created
 * as a unique_ptr, its raw pointer is stored in a processor member for the audio code to read, and
 * ownership then passes through a vector into the returned layout. Several ranges are stored with
 * an offset that both the text functions here and the engine subtract, so a change to a range has
 * to be made in step with both.
 */
#include "PluginProcessor.h"
#include "MathUtils.h"
#include "SyncDivisionText.h"

#include <cmath>

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID makeId (const char* identifier) { return { identifier, 1 }; }

// The skew of 1 keeps the mapping linear; an interval of 0 leaves the values unsnapped.
juce::NormalisableRange<float> makeRange (float start, float end, float interval)
{
    return { start, end, interval, 1.0f };
}

template <typename Function>
juce::AudioParameterFloatAttributes floatAttributes (Function&& toText)
{
    return juce::AudioParameterFloatAttributes()
        .withLabel ({})
        .withCategory (juce::AudioProcessorParameter::genericParameter)
        .withStringFromValueFunction (std::forward<Function> (toText));
}

// Drops the fraction, so 303.9 reads "303 Hz"; truncateToInt keeps the conversion defined even for
// NaN.
juce::String hertzText (float v, int)          { return juce::String (cvm::truncateToInt (v)) + " Hz"; }
// The stored value is one above the shown one: 24 reads "23.0%".
juce::String offsetPercentText (float v, int)  { return juce::String (v - 1.0f, 1) + "%"; }
juce::String onOffText (bool v, int)           { return v ? "On" : "Off"; }
juce::String truncPercentText (float v, int)   { return juce::String (cvm::truncateToInt (v)) + "%"; }
// Only the plus sign is added here, since a negative number brings its own; 0.5 reads "+0%".
juce::String signedPercentText (float v, int)  { return (v > 0.0f ? "+" : "") + juce::String (cvm::truncateToInt (v)) + "%"; }
// Shifts the stored 1 to 3 to the shown -1 to 1, the same shift the engine applies to the manual
// ramp.
juce::String phaseText (float v, int)          { return juce::String (v - 2.0f, 2); }

juce::String mixText (float v, int)
{
    // Wet is cut down and dry rounded up so that the two add up to 100: a stored 34.4 gives w =
    // 33.4 and reads "33W/67D".
    const float w = v - 1.0f;
    return juce::String (cvm::truncateToInt (w)) + "W/" + juce::String (cvm::truncateToInt (std::ceil (100.0f - w))) + "D";
}

juce::String gainText (float v, int)
{
    return (v > 0.0f ? "+" : "") + juce::String (v, 1) + " dB";
}
} // namespace

namespace cvm
{

// Takes three times the speed value and must pick the same division as updateLfoRate(), or the
// text would disagree with the rate heard. Steps 1 to 32 are straight, 33 to 64 triplet and 65 to
// 96 dotted, each group counting sixteenths.
juce::String syncedSpeedText (float t)
{
    const int a = truncateToInt (t + 1.0f);
    const int n = truncateToInt (t);
    // Position within the group, 1 to 32. For t = 36, a is 37 and c is 5, giving "5/16 Triplet";
    // the engine gets the same 5 from 37 - 32.
    const int c = ((n % 32 + 32) % 32) + 1;

    juce::String division;

    // Has to be handled first: 32 - c would be 0, and greatestCommonDivisor never ends on a zero
    // argument.
    if (c == 32)
    {
        division = "2 bars";
    }
    else
    {
        int numerator = c, denominator = 16;
        // Equals the common divisor of c and 32, at most 16 here, so it divides 16 exactly. For c
        // = 24 it is 8, which turns 24/16 into 3/2.
        const int g = greatestCommonDivisor (c, 32 - c);

        if (g > 1)
        {
            numerator = c / g;
            denominator = 16 / g;
        }

        division = (numerator == 1 && denominator == 1) ? juce::String ("1 bar")
                                                        : juce::String (numerator) + "/" + juce::String (denominator);
    }

    // Tested before the triplet case, because these steps exceed 32 as well.
    if (a > 64)
        return division + " Dotted";

    if (a > 32)
        return division + " Triplet";

    return division;
}
} // namespace cvm

juce::AudioProcessorValueTreeState::ParameterLayout VantrelPhaserAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;

    auto addFloat = [&params] (juce::AudioParameterFloat*& member, const char* id, const char* name,
                               float start, float end, float interval, float defaultValue,
                               std::function<juce::String (float, int)> toText)
    {
        auto p = std::make_unique<juce::AudioParameterFloat> (makeId (id), name, makeRange (start, end, interval),
                                                              defaultValue, floatAttributes (std::move (toText)));
        // Taken before the move empties p; the parameter itself stays at the same address, so the
        // member remains valid while the layout's eventual owner keeps it.
        member = p.get();
        params.push_back (std::move (p));
    };

    auto addBool = [&params] (juce::AudioParameterBool*& member, const char* id, const char* name)
    {
        auto p = std::make_unique<juce::AudioParameterBool> (makeId (id), name, false,
                                                             juce::AudioParameterBoolAttributes()
                                                                 .withLabel ({})
                                                                 .withCategory (juce::AudioProcessorParameter::genericParameter)
                                                                 .withStringFromValueFunction (onOffText));
        member = p.get();
        params.push_back (std::move (p));
    };

    addFloat (minFreq, "min_freq", "Minimum frequency", 50.0f, 4000.0f, 0.1f, 303.0f, hertzText);
    addFloat (maxFreq, "max_freq", "Maximum frequency", 4000.0f, 18000.0f, 0.1f, 10000.0f, hertzText);

    {
        auto p = std::make_unique<juce::AudioParameterInt> (makeId ("poles"), "Number of poles", 4, 64, 14,
                                                            juce::AudioParameterIntAttributes()
                                                                .withLabel ({})
                                                                .withCategory (juce::AudioProcessorParameter::genericParameter)
                                                                .withStringFromValueFunction ([] (int v, int) { return juce::String (v) + " poles"; }));
        poles = p.get();
        params.push_back (std::move (p));
    }

    // The minimum of 1 becomes a feedback factor of exactly 0 in the engine, which lets it choose
    // the faster loop without feedback.
    addFloat (feedback, "feedback", "Feedback amount", 1.0f, 101.0f, 0.01f, 24.0f, offsetPercentText);
    addFloat (stereoWidth, "stereo_width", "Stereo Phase Offset", 1.0f, 101.0f, 0.00001f, 51.0f, offsetPercentText);
    addBool (lfoSync, "lfo_sync", "LFO Sync");

    // The top value gives 3 * 31.75 = 95.25, which is step 96, the last dotted one.
    addFloat (lfoSpeed, "lfo_speed", "LFO Speed", 0.0f, 31.75f, 0.0f, 1.0f,
              [this] (float v, int) -> juce::String
              {
                  // Read through the base class because getValue() is private in
                  // AudioParameterBool. Capturing this means the sync state is looked up each time
                  // a text is requested.
                  if (static_cast<juce::AudioProcessorParameter*> (lfoSync)->getValue() < 0.5f)
                      return juce::String (v, 2) + " Hz";

                  return cvm::syncedSpeedText (3.0f * v);
              });

    addFloat (lfoAmount, "lfo_amount", "LFO Amount", -100.0f, 100.0f, 0.0f, 50.0f, signedPercentText);

    {
        // The order is fixed by the engine, which uses index + 1 as the shape number and treats 5,
        // "Random", specially; the default index 1 is "Triangle".
        auto p = std::make_unique<juce::AudioParameterChoice> (makeId ("lfo_shape"), "LFO Shape",
                                                               juce::StringArray { "Sine", "Triangle", "Square", "Ramp", "Random" },
                                                               1);
        lfoShape = p.get();
        params.push_back (std::move (p));
    }

    addFloat (depth, "depth", "Phaser Depth", 0.0f, 100.0f, 0.0f, 50.0f, truncPercentText);
    addBool (manual, "manual", "Manual Mode");
    addFloat (phase, "phase", "Manual Phase", 1.0f, 3.0f, 0.0001f, 2.0f, phaseText);
    addFloat (mixAmount, "mix_amount", "Mix Amount", 1.0f, 101.0f, 0.0f, 101.0f, mixText);
    addFloat (gain, "gain", "Output Gain", -30.0f, 6.0f, 0.1f, 0.0f, gainText);

    // The layout moves the pointers out of the vector, keeping the order in which they were added.
    return { params.begin(), params.end() };
}
