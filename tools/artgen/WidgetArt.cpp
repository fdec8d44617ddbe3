#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <cstring>

// The art of the lever switches, the push and icon buttons and the horizontal fader.
//
// Switch tracks are drawn whole (end, middle, end) and then cut into their three pieces; each middle
// piece is one column (or row) of the whole track repeated, so it stays the same however far the
// widget stretches it. The track is a recessed slot in the panel with a darker channel down its
// centre; the on set lights that channel orange. The lever is a metal cap whose centre sits at
// (43.5, 43.5) of its square, which is where the widgets' offsets put it over the track.
namespace
{
    using namespace artgen;

    constexpr int switchEnd = 39;
    constexpr int switchCross = 95;
    constexpr int leverSize = 95;
    constexpr float leverCentre = 43.5f;

    //==============================================================================
    juce::Image copyArea (const juce::Image& source, juce::Rectangle<int> area)
    {
        auto result = createArtImage (area.getWidth(), area.getHeight());
        const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                std::memcpy (dst.getPixelPointer (x, y), src.getPixelPointer (area.getX() + x, area.getY() + y), 4);

        return result;
    }

    /** An image of the given size whose every column is column `column` of the source. */
    juce::Image repeatColumn (const juce::Image& source, int column, int width)
    {
        auto result = createArtImage (width, source.getHeight());
        const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < source.getHeight(); ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy (dst.getPixelPointer (x, y), src.getPixelPointer (column, y), 4);

        return result;
    }

    /** An image of the given size whose every row is row `row` of the source. */
    juce::Image repeatRow (const juce::Image& source, int row, int height)
    {
        auto result = createArtImage (source.getWidth(), height);
        const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            std::memcpy (dst.getLinePointer (y), src.getLinePointer (row), (size_t) (4 * source.getWidth()));

        return result;
    }

    //==============================================================================
    // The track of a switch, `length` long, lying along x (horizontal) or y (vertical). Its light
    // varies only across the track, so the straight part is the same at every point along it.
    juce::Image drawSwitchTrack (bool horizontal, bool lit, int length)
    {
        const auto width = horizontal ? length : switchCross;
        const auto height = horizontal ? switchCross : length;
        auto image = createArtImage (width, height);
        juce::Graphics g (image);

        // Along the track the plate runs from 4 to length - 3.25 (the widgets leave 7 units after the
        // second end piece); across, it spans 13 to 82.
        const auto alongStart = 4.0f;
        const auto alongEnd = (float) length - 3.25f;
        const auto crossStart = 13.0f;
        const auto crossEnd = 82.0f;

        auto area = [horizontal] (float a0, float a1, float c0, float c1)
        {
            return horizontal ? juce::Rectangle<float> (a0, c0, a1 - a0, c1 - c0)
                              : juce::Rectangle<float> (c0, a0, c1 - c0, a1 - a0);
        };

        // A gradient across the track: from the near edge (top, or left) to the far one.
        auto across = [horizontal] (juce::Colour nearColour, float c0, juce::Colour farColour, float c1)
        {
            return horizontal ? juce::ColourGradient (nearColour, 0.0f, c0, farColour, 0.0f, c1, false)
                              : juce::ColourGradient (nearColour, c0, 0.0f, farColour, c1, 0.0f, false);
        };

        const auto plateArea = area (alongStart, alongEnd, crossStart, crossEnd);
        const auto plateRadius = (crossEnd - crossStart) * 0.5f;

        // The lip of the recess: a light edge on the far side where the panel catches the light.
        juce::Path lip;
        lip.addRoundedRectangle (plateArea.expanded (1.5f), plateRadius + 1.5f);
        g.setGradientFill (across (Palette::shadow.withAlpha (0.55f), crossStart - 1.5f,
                                   Palette::highlight.withAlpha (0.16f), crossEnd + 1.5f));
        g.fillPath (lip);

        // The recess floor: dark under the near wall, a little lighter towards the far one.
        juce::Path plate;
        plate.addRoundedRectangle (plateArea, plateRadius);
        auto floor = across (juce::Colour (0xff0b0b0b), crossStart, juce::Colour (0xff1e1e1e), crossEnd);
        floor.addColour (0.35, juce::Colour (0xff121212));
        g.setGradientFill (floor);
        g.fillPath (plate);

        // The near wall's shadow falling into the recess.
        {
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (plate);
            juce::Path wall;
            wall.addRoundedRectangle (plateArea.expanded (6.0f), plateRadius + 6.0f);
            wall.addRoundedRectangle (plateArea.translated (horizontal ? 0.0f : 3.0f, horizontal ? 3.0f : 0.0f), plateRadius);
            wall.setUsingNonZeroWinding (false);
            drawSoftShadow (g, wall, Palette::shadow.withAlpha (0.8f), 6);
        }

        // The channel the lever runs in, down the middle of the recess.
        const auto channelStart = 38.5f;
        const auto channelEnd = 56.5f;
        const auto channelArea = area (alongStart + 17.0f, alongEnd - 17.0f, channelStart, channelEnd);
        const auto channelRadius = (channelEnd - channelStart) * 0.5f;

        juce::Path channel;
        channel.addRoundedRectangle (channelArea, channelRadius);

        if (lit)
        {
            juce::Path glow;
            glow.addRoundedRectangle (channelArea.expanded (4.0f), channelRadius + 4.0f);
            drawSoftShadow (g, glow, Palette::ledGlow.withAlpha (0.55f), 9);

            auto light = across (Palette::ledOrange, channelStart, Palette::ledCore, channelEnd);
            light.addColour (0.5, Palette::ledHot);
            g.setGradientFill (light);
            g.fillPath (channel);
        }
        else
        {
            g.setGradientFill (across (juce::Colour (0xff030303), channelStart, juce::Colour (0xff101010), channelEnd));
            g.fillPath (channel);
        }

        g.setGradientFill (across (Palette::shadow.withAlpha (0.7f), channelStart,
                                   Palette::highlight.withAlpha (lit ? 0.25f : 0.1f), channelEnd));
        g.strokePath (channel, juce::PathStrokeType (1.2f));

        return image;
    }

