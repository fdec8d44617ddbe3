#include "MenuTestSupport.h"

using namespace vantrel::test;

namespace
{

constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;
constexpr int loadFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

class PresetDialog : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        openAt (0.666f);
    }

    /** Opens the save dialog and returns the file it proposes. */
    juce::File startSave()
    {
        menu().handleMenuResult (OptionsMenu::savePreset);
        EXPECT_FALSE (chooser.launches.empty());
        EXPECT_EQ (chooser.launches.back().flags, saveFlags);
        return chooser.launches.back().start;
    }

    void startLoad()
    {
        menu().handleMenuResult (OptionsMenu::loadPreset);
        ASSERT_FALSE (chooser.launches.empty());
        EXPECT_EQ (chooser.launches.back().flags, loadFlags);
        EXPECT_EQ (chooser.launches.back().start, presetFolder());
    }

    /** Answers the replace question of the modal dialog. */
    void answerQuestion (bool replace)
    {
        auto& modal = editor->modal;
        ASSERT_TRUE (modal.isVisible());
        ASSERT_TRUE (modal.getOkButton().isVisible());
        ASSERT_TRUE (modal.getCancelButton().isVisible());
        (replace ? static_cast<juce::Button&> (modal.getOkButton())
                 : static_cast<juce::Button&> (modal.getCancelButton())).onClick();
        EXPECT_FALSE (modal.isVisible());
    }

    static bool isRandomName (const juce::String& name)
    {
        return name.containsChar (' ') && name.indexOfChar (' ') == name.lastIndexOfChar (' ')
            && juce::CharacterFunctions::isUpperCase (name[0]);
    }
};

// A chosen name with the extension, in any letter case, is written as it is; one without gets
// ".xml". Either way the list is rebuilt and choosing the new entry in the menu loads back every
// value that was saved.
TEST_F (PresetDialog, SaveWritesThePresetAndRefreshesTheList)
{
    struct Case { const char* chosen; const char* written; const char* listed; float poles; };

    for (const auto& c : { Case { "Night Drive.xml", "Night Drive.xml", "Night Drive", 33.0f },
                           Case { "Evening", "Evening.xml", "Evening", 34.0f },
                           Case { "Upper.XML", "Upper.XML", "Upper", 35.0f },
                           Case { "my.preset", "my.preset.xml", "my.preset", 36.0f } })
    {
        setParameter ("poles", c.poles);
        setParameter ("gain", c.poles - 40.0f);
        const auto saved = parameterValues();
        startSave();
        chooser.choose (presetFolder().getChildFile (c.chosen));

        const auto written = presetFolder().getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_TRUE (written.loadFileAsString().contains ("<PARAM id=\"poles\" value=\"" + juce::String ((int) c.poles)))
            << c.chosen;

        if (juce::String (c.chosen) != c.written)
            EXPECT_FALSE (presetFolder().getChildFile (c.chosen).exists()) << c.chosen;

        EXPECT_FALSE (editor->modal.isVisible());

        // Other settings, then the new entry from the popup.
        menu().handleMenuResult (OptionsMenu::defaultPreset);
        ASSERT_NE (parameterValues(), saved);
        menu().createMenu();

        const auto& names = processor->userPresetNames;
        const auto listed = std::find (names.begin(), names.end(), juce::String (c.listed));
        ASSERT_NE (listed, names.end()) << c.chosen;
        menu().handleMenuResult (OptionsMenu::firstUserPreset + (int) (listed - names.begin()));
        EXPECT_EQ (parameterValues(), saved) << c.chosen << " loaded from the menu";
    }

    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 4);
}

