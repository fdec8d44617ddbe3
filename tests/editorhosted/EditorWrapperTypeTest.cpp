// The about credits the product editor gives its panel, for the processor as the VST3 wrapper and
// as the CLAP wrapper create it.
//
// Each module has its own copy of the editor and reaches it only through its own wrapper, so the
// processor is made here the way that wrapper makes it: JUCE's VST3 client calls
// createPluginFilterOfType (wrapperType_VST3), which announces the type with setTypeOfNextNewPlugin
// before createPluginFilter; the CLAP wrapper announces wrapperType_Undefined (the framework has no
// CLAP wrapper type).

#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace vantrel::test
{
namespace
{

const juce::String vstNotice ("VST is a registered trademark of Steinberg Media Technologies GmbH.");

/** The credits shown by the product editor of a processor made by the given wrapper. */
juce::String getAboutTextFor (juce::AudioProcessor::WrapperType wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    if (processor == nullptr)
    {
        ADD_FAILURE() << "createPluginFilter made no processor";
        return {};
    }

    EXPECT_EQ (processor->wrapperType, wrapper);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* productEditor = dynamic_cast<VantrelPhaserAudioProcessorEditor*> (editor.get());

    if (productEditor == nullptr)
    {
        ADD_FAILURE() << "createEditor gave no product editor";
        return {};
    }

    const auto text = productEditor->about.window.scroller.text;
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    return text;
}

/** The credits' lines as the template separates them (CR LF); a lone LF stays inside its line. */
juce::StringArray splitLines (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\r", {});

    for (int i = 1; i < lines.size(); ++i)
    {
        EXPECT_TRUE (lines[i].startsWithChar ('\n')) << "line " << i + 1 << " does not follow a CR LF";
        lines.getReference (i) = lines[i].substring (1);
    }

    return lines;
}

TEST (EditorWrapperType, Vst3ModuleCreditsCarryTheVstNoticeFollowedByAnEmptyLine)
{
    const auto text = getAboutTextFor (juce::AudioProcessor::wrapperType_VST3);
    const auto lines = splitLines (text);

    ASSERT_EQ (lines.size(), 20);
    EXPECT_EQ (lines[0], "vantrelPhaser v1.1.1");
    EXPECT_EQ (lines[6], "");
    // The notice ends in its own line feed, and the template's CR LF follows: on screen the notice
    // stands on the placeholder's line with an empty line below it.
    EXPECT_EQ (lines[7], vstNotice + "\n");
    EXPECT_TRUE (lines[8].startsWith ("This plug-in contains portions of the JUCE framework"));
    EXPECT_TRUE (text.contains ("\r\n" + vstNotice + "\n\r\nThis plug-in contains"));
    EXPECT_FALSE (text.contains ("{{"));
}

TEST (EditorWrapperType, ClapModuleCreditsLeaveTheNoticeLineEmpty)
{
    const auto text = getAboutTextFor (juce::AudioProcessor::wrapperType_Undefined);
    const auto lines = splitLines (text);

    ASSERT_EQ (lines.size(), 20);
    EXPECT_EQ (lines[0], "vantrelPhaser v1.1.1");
    EXPECT_EQ (lines[7], "");
    EXPECT_TRUE (lines[8].startsWith ("This plug-in contains portions of the JUCE framework"));
    EXPECT_FALSE (text.contains ("VST"));
    EXPECT_FALSE (text.contains ("{{"));
}

TEST (EditorWrapperType, OnlyTheVst3WrapperTypeAddsTheNotice)
{
    // The other wrapper types the framework knows build the same credits as the CLAP module.
    const auto withoutNotice = getAboutTextFor (juce::AudioProcessor::wrapperType_Undefined);

    for (auto wrapper : { juce::AudioProcessor::wrapperType_Standalone, juce::AudioProcessor::wrapperType_LV2,
                          juce::AudioProcessor::wrapperType_VST })
    {
        SCOPED_TRACE ((int) wrapper);
        EXPECT_EQ (getAboutTextFor (wrapper), withoutNotice);
    }
}

} // namespace
} // namespace vantrel::test
