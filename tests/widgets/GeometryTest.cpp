/*
 * Paints each widget into a context that records image draws instead of rendering them, then
 * compares the order, source image and placement of those draws with tables of expected numbers.
 * The switch tables carry their inputs in the case name, from which small parsers take the bounds
 * and the value or on/off state. Mouse areas are checked apart from painting, by calling hitTest
 * over rows and columns or at chosen points, and once through a parent component. Widgets are
 * built afresh for each table row, so no state passes from one case to the next.
 */
#include "support/RecordingContext.h"
#include "WidgetTestHelpers.h"

#include <UIKit/HorizontalMultiSwitch.h>
#include <UIKit/HorizontalSlider.h>
#include <UIKit/HorizontalSwitch.h>
#include <UIKit/IconButton.h>
#include <UIKit/PushButton.h>
#include <UIKit/VerticalMultiSwitch.h>
#include <UIKit/VerticalSwitch.h>

#include <gtest/gtest.h>

// Where the widgets put their pieces and where they answer the mouse, at the editor's sizes for
// scales 1, 0.666 and 0.5. Expected transforms are single-precision results worked out apart from
// the widget code; they are compared bit for bit.
namespace
{

using namespace widgettest;

// Scale and offset of one drawn image. checkPieces matches them to mat00, mat11, mat02 and mat12
// of the recorded transform, so a point (x, y) of the image lands at (sx * x + tx, sy * y + ty).
struct Piece
{
    float sx, sy, tx, ty;
};

// The name is both the failure label and the input: "VM 18x152 3" gives bounds of 18 by 152 and
// the value 3. Its layout has to stay prefix, size, state, separated by single spaces.
struct GeometryCase
{
    const char* name;
    std::vector<Piece> pieces; // first end, middle, second end, lever
};

juce::Rectangle<int> sizeOf (const char* name)
{
    // "H 25x16 off" -> 25 x 16
    const auto size = juce::String (name).fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    // getIntValue reads the digits at the start of its text, so "25" and "16" come out on either
    // side of the x. The origin stays at 0, 0, which keeps the expected offsets local to the
    // widget.
    return { 0, 0, size.upToFirstOccurrenceOf ("x", false, false).getIntValue(), size.fromFirstOccurrenceOf ("x", false, false).getIntValue() };
}

int lastNumberOf (const char* name)
{
    // Takes the text after the last space, so "HM 152x18 4" gives 4 and the digits of the size are
    // not read.
    return juce::String (name).fromLastOccurrenceOf (" ", false, false).getIntValue();
}

bool endsWithOn (const char* name)
{
    // The leading space makes the state a word of its own; a name ending in " off" gives false.
    return juce::String (name).endsWith (" on");
}

// Runs a paint callback against a Graphics object bound to the recording context, so no window or
// pixel buffer is needed. The list is returned by value because the context ends with this
// function.
std::vector<vantrel::test::ImageDraw> recordPaint (const std::function<void (juce::Graphics&)>& paint)
{
    vantrel::test::RecordingContext context;
    juce::Graphics g (context);
    paint (g);
    return context.draws;
}

// Compares draws with expectations index by index, so the order of painting is part of the check.
// The image list needs at least as many entries as the expected pieces, since its length is not
// tested.
void checkPieces (const std::vector<vantrel::test::ImageDraw>& drawn, const std::vector<const juce::Image*>& images,
                  const std::vector<Piece>& expected)
{
    // Stops this helper on a different count, before drawn[i] could run past its end. The calling
    // test still goes on to its next check.
    ASSERT_EQ (drawn.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE ("piece " + std::to_string (i));
        const auto& t = drawn[i].transform;
        // juce::Image compares by shared pixel data, not by colours, so two separate images that
        // look alike still count as different.
        EXPECT_TRUE (drawn[i].image == *images[i]) << "drawn in the wrong order or from the wrong image";
        // EXPECT_EQ on floats is exact: a change in the order of the widget's arithmetic that
        // shifts the last bit fails here.
        EXPECT_EQ (t.mat00, expected[i].sx);
        EXPECT_EQ (t.mat11, expected[i].sy);
        EXPECT_EQ (t.mat02, expected[i].tx);
        EXPECT_EQ (t.mat12, expected[i].ty);
        // Zero shear terms mean that the piece is only scaled and moved, never rotated.
        EXPECT_EQ (t.mat01, 0.0f);
        EXPECT_EQ (t.mat10, 0.0f);
    }
}

TEST (Geometry, HorizontalSwitchPieces)
{
    // The end pieces scale by height / 95: 16 / 95 = 0.168421 for the 25x16 switch. The lever uses
    // the same scale and starts 3 image pixels left of the widget when off, -3 * 0.168421 =
    // -0.505263, and 2 down, 0.336842. Turning it on changes only the lever's x, here to 9.842105.
    // The middle piece has its own x scale because it is stretched between the ends.
    const GeometryCase cases[] = {
        { "H 25x16 off", { { 0.16842106f, 0.16842106f, 0.0f, 0.0f }, { 0.153739601f, 0.16842106f, 6.06842136f, 0.0f }, { 0.16842106f, 0.16842106f, 17.5026321f, 0.0f }, { 0.16842106f, 0.16842106f, -0.505263209f, 0.33684212f } } },
        { "H 25x16 on", { { 0.16842106f, 0.16842106f, 0.0f, 0.0f }, { 0.153739601f, 0.16842106f, 6.06842136f, 0.0f }, { 0.16842106f, 0.16842106f, 17.5026321f, 0.0f }, { 0.16842106f, 0.16842106f, 9.84210491f, 0.33684212f } } },
        { "H 16x10 off", { { 0.105263159f, 0.105263159f, 0.0f, 0.0f }, { 0.105955675f, 0.105263159f, 3.60526323f, 0.0f }, { 0.105263159f, 0.105263159f, 11.4078951f, 0.0f }, { 0.105263159f, 0.105263159f, -0.315789461f, 0.210526317f } } },
        { "H 16x10 on", { { 0.105263159f, 0.105263159f, 0.0f, 0.0f }, { 0.105955675f, 0.105263159f, 3.60526323f, 0.0f }, { 0.105263159f, 0.105263159f, 11.4078951f, 0.0f }, { 0.105263159f, 0.105263159f, 6.52631569f, 0.210526317f } } },
        { "H 12x8 off", { { 0.0842105299f, 0.0842105299f, 0.0f, 0.0f }, { 0.0768698007f, 0.0842105299f, 2.78421068f, 0.0f }, { 0.0842105299f, 0.0842105299f, 8.37631607f, 0.0f }, { 0.0842105299f, 0.0842105299f, -0.252631605f, 0.16842106f } } },
        { "H 12x8 on", { { 0.0842105299f, 0.0842105299f, 0.0f, 0.0f }, { 0.0768698007f, 0.0842105299f, 2.78421068f, 0.0f }, { 0.0842105299f, 0.0842105299f, 8.37631607f, 0.0f }, { 0.0842105299f, 0.0842105299f, 4.42105246f, 0.16842106f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cvm::UIKit::HorizontalSwitch s;
        s.setBounds (sizeOf (c.name));
        s.setToggleState (endsWithOn (c.name), juce::dontSendNotification);
        // paintButton is called directly, so the highlighted and down flags are chosen here and do
        // not depend on a real pointer.
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paintButton (g, false, false); }),
                     { &s.offLeftImage, &s.offMiddleImage, &s.offRightImage, &s.leverImage }, c.pieces);

        // With lightWhenOn the track comes from the on set while on; the geometry stays.
        s.lightWhenOn = true;
        const auto lit = endsWithOn (c.name);
        // Highlighted and down are both true this time while the expected pieces stay the same, so
        // neither flag may move or rescale anything. The lever image is shared by both sets.
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paintButton (g, true, true); }),
                     { lit ? &s.onLeftImage : &s.offLeftImage, lit ? &s.onMiddleImage : &s.offMiddleImage,
                       lit ? &s.onRightImage : &s.offRightImage, &s.leverImage }, c.pieces);
    }
}

