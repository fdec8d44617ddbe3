#include "KitTestHelpers.h"

#include <UIKit/CVMLaF.h>
#include <UIKit/Fonts.h>

#include <gtest/gtest.h>

namespace
{
    juce::Image makeCanvas (int width, int height, juce::Colour background = juce::Colours::transparentBlack)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        image.clear (image.getBounds(), background);
        return image;
    }

    // Renders a component with the look-and-feel, on a panel-coloured backdrop so that the saved
    // image looks as it does in the plug-in.
    juce::Image renderComponent (juce::Component& component, juce::Colour backdrop = juce::Colour (0xff1b1b1b))
    {
        auto image = makeCanvas (component.getWidth(), component.getHeight(), backdrop);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    // The bounds of the pixels that differ from the given colour.
    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, juce::Rectangle<int> within)
    {
        juce::Rectangle<int> bounds;
        bool any = false;

        for (int y = within.getY(); y < within.getBottom(); ++y)
        {
            for (int x = within.getX(); x < within.getRight(); ++x)
            {
                if (image.getPixelAt (x, y) != background)
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    bounds = any ? bounds.getUnion (pixel) : pixel;
                    any = true;
                }
            }
        }

        return bounds;
    }

    // Text set in the framework's default font takes its face from the process-wide default
    // look-and-feel, which the editor makes its own; renders here do the same.
    struct ScopedDefaultLookAndFeel
    {
        explicit ScopedDefaultLookAndFeel (juce::LookAndFeel& laf) { juce::LookAndFeel::setDefaultLookAndFeel (&laf); }
        ~ScopedDefaultLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    };

    struct TestBubble : public juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = 60; h = 20; }
        void paintContent (juce::Graphics&, int, int) override {}
    };

    struct RedSquare : public juce::DrawableRectangle
    {
        RedSquare()
        {
            setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f)));
            setFill (juce::Colours::red);
            setStrokeThickness (0.0f);
        }
    };
}

TEST (CVMLaF, ColourTable)
{
    cvm::CVMLaF laf;
    juce::LookAndFeel_V4 base;

    const struct { int id; juce::uint32 colour; } table[] = {
        { 0x1000700, 0xf0aaaaaa }, { 0x1000600, 0xff000000 }, { 0x1001b00, 0xf0aaaaaa }, { 0x1001c00, 0xff000000 },
        { 0x1000af0, 0xf0aaaaaa }, { 0x1000af1, 0xff000000 }, { 0x1000200, 0xff222222 }, { 0x1000205, 0xff222222 },
        { 0x1000206, 0xff616161 }, { 0x1000201, 0xffffffff }, { 0x1000204, 0xffffffff }, { 0x1000100, 0xff222222 },
        { 0x1000101, 0xff616161 }, { 0x1000102, 0xffffffff }, { 0x1002800, 0xff222222 }, { 0x1000b00, 0xff222222 },
        { 0x1000c00, 0xf0aaaaaa }, { 0x1000400, 0xff616161 },
    };

    for (const auto& entry : table)
        EXPECT_EQ (laf.findColour (entry.id).getARGB(), entry.colour) << std::hex << entry.id;

    // The identifiers are the framework's own.
    EXPECT_EQ ((int) juce::PopupMenu::backgroundColourId, 0x1000700);
    EXPECT_EQ ((int) juce::TextEditor::focusedOutlineColourId, 0x1000206);
    EXPECT_EQ ((int) juce::ScrollBar::thumbColourId, 0x1000400);
    EXPECT_EQ ((int) juce::BubbleComponent::outlineColourId, 0x1000af1);

    // Everything else keeps the dark V4 scheme.
    for (const auto id : { (int) juce::PopupMenu::highlightedBackgroundColourId, (int) juce::TooltipWindow::outlineColourId,
                           (int) juce::ToggleButton::tickColourId, (int) juce::ComboBox::arrowColourId,
                           (int) juce::TextButton::textColourOnId, (int) juce::ResizableWindow::backgroundColourId })
        EXPECT_EQ (laf.findColour (id), base.findColour (id)) << std::hex << id;

    EXPECT_EQ (juce::Colour (cvm::CVMLaF::darkGrey).brighter().getARGB(), 0xff616161u);
    EXPECT_EQ (juce::Colour (cvm::CVMLaF::resizerGrey).brighter().getARGB(), 0xff797979u);
}

