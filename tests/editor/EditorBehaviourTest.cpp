#include "EditorTestSupport.h"

#include "editor/AboutText.h"
#include "UIKit/CVMLaF.h"

#include <algorithm>

using vantrel::test::EditorFixture;
using vantrel::test::countDifferingPixels;
using vantrel::test::countPixels;
using vantrel::test::saveRender;

// The shape switch writes the LFO shape only when it moves: opening the editor leaves whatever shape
// the LFO has, and positions 0 to 4 give shapes 1 to 5, from the user or from the host.
TEST (EditorShapeSwitch, WritesTheShapeOnlyWhenItMoves)
{
    EditorFixture f;
    auto& parameter = *f.processor->lfoShape;
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (2.0f));
    f.processor->lfo.setShape (4);

    auto& editor = f.openEditor();
    auto& shapeSwitch = *editor.lfoShapeControl->getSlider();
    EXPECT_EQ (shapeSwitch.getValue(), 2.0);
    EXPECT_EQ (f.processor->lfo.getShape(), 4);

    struct Move { double position; int shape; };

    for (const auto& move : { Move { 4.0, 5 }, Move { 2.0, 3 }, Move { 0.0, 1 }, Move { 3.0, 4 }, Move { 1.0, 2 } })
    {
        f.processor->lfo.setShape (0);
        shapeSwitch.setValue (move.position, juce::sendNotificationSync);
        EXPECT_EQ (f.processor->lfo.getShape(), move.shape) << "position " << move.position;
        EXPECT_EQ (parameter.getIndex(), (int) move.position);
    }

    for (const auto& move : { Move { 2.0, 3 }, Move { 4.0, 5 } })
    {
        f.processor->lfo.setShape (0);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) move.position));
        EXPECT_EQ (shapeSwitch.getValue(), move.position);
        EXPECT_EQ (f.processor->lfo.getShape(), move.shape) << "host position " << move.position;
    }
}

namespace
{
    /** How a pixel changed when the legend was drawn over it: the coverage in [0, 1] at which the
        legend grey 0xff717171, laid over the pixel without the legend, gives the pixel with it, or a
        negative number when no coverage explains the change. Works on premultiplied channels, so
        it holds over any background. */
    float legendCoverage (juce::Colour without, juce::Colour with)
    {
        const auto f = without.getPixelARGB(), s = with.getPixelARGB();
        const float from[4] = { (float) f.getAlpha(), (float) f.getRed(), (float) f.getGreen(), (float) f.getBlue() };
        const float to[4] = { (float) s.getAlpha(), (float) s.getRed(), (float) s.getGreen(), (float) s.getBlue() };
        const float legend[4] = { 255.0f, 113.0f, 113.0f, 113.0f };

        int widest = 0;

        for (int c = 1; c < 4; ++c)
            if (std::abs (legend[c] - from[c]) > std::abs (legend[widest] - from[widest]))
                widest = c;

        if (std::abs (legend[widest] - from[widest]) < 8.0f)
            return -1.0f;

        const auto coverage = (to[widest] - from[widest]) / (legend[widest] - from[widest]);

        if (coverage < -0.02f || coverage > 1.02f)
            return -1.0f;

        for (int c = 0; c < 4; ++c)
            if (std::abs (from[c] + coverage * (legend[c] - from[c]) - to[c]) > 3.0f)
                return -1.0f;

        // Blending at the faintest coverage can round the old pixel one step darker.
        return std::max (coverage, 0.0f);
    }

    struct LegendChange
    {
        int changed = 0, explained = 0, solid = 0;
    };

