/*
 * Checks how three knob types turn their pixel size into a hit circle, a ring origin, light
 * positions and layer transforms. Each test sets the bounds first, since the centre, the hit
 * radius and the marker follow from them, then sets ranges and light mode, and finally reads the
 * knob's fields or the draws and origin moves that record (knob) hands back. The tables hold
 * whole-pixel results, so a change from truncating to rounding, or from float to double, shows up
 * as a failure. The last test repeats the checks on the transforms and writes all figures to a
 * text file.
 */
#include "KnobTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace knobtest;

namespace
{

// One row for a square knob. The hit centre and the ring origin are separate because they are
// rounded separately: at 88 px the small knob has its hit centre at 44 but its ring origin at 43.
struct GeometryCase
{
    int size;
    int hitCentre;
    int hitRadius;
    int ringOrigin;
};

/** Hit circle: the point hitRadius away along each axis is on the circle (outside), one pixel
    nearer is inside. */
template <typename Knob>
void expectHitCircle (Knob& knob, int c, int r)
{
    // With c = 22 and r = 15, the first direction tests (37, 22), which must miss, and (36, 22),
    // which must hit. The comparison in hitTest therefore has to be strictly "less than".
    const juce::Point<int> directions[] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };

    for (auto dir : directions)
    {
        EXPECT_FALSE (knob.hitTest (c + dir.x * r, c + dir.y * r)) << "on the circle, dir " << dir.toString();
        EXPECT_TRUE (knob.hitTest (c + dir.x * (r - 1), c + dir.y * (r - 1))) << "just inside, dir " << dir.toString();
    }

    EXPECT_TRUE (knob.hitTest (c, c));
    // In every table the radius is smaller than the centre coordinate, so the top left corner lies
    // well outside the circle although it is inside the component's bounds.
    EXPECT_FALSE (knob.hitTest (0, 0)) << "corners fall through";
}

// Paints the knob once and returns where the origin was moved for the ring. Needs a knob with
// bounds and at least one light to be meaningful, and leaves it in fillFromStart mode.
template <typename Knob>
juce::Point<int> paintedRingOrigin (Knob& knob)
{
    knob.setLightMode (cvm::UIKit::KnobSlider::fillFromStart);
    const auto context = record (knob);
    EXPECT_EQ (context.originMoves.size(), 1u);
    // Without an origin move, (-1, -1) matches no table row, so the caller's comparison fails too
    // instead of front() being read from an empty vector.
    return context.originMoves.empty() ? juce::Point<int> (-1, -1) : context.originMoves.front();
}

} // namespace