TEST (CVMLaF, FontsAndPlacement)
{
    cvm::CVMLaF laf;
    juce::Slider slider;

    EXPECT_EQ (laf.getSliderPopupPlacement (slider), 12);
    const auto popupFont = laf.getSliderPopupFont (slider);
    EXPECT_FLOAT_EQ (popupFont.getHeight(), 12.0f);
    EXPECT_EQ (popupFont.getTypefacePtr(), cvm::Fonts::semiBold().getTypefacePtr());

    // Text in the framework's default font is set in the embedded Regular face.
    EXPECT_EQ (laf.getTypefaceForFont (juce::Font (15.0f)), cvm::Fonts::regular().getTypefacePtr());
}

TEST (CVMLaF, TickShapeProportions)
{
    cvm::CVMLaF laf;
    const auto tick = laf.getTickShape (10.0f);

    // The two strokes: (0, 12)-(10.5, 20) and (9.5, 20)-(20, 0), 5 thick.
    EXPECT_TRUE (tick.contains (5.0f, 16.0f));
    EXPECT_TRUE (tick.contains (15.0f, 10.0f));
    EXPECT_FALSE (tick.contains (3.0f, 3.0f));
    EXPECT_FALSE (tick.contains (17.0f, 19.0f));

    const auto bounds = tick.getBounds();
    EXPECT_NEAR (bounds.getCentreX(), 10.0f, 1.5f);
    EXPECT_GT (bounds.getHeight(), 20.0f);
}

TEST (CVMLaF, TickBoxIsSquareWithTheTickInset)
{
    cvm::CVMLaF laf;
    juce::ToggleButton button;
    button.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colours::white);
    button.setColour (juce::ToggleButton::tickColourId, juce::Colours::orange);

    const juce::Colour backdrop (0xff1b1b1b);

    auto plain = makeCanvas (40, 40, backdrop);
    {
        juce::Graphics g (plain);
        laf.drawTickBox (g, button, 4.0f, 4.0f, 30.0f, 30.0f, false, true, false, false);
    }

    auto ticked = makeCanvas (40, 40, backdrop);
    {
        juce::Graphics g (ticked);
        laf.drawTickBox (g, button, 4.0f, 4.0f, 30.0f, 30.0f, true, true, false, false);
    }

    kittest::saveImage (plain, "laf_tickbox_off.png");
    kittest::saveImage (ticked, "laf_tickbox_on.png");

    // A square 1-pixel outline, corners included (the framework's own is rounded).
    for (const auto& at : { juce::Point<int> (4, 4), juce::Point<int> (33, 4), juce::Point<int> (4, 33), juce::Point<int> (33, 33),
                            juce::Point<int> (4, 18), juce::Point<int> (18, 4) })
        EXPECT_EQ (plain.getPixelAt (at.x, at.y), juce::Colours::white) << at.toString();

    EXPECT_EQ (inkBounds (plain, backdrop, juce::Rectangle<int> (5, 5, 28, 28)), juce::Rectangle<int>()) << "nothing inside the box";

    // The tick fills the box inset by 4 across and 5 down, stretched without keeping proportions.
    const auto tickInk = inkBounds (ticked, backdrop, juce::Rectangle<int> (5, 5, 28, 28));
    EXPECT_NEAR (tickInk.getX(), 8, 1);
    EXPECT_NEAR (tickInk.getRight(), 30, 1);
    EXPECT_NEAR (tickInk.getY(), 9, 1);
    EXPECT_NEAR (tickInk.getBottom(), 29, 1);
    EXPECT_EQ (ticked.getPixelAt (tickInk.getCentreX(), tickInk.getY() + tickInk.getHeight() * 3 / 4 - 2).getARGB(), 0xffffa500u)
        << "tick colour in the middle of the stroke";
}

