#include "MenuTestSupport.h"

using namespace vantrel::test;

namespace
{

juce::String sizesWithTick (int tickedId)
{
    juce::String text;
    const char* names[] = { "Small", "Medium", "Large" };

    for (int id = 1; id <= 3; ++id)
        text << "  " << id << " " << names[id - 1] << (id == tickedId ? " [ticked]" : "") << "\n";

    return "0 UI Size >\n" + text + "  ---\n  4 Save current size as default\n";
}

juce::String presetsMenu (const juce::String& userPresetLines)
{
    return "0 Presets >\n"
           "  9 Default\n"
           "  0 Merrowin >\n"
           "    1000 Deep Manual\n"
           "    1001 UK Pre-Brexshit\n"
           "    1002 Random Plinks (1/4)\n"
           "  0 DuSk >\n"
           "    2000 FM Enhancer\n"
           "    2001 Subtle Square\n"
           "    2002 Tequila Jagerbomb\n"
           "  0 Lanternfolk >\n"
           "    3000 16th Movement\n"
           "    3001 Soft Doubler\n"
           + userPresetLines +
           "  ---\n"
           "  6 Load preset...\n"
           "  7 Save preset...\n";
}

struct TickCase
{
    float scale;
    int tickedId; // 0: none
};

void PrintTo (const TickCase& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

class MenuStructure : public MenuTest,
                      public ::testing::WithParamInterface<TickCase>
{
};

// The whole popup, item by item: the current size ticked (none for a scale that is not a menu
// size), the factory banks numbered by bank and position, no user-preset submenu while the folder
// is empty, nothing ticked among the presets, every item enabled.
TEST_P (MenuStructure, WholePopupWithEmptyPresetFolder)
{
    auto& editor = openAt (GetParam().scale);
    ASSERT_FLOAT_EQ (editor.guiSize, GetParam().scale);

    EXPECT_EQ (describeMenu (menu().createMenu()),
               sizesWithTick (GetParam().tickedId) + presetsMenu ({}) + "5 About...\n");
}

INSTANTIATE_TEST_SUITE_P (Scales, MenuStructure,
                          ::testing::Values (TickCase { 0.5f, 1 }, TickCase { 0.666f, 2 }, TickCase { 1.0f, 3 },
                                             TickCase { 0.75f, 0 }, TickCase { 0.6f, 0 }, TickCase { 0.6661f, 0 }));

// The editor's own start-up scale ticks "Medium"; the first saved preset makes "User presets"
// appear the next time the popup is built, numbered from 1000000 in list order.
TEST_F (MenuStructure, UserPresetsAppearAfterTheFirstSave)
{
    auto& editor = openEditor();
    chooser.install (editor.optionsMenu);
    EXPECT_EQ (describeMenu (menu().createMenu()), sizesWithTick (2) + presetsMenu ({}) + "5 About...\n");

    menu().handleMenuResult (OptionsMenu::savePreset);
    chooser.choose (presetFolder().getChildFile ("Night Drive.xml"));

    EXPECT_EQ (describeMenu (menu().createMenu()),
               sizesWithTick (2) + presetsMenu ("  0 User presets >\n"
                                                "    1000000 Night Drive\n") + "5 About...\n");

    writeUserPreset ("Amber.xml", 10.0f);
    menu().handleMenuResult (OptionsMenu::savePreset);
    chooser.cancel();

    EXPECT_EQ (describeMenu (menu().createMenu()),
               sizesWithTick (2) + presetsMenu ("  0 User presets >\n"
                                                "    1000000 Amber\n"
                                                "    1000001 Night Drive\n") + "5 About...\n");
}

// The hooks and switches another product may set: extra items first, no "Default", no presets.
TEST_F (MenuStructure, ExtraItemsAndSwitchesShapeThePopup)
{
    openAt (1.0f);
    menu().addExtraItems = [] (juce::PopupMenu& m) { m.addItem (77, "Extra"); };
    menu().showDefaultItem = false;
    EXPECT_EQ (describeMenu (menu().createMenu()),
               "77 Extra\n" + sizesWithTick (3)
                   + presetsMenu ({}).replace ("  9 Default\n", "") + "5 About...\n");

    menu().showPresetsMenu = false;
    EXPECT_EQ (describeMenu (menu().createMenu()), "77 Extra\n" + sizesWithTick (3) + "5 About...\n");
}

} // namespace