// Sizes the editor draws the knobs at, and the rounding differences between paint and resized.
TEST (KnobGeometry, SmallKnobTable)
{
    // The radius is 125 art pixels scaled by size / 361 and cut, not rounded: at 77 px, 125 * 77 /
    // 361 = 26.66 gives 26, and at 274 px 94.88 gives 94.
    const GeometryCase cases[] = {
        { 44, 22, 15, 21 },   // ring origin from s widened to double before the product
        { 58, 29, 20, 29 },
        { 77, 38, 26, 38 },
        { 88, 44, 30, 43 },   // 43.99999... in double, 44 in single precision
        { 116, 58, 40, 58 },
        { 190, 95, 65, 95 },
        { 274, 137, 94, 136 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        // A new knob for each row, so no size or light mode carries over from the row before.
        TestSmallKnob knob (false);
        knob.setBounds (0, 0, c.size, c.size);

        EXPECT_EQ (knob.centreX, c.hitCentre);
        EXPECT_EQ (knob.centreY, c.hitCentre);
        // hitRadius is a float that holds a whole number, so exact comparison is right here; a
        // fraction left in it would fail.
        EXPECT_EQ (knob.hitRadius, (float) c.hitRadius);
        EXPECT_EQ (paintedRingOrigin (knob), juce::Point<int> (c.ringOrigin, c.ringOrigin));
        expectHitCircle (knob, c.hitCentre, c.hitRadius);
    }
}

TEST (KnobGeometry, BigKnobTableWithMarker)
{
    // No ring origin field: for this knob it equals the hit centre in every row, and the test
    // compares it with centre.
    struct BigCase
    {
        int size, centre, radius;
        juce::Rectangle<int> marker;
    };

    // Radius and marker width are 165 and 405 art pixels scaled by size / 800 and cut. At 274 px
    // that is 56.5 to 56 and 138.7 to 138; the marker then starts at 137 - 138 / 2 = 68.
    const BigCase cases[] = {
        { 44, 22, 9, { 11, 11, 22, 22 } },
        { 88, 44, 18, { 22, 22, 44, 44 } },
        { 116, 58, 23, { 29, 29, 58, 58 } },
        { 137, 68, 28, { 34, 34, 69, 69 } },
        { 182, 91, 37, { 45, 45, 92, 92 } },
        { 190, 95, 39, { 47, 47, 96, 96 } },
        { 274, 137, 56, { 68, 68, 138, 138 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        TestBigKnob knob (false);
        knob.setBounds (0, 0, c.size, c.size);

        EXPECT_EQ (knob.centreX, c.centre);
        EXPECT_EQ (knob.hitRadius, (float) c.radius);
        EXPECT_EQ (knob.marker.getBounds(), c.marker);
        EXPECT_EQ (paintedRingOrigin (knob), juce::Point<int> (c.centre, c.centre));
        expectHitCircle (knob, c.centre, c.radius);
    }
}

TEST (KnobGeometry, MetalKnobTableAndHalfSizeLights)
{
    // The 126 px row catches the rounding: 185 * 126 / 370 is exactly 63 on paper, but the
    // expected centre is 62, the result of a product just under 63 being cut.
    const GeometryCase cases[] = {
        { 44, 22, 14, 22 },
        { 95, 47, 32, 47 },
        { 126, 62, 42, 62 },
        { 116, 58, 39, 58 },
        { 190, 95, 64, 95 },
        { 274, 137, 92, 137 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        TestMetalKnob knob;
        knob.setBounds (0, 0, c.size, c.size);

        EXPECT_EQ (knob.centreX, c.hitCentre);
        EXPECT_EQ (knob.hitRadius, (float) c.hitRadius);
        EXPECT_EQ (paintedRingOrigin (knob), juce::Point<int> (c.ringOrigin, c.ringOrigin));
        expectHitCircle (knob, c.hitCentre, c.hitRadius);
    }

    // At 190 px the lights are drawn at 0.2567... on radius 74.459...: check the first light of a
    // one-light ring at 12 o'clock against that scale and radius.
    TestMetalKnob knob;
    knob.setBounds (0, 0, 190, 190);
    // A single light sits at the start of the sweep, so starting at 0 puts it at 12 o'clock, where
    // sin is 0 and cos is 1.
    knob.setAngleRange (0.0, 90.0);
    knob.setNumLights (1);
    knob.setLightMode (cvm::UIKit::KnobSlider::allUnlit);

    const auto ring = record (knob).ringDraws();
    ASSERT_EQ (ring.size(), 1u);

    // Computed in single precision and only then widened, so that the expected values carry the
    // same rounding as float arithmetic. 190 / 370 = 0.513514; half of it is the scale, 145 times
    // it the radius.
    const auto scale = (double) (0.5f * (190.0f / 370.0f));
    const auto radius = (double) (145.0f * (190.0f / 370.0f));
    const auto half = (knob.lightOffImage.getHeight() / 2) * scale;
    EXPECT_NEAR (scale, 0.25675675, 1.0e-7);
    EXPECT_NEAR (radius, 74.459457, 1.0e-5);
    EXPECT_FLOAT_EQ (ring[0].transform.mat00, (float) scale);
    // The translation places the image's top left corner, so half the drawn image is taken off
    // both axes. At 12 o'clock x is just -half and y is -radius - half.
    EXPECT_FLOAT_EQ (ring[0].transform.mat02, (float) (radius * std::sin (0.0) - half));
    EXPECT_FLOAT_EQ (ring[0].transform.mat12, (float) (radius * -std::cos (0.0) - half));
}

TEST (KnobGeometry, SmallKnobRingPositionsFollowTheEditorSweep)
{
    TestSmallKnob knob (false);
    knob.setBounds (0, 0, 116, 116);
    knob.setAngleRange (585.0, 855.0);
    knob.setNumLights (21);
    // In allUnlit mode each light is drawn once, so ring draws and lights match one to one; the
    // moving-dot modes draw two images per light.
    knob.setLightMode (cvm::UIKit::KnobSlider::allUnlit);

    ASSERT_EQ (knob.lightPositions.size(), 21u);

    const auto s = 116.0f / 361.0f;
    const auto radius = (double) s * 112.5;
    // The height is halved as an integer before scaling: the 81 px light image gives 40, not 40.5,
    // so half is 40 * 0.32133 = 12.85.
    const auto half = (double) (knob.lightOffImage.getHeight() / 2) * (double) s;
    const auto ring = record (knob).ringDraws();
    ASSERT_EQ (ring.size(), 21u);

    // 21 lights over 270 degrees: every 13.5 degrees, the first at 225 (lower left) and the last at
    // 135 (lower right).
    for (int i = 0; i < 21; ++i)
    {
        // Angles run clockwise from 12 o'clock, hence sin for x and -cos for y. For i = 0, 585
        // degrees equals 225: with radius 36.15, x is -25.56 - 12.85 = -38.41 and y is 25.56 -
        // 12.85 = 12.71.
        const auto a = (585.0 + 13.5 * i) * juce::MathConstants<double>::pi / 180.0;
        EXPECT_NEAR (ring[(size_t) i].transform.mat02, radius * std::sin (a) - half, 1.0e-3) << i;
        EXPECT_NEAR (ring[(size_t) i].transform.mat12, -radius * std::cos (a) - half, 1.0e-3) << i;
        // The transforms are relative to this origin, so all lights share one origin and differ
        // only in translation.
        EXPECT_EQ (ring[(size_t) i].origin, juce::Point<int> (58, 58));
    }

    // Signs alone confirm the layout: y grows downwards, so a positive mat12 on both end lights
    // puts them below the centre, one on each side.
    EXPECT_LT (ring.front().transform.mat02, 0.0f);
    EXPECT_GT (ring.front().transform.mat12, 0.0f);
    EXPECT_GT (ring.back().transform.mat02, 0.0f);
    EXPECT_GT (ring.back().transform.mat12, 0.0f);
}

TEST (KnobGeometry, RotationAngleIsLinearInTheRangeAndIgnoresSkew)
{
    TestSmallKnob knob (false);
    knob.setAngleRange (585.0, 855.0);
    // The 0.2 skew would put the middle value at 0.5 ^ 0.2 = 0.87 of the sweep, about 820 degrees,
    // so the midpoint check below can tell a skewed angle from a linear one.
    knob.setNormalisableRange ({ 20.0, 20000.0, 0.0, 0.2 });

    const auto toRadians = juce::MathConstants<double>::pi / 180.0;

    knob.setValue (20.0, juce::dontSendNotification);
    EXPECT_EQ (knob.getRotationAngle(), (float) (585.0 * toRadians));

    knob.setValue (20000.0, juce::dontSendNotification);
    EXPECT_EQ (knob.getRotationAngle(), (float) (855.0 * toRadians));

    knob.setValue (10010.0, juce::dontSendNotification);
    // 9990 / 19980 = 0.5, which gives 0.5 * 270 + 585 = 720 degrees. The proportion goes through
    // float before the double arithmetic because the comparison is exact.
    const auto p = (float) ((10010.0 - 20.0) / (20000.0 - 20.0));
    EXPECT_EQ (knob.getRotationAngle(), (float) (((double) p * 270.0 + 585.0) * toRadians));

    // A value that is not a number leaves the knob at the start of its sweep, never a NaN angle.
    knob.setValue (std::numeric_limits<double>::quiet_NaN(), juce::dontSendNotification);
    EXPECT_EQ (knob.getRotationAngle(), (float) (585.0 * toRadians));

    // The default range 216..504 degrees.
    TestMetalKnob metal;
    metal.setRange (0.0, 1.0);
    metal.setValue (0.5, juce::dontSendNotification);
    // Halfway along the default sweep is 216 + 288 / 2 = 360 degrees, pointing straight up.
    EXPECT_EQ (metal.getRotationAngle(), (float) (360.0 * toRadians));
}

TEST (KnobGeometry, CacheNamesAndSharedBodies)
{
    TestSmallKnob darkSmall (false), lightSmall (true);
    TestBigKnob darkBig (false), lightBig (true);
    TestMetalKnob metal;

    EXPECT_EQ (darkSmall.cacheName, "smallknob");
    EXPECT_EQ (lightSmall.cacheName, "lightsmallknob");
    EXPECT_EQ (darkBig.cacheName, "bigknob");
    EXPECT_EQ (lightBig.cacheName, "lightbigknob");
    EXPECT_EQ (metal.cacheName, "metalknob");

    // Two dark knobs of one size share the cached body; the light one has its own entry.
    TestSmallKnob secondDark (false);

    // All three get the same size, so a differing body image can only come from the cache name,
    // not from the dimensions.
    for (auto* k : { &darkSmall, &lightSmall, &secondDark })
        k->setBounds (0, 0, 88, 88);

    const auto a = record (darkSmall).draws;
    const auto b = record (secondDark).draws;
    const auto c = record (lightSmall).draws;
    ASSERT_FALSE (a.empty());
    ASSERT_FALSE (b.empty());
    ASSERT_FALSE (c.empty());

    EXPECT_EQ (a.front().image.getWidth(), 88);
    EXPECT_EQ (a.front().image.getHeight(), 88);
    // juce::Image's == asks whether both refer to the same pixel data, not whether the pixels look
    // alike, so this proves sharing.
    EXPECT_TRUE (a.front().image == b.front().image) << "one cached image for both dark knobs";
    EXPECT_FALSE (a.front().image == c.front().image) << "the light body has its own entry";
}

// Every layer covers the knob's square at angle 0 and turns about the knob centre. The table of
// all figures goes to test-output/knob-geometry.txt for a person to read.
TEST (KnobGeometry, LayersCoverTheSquareAndTurnAboutTheCentre)
{
    juce::String table;
    table << "knob     size  body            layer at angle 0      pointer box            marker              ring origin  hit centre  hit radius  light scale  light radius\n";

    const auto rect = [] (juce::Rectangle<float> r) { return r.toNearestInt().toString().paddedRight (' ', 20); };

    // Checks one layer through two points. At angle 0 the art's bottom right corner must land on
    // (size, size); after a turn the pivot must stay put, since a rotation moves every point but
    // its own centre. For the small knob at 116 px the pivot is 180.5 * 116 / 361 = 58.
    const auto checkLayer = [] (const juce::AffineTransform& atZero, const juce::AffineTransform& turned,
                                float art, float pivot, int size)
    {
        const auto s = (float) size / art;
        const auto corner = juce::Point<float> (art, art).transformedBy (atZero);
        EXPECT_NEAR (corner.x, (float) size, 1.0e-3f);
        EXPECT_NEAR (corner.y, (float) size, 1.0e-3f);

        const auto centre = juce::Point<float> (pivot, pivot).transformedBy (turned);
        EXPECT_NEAR (centre.x, pivot * s, 1.0e-3f);
        EXPECT_NEAR (centre.y, pivot * s, 1.0e-3f);
    };

    for (const int size : { 44, 88, 116, 190, 274 })
    {
        SCOPED_TRACE (size);

        {
            TestSmallKnob knob (false);
            knob.setRange (0.0, 1.0);
            // Maps the value range 0..1 to one full turn, so the initial value 0 records the
            // layers at angle 0, and 0.37 turns them to 133.2 degrees.
            knob.setAngleRange (0.0, 360.0);
            // The table row reads originMoves.front() directly, so the mode has to be one that
            // draws the ring.
            knob.setLightMode (cvm::UIKit::KnobSlider::allUnlit);
            knob.setBounds (0, 0, size, size);

            const auto atZero = record (knob);
            knob.setValue (0.37, juce::dontSendNotification);
            const auto turned = record (knob);

            ASSERT_GE (atZero.draws.size(), 2u);
            // Draw 0 is the body, already resized to the knob; the layers that turn come after it.
            EXPECT_EQ (atZero.draws[0].image.getBounds(), knob.getLocalBounds()) << "body resized to the knob";
            checkLayer (atZero.draws[1].transform, turned.draws[1].transform, 361.0f, 180.5f, size);

            const auto s = (float) size / 361.0f;
            // The pointer's box in art pixels, carried through the angle 0 transform to show where
            // it lands on the knob.
            const auto pointerBox = juce::Rectangle<float>::leftTopRightBottom (152.0f, 89.0f, 209.0f, 150.0f)
                                        .transformedBy (atZero.draws[1].transform);
            table << "small    " << juce::String (size).paddedRight (' ', 6) << rect (knob.getLocalBounds().toFloat()).substring (0, 16)
                  << rect ({ 0.0f, 0.0f, 361.0f * s, 361.0f * s }).paddedRight (' ', 22) << rect (pointerBox).paddedRight (' ', 23)
                  << juce::String ("-").paddedRight (' ', 20) << juce::String (atZero.originMoves.front().x).paddedRight (' ', 13)
                  << juce::String (knob.centreX).paddedRight (' ', 12) << juce::String (knob.hitRadius).paddedRight (' ', 12)
                  << juce::String ((double) s, 6).paddedRight (' ', 13) << juce::String ((double) s * 112.5, 4) << "\n";
        }

        {
            TestBigKnob knob (false);
            knob.setRange (0.0, 1.0);
            knob.setAngleRange (0.0, 360.0);
            knob.setLightMode (cvm::UIKit::KnobSlider::allUnlit);
            knob.setBounds (0, 0, size, size);

            const auto origin = record (knob).originMoves.front().x;
            // The marker is a component with its own bounds and transform, so it is checked
            // through those instead of through the recorded draws.
            const auto markerBounds = knob.marker.getBounds();
            const auto s = (float) size / 800.0f;
            const auto p = s * 400.0f;

            // The marker is centred on the knob and its transform turns it about the knob centre.
            EXPECT_NEAR ((float) markerBounds.getX() + (float) markerBounds.getWidth() * 0.5f, p, 1.0f);
            // No paint happens before the transform is read, so the marker has to be turned by the
            // time this synchronous notification returns.
            knob.setValue (0.37, juce::sendNotificationSync);
            const auto pivot = juce::Point<float> (p, p).transformedBy (knob.marker.getTransform());
            EXPECT_NEAR (pivot.x, p, 1.0e-3f);
            EXPECT_NEAR (pivot.y, p, 1.0e-3f);
            // An identity transform would also keep the pivot in place; a non-zero mat01 shows
            // that the marker really turned.
            EXPECT_NE (knob.marker.getTransform().mat01, 0.0f);

            // The marker's art box scaled to its bounds, without the rotation, as the column is
            // for angle 0. At 116 px the scale is 58 / 405 = 0.143, so x runs from about 53 to 63,
            // around the centre 58.
            const auto pointerBox = juce::Rectangle<float>::leftTopRightBottom (169.0f, 73.0f, 237.0f, 160.0f)
                                        .transformedBy (juce::AffineTransform::scale ((float) markerBounds.getWidth() / 405.0f)
                                                            .translated (markerBounds.getPosition().toFloat()));
            table << "big      " << juce::String (size).paddedRight (' ', 6) << rect (knob.getLocalBounds().toFloat()).substring (0, 16)
                  << rect (markerBounds.toFloat()).paddedRight (' ', 22) << rect (pointerBox).paddedRight (' ', 23)
                  << rect (markerBounds.toFloat()) << juce::String (origin).paddedRight (' ', 13)
                  << juce::String (knob.centreX).paddedRight (' ', 12) << juce::String (knob.hitRadius).paddedRight (' ', 12)
                  << juce::String ((double) s, 6).paddedRight (' ', 13) << juce::String ((double) (180.0f * s), 4) << "\n";
        }

        {
            TestMetalKnob knob;
            knob.setRange (0.0, 1.0);
            knob.setAngleRange (0.0, 360.0);
            knob.setLightMode (cvm::UIKit::KnobSlider::allUnlit);
            knob.setBounds (0, 0, size, size);

            const auto atZero = record (knob);
            knob.setValue (0.37, juce::dontSendNotification);
            const auto turned = record (knob);

            // Three draws are needed because the body, the cap and the indicator are painted in
            // that order, and the last two are read by index.
            ASSERT_GE (atZero.draws.size(), 3u);
            checkLayer (atZero.draws[1].transform, turned.draws[1].transform, 370.0f, 185.0f, size); // cap
            checkLayer (atZero.draws[2].transform, turned.draws[2].transform, 370.0f, 185.0f, size); // indicator

            const auto s = (float) size / 370.0f;
            const auto dotBox = juce::Rectangle<float>::leftTopRightBottom (171.0f, 62.0f, 199.0f, 91.0f)
                                    .transformedBy (atZero.draws[2].transform);
            table << "metal    " << juce::String (size).paddedRight (' ', 6) << rect (knob.getLocalBounds().toFloat()).substring (0, 16)
                  << rect ({ 0.0f, 0.0f, 370.0f * s, 370.0f * s }).paddedRight (' ', 22) << rect (dotBox).paddedRight (' ', 23)
                  << juce::String ("-").paddedRight (' ', 20) << juce::String (atZero.originMoves.front().x).paddedRight (' ', 13)
                  << juce::String (knob.centreX).paddedRight (' ', 12) << juce::String (knob.hitRadius).paddedRight (' ', 12)
                  << juce::String ((double) (0.5f * s), 6).paddedRight (' ', 13) << juce::String ((double) (145.0f * s), 4) << "\n";
        }
    }

    // A failed ASSERT above leaves the test before this point, so the file is replaced only once
    // all 15 rows, three knobs at five sizes, are complete. A failed write fails the test.
    EXPECT_TRUE (outputFolder().getChildFile ("knob-geometry.txt").replaceWithText (table));
}
