/*
 * Checks that the four font weights load as real Open Sans faces, that the accessors hand out
 * shared objects which resized copies leave unchanged, and that text grows wider with weight. One
 * table of weights drives the first and last tests, and the last also saves a specimen image.
 */
#include "KitTestHelpers.h"

#include <UIKit/Fonts.h>

#include <gtest/gtest.h>

namespace
{
    struct Weight
    {
        const char* what;
        const juce::Font& (*font)();
        const char* style;
    };

    // Ordered from light to heavy: the width test compares each entry with the one before it.
    const Weight weights[] = {
        { "regular",   cvm::Fonts::regular,   "Regular" },
        { "semiBold",  cvm::Fonts::semiBold,  "Semibold" },
        { "bold",      cvm::Fonts::bold,      "Bold" },
        { "extraBold", cvm::Fonts::extraBold, "Extrabold" },
    };
}

TEST (Fonts, FourEmbeddedWeightsOfOneFamily)
{
    for (const auto& w : weights)
    {
        const auto& font = w.font();
        const auto typeface = font.getTypefacePtr();

        // Must stop the test here, since the typeface is dereferenced next.
        ASSERT_NE (typeface, nullptr) << w.what;
        EXPECT_EQ (typeface->getName(), "Open Sans") << w.what;
        EXPECT_EQ (typeface->getStyle(), w.style) << w.what;
        EXPECT_EQ (font.getTypefaceName(), "Open Sans") << w.what;
        EXPECT_FLOAT_EQ (font.getHeight(), 14.0f) << w.what;

        // The face really has glyphs (a failed load gives an empty outline).
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "Ag", 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        EXPECT_FALSE (outline.isEmpty()) << w.what;
    }
}

TEST (Fonts, SharedObjectsThatCopiesDoNotChange)
{
    // Compares addresses, so an accessor returning a fresh but equal font would fail.
    EXPECT_EQ (&cvm::Fonts::bold(), &cvm::Fonts::bold());
    EXPECT_EQ (cvm::Fonts::bold().getTypefacePtr(), cvm::Fonts::bold().getTypefacePtr());

    // withHeight() returns a changed copy; the last check below confirms that the shared font
    // still has its height of 14.
    const auto big = cvm::Fonts::semiBold().withHeight (15.0f);
    EXPECT_FLOAT_EQ (big.getHeight(), 15.0f);
    EXPECT_EQ (big.getTypefacePtr(), cvm::Fonts::semiBold().getTypefacePtr());
    EXPECT_FLOAT_EQ (cvm::Fonts::semiBold().getHeight(), 14.0f);
}

TEST (Fonts, HeavierWeightsSetWiderText)
{
    const juce::String text ("vantrelPhaser Feedback 42 %");
    // Starting from 0 makes the first weight prove only that its text has some width.
    float previous = 0.0f;

    for (const auto& w : weights)
    {
        const auto width = w.font().withHeight (20.0f).getStringWidthFloat (text);
        EXPECT_GT (width, previous) << w.what;
        previous = width;
    }

    // A specimen of the four weights for a person to look at.
    juce::Image specimen (juce::Image::ARGB, 420, 150, true);
    juce::Graphics g (specimen);
    g.fillAll (juce::Colour (0xff222222));
    g.setColour (juce::Colour (0xffaaaaaa));

    // Rows are 34 pixels apart, so the fourth starts at 110 and ends at 140, inside the 150 pixel
    // image. A fifth weight would need a taller one.
    for (int i = 0; i < 4; ++i)
    {
        g.setFont (weights[i].font().withHeight (22.0f));
        g.drawText (juce::String (weights[i].what) + ": " + text, 10, 8 + i * 34, 400, 30, juce::Justification::centredLeft);
    }

    kittest::saveImage (specimen, "fonts_specimen.png");
}