    /** Where the editor's children draw anything: their own renders laid over one another. */
    juce::Image childrenMask (juce::Component& editor)
    {
        juce::Image mask (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (mask);

        for (auto* child : editor.getChildren())
            if (child->isVisible())
                g.drawImageAt (child->createComponentSnapshot (child->getLocalBounds(), true, 1.0f),
                               child->getX(), child->getY());

        return mask;
    }

    /** The pixels of a box that changed between two renders, where no control draws. */
    LegendChange compareLegend (VantrelPhaserAudioProcessorEditor& editor, const juce::Image& without,
                                const juce::Image& with, juce::Rectangle<int> box)
    {
        LegendChange result;
        const auto mask = childrenMask (editor);

        for (int y = box.getY(); y < box.getBottom(); ++y)
        {
            for (int x = box.getX(); x < box.getRight(); ++x)
            {
                if (mask.getPixelAt (x, y).getAlpha() != 0)
                    continue;

                const auto f = without.getPixelAt (x, y), s = with.getPixelAt (x, y);

                if (f == s)
                    continue;

                ++result.changed;
                const auto coverage = legendCoverage (f, s);
                result.explained += coverage >= 0.0f ? 1 : 0;
                result.solid += coverage > 0.6f ? 1 : 0;
            }
        }

        return result;
    }
}

// Host automation of "lfo_sync" reaches the switch through its attachment, and the next paint shows
// the synchronised legend ("2 Bars", "Triplet", the tick lines and the arcs) in the legend grey;
// switching back gives the free legend again, pixel for pixel.
TEST (EditorLegend, HostAutomationOfSyncSwapsTheLegend)
{
    for (const float s : { 0.5f, 0.666f, 1.0f })
    {
        SCOPED_TRACE (juce::String ("scale ") + juce::String (s));

        EditorFixture f;
        auto& editor = f.openEditor();
        editor.setGuiSize (s);

        auto render = [&editor] { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); };
        auto labelBox = [s] (int x, int y)
        {
            return juce::Rectangle<int> ((int) (s * (float) x), (int) (s * (float) y), (int) (s * 100.0f), (int) (s * 20.0f));
        };

        const auto free = render();
        f.processor->lfoSync->setValueNotifyingHost (1.0f);
        EXPECT_TRUE (editor.lfoSyncControl->getButton()->getToggleState());
        const auto synced = render();
        f.processor->lfoSync->setValueNotifyingHost (0.0f);
        EXPECT_FALSE (editor.lfoSyncControl->getButton()->getToggleState());
        const auto freeAgain = render();

        for (const auto& box : { labelBox (533, 102), labelBox (690, 94) })
        {
            SCOPED_TRACE (box.toString());
            const auto change = compareLegend (editor, free, synced, box);
            EXPECT_GT (change.changed, 5);
            EXPECT_EQ (change.explained, change.changed);
            EXPECT_GT (change.solid, 0);
        }

        // The tick lines and the arcs around the speed knob.
        EXPECT_GT (countDifferingPixels (free, synced, editor.lfoSpeedControl->getComponent()->getBounds()), 20);
        EXPECT_EQ (countDifferingPixels (free, freeAgain, editor.getLocalBounds()), 0);

        if (s == 1.0f)
            saveRender (synced, "editor_legend_host_sync.png");
    }
}

// Every editor of the module shares one tooltip window: it outlives the first editor to close, dies
// with the last, and the next editor makes a new one.
TEST (EditorTooltipWindow, SharedByAllEditorsAndDeletedWithTheLast)
{
    for (const bool closeFirstBuiltFirst : { true, false })
    {
        SCOPED_TRACE (closeFirstBuiltFirst ? "first-built closes first" : "last-built closes first");

        EditorFixture a, b;
        auto& first = a.openEditor();
        auto& second = b.openEditor();
        ASSERT_NE (first.tooltipWindow, nullptr);
        EXPECT_EQ (first.tooltipWindow, second.tooltipWindow);
        EXPECT_FALSE (first.tooltipWindow->isOpaque());
        EXPECT_EQ (first.tooltipWindow->getParentComponent(), nullptr);

        std::weak_ptr<juce::TooltipWindow> window = first.tooltipWindow;
        (closeFirstBuiltFirst ? a : b).closeEditor();
        EXPECT_FALSE (window.expired());
        (closeFirstBuiltFirst ? b : a).closeEditor();
        EXPECT_TRUE (window.expired());

        auto& next = a.openEditor();
        ASSERT_NE (next.tooltipWindow, nullptr);
        EXPECT_FALSE (next.tooltipWindow->isOpaque());
        std::weak_ptr<juce::TooltipWindow> nextWindow = next.tooltipWindow;
        a.closeEditor();
        EXPECT_TRUE (nextWindow.expired());
    }
}

