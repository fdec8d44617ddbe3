/*
 * Checks where the processor keeps its per-user files and how its constructor takes the editor
 * scale from the .uidefault file. The file has to be in place before a processor is built, so each
 * case writes it first and then constructs one. The fixture removes the file before and after each
 * test, as all of them share one folder.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Builds the expected path independently of the processor's own functions, so the two can be
// compared.
juce::File dataFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
        .getChildFile ("corvane").getChildFile ("vantrelPhaser");
}

class UiDefault : public ::testing::Test
{
protected:
    void SetUp() override     { clear(); }
    void TearDown() override  { clear(); }

    // Deletes recursively because one test puts a directory with content under this name.
    static void clear()       { dataFolder().getChildFile (".uidefault").deleteRecursively(); }

    // Creates the folder first, since an earlier test may have removed it. The check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    static float sizeWithText (const juce::String& text)
    {
        dataFolder().createDirectory();
        EXPECT_TRUE (dataFolder().getChildFile (".uidefault").replaceWithText (text, false, false, nullptr));
        VantrelPhaserAudioProcessor p;
        return p.getGuiSize();
    }
};
} // namespace

TEST_F (UiDefault, PerUserFolderFollowsXdgConfigHome)
{
    const auto config = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    ASSERT_TRUE (config.isNotEmpty());
    EXPECT_EQ (VantrelPhaserAudioProcessor::getProductDataFolder().getFullPathName(),
               juce::File (config).getChildFile ("corvane/vantrelPhaser").getFullPathName());
    EXPECT_EQ (VantrelPhaserAudioProcessor::getUiDefaultFile().getFullPathName(),
               dataFolder().getChildFile (".uidefault").getFullPathName());
}

TEST_F (UiDefault, ConstructorCreatesTheUserPresetFolder)
{
    // The folder must be gone first; otherwise finding it later would not show that the
    // constructor made it.
    dataFolder().deleteRecursively();
    ASSERT_FALSE (dataFolder().exists());

    VantrelPhaserAudioProcessor p;
    EXPECT_TRUE (dataFolder().getChildFile ("User presets").isDirectory());
    EXPECT_TRUE (p.userPresetNames.empty());
    EXPECT_EQ (p.getGuiSize(), 0.666f);
}

TEST_F (UiDefault, ReadsTheScaleFromTheFile)
{
    struct Case { const char* text; float size; };
    // Leading white space is skipped and reading stops after the number, so "0.75 and more" gives
    // 0.75.
    const Case cases[] = {
        { "0.5", 0.5f },
        { " 1.0", 1.0f },
        { "\t\n0.666", 0.666f },
        { "0.75 and more", 0.75f },
        { "1.0\r\n", 1.0f },
        { "2", 2.0f },
        // Text that gives no finite scale above 0 keeps the built-in one.
        { "", 0.666f },
        { "large", 0.666f },
        { "0", 0.666f },
        { "-1", 0.666f },
        { "1e999", 0.666f },
        { "1e300", 0.666f },   // finite as a double, not as a float
        { "nan", 0.666f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sizeWithText (c.text), c.size) << "\"" << c.text << "\"";

    // Every processor made afterwards reads it again.
    sizeWithText ("0.5");
    VantrelPhaserAudioProcessor second;
    EXPECT_EQ (second.getGuiSize(), 0.5f);
}

TEST_F (UiDefault, MissingFileOrDirectoryOfThatNameKeepsTheBuiltInScale)
{
    {
        VantrelPhaserAudioProcessor p;
        EXPECT_EQ (p.getGuiSize(), 0.666f);
    }

    // The file inside holds a valid scale, which must not be picked up.
    dataFolder().getChildFile (".uidefault").createDirectory();
    dataFolder().getChildFile (".uidefault").getChildFile ("x").replaceWithText ("0.5");
    VantrelPhaserAudioProcessor p;
    EXPECT_EQ (p.getGuiSize(), 0.666f);
}
