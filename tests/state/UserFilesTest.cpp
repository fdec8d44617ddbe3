/*
 * Checks where the processor keeps a user's files and how it treats them: the folder paths, the
 * preset list and the small text file holding the default GUI size. The tests share one real
 * folder on disk and use CleanDataFolder to hide each other's leftovers, so they must not run in
 * parallel on the same configuration folder. Order matters within a test: the preset list and GUI
 * size are picked up when a processor is constructed, so files have to be in place before that.
 */
#include "StateTestUtils.h"

#include <cstdlib>

using namespace statetest;

namespace
{
juce::File configHome() { return juce::File (juce::String (std::getenv ("XDG_CONFIG_HOME"))); }

// Compares raw content, so an added newline or byte order mark would show. A file that cannot be
// read gives an empty string.
juce::String fileBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
}

/** Empties the per-user data folder before and after a test. */
struct CleanDataFolder
{
    // This removes the tree the processor itself uses. Point XDG_CONFIG_HOME at a disposable place
    // before running, or that user's presets go with it.
    CleanDataFolder()  { VantrelPhaserAudioProcessor::getProductDataFolder().deleteRecursively(); }
    // Runs on an early return from a failed ASSERT too, so the next test still starts empty.
    ~CleanDataFolder() { VantrelPhaserAudioProcessor::getProductDataFolder().deleteRecursively(); }
};
} // namespace

TEST (UserFiles, FoldersLiveInTheUserConfigFolder)
{
    CleanDataFolder clean;
    const auto data = configHome().getChildFile ("corvane").getChildFile ("vantrelPhaser");

    EXPECT_EQ (VantrelPhaserAudioProcessor::getProductDataFolder(), data);
    EXPECT_EQ (VantrelPhaserAudioProcessor::getUiDefaultFile(), data.getChildFile (".uidefault"));
    EXPECT_FALSE (data.exists()); // the two above create nothing

    // Construction is the step that makes the preset folder; it leaves the GUI default file
    // absent.
    VantrelPhaserAudioProcessor processor;
    EXPECT_TRUE (data.getChildFile ("User presets").isDirectory());
    EXPECT_TRUE (processor.userPresetNames.empty());
    EXPECT_FALSE (VantrelPhaserAudioProcessor::getUiDefaultFile().exists());
    EXPECT_EQ (cvm::Legacy::AudioProcessorBase::getUserPresetFolder(), data.getChildFile ("User presets"));
}

