#include "EditorTestSupport.h"

using vantrel::test::EditorFixture;
using vantrel::test::countPixels;
using vantrel::test::saveRender;

namespace
{
    juce::Image renderWhole (juce::Component& editor)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    bool isDarkOpaque (juce::Colour c)
    {
        return c.getAlpha() == 255 && c.getRed() < 0x50 && c.getGreen() < 0x50 && c.getBlue() < 0x50;
    }

    /** Checks drawn content that does not depend on the background art: a knob body and the options
        button (the legend has its own test). */
    void expectPanelPixels (VantrelPhaserAudioProcessorEditor& editor, const juce::Image& image)
    {
        // Inside the stereo-width knob's body, away from the pointer and the lights.
        const auto knob = editor.stereoWidthControl->getComponent()->getBounds();
        const auto bodyPoint = knob.getCentre() + juce::Point<int> (-knob.getWidth() / 6, knob.getHeight() / 6);
        EXPECT_TRUE (isDarkOpaque (image.getPixelAt (bodyPoint.x, bodyPoint.y)))
            << image.getPixelAt (bodyPoint.x, bodyPoint.y).toDisplayString (true);

        // The options button: its fill inside the border, and white text in the middle.
        const auto options = editor.optionsMenu.getBounds();
        EXPECT_EQ (image.getPixelAt (options.getX() + 2, options.getY() + 2).getARGB(), 0xff1c1c1cu);
        EXPECT_EQ (image.getPixelAt (options.getRight() - 3, options.getBottom() - 3).getARGB(), 0xff1c1c1cu);
        EXPECT_GT (countPixels (image, options.reduced (2), [] (juce::Colour c)
                                { return c.getRed() > 0xd0 && c.getGreen() > 0xd0 && c.getBlue() > 0xd0; }), 2);
    }

    /** Runs the dialog's fade to its end, one timer tick at a time. */
    void finishFade (cvm::Modal& modal)
    {
        for (int tick = 0; tick < 1000 && modal.isFading(); ++tick)
            modal.timerCallback();

        ASSERT_FALSE (modal.isFading());
        ASSERT_GE (modal.getProgress(), 1.0f);
    }
}

// The whole editor at the three menu sizes, with sync off and on and with the about dialog over it,
// saved for a person to look at.
TEST (EditorRender, WholeEditorAtMenuSizesWithSyncOffAndOn)
{
    for (const float scale : { 0.5f, 0.666f, 1.0f })
    {
        for (const bool synced : { false, true })
        {
            SCOPED_TRACE (juce::String (scale) + (synced ? " synced" : " free"));

            EditorFixture f;
            f.processor->lfoSync->setValueNotifyingHost (synced ? 1.0f : 0.0f);
            auto& editor = f.openEditor();
            editor.setGuiSize (scale);

            const auto image = renderWhole (editor);
            ASSERT_EQ (image.getWidth(), (int) (scale * 1192.0f));
            ASSERT_EQ (image.getHeight(), (int) (scale * 433.0f));
            expectPanelPixels (editor, image);
            saveRender (image, "editor_" + juce::String (scale) + (synced ? "_sync" : "_free") + ".png");
        }
    }
}

TEST (EditorRender, AboutDialogOverTheEditor)
{
    for (const float scale : { 0.5f, 0.666f, 1.0f })
    {
        SCOPED_TRACE (juce::String (scale));

        EditorFixture f;
        auto& editor = f.openEditor();
        editor.setGuiSize (scale);
        const auto plain = renderWhole (editor);

        editor.showAbout();
        ASSERT_TRUE (editor.modal.isVisible());
        ASSERT_TRUE (editor.modal.isParentOf (&editor.about));
        finishFade (editor.modal);

        // The credits start below the bottom edge; let them scroll up to the upper third.
        auto& credits = editor.about.window;

        for (int tick = 0; tick < 10000 && credits.scroller.getY() > credits.getHeight() / 3; ++tick)
            credits.timerCallback();

        ASSERT_LE (credits.scroller.getY(), credits.getHeight() / 3);

        const auto image = renderWhole (editor);
        saveRender (image, "editor_about_" + juce::String (scale) + ".png");

        // The dialog body sits in the middle with the credits' panel; the whole panel outside it is
        // dimmed, so the options button is no longer its own colour.
        const auto aboutArea = editor.getLocalArea (&editor.about, editor.about.getLocalBounds());
        EXPECT_FALSE (aboutArea.isEmpty());
        EXPECT_TRUE (editor.getLocalBounds().contains (aboutArea));
        EXPECT_GT (countPixels (image, aboutArea, [] (juce::Colour c)
                                { return c.getRed() > 0xe0 && c.getGreen() > 0xe0 && c.getBlue() > 0xe0; }), 20);

        const auto options = editor.optionsMenu.getBounds();
        EXPECT_EQ (plain.getPixelAt (options.getX() + 2, options.getY() + 2).getARGB(), 0xff1c1c1cu);
        EXPECT_NE (image.getPixelAt (options.getX() + 2, options.getY() + 2).getARGB(), 0xff1c1c1cu);

        int changed = 0;

        for (int y = 0; y < image.getHeight(); y += 4)
            for (int x = 0; x < image.getWidth(); x += 4)
                changed += image.getPixelAt (x, y) != plain.getPixelAt (x, y) ? 1 : 0;

        EXPECT_GT (changed, (image.getWidth() / 4) * (image.getHeight() / 4) / 2);
    }
}