TEST (Geometry, VerticalSwitchPieces)
{
    // The ends scale by width / 95, and on is at the top: at 16x25 the lever goes from y =
    // 10.010526 when off to -0.336842 when on. That travel of 10.347368 equals the horizontal
    // switch's at 25x16, from -0.505263 to 9.842105, but runs towards the origin instead of away
    // from it.
    const GeometryCase cases[] = {
        { "V 16x25 off", { { 0.16842106f, 0.16842106f, 0.0f, 0.0f }, { 0.16842106f, 0.153739601f, 0.0f, 6.06842136f }, { 0.16842106f, 0.16842106f, 0.0f, 17.5026321f }, { 0.16842106f, 0.16842106f, 0.673684239f, 10.0105257f } } },
        { "V 16x25 on", { { 0.16842106f, 0.16842106f, 0.0f, 0.0f }, { 0.16842106f, 0.153739601f, 0.0f, 6.06842136f }, { 0.16842106f, 0.16842106f, 0.0f, 17.5026321f }, { 0.16842106f, 0.16842106f, 0.673684239f, -0.33684212f } } },
        { "V 10x16 off", { { 0.105263159f, 0.105263159f, 0.0f, 0.0f }, { 0.105263159f, 0.105955675f, 0.0f, 3.60526323f }, { 0.105263159f, 0.105263159f, 0.0f, 11.4078951f }, { 0.105263159f, 0.105263159f, 0.421052635f, 6.63157845f } } },
        { "V 10x16 on", { { 0.105263159f, 0.105263159f, 0.0f, 0.0f }, { 0.105263159f, 0.105955675f, 0.0f, 3.60526323f }, { 0.105263159f, 0.105263159f, 0.0f, 11.4078951f }, { 0.105263159f, 0.105263159f, 0.421052635f, -0.210526317f } } },
        { "V 8x12 off", { { 0.0842105299f, 0.0842105299f, 0.0f, 0.0f }, { 0.0842105299f, 0.0768698007f, 0.0f, 2.78421068f }, { 0.0842105299f, 0.0842105299f, 0.0f, 8.37631607f }, { 0.0842105299f, 0.0842105299f, 0.33684212f, 4.50526285f } } },
        { "V 8x12 on", { { 0.0842105299f, 0.0842105299f, 0.0f, 0.0f }, { 0.0842105299f, 0.0768698007f, 0.0f, 2.78421068f }, { 0.0842105299f, 0.0842105299f, 0.0f, 8.37631607f }, { 0.0842105299f, 0.0842105299f, 0.33684212f, -0.16842106f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cvm::UIKit::VerticalSwitch s;
        s.setBounds (sizeOf (c.name));
        s.setToggleState (endsWithOn (c.name), juce::dontSendNotification);
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paintButton (g, false, false); }),
                     { &s.offTopImage, &s.offMiddleImage, &s.offBottomImage, &s.leverImage }, c.pieces);

        s.lightWhenOn = true;
        // The state was set before lightWhenOn, so this pass also shows that the flag takes effect
        // at the next paint without another toggle.
        const auto lit = endsWithOn (c.name);
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paintButton (g, false, false); }),
                     { lit ? &s.onTopImage : &s.offTopImage, lit ? &s.onMiddleImage : &s.offMiddleImage,
                       lit ? &s.onBottomImage : &s.offBottomImage, &s.leverImage }, c.pieces);
    }
}

