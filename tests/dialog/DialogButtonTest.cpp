#include "DialogTestSupport.h"

#include <editor/DialogButtons.h>
#include <editor/LeftClickOnly.h>
#include <UIKit/Fonts.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

using namespace dialogtest;

struct ButtonCase
{
    const char* name;
    std::function<std::unique_ptr<cvm::ButtonWithLabel>()> make;
    const char* label;
    juce::uint32 colour;
    juce::uint32 hoverColour;
};

const ButtonCase buttonCases[] = {
    { "ok", [] { return std::make_unique<cvm::OKButton>(); }, "OK", 0xff0cca23, 0xff4bd75c },
    { "cancel", [] { return std::make_unique<cvm::CancelButton>(); }, "Cancel", 0xffde1919, 0xffe44747 },
};

const juce::Rectangle<int> iconArea (0, 0, 14, 14);

juce::Rectangle<int> labelArea (const juce::Component& button)
{
    return { 17, 0, button.getWidth() - 17, button.getHeight() };
}

TEST (DialogButtons, LabelsColoursSizeAndCursor)
{
    for (const auto& c : buttonCases)
    {
        SCOPED_TRACE (c.name);
        const auto button = c.make();

        EXPECT_EQ (button->getLabel(), c.label);
        EXPECT_EQ (button->getColour().getARGB(), c.colour);
        EXPECT_EQ (button->getHoverColour().getARGB(), c.hoverColour);
        EXPECT_TRUE (button->getName().isEmpty());
        EXPECT_FALSE (button->isVisible()) << "the owner shows the buttons";

        // The Bold font's own height (14) high; the label's width rounded up, plus 14 + 3, wide.
        const auto labelWidth = (int) std::ceil (cvm::Fonts::bold().getStringWidthFloat (c.label));
        EXPECT_EQ (button->getHeight(), 14);
        EXPECT_EQ (button->getWidth(), labelWidth + 17);
        EXPECT_EQ (button->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

        // Disabling the button or any parent turns the cursor into the arrow, and back.
        juce::Component parent;
        parent.addAndMakeVisible (*button);
        button->setEnabled (false);
        EXPECT_EQ (button->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
        button->setEnabled (true);
        EXPECT_EQ (button->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        parent.setEnabled (false);
        EXPECT_EQ (button->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
        parent.setEnabled (true);
        EXPECT_EQ (button->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    }
}

TEST (DialogButtons, IconsAreOurWhiteSvgTexts)
{
    const std::pair<const char*, size_t> texts[] = {
        { cvm::OKButton::iconSvg, cvm::OKButton::iconSvgSize },
        { cvm::CancelButton::iconSvg, cvm::CancelButton::iconSvgSize },
    };

    for (const auto& [text, size] : texts)
    {
        ASSERT_EQ (std::strlen (text), size);
        const auto drawable = juce::Drawable::createFromImageData (text, size);
        ASSERT_NE (drawable, nullptr);

        // Drawn large, the icon is pure white wherever it is solid.
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        {
            juce::Graphics g (image);
            drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }
        EXPECT_GT (countPixels (image, image.getBounds(), juce::Colours::white), 200);
    }
}

// Normal and disabled looks, off-screen (no pointer, so never hovered): the framework's highlighted
// and down flags are ignored, so a button held down draws as its normal self.
TEST (DialogButtons, RendersNormalDownAndDisabled)
{
    for (const auto& c : buttonCases)
    {
        SCOPED_TRACE (c.name);
        const auto button = c.make();
        button->setVisible (true);
        const juce::Colour colour (c.colour);

        const auto normal = render (*button);
        savePng (normal, juce::String ("dialog_button_") + c.name + "_normal.png");

        // Solid label and icon pixels carry exactly the button colour.
        EXPECT_EQ (mostOpaquePixel (normal, labelArea (*button)), colour);
        EXPECT_EQ (mostOpaquePixel (normal, iconArea), colour);
        EXPECT_GT (countPixels (normal, labelArea (*button), colour), 10);
        EXPECT_GT (countPixels (normal, iconArea, colour), 2);
        EXPECT_EQ (countPixels (normal, normal.getBounds(), juce::Colour (c.hoverColour)), 0);

        // Held down by the left button: no pressed look.
        button->mouseDown (mouseEvent (*button, { 5.0f, 5.0f }, left()));
        EXPECT_EQ (button->getState(), juce::Button::buttonDown);
        const auto down = render (*button);
        savePng (down, juce::String ("dialog_button_") + c.name + "_down.png");
        EXPECT_EQ (countPixels (down, down.getBounds(), colour), countPixels (normal, normal.getBounds(), colour));

        button->setState (juce::Button::buttonNormal);
        button->setEnabled (false);
        const auto disabled = render (*button);
        savePng (disabled, juce::String ("dialog_button_") + c.name + "_disabled.png");

        // Label at alpha 0x4c in the button colour; icon at opacity 0.3.
        const auto labelPixel = mostOpaquePixel (disabled, labelArea (*button));
        EXPECT_EQ (labelPixel.getAlpha(), 0x4c);
        EXPECT_NEAR (labelPixel.getRed(), colour.getRed(), 3);
        EXPECT_NEAR (labelPixel.getGreen(), colour.getGreen(), 3);
        EXPECT_NEAR (labelPixel.getBlue(), colour.getBlue(), 3);
        EXPECT_NEAR (mostOpaquePixel (disabled, iconArea).getAlpha(), 76, 2);
    }
}

// A longer label than the width an owner gives ends in an ellipsis rather than being clipped.
TEST (DialogButtons, LabelTooLongForTheWidthEndsInAnEllipsis)
{
    cvm::OKButton button;
    button.setup (nullptr, "A rather long label", juce::Colour (0xffffffffu), juce::Colour (0xffffffffu));
    button.setVisible (true);
    const auto full = render (button);

    button.setSize (button.getWidth() / 2, button.getHeight());
    const auto cut = render (button);
    savePng (cut, "dialog_button_ellipsis.png");

    // Clipped text would match the full label's left part pixel for pixel; an ellipsis replaces
    // its end. The first glyphs are the same either way.
    int differing = 0, differingInFirstGlyphs = 0;

    for (int y = 0; y < cut.getHeight(); ++y)
    {
        for (int x = 0; x < cut.getWidth(); ++x)
        {
            const auto differs = cut.getPixelAt (x, y) != full.getPixelAt (x, y);
            differing += differs ? 1 : 0;
            differingInFirstGlyphs += differs && x < 24 ? 1 : 0;
        }
    }

    EXPECT_GT (differing, 10);
    EXPECT_EQ (differingInFirstGlyphs, 0);
    EXPECT_GT (mostOpaquePixel (cut, { cut.getWidth() - 12, 0, 12, cut.getHeight() }).getAlpha(), 200)
        << "the dots reach the end of the button";
}

/** Counts the press, drag and release callbacks that get through the filter, and the others. */
struct CountingComponent : public juce::Component
{
    void mouseDown (const juce::MouseEvent&) override        { ++presses; }
    void mouseDrag (const juce::MouseEvent&) override        { ++presses; }
    void mouseUp (const juce::MouseEvent&) override          { ++presses; }
    void mouseMove (const juce::MouseEvent&) override        { ++others; }
    void mouseEnter (const juce::MouseEvent&) override       { ++others; }
    void mouseExit (const juce::MouseEvent&) override        { ++others; }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++others; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++others; }

    int presses = 0, others = 0;
};

TEST (DialogButtons, OnlyTheLeftButtonPressesDragsAndReleases)
{
    const std::pair<const char*, juce::ModifierKeys> cases[] = {
        { "left", left() },
        { "left with shift", left().withFlags (juce::ModifierKeys::shiftModifier) },
        { "right", right() },
        { "middle", middle() },
        { "no button", {} },
    };

    for (const auto& [name, mods] : cases)
    {
        SCOPED_TRACE (name);
        const auto isLeft = mods.isLeftButtonDown();

        // The template on its own: press, drag and release filtered, everything else passed.
        cvm::LeftClickOnly<CountingComponent> counting;
        counting.setBounds (0, 0, 40, 20);
        const auto e = mouseEvent (counting, { 5.0f, 5.0f }, mods);
        counting.mouseDown (e);
        counting.mouseDrag (e);
        counting.mouseUp (e);
        counting.mouseMove (e);
        counting.mouseEnter (e);
        counting.mouseExit (e);
        counting.mouseDoubleClick (e);
        counting.mouseWheelMove (e, {});
        EXPECT_EQ (counting.presses, isLeft ? 3 : 0);
        EXPECT_EQ (counting.others, 5);

        // On a real button: only a left press takes it down; a click of any other button leaves it
        // untouched and never clicks.
        for (const auto& c : buttonCases)
        {
            SCOPED_TRACE (c.name);
            const auto button = c.make();
            button->setVisible (true);
            int clicks = 0;
            button->onClick = [&clicks] { ++clicks; };

            const auto press = mouseEvent (*button, { 5.0f, 5.0f }, mods);
            button->mouseDown (press);
            EXPECT_EQ (button->getState(), isLeft ? juce::Button::buttonDown : juce::Button::buttonNormal);
            button->mouseDrag (press);
            button->mouseUp (press);

            if (! isLeft)
                EXPECT_EQ (clicks, 0);
        }
    }
}

} // namespace
