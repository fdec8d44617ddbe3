/*
 * Checks the preset files that the plug-in processor writes and reads: their exact bytes, which
 * texts are accepted, and how the editor scale is handled. The tests save through savePresetFile
 * into a temporary folder, read the raw bytes back, and pass text to loadPresetXml on a second or
 * fresh processor. Two rules run through them: an accepted preset sets the whole parameter set,
 * and loading one does not change the current scale, even if its root carries gui_size. A refused
 * preset or a failed write must leave what was there before untouched.
 */
#include "StateTestUtils.h"

using namespace statetest;

namespace
{
// The full text a fresh processor must write, with parameters sorted by identifier and CR LF at
// each line end. The root has no gui_size attribute here because no document carrying one has been
// loaded. A changed default, a new parameter or another number format has to be mirrored in this
// literal.
const char* const expectedDefaultFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "\r\n"
    "<!-- Handle with care!  Editing this file will crash your VST host unless you know what you're doing! -->\r\n"
    "<vantrelPhaser>\r\n"
    "  <PARAM id=\"depth\" value=\"50.0\"/>\r\n"
    "  <PARAM id=\"feedback\" value=\"24.0\"/>\r\n"
    "  <PARAM id=\"gain\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"lfo_amount\" value=\"50.0\"/>\r\n"
    "  <PARAM id=\"lfo_shape\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"lfo_speed\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"lfo_sync\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"manual\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"max_freq\" value=\"10000.0\"/>\r\n"
    "  <PARAM id=\"min_freq\" value=\"303.0\"/>\r\n"
    "  <PARAM id=\"mix_amount\" value=\"101.0\"/>\r\n"
    "  <PARAM id=\"phase\" value=\"2.0\"/>\r\n"
    "  <PARAM id=\"poles\" value=\"14.0\"/>\r\n"
    "  <PARAM id=\"stereo_width\" value=\"51.0\"/>\r\n"
    "</vantrelPhaser>\r\n";

// Goes through the raw bytes so that line ends reach the comparisons exactly as stored on disk. A
// file that cannot be read gives an empty string.
juce::String fileBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
}
} // namespace

// Compares the whole file first. The line count and blank-line checks then help to tell a
// line-ending problem from a changed value. The folder is counted twice, once for visible and once
// for hidden entries, so a leftover with a leading dot is found too.
TEST (PresetFile, DefaultPresetIsByteExact)
{
    TempFolder temp;
    VantrelPhaserAudioProcessor processor;
    const auto file = temp.folder.getChildFile ("Default.xml");

    ASSERT_TRUE (processor.savePresetFile (file));
    const auto text = fileBytes (file);
    EXPECT_EQ (text, expectedDefaultFile);
    // Splitting at 19 line feeds gives 20 tokens, the last one empty.
    EXPECT_EQ (juce::StringArray::fromTokens (text, "\n", "").size(), 20); // 19 lines, each ended by CR LF
    EXPECT_EQ (text.indexOf ("\r\n\r\n"), text.indexOf ("?>") + 2);      // the one empty line is line 2

    // Nothing else is left in the folder: the temporary file went over the target.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*")
                   + temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"), 1);
}

// Saves over an existing file and loads the result into a second processor, so the values can only
// have travelled through the file.
TEST (PresetFile, SavedPresetLoadsBackAndReplacesOlderFile)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("Mine.xml");
    // The old text is longer than a preset. If new bytes were laid over it without cutting the
    // file, a tail of dots would follow the closing tag and the endsWith check below would fail.
    file.replaceWithText ("old contents that are much longer than the new file will ever be ......................"
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          "....................................................................................."
                          ".....................................................................................");

    VantrelPhaserAudioProcessor source;
    // Values other than the defaults matter here: a target that ignored the file would otherwise
    // still compare equal.
    setValues (source, nonDefaultValues());
    ASSERT_TRUE (source.savePresetFile (file));
    EXPECT_FALSE (fileBytes (file).contains ("old contents"));
    EXPECT_TRUE (fileBytes (file).endsWith ("</vantrelPhaser>\r\n"));

    VantrelPhaserAudioProcessor target;
    // 0.5 differs from the 0.666 a new processor starts with, so a load that reset the scale would
    // be noticed.
    target.setGuiSize (0.5f);
    target.loadPresetXml (file.loadFileAsString());
    EXPECT_EQ (parameterValues (target), parameterValues (source));
    EXPECT_EQ (target.getGuiSize(), 0.5f);
}