// The shape switch: range 0 to 4 in steps of 1, five lever positions with the maximum at the top.
TEST (Geometry, VerticalMultiSwitchPositions)
{
    // The lever's y falls by an equal step for each value. At 18x152 it covers 135.705261 +
    // 0.568421 = 136.273682 over four steps, or 34.068421 each, so value 3 lies at 135.705261 - 3
    // * 34.068421 = 33.5. The track pieces are the same for all values of one size, with the
    // middle and lower pieces starting at whole pixels.
    const GeometryCase cases[] = {
        { "VM 18x152 0", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 0.189473689f, 1.79833806f, 0.0f, 6.0f }, { 0.189473689f, 0.189473689f, 0.0f, 142.0f }, { 0.189473689f, 0.189473689f, 0.757894754f, 135.705261f } } },
        { "VM 18x152 1", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 0.189473689f, 1.79833806f, 0.0f, 6.0f }, { 0.189473689f, 0.189473689f, 0.0f, 142.0f }, { 0.189473689f, 0.189473689f, 0.757894754f, 101.636841f } } },
        { "VM 18x152 2", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 0.189473689f, 1.79833806f, 0.0f, 6.0f }, { 0.189473689f, 0.189473689f, 0.0f, 142.0f }, { 0.189473689f, 0.189473689f, 0.757894754f, 67.5684204f } } },
        { "VM 18x152 3", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 0.189473689f, 1.79833806f, 0.0f, 6.0f }, { 0.189473689f, 0.189473689f, 0.0f, 142.0f }, { 0.189473689f, 0.189473689f, 0.757894754f, 33.5f } } },
        { "VM 18x152 4", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 0.189473689f, 1.79833806f, 0.0f, 6.0f }, { 0.189473689f, 0.189473689f, 0.0f, 142.0f }, { 0.189473689f, 0.189473689f, 0.757894754f, -0.568421066f } } },
        { "VM 11x101 0", { { 0.115789473f, 0.115789473f, 0.0f, 0.0f }, { 0.115789473f, 1.19986153f, 0.0f, 4.0f }, { 0.115789473f, 0.115789473f, 0.0f, 95.0f }, { 0.115789473f, 0.115789473f, 0.463157892f, 91.0421066f } } },
        { "VM 11x101 1", { { 0.115789473f, 0.115789473f, 0.0f, 0.0f }, { 0.115789473f, 1.19986153f, 0.0f, 4.0f }, { 0.115789473f, 0.115789473f, 0.0f, 95.0f }, { 0.115789473f, 0.115789473f, 0.463157892f, 68.1947403f } } },
        { "VM 11x101 2", { { 0.115789473f, 0.115789473f, 0.0f, 0.0f }, { 0.115789473f, 1.19986153f, 0.0f, 4.0f }, { 0.115789473f, 0.115789473f, 0.0f, 95.0f }, { 0.115789473f, 0.115789473f, 0.463157892f, 45.3473663f } } },
        { "VM 11x101 3", { { 0.115789473f, 0.115789473f, 0.0f, 0.0f }, { 0.115789473f, 1.19986153f, 0.0f, 4.0f }, { 0.115789473f, 0.115789473f, 0.0f, 95.0f }, { 0.115789473f, 0.115789473f, 0.463157892f, 22.5f } } },
        { "VM 11x101 4", { { 0.115789473f, 0.115789473f, 0.0f, 0.0f }, { 0.115789473f, 1.19986153f, 0.0f, 4.0f }, { 0.115789473f, 0.115789473f, 0.0f, 95.0f }, { 0.115789473f, 0.115789473f, 0.463157892f, -0.347368419f } } },
        { "VM 9x76 0", { { 0.0947368443f, 0.0947368443f, 0.0f, 0.0f }, { 0.0947368443f, 0.899169028f, 0.0f, 3.0f }, { 0.0947368443f, 0.0947368443f, 0.0f, 71.0f }, { 0.0947368443f, 0.0947368443f, 0.378947377f, 67.8526306f } } },
        { "VM 9x76 1", { { 0.0947368443f, 0.0947368443f, 0.0f, 0.0f }, { 0.0947368443f, 0.899169028f, 0.0f, 3.0f }, { 0.0947368443f, 0.0947368443f, 0.0f, 71.0f }, { 0.0947368443f, 0.0947368443f, 0.378947377f, 50.8184204f } } },
        { "VM 9x76 2", { { 0.0947368443f, 0.0947368443f, 0.0f, 0.0f }, { 0.0947368443f, 0.899169028f, 0.0f, 3.0f }, { 0.0947368443f, 0.0947368443f, 0.0f, 71.0f }, { 0.0947368443f, 0.0947368443f, 0.378947377f, 33.7842102f } } },
        { "VM 9x76 3", { { 0.0947368443f, 0.0947368443f, 0.0f, 0.0f }, { 0.0947368443f, 0.899169028f, 0.0f, 3.0f }, { 0.0947368443f, 0.0947368443f, 0.0f, 71.0f }, { 0.0947368443f, 0.0947368443f, 0.378947377f, 16.75f } } },
        { "VM 9x76 4", { { 0.0947368443f, 0.0947368443f, 0.0f, 0.0f }, { 0.0947368443f, 0.899169028f, 0.0f, 3.0f }, { 0.0947368443f, 0.0947368443f, 0.0f, 71.0f }, { 0.0947368443f, 0.0947368443f, 0.378947377f, -0.284210533f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cvm::UIKit::VerticalMultiSwitch s;
        s.setBounds (sizeOf (c.name));
        // The range is set before the value, so the value is limited and snapped to this range and
        // not to the one the widget was built with.
        s.setRange (0.0, 4.0, 1.0);
        s.setValue (lastNumberOf (c.name), juce::dontSendNotification);
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paint (g); }),
                     { &s.topImage, &s.middleImage, &s.bottomImage, &s.leverImage }, c.pieces);
    }
}

