/*
 * Sets the kit's colours and default typeface once, then draws the standard widgets by looking
 * those colours up by ID. Where a drawing method is handed the component, it asks that component
 * first, so a colour set on one widget wins; popup menu items and tooltips read the look-and-feel
 * itself. The tick box and the ticked menu item share one tick shape. Measuring and drawing a
 * tooltip share one text layout, which keeps the window size and the wrapped text in agreement.
 */
#include "CVMLaF.h"

#include "Fonts.h"

namespace cvm
{

// The base constructor has already installed the V4 scheme, so these calls replace its entries.
// IDs left out here, such as the highlighted menu colours and the tooltip outline, keep the
// scheme's values.
CVMLaF::CVMLaF()
{
    const juce::Colour dark (darkGrey);
    // The alpha of 0xf0 is 240 out of 255, so surfaces filled with this grey let a little of what
    // lies behind them through.
    const juce::Colour lightGrey (0xf0aaaaaa);
    const juce::Colour black (0xff000000);
    const juce::Colour white (0xffffffff);

    setColour (juce::PopupMenu::backgroundColourId, lightGrey);
    setColour (juce::PopupMenu::textColourId, black);
    setColour (juce::TooltipWindow::backgroundColourId, lightGrey);
    setColour (juce::TooltipWindow::textColourId, black);
    setColour (juce::BubbleComponent::backgroundColourId, lightGrey);
    setColour (juce::BubbleComponent::outlineColourId, black);
    setColour (juce::TextEditor::backgroundColourId, dark);
    setColour (juce::TextEditor::outlineColourId, dark);
    setColour (juce::TextEditor::focusedOutlineColourId, dark.brighter());
    setColour (juce::TextEditor::textColourId, white);
    setColour (juce::CaretComponent::caretColourId, white);
    setColour (juce::TextButton::buttonColourId, dark);
    setColour (juce::TextButton::buttonOnColourId, dark.brighter());
    setColour (juce::TextButton::textColourOffId, white);
    setColour (juce::ListBox::backgroundColourId, dark);
    setColour (juce::ComboBox::backgroundColourId, dark);
    setColour (juce::ComboBox::outlineColourId, lightGrey);
    setColour (juce::ScrollBar::thumbColourId, dark.brighter());

    setDefaultSansSerifTypeface (Fonts::regular().getTypefacePtr());
}

// Every coordinate and the stroke width are multiples of the height, so the height sets the size
// but not the proportions. Both callers scale the path to fit a rectangle, which cancels the
// height they pass.
juce::Path CVMLaF::getTickShape (float height)
{
    juce::Path path;
    path.addLineSegment ({ 0.0f, 1.2f * height, 1.05f * height, 2.0f * height }, 0.5f * height);
    path.addLineSegment ({ 0.95f * height, 2.0f * height, 2.0f * height, 0.0f }, 0.5f * height);
    return path;
}

void CVMLaF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto base = backgroundColour;

    // The pressed state is tested first because a pressed button is usually under the mouse as
    // well, and the stronger contrast has to win.
    if (shouldDrawButtonAsDown)
        base = base.contrasting (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = base.contrasting (0.05f);

    const auto width = button.getWidth();
    const auto height = button.getHeight();

    // The state tint shows in the upper part only: the gradient reaches the fixed dark grey at two
    // thirds of the height, and the rest below stays that grey.
    g.setGradientFill (juce::ColourGradient (base.darker(), 0.0f, 0.0f,
                                             juce::Colour (darkGrey), 0.0f, 0.666f * (float) height, false));
    g.fillRect (0, 0, width, height);

    g.setColour (button.findColour (juce::ComboBox::outlineColourId));

    const auto w = (float) width;
    const auto h = (float) height;

    // An edge joined to a neighbour gets no line, so a row of connected buttons reads as one block
    // with an outline around the whole.
    if (! button.isConnectedOnLeft())
        g.drawLine (0.0f, 0.0f, 0.0f, h);

    if (! button.isConnectedOnRight())
        g.drawLine (w, 0.0f, w, h);

    if (! button.isConnectedOnTop())
        g.drawLine (0.0f, 0.0f, w, 0.0f);

    if (! button.isConnectedOnBottom())
        g.drawLine (0.0f, h, w, h);
}

// The four unnamed-or-used flags come down to one: only the ticked state changes the drawing,
// while enabled, hovered and pressed boxes look alike.
void CVMLaF::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                          bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRect (box, 1.0f);

    if (ticked)
    {
        g.setColour (component.findColour (juce::ToggleButton::tickColourId));
        const auto tick = getTickShape (0.75f);
        // The tick is stretched to the inset box without keeping its proportions: a 20 x 20 box
        // leaves 12 x 10 for it.
        g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (4.0f, 5.0f), false));
    }
}

void CVMLaF::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    juce::Colour shadow;

    // Passing true counts focus held by a child component too. A read-only editor takes the other
    // branch even when focused, since nothing can be typed into it.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 1);
        g.setOpacity (1.0f);
        shadow = editor.findColour (juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
    }
    else
    {
        g.setOpacity (1.0f);
        shadow = editor.findColour (juce::TextEditor::shadowColourId);
    }

    // The extra 2 pixels of height push two of the three bottom bevel rows below the editor, so
    // the shadow is visible mainly along the top and sides.
    drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
}

