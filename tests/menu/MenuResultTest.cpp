#include "MenuTestSupport.h"

#include "UIKit/PopupOffsetSlider.h"

#include <climits>

using namespace vantrel::test;

namespace
{

using Values = std::map<juce::String, double>;

struct FactoryPreset
{
    const char* name;
    Values values;
};

// Every factory preset in menu order (bank by bank), then "Default", with the values they store.
const std::vector<FactoryPreset>& factoryPresets()
{
    static const std::vector<FactoryPreset> presets {
    { "Deep Manual", {{ "min_freq", 303 }, { "max_freq", 11111.900390625 }, { "poles", 48 }, { "feedback", 24 }, { "stereo_width", 7.98436975479126 }, { "lfo_sync", 0 }, { "lfo_speed", 0.6660000085830688 }, { "lfo_amount", 0 }, { "lfo_shape", 1 }, { "depth", 100 }, { "manual", 1 }, { "phase", 1 }, { "mix_amount", 101 }, { "gain", 0 } } },
    { "UK Pre-Brexshit", {{ "min_freq", 145.8999938964844 }, { "max_freq", 13999.400390625 }, { "poles", 64 }, { "feedback", 34.27000045776367 }, { "stereo_width", 3.274600028991699 }, { "lfo_sync", 0 }, { "lfo_speed", 0.3290868401527405 }, { "lfo_amount", 100 }, { "lfo_shape", 1 }, { "depth", 100 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 71.7734375 }, { "gain", 0 } } },
    { "Random Plinks (1/4)", {{ "min_freq", 171 }, { "max_freq", 6810.400390625 }, { "poles", 49 }, { "feedback", 73.56999969482422 }, { "stereo_width", 13.96875 }, { "lfo_sync", 1 }, { "lfo_speed", 1.143991708755493 }, { "lfo_amount", 100 }, { "lfo_shape", 4 }, { "depth", 100 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 101 }, { "gain", 0 } } },
    { "FM Enhancer", {{ "min_freq", 1715.300048828125 }, { "max_freq", 13989.7998046875 }, { "poles", 32 }, { "feedback", 55.18000030517578 }, { "stereo_width", 11.62615966796875 }, { "lfo_sync", 0 }, { "lfo_speed", 5.852594375610352 }, { "lfo_amount", 100 }, { "lfo_shape", 1 }, { "depth", 100 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 71.7734375 }, { "gain", 0 } } },
    { "Subtle Square", {{ "min_freq", 432.8999938964844 }, { "max_freq", 9985.599609375 }, { "poles", 64 }, { "feedback", 52.19999694824219 }, { "stereo_width", 9.998040199279785 }, { "lfo_sync", 0 }, { "lfo_speed", 13.54452800750732 }, { "lfo_amount", 47.64688110351562 }, { "lfo_shape", 2 }, { "depth", 74.70625305175781 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 50.77187347412109 }, { "gain", 0 } } },
    { "Tequila Jagerbomb", {{ "min_freq", 131.8999938964844 }, { "max_freq", 11052.900390625 }, { "poles", 24 }, { "feedback", 79.97999572753906 }, { "stereo_width", 51.75116729736328 }, { "lfo_sync", 1 }, { "lfo_speed", 0.5825902223587036 }, { "lfo_amount", -100 }, { "lfo_shape", 4 }, { "depth", 100 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 101 }, { "gain", 0 } } },
    { "16th Movement", {{ "min_freq", 303 }, { "max_freq", 10000 }, { "poles", 10 }, { "feedback", 47.59999847412109 }, { "stereo_width", 63.80000686645508 }, { "lfo_sync", 1 }, { "lfo_speed", 0 }, { "lfo_amount", 65.19999694824219 }, { "lfo_shape", 4 }, { "depth", 38.40000152587891 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 101 }, { "gain", 0 } } },
    { "Soft Doubler", {{ "min_freq", 303 }, { "max_freq", 10000 }, { "poles", 23 }, { "feedback", 54.39999771118164 }, { "stereo_width", 33.79999923706055 }, { "lfo_sync", 0 }, { "lfo_speed", 1 }, { "lfo_amount", 50 }, { "lfo_shape", 1 }, { "depth", 50 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 101 }, { "gain", 0 } } },
    { "Default", {{ "min_freq", 303 }, { "max_freq", 10000 }, { "poles", 14 }, { "feedback", 24 }, { "stereo_width", 51 }, { "lfo_sync", 0 }, { "lfo_speed", 0.6660000085830688 }, { "lfo_amount", 50 }, { "lfo_shape", 1 }, { "depth", 50 }, { "manual", 0 }, { "phase", 2 }, { "mix_amount", 101 }, { "gain", 0 } } },
    };

    return presets;
}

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

    const int ids[] = { 1000, 1001, 1002, 2000, 2001, 2002, 3000, 3001 };
    const std::pair<int, int> positions[] = { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 }, { 1, 2 }, { 2, 0 }, { 2, 1 } };

    menu().currentPresetName = "Night Drive";

    for (size_t n = 0; n < std::size (ids); ++n)
    {
        menu().handleMenuResult (ids[n]);
        expectValues (factoryPresets()[n].values, factoryPresets()[n].name);
        ASSERT_EQ (told.size(), n + 1);
        EXPECT_EQ (told.back(), positions[n]);
        EXPECT_EQ (menu().currentPresetName, "Night Drive");
    }

    EXPECT_FLOAT_EQ (editor.guiSize, 0.5f);
    EXPECT_FLOAT_EQ (processor->getGuiSize(), 0.5f);
    EXPECT_EQ (editor.getWidth(), 596);

    menu().handleMenuResult (OptionsMenu::defaultPreset);
    expectValues (factoryPresets().back().values, "Default");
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