TEST (Geometry, HorizontalMultiSwitchPositions)
{
    // Here the minimum is at the left and x grows with the value. From 0 to 4 the lever moves
    // 134.947372 + 0.568421 = 135.515793, so value 2 sits halfway at -0.568421 + 67.757897 =
    // 67.189476. Unlike the vertical widget, the middle and right pieces start at fractional
    // offsets.
    const GeometryCase cases[] = {
        { "HM 152x18 0", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 1.80124664f, 0.189473689f, 6.88947392f, 0.0f }, { 0.189473689f, 0.189473689f, 143.53421f, 0.0f }, { 0.189473689f, 0.189473689f, -0.568421066f, 0.378947377f } } },
        { "HM 152x18 2", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 1.80124664f, 0.189473689f, 6.88947392f, 0.0f }, { 0.189473689f, 0.189473689f, 143.53421f, 0.0f }, { 0.189473689f, 0.189473689f, 67.189476f, 0.378947377f } } },
        { "HM 152x18 4", { { 0.189473689f, 0.189473689f, 0.0f, 0.0f }, { 1.80124664f, 0.189473689f, 6.88947392f, 0.0f }, { 0.189473689f, 0.189473689f, 143.53421f, 0.0f }, { 0.189473689f, 0.189473689f, 134.947372f, 0.378947377f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cvm::UIKit::HorizontalMultiSwitch s;
        s.setBounds (sizeOf (c.name));
        s.setRange (0.0, 4.0, 1.0);
        s.setValue (lastNumberOf (c.name), juce::dontSendNotification);
        checkPieces (recordPaint ([&] (juce::Graphics& g) { s.paint (g); }),
                     { &s.leftImage, &s.middleImage, &s.rightImage, &s.leverImage }, c.pieces);
    }
}

// A range without extent (minimum equal to maximum) keeps the lever at the start.
TEST (Geometry, MultiSwitchWithAnEmptyRangeKeepsTheLeverAtTheStart)
{
    cvm::UIKit::VerticalMultiSwitch s;
    s.setBounds (0, 0, 18, 152);
    // With equal ends, a position taken as (value - minimum) / (maximum - minimum) would be 0 / 0.
    // The expected result is a finite place instead.
    s.setRange (2.0, 2.0, 1.0);
    const auto drawn = recordPaint ([&] (juce::Graphics& g) { s.paint (g); });
    ASSERT_EQ (drawn.size(), 4u);
    // Draw 3 is the lever. 135.705261 is the y of "VM 18x152 0" in the table above, so the start
    // of this vertical widget is its bottom.
    EXPECT_EQ (drawn[3].transform.mat12, 135.705261f);
}

//==============================================================================
template <typename Widget>
std::pair<juce::Range<int>, juce::Range<int>> hitBands (Widget& w)
{
    // The columns hit along the middle row and the rows hit down the middle column, as [first, last].
    auto band = [&] (int n, auto&& hit)
    {
        // -1 marks that nothing has been hit yet. If no index is hit, the result is the range from
        // -1 to -1, which equals none of the expected bands.
        int first = -1, last = -1;

        for (int i = 0; i < n; ++i)
        {
            if (hit (i))
            {
                if (first < 0)
                    first = i;

                last = i;
            }
        }

        // The end holds the last index hit, not one past it as is usual for juce::Range. BandCase
        // follows the same convention, so the two compare directly.
        return juce::Range<int> (first, last);
    };

    // Each scan holds the other coordinate at the middle, where it lies inside its own band. For
    // 25x16, x runs from 0 to 24 at y = 8, then y runs from 0 to 15 at x = 12.
    return { band (w.getWidth(), [&] (int x) { return w.hitTest (x, w.getHeight() / 2); }),
             band (w.getHeight(), [&] (int y) { return w.hitTest (w.getWidth() / 2, y); }) };
}

struct BandCase
{
    int w, h;
    juce::Range<int> xs, ys; // first and last inside, both included
};

// The widget type is named by the caller and cannot be deduced from the cases. It has to be
// constructible without arguments.
template <typename Widget>
void checkBands (const std::vector<BandCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h));
        Widget widget;
        widget.setBounds (0, 0, c.w, c.h);
        const auto bands = hitBands (widget);
        EXPECT_EQ (bands.first, c.xs);
        EXPECT_EQ (bands.second, c.ys);

        // The top-left corner lies outside both bands.
        EXPECT_FALSE (widget.hitTest (0, 0));
    }
}