    /** The three pieces of a switch track: first end, middle (middleLength long), second end. */
    std::vector<juce::Image> cutSwitchTrack (bool horizontal, bool lit, int middleLength)
    {
        const auto length = 2 * switchEnd + 76;
        const auto whole = drawSwitchTrack (horizontal, lit, length);

        if (horizontal)
            return { copyArea (whole, { 0, 0, switchEnd, switchCross }),
                     repeatColumn (whole, length / 2, middleLength),
                     copyArea (whole, { length - switchEnd, 0, switchEnd, switchCross }) };

        return { copyArea (whole, { 0, 0, switchCross, switchEnd }),
                 repeatRow (whole, length / 2, middleLength),
                 copyArea (whole, { 0, length - switchEnd, switchCross, switchEnd }) };
    }

    //==============================================================================
    // The lever: a machined cap, light from above, with a shallow dish in its face.
    juce::Image drawLever()
    {
        auto image = createArtImage (leverSize, leverSize);
        juce::Graphics g (image);

        const juce::Point<float> centre (leverCentre, leverCentre);
        const auto cap = juce::Rectangle<float> (60.0f, 60.0f).withCentre (centre);
        const auto radius = 14.0f;

        juce::Path body;
        body.addRoundedRectangle (cap, radius);

        drawSoftShadow (g, body, Palette::shadow.withAlpha (0.75f), 9, { 1, 4 });
        drawSoftShadow (g, body, Palette::shadow.withAlpha (0.6f), 3, { 0, 1 });

        auto metal = juce::ColourGradient::vertical (juce::Colour (0xffd6d6d6), cap.getY(), juce::Colour (0xff6a6a6a), cap.getBottom());
        metal.addColour (0.45, juce::Colour (0xffa8a8a8));
        g.setGradientFill (metal);
        g.fillPath (body);

        // Bevel: bright top edge, dark lower edge.
        juce::Path rim;
        rim.addRoundedRectangle (cap.reduced (1.0f), radius - 1.0f);
        auto bevel = juce::ColourGradient::vertical (Palette::highlight.withAlpha (0.7f), cap.getY(), Palette::shadow.withAlpha (0.5f), cap.getBottom());
        bevel.addColour (0.5, Palette::highlight.withAlpha (0.0f));
        g.setGradientFill (bevel);
        g.strokePath (rim, juce::PathStrokeType (2.0f));

        juce::Path outline;
        outline.addRoundedRectangle (cap.expanded (0.5f), radius + 0.5f);
        g.setColour (Palette::shadow.withAlpha (0.6f));
        g.strokePath (outline, juce::PathStrokeType (1.2f));

        // The dish: lit from above, so its upper inner wall is in shade and its lower one bright.
        const auto dish = juce::Rectangle<float> (30.0f, 30.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6e6e6e), dish.getY(), juce::Colour (0xffcfcfcf), dish.getBottom()));
        g.fillEllipse (dish);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff9a9a9a), dish.getY(), juce::Colour (0xffb4b4b4), dish.getBottom()));
        g.fillEllipse (dish.reduced (3.5f));
        g.setGradientFill (juce::ColourGradient::vertical (Palette::shadow.withAlpha (0.45f), dish.getY(), Palette::highlight.withAlpha (0.5f), dish.getBottom()));
        g.drawEllipse (dish, 1.2f);

        drawSpecular (g, centre.translated (-8.0f, -19.0f), 14.0f, 0.35f);

        return image;
    }

    //==============================================================================
    // The bezel both round buttons sit in: a recessed ring in the panel.
    void drawBezel (juce::Graphics& g, juce::Point<float> centre, float radius)
    {
        const auto ring = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

        g.setGradientFill (juce::ColourGradient::vertical (Palette::shadow.withAlpha (0.6f), ring.getY(),
                                                           Palette::highlight.withAlpha (0.14f), ring.getBottom()));
        g.fillEllipse (ring.expanded (1.5f));

        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0a0a0a), ring.getY(), juce::Colour (0xff1a1a1a), ring.getBottom()));
        g.fillEllipse (ring);
    }

    // The face of a round button: a domed dark cap. Pressed, it sits lower with a shorter shadow.
    void drawButtonFace (juce::Graphics& g, juce::Point<float> centre, float radius, bool pressed)
    {
        const auto face = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre.translated (0.0f, pressed ? 0.8f : 0.0f));

        juce::Path body;
        body.addEllipse (face);
        drawSoftShadow (g, body, Palette::shadow.withAlpha (pressed ? 0.6f : 0.85f), pressed ? 2 : 5, { 0, pressed ? 1 : 3 });

        auto dome = juce::ColourGradient::vertical (pressed ? juce::Colour (0xff363636) : juce::Colour (0xff4a4a4a), face.getY(),
                                                    pressed ? juce::Colour (0xff161616) : juce::Colour (0xff1c1c1c), face.getBottom());
        dome.addColour (0.55, pressed ? juce::Colour (0xff242424) : juce::Colour (0xff2c2c2c));
        g.setGradientFill (dome);
        g.fillEllipse (face);

        drawRimLight (g, face.getCentre(), radius - 0.8f, 1.6f, pressed ? 0.18f : 0.3f, 0.4f);
        drawSpecular (g, face.getCentre().translated (0.0f, -radius * 0.45f), radius * 0.55f, pressed ? 0.06f : 0.1f);

        g.setColour (Palette::shadow.withAlpha (0.7f));
        g.drawEllipse (face.expanded (0.4f), 1.0f);
    }

    // A lit ring of light in the gap between a bezel and its face.
    void drawLightRing (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness)
    {
        juce::Path ring;
        ring.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        drawSoftShadow (g, ring, Palette::ledGlow.withAlpha (0.9f), 6);

        juce::Path stroke;
        juce::PathStrokeType (thickness).createStrokedPath (stroke, ring);
        auto light = juce::ColourGradient::vertical (Palette::ledCore, centre.y - radius, Palette::ledOrange, centre.y + radius);
        g.setGradientFill (light);
        g.fillPath (stroke);

        g.setColour (Palette::ledHot.withAlpha (0.6f));
        g.strokePath (ring, juce::PathStrokeType (thickness * 0.35f));
    }

    //==============================================================================
    // The momentary push button: 85 x 85, its face inside the hit circle of radius 28 around (42, 42).
    juce::Image drawPushButton (bool on)
    {
        auto image = createArtImage (85, 85);
        juce::Graphics g (image);
        const juce::Point<float> centre (42.5f, 42.5f);

        if (on)
            fillRadialGlow (g, centre, 40.0f, Palette::ledGlow.withAlpha (0.35f));

        drawBezel (g, centre, 31.0f);

        if (on)
            drawLightRing (g, centre, 28.0f, 2.6f);

        drawButtonFace (g, centre, 25.0f, on);

        if (on)
        {
            // The cap's own centre glows through.
            fillRadialGlow (g, centre.translated (0.0f, 0.8f), 13.0f, Palette::ledOrange.withAlpha (0.45f));
            fillFeatheredCircle (g, centre.translated (0.0f, 0.8f), 4.0f, Palette::ledCore, 1.5f);
            fillRadialGlow (g, centre.translated (0.0f, 0.8f), 3.0f, Palette::ledHot);
        }
        else
        {
            fillFeatheredCircle (g, centre, 4.0f, Palette::ledOffRim.withAlpha (0.9f), 1.5f);
            fillFeatheredCircle (g, centre.translated (0.0f, 0.3f), 2.8f, Palette::ledOffLens, 1.2f);
        }

        return image;
    }

    //==============================================================================
    // The icon of the manual-phase button: a small dial with its pointer and three ticks.
    void drawDialIcon (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour)
    {
        const auto radius = 8.5f;
        g.setColour (colour);
        g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), 2.2f);

        const auto pointerAngle = juce::MathConstants<float>::pi * 0.25f;
        juce::Line<float> pointer (centre, centre.getPointOnCircumference (radius - 2.0f, pointerAngle));
        g.drawLine (pointer, 2.4f);

        for (const auto angle : { -2.3f, -1.15f, 1.15f, 2.3f })
        {
            const auto from = centre.getPointOnCircumference (radius + 3.2f, angle);
            const auto to = centre.getPointOnCircumference (radius + 5.6f, angle);
            g.drawLine ({ from, to }, 1.8f);
        }
    }

    // The icon button: 69 x 69, its face inside the hit circle of radius 25 around (34, 34).
    juce::Image drawIconButton (bool on, bool down)
    {
        auto image = createArtImage (69, 69);
        juce::Graphics g (image);
        const juce::Point<float> centre (34.5f, 34.5f);

        drawBezel (g, centre, 26.5f);

        if (on)
            drawLightRing (g, centre, 24.3f, 1.8f);

        drawButtonFace (g, centre, 22.0f, down);

        const auto iconCentre = centre.translated (0.0f, down ? 0.8f : 0.0f);

        if (on)
        {
            // A lit icon: its glow first, then the glyph in the hot orange.
            juce::Image glyph = createArtImage (69, 69);
            {
                juce::Graphics gg (glyph);
                drawDialIcon (gg, iconCentre, Palette::ledOrange);
            }

            fillRadialGlow (g, iconCentre, 20.0f, Palette::ledGlow.withAlpha (down ? 0.3f : 0.4f));
            g.drawImageAt (glyph, 0, 0);
            drawDialIcon (g, iconCentre, Palette::ledCore.withAlpha (down ? 0.55f : 0.75f));
        }
        else
        {
            drawDialIcon (g, iconCentre.translated (0.0f, 0.8f), Palette::shadow.withAlpha (0.7f));
            drawDialIcon (g, iconCentre, down ? juce::Colour (0xff7a7a7a) : juce::Colour (0xff9a9a9a));
        }

        return image;
    }

    //==============================================================================
    // The fader groove, drawn whole (cap, track, cap: 16 + 188 + 16) and cut like the switch tracks.
    // The caps hold the rounded ends; the groove spans 4.5 to 11.5 across its 16 rows.
    std::vector<juce::Image> drawSliderPieces()
    {
        constexpr int cap = 16;
        constexpr int trackLength = 188;
        constexpr int length = 2 * cap + trackLength;

        auto whole = createArtImage (length, 16);
        {
            juce::Graphics g (whole);
            const auto groove = juce::Rectangle<float> (3.0f, 4.0f, (float) length - 6.0f, 8.0f);
            const auto radius = groove.getHeight() * 0.5f;

            juce::Path lip;
            lip.addRoundedRectangle (groove.expanded (1.2f), radius + 1.2f);
            g.setGradientFill (juce::ColourGradient::vertical (Palette::shadow.withAlpha (0.6f), groove.getY() - 1.2f,
                                                               Palette::highlight.withAlpha (0.18f), groove.getBottom() + 1.2f));
            g.fillPath (lip);

            juce::Path floor;
            floor.addRoundedRectangle (groove, radius);
            auto shade = juce::ColourGradient::vertical (juce::Colour (0xff050505), groove.getY(), juce::Colour (0xff1c1c1c), groove.getBottom());
            shade.addColour (0.4, juce::Colour (0xff0c0c0c));
            g.setGradientFill (shade);
            g.fillPath (floor);

            // A faint centre line, the scale the thumb's indicator runs along.
            g.setColour (juce::Colour (0xff2e2e2e));
            g.fillRect (juce::Rectangle<float> (groove.getX() + radius, 7.6f, groove.getWidth() - 2.0f * radius, 0.8f));
        }

        return { copyArea (whole, { 0, 0, cap, 16 }),
                 repeatColumn (whole, length / 2, trackLength),
                 copyArea (whole, { length - cap, 0, cap, 16 }) };
    }

    // The fader thumb: 83 x 53, a metal cap with grip ridges and an orange centre mark.
    juce::Image drawSliderThumb()
    {
        auto image = createArtImage (83, 53);
        juce::Graphics g (image);

        const auto cap = juce::Rectangle<float> (56.0f, 38.0f).withCentre ({ 41.5f, 25.5f });
        const auto radius = 9.0f;

        juce::Path body;
        body.addRoundedRectangle (cap, radius);
        drawSoftShadow (g, body, Palette::shadow.withAlpha (0.8f), 8, { 0, 4 });
        drawSoftShadow (g, body, Palette::shadow.withAlpha (0.6f), 3, { 0, 1 });

        auto metal = juce::ColourGradient::vertical (juce::Colour (0xffd2d2d2), cap.getY(), juce::Colour (0xff646464), cap.getBottom());
        metal.addColour (0.5, juce::Colour (0xff9e9e9e));
        g.setGradientFill (metal);
        g.fillPath (body);

        juce::Path rim;
        rim.addRoundedRectangle (cap.reduced (1.0f), radius - 1.0f);
        auto bevel = juce::ColourGradient::vertical (Palette::highlight.withAlpha (0.7f), cap.getY(), Palette::shadow.withAlpha (0.45f), cap.getBottom());
        bevel.addColour (0.5, Palette::highlight.withAlpha (0.0f));
        g.setGradientFill (bevel);
        g.strokePath (rim, juce::PathStrokeType (1.8f));

        g.setColour (Palette::shadow.withAlpha (0.6f));
        juce::Path outline;
        outline.addRoundedRectangle (cap.expanded (0.5f), radius + 0.5f);
        g.strokePath (outline, juce::PathStrokeType (1.2f));

        // Grip ridges either side of the mark: a dark groove with a lit edge to its right.
        for (const auto offset : { -19.0f, -14.0f, -9.0f, 9.0f, 14.0f, 19.0f })
        {
            const auto x = cap.getCentreX() + offset;
            const auto top = cap.getY() + 7.0f;
            const auto bottom = cap.getBottom() - 7.0f;
            g.setColour (Palette::shadow.withAlpha (0.45f));
            g.fillRect (juce::Rectangle<float> (x - 1.0f, top, 1.4f, bottom - top));
            g.setColour (Palette::highlight.withAlpha (0.35f));
            g.fillRect (juce::Rectangle<float> (x + 0.4f, top, 1.0f, bottom - top));
        }

        // The centre mark.
        const auto mark = juce::Rectangle<float> (3.0f, cap.getHeight() - 8.0f).withCentre (cap.getCentre());
        g.setColour (Palette::shadow.withAlpha (0.5f));
        g.fillRoundedRectangle (mark.expanded (1.0f), 2.0f);
        g.setColour (Palette::ledOrange);
        g.fillRoundedRectangle (mark, 1.5f);
        g.setColour (Palette::ledCore.withAlpha (0.8f));
        g.fillRoundedRectangle (mark.reduced (0.8f, 2.0f), 1.0f);

        return image;
    }
}