TEST (CVMLaF, TextButtonGradientAndOutlineEdges)
{
    cvm::CVMLaF laf;
    const ScopedDefaultLookAndFeel asDefault (laf);
    const juce::Colour dark (0xff222222);

    auto renderButton = [&] (int connectedEdges, bool highlighted)
    {
        juce::TextButton button;
        button.setLookAndFeel (&laf);
        button.setBounds (0, 0, 120, 30);
        button.setConnectedEdges (connectedEdges);

        auto image = makeCanvas (120, 30, juce::Colour (0xff1b1b1b));
        juce::Graphics g (image);
        laf.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, false);
        button.setLookAndFeel (nullptr);
        return image;
    };

    const auto free = renderButton (0, false);

    // From base darker at the top to the plain dark grey at two thirds of the height and below.
    EXPECT_EQ (free.getPixelAt (60, 1), dark.darker().interpolatedWith (dark, 1.0f / 20.0f));
    EXPECT_EQ (free.getPixelAt (60, 25), dark);
    EXPECT_EQ (free.getPixelAt (60, 28), dark);

    // Lines along all four edges: a half-covered line of the outline grey on each border pixel.
    const auto edgePixel = free.getPixelAt (0, 25);
    EXPECT_GT (edgePixel.getBrightness(), free.getPixelAt (1, 25).getBrightness() + 0.1f);
    EXPECT_GT (free.getPixelAt (119, 25).getBrightness(), 0.3f);
    EXPECT_GT (free.getPixelAt (60, 0).getBrightness(), 0.2f);
    EXPECT_GT (free.getPixelAt (60, 29).getBrightness(), 0.3f);

    // Connected left and right: only the top and bottom lines remain; on all four edges, none.
    const auto leftRight = renderButton (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, false);
    EXPECT_EQ (leftRight.getPixelAt (0, 25), dark);
    EXPECT_EQ (leftRight.getPixelAt (119, 25), dark);
    EXPECT_EQ (leftRight.getPixelAt (60, 29), free.getPixelAt (60, 29));

    const auto allEdges = renderButton (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                            | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom, false);
    EXPECT_EQ (allEdges.getPixelAt (60, 29), dark);
    EXPECT_EQ (allEdges.getPixelAt (0, 25), dark);

    // Hovering lifts the top of the gradient.
    const auto hovered = renderButton (0, true);
    EXPECT_GT (hovered.getPixelAt (60, 2).getBrightness(), free.getPixelAt (60, 2).getBrightness());
    EXPECT_EQ (hovered.getPixelAt (60, 25), dark);

    // A whole button with its label, for a person to look at.
    juce::TextButton labelled ("Save preset");
    labelled.setLookAndFeel (&laf);
    labelled.setBounds (0, 0, 140, 32);
    kittest::saveImage (renderComponent (labelled), "laf_button.png");
    labelled.setLookAndFeel (nullptr);
}

TEST (CVMLaF, ComboBoxOutlineAndArrow)
{
    cvm::CVMLaF laf;
    const ScopedDefaultLookAndFeel asDefault (laf);
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.setBounds (0, 0, 100, 22);
    box.addItem ("Sine", 1);
    box.setSelectedId (1, juce::dontSendNotification);

    auto image = makeCanvas (100, 22);
    {
        juce::Graphics g (image);
        laf.drawComboBox (g, 100, 22, false, 0, 0, 100, 22, box);
    }

    // The outline in the menu grey (alpha 0xf0) and the dark background inside.
    const auto outlineOnDark = juce::Colour (0xff222222).overlaidWith (juce::Colour (0xf0aaaaaa));
    EXPECT_TRUE (kittest::coloursNear (image.getPixelAt (0, 11), outlineOnDark)) << image.getPixelAt (0, 11).toString();
    EXPECT_TRUE (kittest::coloursNear (image.getPixelAt (50, 0), outlineOnDark));
    EXPECT_TRUE (kittest::coloursNear (image.getPixelAt (99, 21), outlineOnDark));
    EXPECT_EQ (image.getPixelAt (10, 11).getARGB(), 0xff222222u);

    // The arrow triangle (85.63, 8.8), (93.27, 8.8), (89.45, 14.55): m = 5.75.
    const auto arrowColour = box.findColour (juce::ComboBox::arrowColourId);
    const auto arrowInk = inkBounds (image, juce::Colour (0xff222222), juce::Rectangle<int> (60, 2, 38, 18));
    EXPECT_EQ (arrowInk.getX(), 85);
    EXPECT_EQ (arrowInk.getRight(), 94);
    EXPECT_EQ (arrowInk.getY(), 8);
    EXPECT_EQ (arrowInk.getBottom(), 15);
    const auto centre = image.getPixelAt (89, 10);
    EXPECT_NEAR (centre.getFloatRed(), juce::Colour (0xff222222).interpolatedWith (arrowColour, 0.9f).getFloatRed(), 0.02f);

    // Disabled: the arrow fades to alpha 0.2.
    box.setEnabled (false);
    auto disabled = makeCanvas (100, 22);
    {
        juce::Graphics g (disabled);
        laf.drawComboBox (g, 100, 22, false, 0, 0, 100, 22, box);
    }
    EXPECT_LT (disabled.getPixelAt (89, 10).getBrightness(), centre.getBrightness());
    EXPECT_GT (disabled.getPixelAt (89, 10).getBrightness(), juce::Colour (0xff222222).getBrightness());

    box.setEnabled (true);
    kittest::saveImage (renderComponent (box), "laf_combobox.png");
    box.setLookAndFeel (nullptr);
}