// Strictly inside the fractional bands; a point exactly on a band edge (such as y = 1 of a switch 10
// high, where 1 / 10 is the band's 0.1) is outside.
TEST (Geometry, HitBands)
{
    // The rows follow from the tenths cut off at the top and bottom: with a height of 16 the band
    // lies between 1.6 and 14.4, so rows 2 to 14 hit. With a height of 8 it lies between 0.8 and
    // 7.2, giving 1 to 7.
    checkBands<cvm::UIKit::HorizontalSwitch> ({ { 25, 16, { 1, 24 }, { 2, 14 } },
        { 16, 10, { 1, 15 }, { 2, 8 } },
        { 12, 8, { 1, 11 }, { 1, 7 } } });
    // These are not the horizontal bands turned round: 16x25 takes columns 3 to 13 and rows 3 to
    // 22, while the horizontal 25x16 takes rows 2 to 14 and columns 1 to 24.
    checkBands<cvm::UIKit::VerticalSwitch> ({ { 16, 25, { 3, 13 }, { 3, 22 } },
        { 10, 16, { 2, 8 }, { 2, 14 } },
        { 8, 12, { 2, 6 }, { 2, 10 } } });
    // A tenth is cut from each side on both axes: a width of 152 gives 15.2 to 136.8, so columns
    // 16 to 136 hit, and a height of 18 gives 1.8 to 16.2, so rows 2 to 16.
    checkBands<cvm::UIKit::HorizontalMultiSwitch> ({ { 152, 18, { 16, 136 }, { 2, 16 } },
        { 101, 11, { 11, 90 }, { 2, 9 } },
        { 76, 9, { 8, 68 }, { 1, 8 } } });
    // The long axis loses much less here than in the horizontal multi switch: at 152 high the
    // first 6 rows miss, against the first 16 columns at 152 wide.
    checkBands<cvm::UIKit::VerticalMultiSwitch> ({ { 18, 152, { 3, 15 }, { 6, 146 } },
        { 11, 101, { 2, 9 }, { 4, 97 } },
        { 9, 76, { 2, 7 }, { 3, 73 } } });
}