TEST (UserFiles, PresetListOrderIgnoresCaseAndSkipsFolders)
{
    CleanDataFolder clean;
    const auto folder = cvm::Legacy::AudioProcessorBase::getUserPresetFolder();

    for (const auto* name : { "Zed.xml", "alpha.xml", "_x.xml", "10.xml", "a b.xml", "a-b.xml", "a.xml", "ab.xml",
                              "my.preset.xml", ".hidden.xml", "notes.txt", "Upper.XML" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<vantrelPhaser/>"));

    // A folder whose name matches the wildcard must still be left out, and inner.xml shows that
    // subfolders are not searched.
    ASSERT_TRUE (folder.getChildFile ("x.xml").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("sub").getChildFile ("inner.xml").replaceWithText ("<vantrelPhaser/>"));

    // The wildcard ignores letter case, as the directory search does on every platform we ship for.
    VantrelPhaserAudioProcessor processor;
    // The order fits comparing whole file names, extension included, in upper case. "a b.xml",
    // "a-b.xml", "a.xml" and "ab.xml" first differ at blank (32), hyphen (45), dot (46) and B
    // (66). "_x" comes last because the underscore (95) lies above Z (90) but below lower-case
    // letters. Only the last extension is cut, hence "my.preset".
    const std::vector<juce::String> expected { ".hidden", "10", "a b", "a-b", "a", "ab", "alpha", "my.preset", "Upper", "Zed", "_x" };
    EXPECT_EQ (processor.userPresetNames, expected);

    // The list changes only when refreshed.
    folder.getChildFile ("Alpha2.xml").replaceWithText ("<vantrelPhaser/>");
    // One file added and one removed, so a list that followed the disk in either direction would
    // fail the next check.
    folder.getChildFile ("10.xml").deleteFile();
    EXPECT_EQ (processor.userPresetNames, expected);
    processor.refreshUserPresetList();
    const std::vector<juce::String> refreshed { ".hidden", "a b", "a-b", "a", "ab", "alpha", "Alpha2", "my.preset", "Upper", "Zed", "_x" };
    EXPECT_EQ (processor.userPresetNames, refreshed);
}

TEST (UserFiles, NamesDifferingOnlyInCaseHaveAFixedOrder)
{
    CleanDataFolder clean;
    const auto folder = cvm::Legacy::AudioProcessorBase::getUserPresetFolder();

    // Needs a file system that tells letter case apart; elsewhere these are two files, not four.
    // They are written in the reverse of the expected order, so creation order cannot satisfy the
    // test by chance.
    for (const auto* name : { "b.xml", "B.xml", "a.xml", "A.xml" })
        folder.getChildFile (name).replaceWithText ("x");

    VantrelPhaserAudioProcessor processor;
    // Names equal without case fall back to character codes, A (65) before a (97). With no such
    // tie-break the order would depend on the directory listing.
    const std::vector<juce::String> expected { "A", "a", "B", "b" };
    EXPECT_EQ (processor.userPresetNames, expected);
}

TEST (UserFiles, UnusableUserPresetFolderGivesAnEmptyList)
{
    CleanDataFolder clean;
    const auto data = VantrelPhaserAudioProcessor::getProductDataFolder();
    ASSERT_TRUE (data.createDirectory());
    // A plain file at this path prevents the folder from being created. The constructor has to
    // carry on with no presets and leave the file alone.
    ASSERT_TRUE (data.getChildFile ("User presets").replaceWithText ("a file where the folder should be"));

    VantrelPhaserAudioProcessor processor;
    EXPECT_TRUE (processor.userPresetNames.empty());
    EXPECT_TRUE (data.getChildFile ("User presets").existsAsFile());
}

TEST (UserFiles, UiDefaultIsWrittenAsPlainFloatText)
{
    CleanDataFolder clean;
    VantrelPhaserAudioProcessor first; // creates the data folder
    const auto file = VantrelPhaserAudioProcessor::getUiDefaultFile();

    // The last case is the shortest on purpose of the size check: after "0.666" has been written,
    // "1" must leave one byte, so the old content has to be replaced, not overwritten in place.
    const std::pair<float, const char*> cases[] = { { 0.5f, "0.5" }, { 0.666f, "0.666" }, { 1.0f, "1" } };

    for (const auto& [scale, text] : cases)
    {
        VantrelPhaserAudioProcessor::writeUiDefault (scale);
        EXPECT_EQ (fileBytes (file), text);
        EXPECT_EQ (file.getSize(), (juce::int64) std::strlen (text));

        // A new processor is needed because it is construction that picks up the saved size. Exact
        // equality holds only if the text converts back to the same float.
        VantrelPhaserAudioProcessor next;
        EXPECT_EQ (next.getGuiSize(), scale) << text;
    }

    // The single file is .uidefault. A leftover temporary file would raise the count, while the
    // preset folder is not counted.
    EXPECT_EQ (VantrelPhaserAudioProcessor::getProductDataFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST (UserFiles, UiDefaultReading)
{
    // A null text means no file is written, and asFolder puts a directory at the file's path. Both
    // end in the fallback size, 0.666.
    struct Case { const char* name; const char* text; bool asFolder; float expected; };
    const Case cases[] = {
        { "missing", nullptr, false, 0.666f },
        { "half", "0.5", false, 0.5f },
        { "leading blank", " 1.0", false, 1.0f },
        { "leading newline and tab", "\n\t0.5\n", false, 0.5f },
        { "trailing junk", "0.5px", false, 0.5f },
        { "folder", nullptr, true, 0.666f },
    };

    for (const auto& c : cases)
    {
        // Declared inside the loop so that the folder is removed between cases; otherwise
        // "missing" would be the only case sure of a clean start.
        CleanDataFolder clean;
        const auto file = VantrelPhaserAudioProcessor::getUiDefaultFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());

        if (c.text != nullptr)
            ASSERT_TRUE (file.replaceWithText (c.text));

        if (c.asFolder)
            ASSERT_TRUE (file.createDirectory());

        VantrelPhaserAudioProcessor processor;
        EXPECT_EQ (processor.getGuiSize(), c.expected) << c.name;
    }
}

TEST (UserFiles, UiDefaultWriteFailureIsIgnored)
{
    CleanDataFolder clean;
    {
        // Needed only for creating the data folder, and destroyed before that folder is removed.
        VantrelPhaserAudioProcessor processor;
    }

    // The data folder removed after start-up: nothing is written and nothing is created.
    VantrelPhaserAudioProcessor::getProductDataFolder().deleteRecursively();
    VantrelPhaserAudioProcessor::writeUiDefault (0.5f);
    EXPECT_FALSE (VantrelPhaserAudioProcessor::getUiDefaultFile().exists());

    // A folder with contents in the place of the file stays as it is.
    ASSERT_TRUE (VantrelPhaserAudioProcessor::getUiDefaultFile().getChildFile ("keep").create());
    // The child file keeps the folder from being empty, so an ordinary non-recursive delete cannot
    // clear it out of the way.
    VantrelPhaserAudioProcessor::writeUiDefault (0.5f);
    EXPECT_TRUE (VantrelPhaserAudioProcessor::getUiDefaultFile().isDirectory());
}
