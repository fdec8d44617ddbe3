#include "MenuTestSupport.h"

#include "support/FactoryPresetTable.h"

#include "UIKit/PopupOffsetSlider.h"

#include <climits>

using namespace vantrel::test;

namespace
{

using Values = std::map<juce::String, double>;

class MenuResult : public MenuTest
{
protected:
    /** Checks that every parameter holds the given stored value (as the float it is kept in). */
    void expectValues (const Values& expected, const juce::String& what)
    {
        const auto actual = parameterValues();
        ASSERT_EQ (actual.size(), expected.size()) << what;

        for (const auto& [id, value] : expected)
            EXPECT_FLOAT_EQ (actual.at (id), (float) value) << what << ": " << id;
    }

    /** The value-popup x and y offsets of a control's slider. */
    static juce::Point<int> popupOffsets (cvm::UIKit::AttachedControl& control)
    {
        auto& slider = dynamic_cast<cvm::UIKit::PopupOffsetSlider&> (*control.getSlider());
        return { slider.getPopupOffsetX(), slider.getPopupOffsetY() };
    }
};

// Each size item rescales the editor and stores the scale in the processor, whatever the scale
// was; "Large" at 1.0 still runs the whole rescale (the processor's copy and the value popups are
// written again).
TEST_F (MenuResult, SizeItemsRescaleTheEditor)
{
    struct Case { int id; float scale; int width, height; juce::Point<int> depthPopup; };

    for (const auto& c : { Case { 1, 0.5f, 596, 216, { 30, 68 } }, Case { 2, 0.666f, 793, 288, { 39, 91 } },
                           Case { 3, 1.0f, 1192, 433, { 60, 137 } } })
    {
        for (const float start : { 0.75f, c.scale })
        {
            auto& editor = openAt (start);

            // Disturbed behind the editor's back, so that only a full rescale puts them right.
            processor->setGuiSize (0.3f);
            dynamic_cast<cvm::UIKit::PopupOffsetSlider&> (*editor.depthControl->getSlider())
                .setPopupDisplayEnabled (true, true, nullptr, 2000, 0, 0);

            menu().handleMenuResult (c.id);

            const auto what = "id " + juce::String (c.id) + " from " + juce::String (start);
            EXPECT_FLOAT_EQ (editor.guiSize, c.scale) << what;
            EXPECT_FLOAT_EQ (processor->getGuiSize(), c.scale) << what;
            EXPECT_EQ (editor.getWidth(), c.width) << what;
            EXPECT_EQ (editor.getHeight(), c.height) << what;
            EXPECT_EQ (popupOffsets (*editor.depthControl), c.depthPopup) << what;
        }
    }
}

// "Save current size as default" writes the current scale as plain float text.
TEST_F (MenuResult, SaveSizeAsDefaultWritesTheScale)
{
    const auto file = VantrelPhaserAudioProcessor::getUiDefaultFile();

    for (const auto& [id, text] : { std::pair { 1, "0.5" }, std::pair { 2, "0.666" }, std::pair { 3, "1" } })
    {
        openAt (0.75f);
        menu().handleMenuResult (id);
        menu().handleMenuResult (OptionsMenu::saveSizeAsDefault);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (bytes.toString(), juce::String (text));
    }
}

TEST_F (MenuResult, AboutShowsTheAboutPanel)
{
    auto& editor = openAt (0.666f);
    ASSERT_FALSE (editor.modal.isVisible());

    menu().handleMenuResult (OptionsMenu::about);

    EXPECT_TRUE (editor.modal.isVisible());
    EXPECT_EQ (editor.about.getParentComponent(), &editor.modal.getBody());
}

// "Default" and every factory preset load exactly their stored values, tell the hook which one it
// was, never change the editor scale (two of them carry a "gui_size") and leave the loaded file's
// name alone, except that "Default" forgets it.
TEST_F (MenuResult, DefaultAndFactoryPresetsLoadTheirValues)
{
    auto& editor = openAt (0.5f);
    std::vector<std::pair<int, int>> told;
    menu().onPresetLoaded = [&told] (int b, int i) { told.emplace_back (b, i); };

    // The table's presets in menu order, bank by bank.
    const int ids[] = { 1000, 1001, 1002, 2000, 2001, 2002, 3000, 3001 };

    menu().currentPresetName = "Night Drive";

    for (size_t n = 0; n < std::size (ids); ++n)
    {
        const auto& preset = factoryPresets[n];
        menu().handleMenuResult (ids[n]);
        expectValues (preset.valuesById(), preset.name);
        ASSERT_EQ (told.size(), n + 1);
        EXPECT_EQ (told.back(), std::make_pair (preset.bank, preset.index));
        EXPECT_EQ (menu().currentPresetName, "Night Drive");
    }

    EXPECT_FLOAT_EQ (editor.guiSize, 0.5f);
    EXPECT_FLOAT_EQ (processor->getGuiSize(), 0.5f);
    EXPECT_EQ (editor.getWidth(), 596);

    const auto& defaultPreset = factoryPresets[std::size (factoryPresets) - 1];
    ASSERT_EQ (defaultPreset.bank, -1);
    menu().handleMenuResult (OptionsMenu::defaultPreset);
    expectValues (defaultPreset.valuesById(), "Default");
    EXPECT_EQ (told.back(), std::make_pair (-1, -1));
    EXPECT_TRUE (menu().currentPresetName.isEmpty());
    EXPECT_EQ (processor->lfoSpeed->getCurrentValueAsText(), "0.67 Hz");
}

// A user preset is read from its file; the ids refer to the list the popup was built from, so a
// refresh in between does not change which preset loads, and one deleted meanwhile loads nothing.
TEST_F (MenuResult, UserPresetsLoadFromTheListThePopupShowed)
{
    openAt (0.666f);
    writeUserPreset ("B.xml", 20.0f);
    writeUserPreset ("C.xml", 30.0f);
    processor->refreshUserPresetList();

    std::vector<std::pair<int, int>> told;
    menu().onPresetLoaded = [&told] (int b, int i) { told.emplace_back (b, i); };
    menu().currentPresetName = "Kept";

    menu().createMenu(); // lists B (1000000) and C (1000001)

    // A preset that sorts first arrives and the list is rebuilt while the popup is open.
    writeUserPreset ("A.xml", 10.0f);
    processor->refreshUserPresetList();
    ASSERT_EQ (processor->userPresetNames.front(), "A");

    menu().handleMenuResult (1000001);
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 30.0f);
    EXPECT_EQ (told.back(), std::make_pair (-1, 1));

