#include "EditorTestSupport.h"

#include "support/RecordingContext.h"

#include <cmath>

using vantrel::test::EditorFixture;

namespace
{
    /** Records the editor's own paint: every glyph and every filled path, with the colour, opacity
        and font in force. */
    class LegendRecorder : public vantrel::test::RecordingContext
    {
    public:
        struct Fill  { juce::Path path; juce::Colour colour; float opacity; };
        struct Glyph { float fontHeight; juce::Colour colour; juce::Point<float> at; };

        std::vector<Fill> fills;
        std::vector<Glyph> glyphs;

        void setFill (const juce::FillType& f) override  { current.colour = f.colour; }
        void setOpacity (float o) override               { current.opacity = o; }
        void saveState() override                        { stack.push_back (current); }
        void restoreState() override                     { if (! stack.empty()) { current = stack.back(); stack.pop_back(); } }

        void setFont (const juce::Font& f) override
        {
            RecordingContext::setFont (f);
            current.fontHeight = f.getHeight();
        }

        void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
        {
            auto copy = p;
            copy.applyTransform (t);
            fills.push_back ({ copy, current.colour, current.opacity });
        }

        void drawGlyph (int, const juce::AffineTransform& t) override
        {
            glyphs.push_back ({ current.fontHeight, current.colour, { t.getTranslationX(), t.getTranslationY() } });
        }

    private:
        struct State { juce::Colour colour; float opacity = 1.0f; float fontHeight = 0.0f; };
        State current;
        std::vector<State> stack;
    };

    /** The end point of every element of a path. */
    std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;

        for (juce::Path::Iterator i (path); i.next();)
        {
            using E = juce::Path::Iterator::PathElementType;

            switch (i.elementType)
            {
                case E::startNewSubPath:
                case E::lineTo:         points.push_back ({ i.x1, i.y1 }); break;
                case E::quadraticTo:    points.push_back ({ i.x2, i.y2 }); break;
                case E::cubicTo:        points.push_back ({ i.x3, i.y3 }); break;
                case E::closePath:      break;
            }
        }

        return points;
    }

    LegendRecorder recordPaint (juce::Component& editor)
    {
        LegendRecorder recorder;
        juce::Graphics g (recorder);
        editor.paint (g);
        return recorder;
    }
}

// The legend's drawing at every scale: the labels in the legend grey at 8 x scale, with sync on two
// tick lines 1.5 pixels thick at every scale from the centre (664.25, 138.25), and two dashed arcs
// of radius 37.25 x scale at opacity 0.666 whose pen scales (0.75 pixels at scale 0.5).
TEST (EditorLegend, LabelsTicksAndArcsAsDrawn)
{
    const double tickAngles[2] = { -2.25123, 2.46767 };
    const float arcAngles[2][2] = { { -0.764918f, 0.640495f }, { 0.792729f, 2.32223f } };

    for (const float s : { 0.5f, 0.666f, 1.0f, 0.75f })
    {
        for (const bool synced : { false, true })
        {
            SCOPED_TRACE (juce::String ("scale ") + juce::String (s) + (synced ? " synced" : " free"));

            EditorFixture f;
            f.processor->lfoSync->setValueNotifyingHost (synced ? 1.0f : 0.0f);
            auto& editor = f.openEditor();
            editor.setGuiSize (s);
            const auto record = recordPaint (editor);

            // "1/16th", "Dotted", "2 Bars" (the space draws nothing) and "Triplet"; or "0Hz" and "31.75Hz".
            EXPECT_EQ (record.glyphs.size(), synced ? 24u : 10u);

            for (const auto& glyph : record.glyphs)
            {
                EXPECT_EQ (glyph.fontHeight, 8.0f * s);
                EXPECT_EQ (glyph.colour.getARGB(), 0xff717171u);
            }

            if (! synced)
            {
                EXPECT_TRUE (record.fills.empty());
                continue;
            }

            ASSERT_EQ (record.fills.size(), 4u);
            const auto cx = (float) ((double) s * 664.25);
            const auto cy = (float) ((double) s * 138.25);

            for (int i = 0; i < 2; ++i)
            {
                SCOPED_TRACE ("tick " + juce::String (i));
                const auto& tick = record.fills[(size_t) i];
                EXPECT_EQ (tick.colour.getARGB(), 0xff717171u);
                EXPECT_EQ (tick.opacity, 1.0f);

                // A line segment is a quad: its two short sides are the thickness, their middles the ends.
                const auto q = pointsOf (tick.path);
                ASSERT_GE (q.size(), 4u);
                const auto r = s * 39.0f;
                const juce::Point<float> end ((float) (cx + r * std::sin (tickAngles[i])), (float) (cy + r * std::cos (tickAngles[i])));

                EXPECT_NEAR (q[0].getDistanceFrom (q[1]), 1.5f, 1.0e-3f);
                EXPECT_NEAR (q[2].getDistanceFrom (q[3]), 1.5f, 1.0e-3f);
                EXPECT_LT (((q[0] + q[1]) / 2.0f).getDistanceFrom ({ cx, cy }), 1.0e-3f);
                EXPECT_LT (((q[2] + q[3]) / 2.0f).getDistanceFrom (end), 1.0e-3f);
            }

            for (int i = 0; i < 2; ++i)
            {
                SCOPED_TRACE ("arc " + juce::String (i));
                const auto& arc = record.fills[(size_t) (2 + i)];
                EXPECT_EQ (arc.colour.getARGB(), 0xff717171u);
                EXPECT_EQ (arc.opacity, 0.666f);

                // The dashes' outline stroked again with the same pen: every point lies within about
                // twice the pen of the circle, and some lie more than one pen off it.
                const auto radius = 37.25f * s;
                const auto pen = 1.5f * s;
                float furthest = 0.0f;

                for (const auto& p : pointsOf (arc.path))
                {
                    const auto offset = std::abs (p.getDistanceFrom ({ cx, cy }) - radius);
                    furthest = std::max (furthest, offset);
                    const auto angle = std::atan2 (p.x - cx, -(p.y - cy));
                    EXPECT_GE (angle, arcAngles[i][0] - 0.15f);
                    EXPECT_LE (angle, arcAngles[i][1] + 0.15f);
                }

                EXPECT_LE (furthest, 1.25f * pen);
                EXPECT_GT (furthest, 0.75f * pen);
            }
        }
    }
}