// A cancelled save writes nothing but still rebuilds the list, so a file copied into the folder
// meanwhile shows up.
TEST_F (PresetDialog, CancelledSaveStillRefreshesTheList)
{
    startSave();
    writeUserPreset ("Copied In.xml", 12.0f);
    EXPECT_TRUE (processor->userPresetNames.empty());

    chooser.cancel();

    ASSERT_EQ (processor->userPresetNames.size(), 1u);
    EXPECT_EQ (processor->userPresetNames.front(), "Copied In");
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

// A name typed without the extension whose ".xml" file exists already: the dialog asked about the
// typed name only, so the editor asks again. Cancel keeps the old file byte for byte; OK replaces it.
TEST_F (PresetDialog, AppendedNameThatExistsAsksBeforeReplacing)
{
    const auto existing = writeUserPreset ("Night Drive.xml", 11.0f);
    const auto oldText = existing.loadFileAsString();
    setParameter ("feedback", 88.0f);

    startSave();
    writeUserPreset ("Meanwhile.xml", 1.0f);
    chooser.choose (presetFolder().getChildFile ("Night Drive"));

    EXPECT_TRUE (editor->modal.isVisible());
    EXPECT_TRUE (editor->modal.getBody().getText().contains ("Night Drive.xml"));
    EXPECT_EQ (existing.loadFileAsString(), oldText) << "nothing is written before the answer";

    answerQuestion (false);
    EXPECT_EQ (existing.loadFileAsString(), oldText);
    EXPECT_FALSE (presetFolder().getChildFile ("Night Drive").exists());
    EXPECT_EQ (processor->userPresetNames, (std::vector<juce::String> { "Meanwhile", "Night Drive" }));

    startSave();
    chooser.choose (presetFolder().getChildFile ("Night Drive"));
    answerQuestion (true);
    EXPECT_TRUE (existing.loadFileAsString().contains ("<PARAM id=\"feedback\" value=\"88"));
    EXPECT_FALSE (presetFolder().getChildFile ("Night Drive").exists());
    EXPECT_EQ (processor->userPresetNames, (std::vector<juce::String> { "Meanwhile", "Night Drive" }));
}

// Closing the editor while the question is open, or before a dialog answers, writes nothing and
// does not touch the destroyed menu.
TEST_F (PresetDialog, AnswersAfterTheEditorClosedDoNothing)
{
    startSave();
    auto done = chooser.launches.back().done;
    closeEditor();
    done (juce::Array<juce::File> { presetFolder().getChildFile ("Late.xml") });
    EXPECT_FALSE (presetFolder().getChildFile ("Late.xml").exists());

    openAt (0.666f);
    writeUserPreset ("Asked.xml", 5.0f);
    startSave();
    chooser.choose (presetFolder().getChildFile ("Asked"));
    ASSERT_TRUE (editor->modal.isVisible());
    closeEditor();
    EXPECT_FALSE (presetFolder().getChildFile ("Asked").exists());
}

// A save never replaces a folder: not one chosen with the extension, not the ".xml" name made from
// a typed one, and a chosen folder itself gets nothing written beside it.
TEST_F (PresetDialog, SaveNeverReplacesAFolder)
{
    for (const auto* folderName : { "Folder.xml", "Typed.xml", "Plain" })
        ASSERT_TRUE (presetFolder().getChildFile (folderName).createDirectory());

    for (const auto* chosen : { "Folder.xml", "Typed", "Plain" })
    {
        startSave();
        chooser.choose (presetFolder().getChildFile (chosen));
        EXPECT_FALSE (editor->modal.isVisible()) << chosen;
    }

    for (const auto* folderName : { "Folder.xml", "Typed.xml", "Plain" })
        EXPECT_TRUE (presetFolder().getChildFile (folderName).isDirectory()) << folderName;

    EXPECT_FALSE (presetFolder().getChildFile ("Plain.xml").exists());
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFiles, true).size(), 0);
    EXPECT_TRUE (processor->userPresetNames.empty());
}