// Outside its bands a press goes to the component behind.
TEST (Geometry, PressesOutsideTheBandsReachTheComponentBehind)
{
    juce::Component parent;
    parent.setBounds (0, 0, 100, 100);
    // A new component is invisible, and getComponentAt returns null for an invisible one even when
    // no window is involved.
    parent.setVisible (true);
    cvm::UIKit::HorizontalSwitch sync;
    parent.addAndMakeVisible (sync);
    sync.setBounds (10, 10, 25, 16);

    // Points are in the parent's coordinates and the switch starts at (10, 10), so this is (10, 8)
    // inside it, within both bands.
    EXPECT_EQ (parent.getComponentAt (20, 18), &sync);
    EXPECT_EQ (parent.getComponentAt (20, 11), &parent); // the top tenth
    // Row 25 is local row 15, the last of the 16 and beyond the band's edge at 14.4.
    EXPECT_EQ (parent.getComponentAt (20, 25), &parent); // the bottom tenth
    EXPECT_EQ (parent.getComponentAt (10, 18), &parent); // the left edge
}

// The round buttons answer inside a circle in the top-left square of side m = min (width, height):
// centre (m / 2, m / 2) in integers, radius m / 3 (integer) for the push button and m / 2.75 for the
// icon button.
TEST (Geometry, RoundButtonHitCircles)
{
    // push and icon hold the expected hitTest result of each button at the same point, so a single
    // row can show where the two radii part.
    struct Case
    {
        int w, h, x, y;
        bool push, icon;
    };

    // The odd sizes pin the integer arithmetic. For 85 the push radius is 85 / 3 = 28, so distance
    // 28 misses, though it would hit with 28.33. For 69 the centre is 34, so y = 9 is 25 away and
    // inside 25.09; a centre of 34.5 would put it outside.
    const Case cases[] = {
        { 32, 32, 16, 16, true, true },   // centre
        { 32, 32, 16, 6, false, true },   // distance 10 above the centre
        { 32, 32, 16, 7, true, true },    // distance 9
        { 32, 32, 0, 0, false, false },   // corner of the square
        { 32, 32, 27, 27, false, false }, // diagonal corner, distance 15.6
        { 32, 32, 26, 16, false, true },  // distance 10: push needs < 10, icon < 11.6
        { 32, 32, 25, 16, true, true },   // distance 9
        { 32, 32, 27, 16, false, true },  // distance 11
        { 32, 32, 28, 16, false, false }, // distance 12
        { 69, 69, 34, 9, false, true },   // distance 25 < 25.09
        { 69, 69, 34, 8, false, false },  // distance 26
        { 85, 85, 42, 15, true, true },   // distance 27 < 28
        { 85, 85, 42, 14, false, true },  // distance 28
        { 64, 32, 48, 16, false, false }, // right half of a wide button: outside the square
        { 64, 32, 16, 16, true, true },   // its circle sits in the left square
        { 32, 64, 16, 48, false, false }, // lower half of a tall one
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h) + " at " + std::to_string (c.x) + ", " + std::to_string (c.y));
        cvm::UIKit::PushButton push;
        cvm::UIKit::IconButton icon (true);
        push.setBounds (0, 0, c.w, c.h);
        icon.setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (push.hitTest (c.x, c.y), c.push);
        EXPECT_EQ (icon.hitTest (c.x, c.y), c.icon);
    }
}