// Covers two ways a write can fail, a missing parent folder and a target that is itself a folder.
// Both must be reported by the return value and leave the disk as it was.
TEST (PresetFile, FailedWriteReturnsFalseAndLeavesTargetAlone)
{
    TempFolder temp;
    VantrelPhaserAudioProcessor processor;

    // Saving must not create the missing parent folder, which the next check confirms.
    EXPECT_FALSE (processor.savePresetFile (temp.folder.getChildFile ("missing folder").getChildFile ("a.xml")));
    EXPECT_FALSE (temp.folder.getChildFile ("missing folder").exists());

    // A folder in the way cannot be replaced: the write fails and the folder and its contents stay.
    const auto inTheWay = temp.folder.getChildFile ("busy.xml");
    // File::create also makes missing parent folders, and that turns busy.xml into a non-empty
    // folder.
    inTheWay.getChildFile ("inside.txt").create();
    EXPECT_FALSE (processor.savePresetFile (inTheWay));
    EXPECT_TRUE (inTheWay.getChildFile ("inside.txt").existsAsFile());
    // The count does not descend into subfolders, so inside.txt is not included and zero means no
    // stray file beside busy.xml.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 0); // no temporary left behind
}

// Runs each text against a processor holding non-default values and a scale of 0.75. Accepted
// texts name only depth, so the other parameters must fall to their defaults, while refused texts
// must change no value.
TEST (PresetFile, LoadRules)
{
    // Builds a preset with the same layout as a saved file but a single PARAM. The attributes
    // string must bring its own leading space, since it is joined directly to the tag.
    const auto presetWith = [] (const juce::String& tag, const juce::String& attributes, float depth)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<!-- note -->\r\n<" + tag + attributes + ">\r\n  <PARAM id=\"depth\" value=\""
               + juce::String (depth) + "\"/>\r\n</" + tag + ">\r\n";
    };

    struct Case { const char* name; juce::String text; bool accepted; };
    const Case cases[] = {
        { "plain", presetWith ("vantrelPhaser", "", 12.0f), true },
        { "with gui_size", presetWith ("vantrelPhaser", " gui_size=\"0.5\"", 13.0f), true },
        { "case variant", presetWith ("VantrelPHASER", "", 14.0f), true },
        { "foreign tag", presetWith ("otherPlugin", "", 15.0f), false },
        { "empty", {}, false },
        { "garbage", "not xml at all", false },
        { "unclosed", "<vantrelPhaser><PARAM id=\"depth\" value=\"3\"/>", false },
        { "doctype", "<!DOCTYPE x [<!ENTITY e \"<PARAM id='depth' value='4'/>\">]><vantrelPhaser>&e;</vantrelPhaser>", false },
    };

    for (const auto& c : cases)
    {
        VantrelPhaserAudioProcessor processor;
        setValues (processor, nonDefaultValues());
        processor.setGuiSize (0.75f);
        // Starts from the values before the load, which is already the right expectation for a
        // refused text.
        auto expected = parameterValues (processor);
        processor.loadPresetXml (c.text);

        if (c.accepted)
        {
            expected = defaultValues (processor);
            // The loaded depth is copied from the processor, so the map comparison below tests the
            // other parameters. The EXPECT_NE shows that depth itself left its default of 50.
            expected["depth"] = parameterValues (processor).at ("depth");
            EXPECT_NE (expected["depth"], 50.0f) << c.name;
        }

        EXPECT_EQ (parameterValues (processor), expected) << c.name;
        // Holds for accepted texts as well, including the one whose root says gui_size 0.5.
        EXPECT_EQ (processor.getGuiSize(), 0.75f) << c.name;
    }
}

// A gui_size attribute read from a preset stays in the stored document and is written out again,
// although it never becomes the current scale.
TEST (PresetFile, GuiSizeOfALoadedPresetIsKeptInSavedFiles)
{
    TempFolder temp;
    VantrelPhaserAudioProcessor processor;
    processor.loadPresetXml ("<vantrelPhaser gui_size=\"0.5\"><PARAM id=\"depth\" value=\"20.0\"/></vantrelPhaser>");

    const auto file = temp.folder.getChildFile ("Kept.xml");
    ASSERT_TRUE (processor.savePresetFile (file));
    const auto lines = juce::StringArray::fromTokens (fileBytes (file), "\n", "");
    // Only depth was loaded, yet the file has the full 19 lines because saving adds the missing
    // parameters.
    EXPECT_EQ (lines.size(), 20);
    // Index 3 is the root line, after the declaration, the blank line and the note. Splitting at
    // the line feed leaves the carriage return on each token.
    EXPECT_EQ (lines[3], "<vantrelPhaser gui_size=\"0.5\">\r");
    EXPECT_EQ (lines[4], "  <PARAM id=\"depth\" value=\"20.0\"/>\r");

    VantrelPhaserAudioProcessor other;
    other.loadPresetXml (file.loadFileAsString());
    // The file says 0.5, but the new processor keeps its starting scale of 0.666.
    EXPECT_EQ (other.getGuiSize(), 0.666f);
    EXPECT_EQ (parameterValues (other).at ("depth"), 20.0f);

    // The host state overwrites the kept attribute with the current scale, in place.
    other.setGuiSize (1.0f);
    EXPECT_TRUE (blockText (stateOf (other)).contains ("<vantrelPhaser gui_size=\"1.0\">"));
}