// The half-pixel inset centres the one-pixel outline on whole pixels. The union with a tiny
// rectangle at the tip gives the path room to reach it. The arrow's base is the smallest of 15 and
// a fifth of either side: a 60 x 20 body gives min (15, 12, 4) = 4.
void CVMLaF::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                         const juce::Rectangle<float>& body)
{
    juce::Path path;
    path.addBubble (body.reduced (0.5f),
                    body.getUnion (juce::Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)),
                    tip, 2.0f,
                    juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// The row is consumed piece by piece: tick and icon columns come off the left, the submenu arrow
// off the right, and the text gets what remains. Reordering these steps would shift every later
// piece.
void CVMLaF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                const juce::String& text, const juce::String& shortcutKeyText,
                                const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Leaves a one-pixel line in the middle: a height of 9 removes 4 rows, so the line is the
        // fifth.
        r.removeFromTop (juce::roundToInt (((float) r.getHeight() * 0.5f) - 0.5f));

        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // A caller's colour applies to normal and inactive items; a highlighted active item uses the
    // highlight text colour instead.
    const auto colour = textColour == nullptr ? findColour (juce::PopupMenu::textColourId) : *textColour;
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // Caps the font so that it fits a low row: a 26-pixel item is 24 after the inset, giving about
    // 18.5. The tick and icon columns are sized from this cap, not from the font, so they line up
    // across items of equal height.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    juce::Rectangle<float> tickArea;

    if (icon != nullptr)
    {
        // With an icon the tick gets a narrower column of its own, left of the icon.
        tickArea = r.removeFromLeft (juce::roundToInt (0.666f * maxFontHeight)).toFloat().translated (-2.0f, 0.0f);
        const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else
    {
        const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();
        // Without an icon the tick takes over the icon column, less a fifth on each side, so texts
        // start after the same one column whether ticked or not.
        tickArea = iconArea.reduced (iconArea.getWidth() / 5, 0);
    }

    if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from a fresh copy of the menu font, so shrinking the text for a low
        // row does not shrink the arrow.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = static_cast<float> (r.removeFromRight ((int) arrowH).getX());
        const auto halfH = static_cast<float> (r.getCentreY());

        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);

        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);

        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void CVMLaF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // All arrow measures follow from the box height. At 24, m is (18 - 6) / 2 = 6, so the triangle
    // starts 15 pixels from the right edge, is about 8 wide and runs from y = 9.6 down to 15.6.
    const auto m = ((float) height * 0.75f - (float) (height / 4)) * 0.5f;
    const auto x0 = (float) width - 2.5f * m;
    const auto y0 = 0.4f * (float) height;

    juce::Path arrow;
    arrow.addTriangle (x0, y0, x0 + 1.33f * m, y0, x0 + 1.33f * m * 0.5f, y0 + m);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.fillPath (arrow);
}

juce::Font CVMLaF::getSliderPopupFont (juce::Slider&)
{
    return Fonts::semiBold().withHeight (12.0f);
}

// Allows the value bubble beside the slider only, not above or below it.
int CVMLaF::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::left | juce::BubbleComponent::right;
}

void CVMLaF::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool)
{
    const juce::Colour grey (resizerGrey);
    g.setColour (isMouseOver ? grey.brighter() : grey);

    juce::Path triangle;
    // The right angle sits in the bottom-right corner, 2 pixels in: a 16 x 16 resizer joins (14,
    // 2), (14, 14) and (2, 14).
    triangle.addTriangle ((float) w - 2.0f, 2.0f, (float) w - 2.0f, (float) h - 2.0f, 2.0f, (float) h - 2.0f);
    g.fillPath (triangle);
}

// The height limit is large enough to be no limit in practice, so only the width makes lines wrap.
juce::TextLayout CVMLaF::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (text, Fonts::regular().withHeight (11.0f), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, 400.0f, 1.0e7f);
    return layout;
}

juce::Rectangle<int> CVMLaF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea)
{
    // The colour has no effect on the measured size, so black serves here.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);

    // The padding is shared by both sides because the text is drawn centred: 7 pixels left and
    // right, 3 above and below.
    const auto w = (int) (layout.getWidth() + 14.0f);
    const auto h = (int) (layout.getHeight() + 6.0f);

    // The tip opens toward the middle of the parent area. In an area from 0 to 800, a 100-wide tip
    // starts at 224 for a mouse at 200, and at 488 for one at 600, ending 12 pixels before it. The
    // final constraint pulls it back inside near the borders.
    return juce::Rectangle<int> (screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - w - 12 : screenPos.x + 24,
                                 screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - h - 6 : screenPos.y + 6,
                                 w, h)
               .constrainedWithin (parentArea);
}

void CVMLaF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // The half-pixel offset puts the outline on whole pixels, and the lower bound of 0 keeps an
    // empty window from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), 2.0f, 1.0f);

    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, { static_cast<float> (width), static_cast<float> (height) });
}

} // namespace cvm
