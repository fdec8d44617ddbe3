#include "KnobTestSupport.h"

#include "UIKit/RecolourImage.h"

#include <gtest/gtest.h>

using namespace knobtest;
using Mode = cvm::UIKit::KnobSlider::LightMode;

namespace
{

/** A light as drawn: '.' unlit, 'o' lit, 'A' / 'B' the tint images; for the moving-dot modes the
    faded-in image and its alpha. */
struct Light
{
    char image = '?';
    float alpha = 1.0f;
};

/** A 116 px small knob on the editor's sweep with five lights: thresholds every 54 degrees at 585,
    639, 693, 747 and 801. */
struct FiveLightKnob
{
    explicit FiveLightKnob (double lo, double hi)
    {
        knob.setBounds (0, 0, 116, 116);
        knob.setRange (lo, hi);
        knob.setAngleRange (585.0, 855.0);
        knob.setNumLights (5);
    }

    char nameOf (const juce::Image& image) const
    {
        if (image == knob.lightOffImage) return '.';
        if (image == knob.lightOnImage) return 'o';
        if (image == knob.lightTintAImage) return 'A';
        if (image == knob.lightTintBImage) return 'B';
        return '?';
    }

    /** The ring for one value and mode as a string of image names ("o...." etc.). */
    juce::String pattern (int mode, double value)
    {
        knob.setLightMode (mode);
        knob.setValue (value, juce::dontSendNotification);

        juce::String text;

        for (const auto& d : record (knob).ringDraws())
            text << nameOf (d.image);

        return text;
    }

    /** For the moving-dot modes: the faded-in layer of every light (each light draws the unlit
        image at opacity 1 first). */
    std::vector<Light> movingDot (int mode, double value)
    {
        knob.setLightMode (mode);
        knob.setValue (value, juce::dontSendNotification);

        const auto ring = record (knob).ringDraws();
        std::vector<Light> lights;

        for (size_t i = 0; i + 1 < ring.size(); i += 2)
        {
            EXPECT_EQ (nameOf (ring[i].image), '.');
            EXPECT_EQ (ring[i].opacity, 1.0f);
            lights.push_back ({ nameOf (ring[i + 1].image), ring[i + 1].opacity });
        }

        EXPECT_EQ (ring.size() % 2, 0u);
        return lights;
    }

    TestSmallKnob knob { false };
};

struct PatternCase
{
    int mode;
    double value;
    const char* expected;
};

} // namespace