// The most recently built editor supplies the default look-and-feel; once it is gone the framework's
// own applies, even while an older editor is still open.
TEST (EditorLookAndFeel, LastBuiltEditorSuppliesTheDefault)
{
    auto defaultLookAndFeel = [] { return &juce::Desktop::getInstance().getDefaultLookAndFeel(); };

    EditorFixture older, newer;
    auto& first = older.openEditor();
    EXPECT_EQ (defaultLookAndFeel(), &first.lookAndFeel);
    EXPECT_EQ (&first.getLookAndFeel(), &first.lookAndFeel);
    EXPECT_EQ (&first.tooltipWindow->getLookAndFeel(), &first.lookAndFeel);

    auto& second = newer.openEditor();
    EXPECT_EQ (defaultLookAndFeel(), &second.lookAndFeel);
    EXPECT_EQ (&first.getLookAndFeel(), &second.lookAndFeel);

    newer.closeEditor();
    EXPECT_NE (defaultLookAndFeel(), &first.lookAndFeel);
    EXPECT_EQ (dynamic_cast<cvm::CVMLaF*> (defaultLookAndFeel()), nullptr);
    EXPECT_EQ (&first.getLookAndFeel(), defaultLookAndFeel());

    // Closing an older editor leaves the newest one's in place.
    auto& third = newer.openEditor();
    EXPECT_EQ (defaultLookAndFeel(), &third.lookAndFeel);
    older.closeEditor();
    EXPECT_EQ (defaultLookAndFeel(), &third.lookAndFeel);
    newer.closeEditor();
    EXPECT_EQ (dynamic_cast<cvm::CVMLaF*> (defaultLookAndFeel()), nullptr);
}

// The credits carry the version and, in the VST3 module only, the VST notice on the eighth line,
// followed by an empty one; elsewhere the eighth line is empty.
TEST (EditorAbout, TextCarriesVersionAndNoticeOnlyInTheVst3Module)
{
    const auto notice = juce::String (cvm::AboutText::getVstNotice());
    juce::StringArray linesPerWrapper[2];

    for (const auto wrapper : { juce::AudioProcessor::wrapperType_Undefined, juce::AudioProcessor::wrapperType_VST3 })
    {
        const bool vst3 = wrapper == juce::AudioProcessor::wrapperType_VST3;
        SCOPED_TRACE (vst3 ? "VST3" : "undefined wrapper");

        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        EditorFixture f;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ASSERT_EQ (f.processor->wrapperType, wrapper);

        const auto text = f.openEditor().about.window.scroller.text;
        EXPECT_TRUE (text.startsWith ("vantrelPhaser v1.1.1\r\n"));
        EXPECT_FALSE (text.contains ("{{"));
        EXPECT_EQ (text.contains (notice), vst3);
        EXPECT_EQ (text.contains (notice + "\n\r\n"), vst3);

        linesPerWrapper[vst3 ? 1 : 0].addTokens (text.removeCharacters ("\r"), "\n", {});
    }

    auto& plain = linesPerWrapper[0];
    auto& withNotice = linesPerWrapper[1];
    ASSERT_EQ (plain.size(), 20);
    EXPECT_EQ (plain[7], juce::String());
    ASSERT_EQ (withNotice.size(), 21);
    EXPECT_EQ (withNotice[7], notice);
    EXPECT_EQ (withNotice[8], juce::String());
    withNotice.remove (7);
    EXPECT_EQ (withNotice, plain);
}
