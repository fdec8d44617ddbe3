#pragma once

#include "editor/EditorTestSupport.h"

#include <functional>
#include <map>
#include <vector>

namespace vantrel::test
{

using OptionsMenu = cvm::Legacy::OptionsMenu<VantrelPhaserAudioProcessor, VantrelPhaserAudioProcessorEditor>;

/** Writes a popup menu as indented lines, one per item: "<id> <text>", then " [ticked]" and
    " (disabled)" where they apply and " >" before a submenu's own lines; "---" for a separator. */
inline juce::String describeMenu (const juce::PopupMenu& menu, int depth = 0)
{
    juce::String text;
    const auto indent = juce::String::repeatedString ("  ", depth);

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        text << indent;

        if (item.isSeparator)
        {
            text << "---\n";
            continue;
        }

        text << item.itemID << " " << item.text;

        if (item.isTicked)
            text << " [ticked]";

        if (! item.isEnabled)
            text << " (disabled)";

        if (item.subMenu != nullptr)
            text << " >\n" << describeMenu (*item.subMenu, depth + 1);
        else
            text << "\n";
    }

    return text;
}

/** Stands in for the file dialogs: records each launch and lets the test answer it later with a
    chosen file or with a cancel. */
struct FakeChooser
{
    struct Launch
    {
        juce::File start;
        int flags = 0;
        std::function<void (const juce::Array<juce::File>&)> done;
    };

    void install (OptionsMenu& menu)
    {
        menu.launchChooser = [this] (const juce::File& start, int flags,
                                     std::function<void (const juce::Array<juce::File>&)> done)
        {
            launches.push_back ({ start, flags, std::move (done) });
        };
    }

    /** Completes the last dialog with one chosen file. */
    void choose (const juce::File& file)
    {
        ASSERT_FALSE (launches.empty());
        auto done = launches.back().done; // a copy: the completion may open a new dialog
        done (juce::Array<juce::File> { file });
    }

    /** Completes the last dialog as cancelled: no files. */
    void cancel()
    {
        ASSERT_FALSE (launches.empty());
        auto done = launches.back().done;
        done ({});
    }

    std::vector<Launch> launches;
};

/** An editor over a fresh processor, with an empty user-preset folder, no ".uidefault" and the
    file dialogs answered by a FakeChooser. */
class MenuTest : public ::testing::Test,
                 public EditorFixture
{
protected:
    void SetUp() override
    {
        // A processor made after the folder was emptied: the constructor's scale and an empty list.
        clearUserFiles();
        processor = std::make_unique<VantrelPhaserAudioProcessor>();
    }

    static void clearUserFiles()
    {
        auto folder = VantrelPhaserAudioProcessor::getUserPresetFolder();
        folder.deleteRecursively();
        folder.createDirectory();
        VantrelPhaserAudioProcessor::getUiDefaultFile().deleteFile();
    }

    /** Opens the editor at the given scale, as a restored host state would leave it. */
    VantrelPhaserAudioProcessorEditor& openAt (float scale)
    {
        processor->setGuiSize (scale);
        auto& editor = openEditor();
        chooser.install (editor.optionsMenu);
        return editor;
    }

    OptionsMenu& menu() { return editor->optionsMenu; }

    static juce::File presetFolder() { return VantrelPhaserAudioProcessor::getUserPresetFolder(); }

    /** The stored value of every parameter. */
    std::map<juce::String, float> parameterValues() const
    {
        std::map<juce::String, float> values;

        for (auto* p : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());

        return values;
    }

    void setParameter (const juce::String& id, float value)
    {
        auto* p = processor->apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    /** Writes a preset file with the current state except for one "feedback" value, and puts the
        state back. */
    juce::File writeUserPreset (const juce::String& fileName, float feedback)
    {
        const auto before = parameterValues().at ("feedback");
        setParameter ("feedback", feedback);
        const auto file = presetFolder().getChildFile (fileName);
        EXPECT_TRUE (processor->savePresetFile (file));
        setParameter ("feedback", before);
        return file;
    }

    FakeChooser chooser;
};

} // namespace vantrel::test