VANTREL_ART_GROUP (drawWidgetArt)
{
    std::vector<artgen::ArtImage> images;

    auto add = [&images] (const char* name, juce::Image image) { images.push_back ({ name, std::move (image) }); };

    const auto hOff = cutSwitchTrack (true, false, 76);
    const auto hOn = cutSwitchTrack (true, true, 77);
    const auto vOff = cutSwitchTrack (false, false, 76);
    const auto vOn = cutSwitchTrack (false, true, 77);

    add ("switch_h_off_left.png", hOff[0]);
    add ("switch_h_off_middle.png", hOff[1]);
    add ("switch_h_off_right.png", hOff[2]);
    add ("switch_h_on_left.png", hOn[0]);
    add ("switch_h_on_middle.png", hOn[1]);
    add ("switch_h_on_right.png", hOn[2]);
    add ("switch_v_off_top.png", vOff[0]);
    add ("switch_v_off_middle.png", vOff[1]);
    add ("switch_v_off_bottom.png", vOff[2]);
    add ("switch_v_on_top.png", vOn[0]);
    add ("switch_v_on_middle.png", vOn[1]);
    add ("switch_v_on_bottom.png", vOn[2]);
    add ("switch_lever.png", drawLever());

    add ("pushbutton_off.png", drawPushButton (false));
    add ("pushbutton_on.png", drawPushButton (true));

    add ("iconbutton_off_up.png", drawIconButton (false, false));
    add ("iconbutton_off_down.png", drawIconButton (false, true));
    add ("iconbutton_on_up.png", drawIconButton (true, false));
    add ("iconbutton_on_down.png", drawIconButton (true, true));

    const auto slider = drawSliderPieces();
    add ("hslider_left_cap.png", slider[0]);
    add ("hslider_track.png", slider[1]);
    add ("hslider_right_cap.png", slider[2]);
    add ("hslider_thumb.png", drawSliderThumb());

    return images;
}