// A loaded file's state replaces the parameters and its name becomes the name the next save
// proposes in the preset folder; "Default" forgets it and a random name is proposed again.
TEST_F (PresetDialog, LoadSetsTheNameTheNextSaveProposes)
{
    const auto first = startSave();
    EXPECT_EQ (first.getParentDirectory(), presetFolder());
    EXPECT_TRUE (isRandomName (first.getFileName())) << first.getFileName();
    EXPECT_FALSE (first.getFileName().endsWith (".xml"));
    chooser.cancel();

    const auto file = writeUserPreset ("Night Drive.xml", 42.0f);
    juce::String told;
    menu().onPresetNameChanged = [&told] (const juce::String& name) { told = name; };
    int loadedHook = 0;
    menu().onPresetLoaded = [&loadedHook] (int, int) { ++loadedHook; };

    const auto listBefore = processor->userPresetNames;
    startLoad();
    chooser.choose (file);

    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 42.0f);
    EXPECT_EQ (menu().currentPresetName, "Night Drive");
    EXPECT_EQ (told, "Night Drive");
    EXPECT_EQ (loadedHook, 0);
    EXPECT_EQ (processor->userPresetNames, listBefore) << "loading does not rebuild the list";

    EXPECT_EQ (startSave(), presetFolder().getChildFile ("Night Drive"));
    chooser.cancel();

    // A factory preset keeps the name; "Default" drops it.
    menu().handleMenuResult (2001);
    EXPECT_EQ (startSave(), presetFolder().getChildFile ("Night Drive"));
    chooser.cancel();

    menu().handleMenuResult (OptionsMenu::defaultPreset);
    const auto afterDefault = startSave();
    EXPECT_EQ (afterDefault.getParentDirectory(), presetFolder());
    EXPECT_TRUE (isRandomName (afterDefault.getFileName())) << afterDefault.getFileName();
    EXPECT_NE (afterDefault.getFileName(), "Night Drive");
}

// A file whose text the processor rejects changes no parameter, yet its name is taken; a
// cancelled load changes nothing at all.
TEST_F (PresetDialog, RejectedFileStillGivesItsName)
{
    const auto before = parameterValues();

    for (const auto& [fileName, text] : { std::pair { "Broken.xml", "<vantrelPhaser><PARAM id=" },
                                          std::pair { "Foreign.xml", "<?xml version=\"1.0\"?><other/>" },
                                          std::pair { "Empty.xml", "" } })
    {
        const auto file = presetFolder().getChildFile (fileName);
        ASSERT_TRUE (file.replaceWithText (text));

        startLoad();
        chooser.choose (file);

        EXPECT_EQ (parameterValues(), before) << fileName;
        EXPECT_EQ (menu().currentPresetName, file.getFileNameWithoutExtension());
    }

    startLoad();
    chooser.cancel();
    EXPECT_EQ (menu().currentPresetName, "Empty");
    EXPECT_EQ (startSave(), presetFolder().getChildFile ("Empty"));
}

// The name taken from a file: up to its last dot unless that is its first character, split at the
// platform's separator only. Names that cannot stand for a file ("." and "..", empty) are never
// proposed: the save dialog offers a random name instead.
TEST_F (PresetDialog, NamesFromLoadedFiles)
{
    struct Case { const char* fileName; const char* name; bool proposed; };

    for (const auto& c : { Case { "Night Drive.xml", "Night Drive", true }, Case { "my.preset.xml", "my.preset", true },
                           Case { "Upper.XML", "Upper", true }, Case { "back\\slash.xml", "back\\slash", true },
                           Case { ".xml", ".xml", true }, Case { "..xml", ".", false }, Case { "...xml", "..", false },
                           Case { "noextension", "noextension", true } })
    {
        const auto file = presetFolder().getChildFile (c.fileName);
        ASSERT_TRUE (file.replaceWithText ("not a preset")) << c.fileName;

        startLoad();
        chooser.choose (file);
        EXPECT_EQ (menu().currentPresetName, juce::String (c.name)) << c.fileName;

        const auto proposal = startSave();
        chooser.cancel();
        EXPECT_EQ (proposal.getParentDirectory(), presetFolder()) << c.fileName;

        if (c.proposed)
            EXPECT_EQ (proposal.getFileName(), juce::String (c.name)) << c.fileName;
        else
            EXPECT_TRUE (isRandomName (proposal.getFileName())) << c.fileName << " proposed " << proposal.getFileName();

        ASSERT_TRUE (file.deleteFile());
    }

    // An empty name (a hook or another product may clear it) is never a target either.
    menu().currentPresetName = {};
    EXPECT_TRUE (isRandomName (startSave().getFileName()));
    chooser.cancel();

    EXPECT_FALSE (OptionsMenu::isUsableFileName ({}));
    EXPECT_FALSE (OptionsMenu::isUsableFileName ("."));
    EXPECT_FALSE (OptionsMenu::isUsableFileName (".."));
    EXPECT_TRUE (OptionsMenu::isUsableFileName ("..."));
}

} // namespace