//==============================================================================
// The mix slider at 287 x 40 and at the editor's smaller scales: caps, track and thumb rectangles.
TEST (Geometry, HorizontalSliderLayout)
{
    // Rectangles are whole pixels relative to the slider. The track comes second here because it
    // lies between the caps, although it is drawn after both of them.
    struct Case
    {
        int w, h;
        double value;
        juce::Rectangle<int> leftCap, track, rightCap, thumb;
    };

    // The thumb's x is value / maximum times the travel, cut to a whole pixel. At 287 wide, 101
    // gives 224, 51 gives about 113.1, so 113, and 1 gives about 2.2, so 2. The minimum therefore
    // does not put the thumb at 0. Caps and track join without gaps: 19 + 12 = 31 and 31 + 224 =
    // 255.
    const Case cases[] = {
        { 287, 40, 1.0,   { 19, 13, 12, 12 }, { 31, 13, 224, 12 }, { 255, 13, 12, 12 }, { 2, 0, 62, 40 } },
        { 287, 40, 51.0,  { 19, 13, 12, 12 }, { 31, 13, 224, 12 }, { 255, 13, 12, 12 }, { 113, 0, 62, 40 } },
        { 287, 40, 101.0, { 19, 13, 12, 12 }, { 31, 13, 224, 12 }, { 255, 13, 12, 12 }, { 224, 0, 62, 40 } },
        { 191, 26, 1.0, { 12, 9, 7, 7 }, { 19, 9, 151, 7 }, { 170, 9, 7, 7 }, { 1, 0, 40, 26 } },
        { 191, 26, 51.0, { 12, 9, 7, 7 }, { 19, 9, 151, 7 }, { 170, 9, 7, 7 }, { 75, 0, 40, 26 } },
        { 191, 26, 101.0, { 12, 9, 7, 7 }, { 19, 9, 151, 7 }, { 170, 9, 7, 7 }, { 150, 0, 40, 26 } },
        { 143, 20, 1.0, { 9, 6, 6, 6 }, { 15, 6, 112, 6 }, { 127, 6, 6, 6 }, { 1, 0, 31, 20 } },
        { 143, 20, 51.0, { 9, 6, 6, 6 }, { 15, 6, 112, 6 }, { 127, 6, 6, 6 }, { 56, 0, 31, 20 } },
        { 143, 20, 101.0, { 9, 6, 6, 6 }, { 15, 6, 112, 6 }, { 127, 6, 6, 6 }, { 111, 0, 31, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.w) + " x " + std::to_string (c.h) + " at " + std::to_string (c.value));
        cvm::UIKit::HorizontalSlider slider;
        slider.setBounds (0, 0, c.w, c.h);
        slider.setRange (1.0, 101.0, 1.0);
        slider.setValue (c.value, juce::dontSendNotification);

        const auto drawn = recordPaint ([&] (juce::Graphics& g) { slider.paint (g); });
        // Stops the test before the fixed indices below could read past the list.
        ASSERT_EQ (drawn.size(), 4u);
        EXPECT_TRUE (drawn[0].image == slider.leftCapImage);
        EXPECT_TRUE (drawn[1].image == slider.rightCapImage);
        EXPECT_TRUE (drawn[2].image == slider.trackImage);
        EXPECT_TRUE (drawn[3].image == slider.thumbImage);
        // Indices follow the drawing order of left cap, right cap, track, thumb, so 1 goes with
        // rightCap and 2 with track. The thumb comes last and so covers the track.
        EXPECT_EQ (drawn[0].getDestination(), c.leftCap);
        EXPECT_EQ (drawn[1].getDestination(), c.rightCap);
        EXPECT_EQ (drawn[2].getDestination(), c.track);
        EXPECT_EQ (drawn[3].getDestination(), c.thumb);
    }
}

