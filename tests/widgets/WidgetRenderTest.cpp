#include "WidgetTestHelpers.h"

#include <UIKit/HorizontalMultiSwitch.h>
#include <UIKit/HorizontalSlider.h>
#include <UIKit/HorizontalSwitch.h>
#include <UIKit/IconButton.h>
#include <UIKit/PushButton.h>
#include <UIKit/VerticalMultiSwitch.h>
#include <UIKit/VerticalSwitch.h>

#include <gtest/gtest.h>

#include <functional>

// Every widget in every state at the editor's sizes (scale 1, 0.666 and 0.5) and magnified four
// times, on the panel grey, saved under test-output/widgets for a person to look at.
namespace
{

using namespace widgettest;

// The sheet width in renderSheet reserves room for exactly three of these columns, so adding a
// scale means changing that sum too.
const float editorScales[] = { 1.0f, 0.666f, 0.5f };

struct SheetCell
{
    juce::String label;
    // Runs once for every column, after the widget has been resized, so it must give the same
    // result when repeated.
    std::function<void (juce::Component&)> setState;
};

/** Lays out one widget: a row per state, a column per editor scale and a magnified column. */
juce::Image renderSheet (juce::Component& widget, juce::Rectangle<int> designBounds, const std::vector<SheetCell>& states,
                         float magnification = 4.0f)
{
    // The magnified column is held to 900 pixels wide: a 300 pixel design at 4 would need 1200, so
    // its factor drops to 3. The 287 pixel slider at 3 needs 861 and keeps its factor.
    const auto magnifiedSize = (designBounds.getWidth() * magnification) > 900 ? 900.0f / (float) designBounds.getWidth() : magnification;
    const auto cellW = juce::jmax (designBounds.getWidth() + 20, 80);
    const auto bigW = (int) ((float) designBounds.getWidth() * magnifiedSize) + 20;
    const auto bigH = (int) ((float) designBounds.getHeight() * magnifiedSize);
    const auto rowH = juce::jmax (bigH, designBounds.getHeight()) + 30;
    // The 110 is the label strip, matching the x at which each row starts. A 25 by 16 switch
    // magnified 12 times has 80 pixel cells and a 320 pixel last column, so the sheet is 240 + 320
    // + 110 = 670 wide.
    const auto sheetW = 3 * cellW + bigW + 110;

    juce::Image sheet (juce::Image::ARGB, sheetW, rowH * (int) states.size() + 10, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2c2c2c), 0.0f, juce::Colour (0xff1b1b1b), (float) sheet.getHeight()));
    g.fillAll();

    int y = 10;

    for (const auto& state : states)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.setFont (12.0f);
        g.drawText (state.label, 5, y, 100, 16, juce::Justification::left);

        int x = 110;

        auto draw = [&] (int w, int h, float zoom)
        {
            // The size is set before the state, and both are set again for each cell, because the
            // same widget was left with the previous cell's size and state.
            widget.setBounds (0, 0, w, h);
            state.setState (widget);

            // Restores the origin when the lambda returns; without it the offsets of successive
            // cells would add up.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (x, y);

            if (zoom != 1.0f)
                g.addTransform (juce::AffineTransform::scale (zoom));

            widget.paintEntireComponent (g, false);
        };

        for (const auto scale : editorScales)
        {
            // The casts truncate: a 25 by 16 design at 0.666 is laid out at 16 by 10.
            draw ((int) (scale * (float) designBounds.getWidth()), (int) (scale * (float) designBounds.getHeight()), 1.0f);
            x += cellW;
        }

        // Magnified: the widget laid out at its design size and drawn bigger, as a sharper look at
        // the art; then drawn at the magnified size itself, as the art is drawn on a big screen.
        draw ((int) ((float) designBounds.getWidth() * magnifiedSize), (int) ((float) designBounds.getHeight() * magnifiedSize), 1.0f);
        y += rowH;
    }

    return sheet;
}

// Counts a pixel once however small its difference. The loops follow the size of the first image,
// so both renders should be made at the same size for the count to cover everything.
int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    int different = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++different;

    return different;
}