TEST (KnobLights, FillModesAtTheEndsAndEitherSideOfAThreshold)
{
    FiveLightKnob k (0.0, 1.0);

    // The pointer angle is rounded to whole degrees before it meets a threshold: light 1 (639
    // degrees) is reached at 638.5, i.e. a value of 53.5 / 270 = 0.19815.
    const PatternCase cases[] = {
        { Mode::fillFromStart, 0.0, "o...." },
        { Mode::fillFromStart, 0.198, "o...." },
        { Mode::fillFromStart, 0.1985, "oo..." },
        { Mode::fillFromStart, 0.5, "ooo.." },
        { Mode::fillFromStart, 1.0, "ooooo" },
        { Mode::fillFromEnd, 0.0, "ooooo" },
        { Mode::fillFromEnd, 0.0018, "ooooo" },
        { Mode::fillFromEnd, 0.0019, ".oooo" }, // past 585.5 degrees the first light goes out
        { Mode::fillFromEnd, 0.2015, ".oooo" },
        { Mode::fillFromEnd, 0.202, "..ooo" },  // light 1 is passed at 639.5 degrees
        { Mode::fillFromEnd, 0.8, "....o" },
        { Mode::fillFromEnd, 0.81, "....." }, // the last threshold lies 4/5 of the way along
        { Mode::fillFromEnd, 1.0, "....." },
        { Mode::allUnlit, 0.0, "....." },
        { Mode::allUnlit, 1.0, "....." },
        { 10, 0.5, "....." },
        { -3, 0.5, "....." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (k.pattern (c.mode, c.value), juce::String (c.expected)) << "mode " << c.mode << " value " << c.value;

    EXPECT_EQ (k.pattern (Mode::noLights, 0.5), "") << "mode 0 draws no ring";
}

TEST (KnobLights, BipolarModesFillFromZero)
{
    // Range -1..1: threshold values -1, -0.6, -0.2, 0.2, 0.6 (steps of 0.4).
    FiveLightKnob k (-1.0, 1.0);

    const PatternCase cases[] = {
        { Mode::bipolarFill, 0.0, "....." },
        { Mode::bipolarFill, 0.000001, "....." },
        { Mode::bipolarFill, 0.000002, "..o.." }, // the light just below zero stays lit
        { Mode::bipolarFill, 0.25, "..oo." },
        { Mode::bipolarFill, 0.4, "..oo." },
        { Mode::bipolarFill, 0.65, "..ooo" },
        { Mode::bipolarFill, 1.0, "..ooo" },
        { Mode::bipolarFill, -0.000001, "....." }, // the pointer has passed the light below zero
        { Mode::bipolarFill, -0.4, "..o.." },
        { Mode::bipolarFill, -0.6, ".oo.." },
        { Mode::bipolarFill, -1.0, "ooo.." },
        { Mode::bipolarTinted, 1.0, "..AAA" },
        { Mode::bipolarTinted, -1.0, "BBB.." },
        { Mode::bipolarTinted, 0.0, "....." },
        { Mode::bipolarTintedSwapped, 1.0, "..BBB" },
        { Mode::bipolarTintedSwapped, -1.0, "AAA.." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (k.pattern (c.mode, c.value), juce::String (c.expected)) << "mode " << c.mode << " value " << c.value;
}

TEST (KnobLights, MovingDotFadesAroundThePointer)
{
    FiveLightKnob k (0.0, 1.0);

    struct DotCase
    {
        int mode;
        double value;
        char image;
        float alphas[5];
    };

    // One threshold step is 54 degrees: a light one step or more from the rounded pointer angle
    // is not faded in at all; at the range end (855 degrees) the last light (801) gets nothing.
    const DotCase cases[] = {
        { Mode::movingDot, 0.0, 'o', { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { Mode::movingDot, 0.1, 'o', { 0.5f, 0.5f, 0.0f, 0.0f, 0.0f } },
        { Mode::movingDot, 0.2, 'o', { 0.0f, 1.0f, 0.0f, 0.0f, 0.0f } },
        { Mode::movingDot, 0.7, 'o', { 0.0f, 0.0f, 0.0f, 0.5f, 0.5f } },
        { Mode::movingDot, 1.0, 'o', { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { Mode::movingDotTinted, 0.1, 'A', { 0.5f, 0.5f, 0.0f, 0.0f, 0.0f } },
        { Mode::movingDotTintedSwapped, 0.1, 'B', { 0.5f, 0.5f, 0.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("mode ") + juce::String (c.mode) + " value " + juce::String (c.value));
        const auto lights = k.movingDot (c.mode, c.value);
        ASSERT_EQ (lights.size(), 5u);

        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ (lights[i].image, c.image) << i;
            EXPECT_NEAR (lights[i].alpha, c.alphas[i], 1.0e-6) << i;
        }
    }

    // Below zero the tinted modes swap their images.
    FiveLightKnob bipolar (-1.0, 1.0);
    EXPECT_EQ (bipolar.movingDot (Mode::movingDotTinted, -0.5)[1].image, 'B');
    EXPECT_EQ (bipolar.movingDot (Mode::movingDotTintedSwapped, -0.5)[1].image, 'A');
    EXPECT_EQ (bipolar.movingDot (Mode::movingDotTinted, 0.0)[2].image, 'A');
}

TEST (KnobLights, AlwaysLightZeroOverridesTheMode)
{
    FiveLightKnob k (-1.0, 1.0);
    k.knob.alwaysLightZero = true;

    // Threshold values -1, -0.6, -0.2, 0.2, 0.6 round to -1, -1, 0, 0, 1.
    EXPECT_EQ (k.pattern (Mode::allUnlit, 0.5), "..oo.");

    // In a moving-dot mode a light chosen this way fades in the lit image at alpha 1.
    const auto lights = k.movingDot (Mode::movingDotTinted, 1.0);
    ASSERT_EQ (lights.size(), 5u);
    EXPECT_EQ (lights[2].image, 'o');
    EXPECT_EQ (lights[2].alpha, 1.0f);
    EXPECT_EQ (lights[3].image, 'o');
}

TEST (KnobLights, DisabledKnobsShowEveryLightUnlit)
{
    FiveLightKnob k (0.0, 1.0);
    k.knob.setEnabled (false);
    EXPECT_EQ (k.pattern (Mode::fillFromStart, 1.0), ".....");
    EXPECT_EQ (k.pattern (Mode::bipolarFill, 1.0), ".....");
    EXPECT_EQ (k.pattern (Mode::noLights, 1.0), "");

    // Inside a disabled parent as well.
    juce::Component parent;
    FiveLightKnob child (0.0, 1.0);
    parent.addChildComponent (child.knob);
    parent.setEnabled (false);
    EXPECT_EQ (child.pattern (Mode::fillFromStart, 1.0), ".....");
    parent.setEnabled (true);
    EXPECT_EQ (child.pattern (Mode::fillFromStart, 1.0), "ooooo");
}

TEST (KnobLights, LightCounts)
{
    FiveLightKnob k (0.0, 1.0);

    for (const int count : { 0, -1, -100 })
    {
        k.knob.setNumLights (count);
        EXPECT_TRUE (k.knob.lightPositions.empty());
        EXPECT_EQ (k.pattern (Mode::fillFromStart, 1.0), "") << count;
    }

    // One light sits at the start; its threshold band is the whole range.
    k.knob.setNumLights (1);
    ASSERT_EQ (k.knob.lightPositions.size(), 1u);
    const auto a = 585.0 * juce::MathConstants<double>::pi / 180.0;
    EXPECT_DOUBLE_EQ (k.knob.lightPositions[0].first, std::sin (a));
    EXPECT_DOUBLE_EQ (k.knob.lightPositions[0].second, -std::cos (a));
    EXPECT_EQ (k.pattern (Mode::fillFromStart, 0.0), "o");
    EXPECT_EQ (k.pattern (Mode::fillFromStart, 1.0), "o");
    EXPECT_EQ (k.pattern (Mode::fillFromEnd, 0.0), "o");
    EXPECT_EQ (k.pattern (Mode::fillFromEnd, 0.5), ".");

    // Changing the range rebuilds the positions at once.
    k.knob.setNumLights (3);
    k.knob.setAngleRange (0.0, 180.0);
    ASSERT_EQ (k.knob.lightPositions.size(), 3u);
    EXPECT_NEAR (k.knob.lightPositions[1].first, 1.0, 1.0e-12);
    EXPECT_NEAR (k.knob.lightPositions[1].second, 0.0, 1.0e-12);
    EXPECT_NEAR (k.knob.lightPositions[2].second, 1.0, 1.0e-12);
}

TEST (KnobLights, ZeroWidthSweepGivesAFiniteFade)
{
    FiveLightKnob k (0.0, 1.0);
    k.knob.setAngleRange (90.0, 90.0);

    for (const auto& light : k.movingDot (Mode::movingDot, 0.5))
    {
        EXPECT_FALSE (std::isnan (light.alpha));
        EXPECT_EQ (light.alpha, 1.0f);
    }
}

TEST (KnobLights, EachKnobOwnsItsLedImages)
{
    TestSmallKnob first (false), second (false);
    ASSERT_TRUE (first.lightOnImage.isValid());
    ASSERT_TRUE (first.lightOffImage.isValid());
    EXPECT_EQ (first.lightOnImage.getWidth(), 81);
    EXPECT_EQ (first.lightOffImage.getHeight(), 81);

    const auto pixelOf = [] (const juce::Image& image) { return image.getPixelAt (40, 40); };
    const auto secondOn = pixelOf (second.lightOnImage);
    const auto firstTintA = pixelOf (first.lightTintAImage);
    const auto firstTintB = pixelOf (first.lightTintBImage);

    // The tints really differ from the lit image: hue turned by +80 and -25 degrees.
    EXPECT_NE (firstTintA, pixelOf (first.lightOnImage));
    EXPECT_NE (firstTintB, pixelOf (first.lightOnImage));

    cvm::UIKit::recolourImage (first.lightOnImage, 60.0f, 100.0f, 0.0f);

    EXPECT_NE (pixelOf (first.lightOnImage), secondOn);
    EXPECT_EQ (pixelOf (second.lightOnImage), secondOn);
    EXPECT_EQ (pixelOf (first.lightTintAImage), firstTintA);
    EXPECT_EQ (pixelOf (first.lightTintBImage), firstTintB);
}