    menu().handleMenuResult (1000000);
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 20.0f);
    EXPECT_EQ (told.back(), std::make_pair (-1, 0));
    EXPECT_EQ (menu().currentPresetName, "Kept");

    // Rebuilt: now A, B, C. C is removed from disk after the popup was built.
    menu().createMenu();
    ASSERT_TRUE (presetFolder().getChildFile ("C.xml").deleteFile());
    const auto before = parameterValues();
    menu().handleMenuResult (1000002);
    EXPECT_EQ (parameterValues(), before);

    menu().handleMenuResult (1000000);
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 10.0f);
}

// The user-preset list takes ".xml" in any letter case, so an entry loads the very file it was
// listed from: "Warm.XML" loads its values, and two files that differ only in the extension's case
// are two entries of one name that each load their own.
TEST_F (MenuResult, UserPresetsLoadTheFileTheyWereListedFrom)
{
    openAt (0.666f);
    writeUserPreset ("Warm.XML", 40.0f);
    writeUserPreset ("Twin.xml", 20.0f);
    writeUserPreset ("Twin.XML", 30.0f);
    processor->refreshUserPresetList();
    menu().createMenu();

    const auto names = processor->userPresetNames;
    ASSERT_EQ (names, (std::vector<juce::String> { "Twin", "Twin", "Warm" }));

    std::vector<float> loaded;

    for (size_t k = 0; k < names.size(); ++k)
    {
        setParameter ("feedback", 1.0f);
        menu().handleMenuResult (OptionsMenu::firstUserPreset + (int) k);
        loaded.push_back (parameterValues().at ("feedback"));
    }

    // "Twin.XML" sorts before "Twin.xml".
    EXPECT_EQ (loaded, (std::vector<float> { 30.0f, 20.0f, 40.0f }));
}

// Ids outside every range, just past each table and 0 (a dismissed popup) change nothing: no
// parameter, no size, no file, no dialog, no hook call.
TEST_F (MenuResult, OtherIdsDoNothing)
{
    auto& editor = openAt (0.666f);
    writeUserPreset ("Only.xml", 66.0f);
    processor->refreshUserPresetList();
    menu().createMenu();

    int hookCalls = 0;
    menu().onPresetLoaded = [&hookCalls] (int, int) { ++hookCalls; };
    menu().onPresetNameChanged = [&hookCalls] (const juce::String&) { ++hookCalls; };
    menu().currentPresetName = "Kept";
    const auto before = parameterValues();

    for (const int id : { 0, -1, -1000, INT_MIN, 8, 10, 999, 1003, 1999, 2003, 3002, 4000, 5000, 999999,
                          1000001, 1000002, INT_MAX })
    {
        menu().handleMenuResult (id);

        EXPECT_EQ (parameterValues(), before) << id;
        EXPECT_FLOAT_EQ (editor.guiSize, 0.666f) << id;
        EXPECT_FLOAT_EQ (processor->getGuiSize(), 0.666f) << id;
        EXPECT_EQ (editor.getWidth(), 793) << id;
        EXPECT_FALSE (editor.modal.isVisible()) << id;
        EXPECT_TRUE (chooser.launches.empty()) << id;
        EXPECT_FALSE (VantrelPhaserAudioProcessor::getUiDefaultFile().exists()) << id;
        EXPECT_EQ (hookCalls, 0) << id;
        EXPECT_EQ (menu().currentPresetName, "Kept") << id;
    }

    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

} // namespace