TEST (WidgetRenders, Switches)
{
    cvm::UIKit::HorizontalSwitch sync;
    auto toggle = [] (bool on, bool lightWhenOn)
    {
        return [on, lightWhenOn] (juce::Component& c)
        {
            // The reference cast throws if the widget is no button, while the pointer casts below
            // yield null for the other switch type, which lets the same states serve both
            // switches.
            auto& b = dynamic_cast<juce::Button&> (c);
            b.setToggleState (on, juce::dontSendNotification);

            if (auto* h = dynamic_cast<cvm::UIKit::HorizontalSwitch*> (&c))
                h->lightWhenOn = lightWhenOn;

            if (auto* v = dynamic_cast<cvm::UIKit::VerticalSwitch*> (&c))
                v->lightWhenOn = lightWhenOn;
        };
    };

    const std::vector<SheetCell> twoStates { { "off", toggle (false, false) }, { "on", toggle (true, false) },
                                             { "on, lit track", toggle (true, true) } };

    saveImage (renderSheet (sync, { 0, 0, 25, 16 }, twoStates, 12.0f), "horizontal_switch.png");

    cvm::UIKit::VerticalSwitch vertical;
    saveImage (renderSheet (vertical, { 0, 0, 16, 25 }, twoStates, 12.0f), "vertical_switch.png");

    auto position = [] (double v)
    {
        return [v] (juce::Component& c)
        {
            auto& s = dynamic_cast<juce::Slider&> (c);
            // The range goes first because setValue constrains the value to the range in force.
            s.setRange (0.0, 4.0, 1.0);
            s.setValue (v, juce::dontSendNotification);
        };
    };

    std::vector<SheetCell> fivePositions;

    for (int p = 0; p <= 4; ++p)
        fivePositions.push_back ({ "position " + juce::String (p), position (p) });

    cvm::UIKit::VerticalMultiSwitch shape;
    saveImage (renderSheet (shape, { 0, 0, 18, 152 }, fivePositions, 4.0f), "vertical_multiswitch.png");

    cvm::UIKit::HorizontalMultiSwitch horizontalShape;
    saveImage (renderSheet (horizontalShape, { 0, 0, 152, 18 }, fivePositions, 4.0f), "horizontal_multiswitch.png");

    // The lever moves between the states and the track stays: off and on differ, lit and unlit
    // differ only when lightWhenOn is set.
    sync.setBounds (0, 0, 25, 16);
    // The sheet left this switch on, lit and at its magnified size, so bounds, toggle and lighting
    // are all reset here. From then on one property changes between renders, and each count
    // therefore measures that property alone. More than 40 of the 400 pixels must change when the
    // lever moves.
    sync.setToggleState (false, juce::dontSendNotification);
    sync.lightWhenOn = false;
    const auto off = render (sync);
    sync.setToggleState (true, juce::dontSendNotification);
    const auto on = render (sync);
    sync.lightWhenOn = true;
    const auto lit = render (sync);
    EXPECT_GT (countDifferentPixels (off, on), 40);
    EXPECT_GT (countDifferentPixels (on, lit), 0);
}

TEST (WidgetRenders, Buttons)
{
    cvm::UIKit::IconButton manual (true);

    auto iconState = [] (bool on, bool down, bool enabled)
    {
        return [on, down, enabled] (juce::Component& c)
        {
            auto& b = dynamic_cast<juce::Button&> (c);
            // Enablement is set before the button state because a juce::Button works out its state
            // afresh when its enablement changes, which would undo a forced down state.
            b.setEnabled (enabled);
            b.setToggleState (on, juce::dontSendNotification);
            b.setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        };
    };

    saveImage (renderSheet (manual, { 0, 0, 32, 32 },
                            { { "off", iconState (false, false, true) }, { "off, down", iconState (false, true, true) },
                              { "on", iconState (true, false, true) }, { "on, down", iconState (true, true, true) },
                              { "on, disabled", iconState (true, false, false) } },
                            8.0f),
               "icon_button.png");

    cvm::UIKit::PushButton push;
    saveImage (renderSheet (push, { 0, 0, 32, 32 },
                            { { "off", iconState (false, false, true) }, { "on", iconState (true, false, true) } }, 8.0f),
               "push_button.png");

    // A disabled icon button shows the off-up image whatever its state.
    manual.setBounds (0, 0, 69, 69);
    // Enables the button again, since the last cell of the sheet left it disabled, and takes the
    // reference image.
    iconState (false, false, true) (manual);
    const auto offUp = render (manual);
    // On and down both differ from the reference, so a count of zero shows that being disabled
    // overrides the two together.
    iconState (true, true, false) (manual);
    EXPECT_EQ (countDifferentPixels (offUp, render (manual)), 0);
    iconState (true, false, true) (manual);
    EXPECT_GT (countDifferentPixels (offUp, render (manual)), 100);
}