TEST (CVMLaF, PopupMenuItemsAndTheTickBesideAnIcon)
{
    cvm::CVMLaF laf;
    const ScopedDefaultLookAndFeel asDefault (laf);
    const auto menuGrey = juce::Colours::black.overlaidWith (laf.findColour (juce::PopupMenu::backgroundColourId));
    const juce::Rectangle<int> area (0, 0, 200, 24);
    RedSquare icon;

    auto draw = [&] (bool ticked, const juce::Drawable* withIcon)
    {
        auto image = makeCanvas (200, 24, menuGrey);
        juce::Graphics g (image);
        laf.drawPopupMenuItem (g, area, false, true, false, ticked, false, {}, {}, withIcon, nullptr);
        return image;
    };

    // Without an icon the tick sits in the icon column (x 6 to 23) narrowed by a fifth on each side.
    const auto tickOnly = draw (true, nullptr);
    const auto tickInk = inkBounds (tickOnly, menuGrey, tickOnly.getBounds());
    EXPECT_GE (tickInk.getX(), 9);
    EXPECT_LE (tickInk.getRight(), 21);
    EXPECT_GE (tickInk.getWidth(), 9);
    EXPECT_NEAR (tickInk.getCentreY(), 12, 1);

    // With an icon both show: the tick in its own column (x 4 to 15), the icon right of it (17 to 34).
    const auto both = draw (true, &icon);
    const auto iconInk = inkBounds (both, menuGrey, juce::Rectangle<int> (16, 0, 30, 24));
    const auto tickBesideIcon = inkBounds (both, menuGrey, juce::Rectangle<int> (0, 0, 16, 24));
    EXPECT_EQ (both.getPixelAt (25, 12).getARGB(), 0xffff0000u);
    EXPECT_GE (iconInk.getX(), 17);
    EXPECT_LE (iconInk.getRight(), 34);
    EXPECT_GE (tickBesideIcon.getX(), 4);
    EXPECT_LE (tickBesideIcon.getRight(), 15);
    EXPECT_GE (tickBesideIcon.getWidth(), 8);

    const auto iconOnly = draw (false, &icon);
    EXPECT_EQ (inkBounds (iconOnly, menuGrey, juce::Rectangle<int> (0, 0, 16, 24)), juce::Rectangle<int>());

    // Separator: one row at alpha 0.3 of the text colour, 5 pixels in from each side.
    auto separator = makeCanvas (200, 9, menuGrey);
    {
        juce::Graphics g (separator);
        laf.drawPopupMenuItem (g, { 0, 0, 200, 9 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    EXPECT_EQ (inkBounds (separator, menuGrey, separator.getBounds()), juce::Rectangle<int> (5, 4, 190, 1));

    // A whole menu as the options button shows it, for a person to look at.
    const juce::StringArray items { "UI size", "", "Init", "Fat sweep", "Load preset...", "Save preset...", "About" };
    auto menu = makeCanvas (200, 7 * 24 + 8);
    {
        juce::Graphics g (menu);
        laf.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());

        int y = 4;
        for (int i = 0; i < items.size(); ++i)
        {
            const auto isSeparator = items[i].isEmpty();
            const auto height = isSeparator ? 9 : 24;
            laf.drawPopupMenuItem (g, { 0, y, 200, height }, isSeparator, i != 5, i == 3, i == 2,
                                   i == 0, items[i], i == 4 ? "Ctrl+O" : "", nullptr, nullptr);
            y += height;
        }
    }
    kittest::saveImage (menu, "laf_popupmenu.png");
}

TEST (CVMLaF, TooltipBoundsAndLook)
{
    cvm::CVMLaF laf;
    const ScopedDefaultLookAndFeel asDefault (laf);
    const juce::String tip ("Feedback: how much of the output returns to the input");

    // The layout the tooltip uses: Regular 11, centred, balanced lines within 400 pixels.
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (tip, cvm::Fonts::regular().withHeight (11.0f), juce::Colours::black);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, 400.0f, 1.0e7f);

    const auto w = (int) (layout.getWidth() + 14.0f);
    const auto h = (int) (layout.getHeight() + 6.0f);
    const juce::Rectangle<int> parent (0, 0, 1280, 1024);

    const auto topLeft = laf.getTooltipBounds (tip, { 100, 100 }, parent);
    EXPECT_EQ (topLeft, juce::Rectangle<int> (124, 106, w, h));

    const auto bottomRight = laf.getTooltipBounds (tip, { 1000, 900 }, parent);
    EXPECT_EQ (bottomRight, juce::Rectangle<int> (1000 - 12 - w, 900 - 6 - h, w, h));

    // Near an edge the box is kept inside the parent area.
    const auto nearEdge = laf.getTooltipBounds (tip, { 630, 1020 }, juce::Rectangle<int> (0, 0, 640, 1024));
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 640, 1024).contains (nearEdge));

    // The drawn tooltip: the light grey body with a 2-pixel corner, black text in the middle.
    auto image = makeCanvas (w, h, juce::Colour (0xff1b1b1b));
    {
        juce::Graphics g (image);
        laf.drawTooltip (g, tip, w, h);
    }
    kittest::saveImage (image, "laf_tooltip.png");

    const auto body = juce::Colour (0xff1b1b1b).overlaidWith (juce::Colour (0xf0aaaaaa));
    EXPECT_TRUE (kittest::coloursNear (image.getPixelAt (3, h / 2), body));
    const auto textInk = inkBounds (image, image.getPixelAt (3, h / 2), image.getBounds().reduced (2));
    EXPECT_NEAR (textInk.getCentreX(), w / 2, 3);
    EXPECT_NEAR (textInk.getCentreY(), h / 2, 3);
    EXPECT_LT (image.getPixelAt (textInk.getCentreX(), textInk.getCentreY()).getBrightness(), 0.9f);
}