// The thumb goes by the value over the larger end of the range, kept within its travel whatever the
// range; a missing thumb image still lays out the rest at the thumb art's scale.
TEST (Geometry, HorizontalSliderThumbEdgeCases)
{
    cvm::UIKit::HorizontalSlider slider;
    slider.setBounds (0, 0, 287, 40);

    // Repaints on each call, so the result reflects the slider's current range and value. It
    // relies on the thumb being the last draw and is therefore used only while the thumb image is
    // set.
    auto thumbX = [&]
    {
        const auto drawn = recordPaint ([&] (juce::Graphics& g) { slider.paint (g); });
        return drawn.back().getDestination().getX();
    };

    // An interval of 0 turns snapping off. With 0 as the larger end the divisor is zero, so the
    // two values below give not-a-number and minus infinity, and both must end at x = 0.
    slider.setRange (-10.0, 0.0, 0.0);
    slider.setValue (0.0, juce::dontSendNotification);
    EXPECT_EQ (thumbX(), 0); // 0 / 0
    slider.setValue (-5.0, juce::dontSendNotification);
    EXPECT_EQ (thumbX(), 0); // -5 / 0

    slider.setRange (-10.0, -5.0, 0.0);
    slider.setValue (-7.0, juce::dontSendNotification);
    // -7 / -5 = 1.4 is held at 1, which gives the same 224 as the slider's maximum in the layout
    // table.
    EXPECT_EQ (thumbX(), 224); // -7 / -5 is more than the whole travel

    slider.setRange (-10.0, 10.0, 0.0);
    slider.setValue (-5.0, juce::dontSendNotification);
    // -5 / 10 = -0.5 is below the travel and is held at its start, although -5 lies a quarter of
    // the way into the range.
    EXPECT_EQ (thumbX(), 0);

    // An empty image makes the widget skip the thumb draw, leaving three draws with the track as
    // the last.
    slider.thumbImage = {};
    const auto drawn = recordPaint ([&] (juce::Graphics& g) { slider.paint (g); });
    ASSERT_EQ (drawn.size(), 3u);
    // Without a thumb the track spans the full 287 pixels instead of 31 to 255, while y = 13 and
    // height 12 match the layout with a thumb.
    EXPECT_EQ (drawn[2].getDestination(), juce::Rectangle<int> (0, 13, 287, 12));
}

} // namespace