TEST (WidgetRenders, HorizontalSlider)
{
    cvm::UIKit::HorizontalSlider mix;

    auto value = [] (double v)
    {
        return [v] (juce::Component& c)
        {
            auto& s = dynamic_cast<juce::Slider&> (c);
            s.setRange (1.0, 101.0, 1.0);
            s.setValue (v, juce::dontSendNotification);
        };
    };

    saveImage (renderSheet (mix, { 0, 0, 287, 40 }, { { "1", value (1) }, { "26", value (26) }, { "51", value (51) }, { "101", value (101) } }, 3.0f),
               "horizontal_slider.png");

    // At the editor's full size, 287 x 40: the 62 px thumb at x = 2, 113 and 224 for the values 1,
    // 51 and 101, so its orange centre mark lies on the thumb's centre at x = 33, 144 and 255 (the
    // right cap's inner edge at the top end), with the metal face either side of it and nothing of
    // the face beyond it; the groove's dark centre row runs between its rounded ends inside the
    // 12 px caps at 19 and 255, and the panel is untouched outside them.
    const juce::Colour panel (0xff222222);
    const auto isOrange = [] (juce::Colour c) { return c.getRed() > 200 && c.getBlue() < 80 && c.getGreen() < 160; };
    const auto isMetal = [] (juce::Colour c) { return c.getBrightness() > 0.3f && c.getSaturation() < 0.1f; };
    const auto isGroove = [] (juce::Colour c) { return c.getBrightness() < 0.06f; };

    for (const auto& [v, thumbX] : { std::pair { 1.0, 2 }, std::pair { 51.0, 113 }, std::pair { 101.0, 224 } })
    {
        SCOPED_TRACE ("value " + juce::String (v));
        mix.setBounds (0, 0, 287, 40);
        value (v) (mix);
        const auto image = render (mix);

        EXPECT_TRUE (isOrange (image.getPixelAt (thumbX + 30, 20)));
        EXPECT_TRUE (isOrange (image.getPixelAt (thumbX + 31, 20)));
        EXPECT_FALSE (isOrange (image.getPixelAt (thumbX + 28, 20)));
        EXPECT_FALSE (isOrange (image.getPixelAt (thumbX + 33, 20)));
        EXPECT_TRUE (isMetal (image.getPixelAt (thumbX + 12, 20)));
        EXPECT_TRUE (isMetal (image.getPixelAt (thumbX + 49, 20)));
        EXPECT_FALSE (isMetal (image.getPixelAt (thumbX + 6, 20)));
        EXPECT_FALSE (isMetal (image.getPixelAt (thumbX + 56, 20)));

        if (v != 51.0)
            continue;

        int first = -1, last = -1;

        for (int x = 0; x < 287; ++x)
            if (isGroove (image.getPixelAt (x, 17)))
            {
                first = first < 0 ? x : first;
                last = x;
            }

        // The art's groove starts about 3 px (at this scale) inside either cap's outer edge.
        EXPECT_NEAR (first, 19 + 3, 1);
        EXPECT_NEAR (last, 255 + 11 - 3, 1);
        EXPECT_EQ (first - 19, 255 + 11 - last) << "the caps mirror each other";

        for (int x = first; x <= last; ++x)
        {
            if (x < thumbX - 6 || x > thumbX + 68)
            {
                EXPECT_TRUE (isGroove (image.getPixelAt (x, 17))) << x;
            }
        }

        for (int x : { 0, 10, 18, 267, 280, 286 })
            EXPECT_EQ (image.getPixelAt (x, 17), panel) << x;
    }
}

} // namespace