TEST (CVMLaF, BubbleResizerAndTextEditorOutline)
{
    cvm::CVMLaF laf;

    // The value bubble: light grey body, black outline, small corners.
    TestBubble bubble;
    bubble.setLookAndFeel (&laf);
    auto image = makeCanvas (90, 40);
    {
        juce::Graphics g (image);
        laf.drawBubble (g, bubble, { 85.0f, 20.0f }, { 5.0f, 5.0f, 70.0f, 30.0f });
    }
    bubble.setLookAndFeel (nullptr);
    kittest::saveImage (image, "laf_bubble.png");
    EXPECT_TRUE (kittest::coloursNear (image.getPixelAt (40, 20), juce::Colour (0xf0aaaaaa)));
    EXPECT_GT (image.getPixelAt (40, 5).getAlpha(), 200);
    EXPECT_LT (image.getPixelAt (40, 5).getBrightness(), 0.5f);
    EXPECT_GT (image.getPixelAt (80, 20).getAlpha(), 100) << "the arrow towards the tip";

    // The corner resizer: resizer grey, lighter while hovered.
    for (const auto hovered : { false, true })
    {
        auto corner = makeCanvas (16, 16);
        juce::Graphics g (corner);
        laf.drawCornerResizer (g, 16, 16, hovered, false);
        EXPECT_EQ (corner.getPixelAt (11, 11).getARGB(), hovered ? 0xff797979u : 0xff444444u);
        EXPECT_EQ (corner.getPixelAt (3, 3).getAlpha(), 0);
    }

    // A disabled text editor gets neither outline nor bevel; an unfocused one only the bevel.
    juce::TextEditor editor;
    editor.setLookAndFeel (&laf);
    editor.setBounds (0, 0, 80, 24);
    editor.setColour (juce::TextEditor::shadowColourId, juce::Colours::red);

    auto unfocused = makeCanvas (80, 24);
    {
        juce::Graphics g (unfocused);
        laf.drawTextEditorOutline (g, 80, 24, editor);
    }
    EXPECT_GT (unfocused.getPixelAt (0, 12).getRed(), 0) << "bevel";
    EXPECT_EQ (unfocused.getPixelAt (40, 12).getAlpha(), 0);
    EXPECT_NE (unfocused.getPixelAt (0, 12), juce::Colour (0xff222222)) << "no outline rectangle";

    editor.setEnabled (false);
    auto disabled = makeCanvas (80, 24);
    {
        juce::Graphics g (disabled);
        laf.drawTextEditorOutline (g, 80, 24, editor);
    }
    EXPECT_EQ (inkBounds (disabled, juce::Colours::transparentBlack, disabled.getBounds()), juce::Rectangle<int>());
    editor.setLookAndFeel (nullptr);
}
