#pragma once

#include "Modal.h"
#include "RandomPresetName.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace cvm::Legacy
{

/** The popup options: at the mouse position, closed when `showing` goes away, drawn inside `parent`
    with the parent's look-and-feel. */
inline juce::PopupMenu::Options makePopupMenuOptions (juce::Component& showing, juce::Component& parent)
{
    return juce::PopupMenu::Options().withDeletionCheck (showing).withParentComponent (&parent);
}

/** The editor's small "Options" button and its popup: editor sizes, factory and user presets, preset
    files and the about panel.

    P is the processor type: loadPresetXml, savePresetFile, getUserPresetFolder,
    refreshUserPresetList, userPresetNames and the files they were listed from, userPresetFiles. E is
    the editor type: guiSize, setGuiSize, saveGuiSizeAsDefault, showAbout, the modal dialog `modal`,
    and the factory tables getPresetCategories, getPresetNames, getPresetXml and
    getDefaultPresetXml. Everything runs on the message thread; the popup and the file dialogs are
    asynchronous.
*/
template <typename P, typename E>
class OptionsMenu  : public juce::Component
{
public:
    enum MenuItemId
    {
        smallSize = 1,
        mediumSize = 2,
        largeSize = 3,
        saveSizeAsDefault = 4,
        about = 5,
        loadPreset = 6,
        savePreset = 7,
        defaultPreset = 9,
        firstFactoryPreset = 1000,
        firstUserPreset = 1000000
    };

    /** Opens a file dialog: the start file or folder, the dialog flags, and what to do with the
        files chosen (none after a cancel). */
    using ChooserLauncher = std::function<void (const juce::File& start, int dialogFlags,
                                                std::function<void (const juce::Array<juce::File>&)> done)>;

    OptionsMenu (P& p, E& e)
        : processor (&p), editor (&e)
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    ~OptionsMenu() override = default;

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! e.mods.isLeftButtonDown())
            return;

        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        createMenu().showMenuAsync (makePopupMenuOptions (*this, *editor), [safeThis] (int result)
        {
            if (safeThis != nullptr)
                safeThis->handleMenuResult (result);
        });
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff1c1c1c));
        g.setColour (juce::Colour (0xff000000));
        g.drawRect (getLocalBounds().toFloat(), 1.0f);
        g.setColour (juce::Colours::white);
        g.setFont (g.getCurrentFont().withHeight (15.0f * editor->guiSize));
        g.drawFittedText ("Options", getLocalBounds(), juce::Justification::centred, 1);
    }

    /** The whole popup as the button shows it. */
    juce::PopupMenu createMenu()
    {
        juce::PopupMenu menu;

        if (addExtraItems)
            addExtraItems (menu);

        const auto scale = editor->guiSize;
        juce::PopupMenu sizes;
        sizes.addItem (smallSize, "Small", true, juce::approximatelyEqual (scale, 0.5f));
        sizes.addItem (mediumSize, "Medium", true, juce::approximatelyEqual (scale, 0.666f));
        sizes.addItem (largeSize, "Large", true, juce::approximatelyEqual (scale, 1.0f));
        sizes.addSeparator();
        sizes.addItem (saveSizeAsDefault, "Save current size as default");
        menu.addSubMenu ("UI Size", sizes);

        if (showPresetsMenu)
            menu.addSubMenu ("Presets", createPresetsMenu());

        menu.addItem (about, "About...");
        return menu;
    }

    /** The "Presets" submenu. The user presets it lists are the ones a later result refers to. */
    juce::PopupMenu createPresetsMenu()
    {
        juce::PopupMenu menu;

        if (showDefaultItem)
            menu.addItem (defaultPreset, "Default");

        const auto categories = editor->getPresetCategories();

        for (int b = 0; b < categories.size(); ++b)
        {
            juce::PopupMenu bank;
            const auto names = editor->getPresetNames (b);

            for (int i = 0; i < names.size(); ++i)
                bank.addItem (firstFactoryPreset * (b + 1) + i, names[i]);

            menu.addSubMenu (categories[b], bank);
        }

        listedUserPresets.clear();

        for (size_t k = 0; k < processor->userPresetNames.size(); ++k)
            listedUserPresets.push_back ({ processor->userPresetNames[k],
                                           k < processor->userPresetFiles.size() ? processor->userPresetFiles[k] : juce::File() });

        if (! listedUserPresets.empty())
        {
            juce::PopupMenu user;

            for (size_t k = 0; k < listedUserPresets.size(); ++k)
                user.addItem (firstUserPreset + (int) k, listedUserPresets[k].name);

            menu.addSubMenu ("User presets", user);
        }

        menu.addSeparator();
        menu.addItem (loadPreset, "Load preset...");
        menu.addItem (savePreset, "Save preset...");
        return menu;
    }

    /** Carries out a popup choice; 0 (dismissed) and unknown ids do nothing. */
    void handleMenuResult (int id)
    {
        switch (id)
        {
            case smallSize:         editor->setGuiSize (0.5f); return;
            case mediumSize:        editor->setGuiSize (0.666f); return;
            case largeSize:         editor->setGuiSize (1.0f); return;
            case saveSizeAsDefault: editor->saveGuiSizeAsDefault(); return;
            case about:             editor->showAbout(); return;
            case loadPreset:        doLoadPreset(); return;
            case savePreset:        doSavePreset(); return;

            case defaultPreset:
                processor->loadPresetXml (editor->getDefaultPresetXml());
                currentPresetName.clear();

                if (onPresetLoaded)
                    onPresetLoaded (-1, -1);

                return;

            default:
                break;
        }

        if (id >= firstFactoryPreset && id < firstUserPreset)
        {
            const auto b = (id - firstFactoryPreset) / firstFactoryPreset;
            const auto i = (id - firstFactoryPreset) % firstFactoryPreset;

            if (b < editor->getPresetCategories().size() && i < editor->getPresetNames (b).size())
            {
                processor->loadPresetXml (editor->getPresetXml (b, i));

                if (onPresetLoaded)
                    onPresetLoaded (b, i);
            }
        }
        else if (id >= firstUserPreset)
        {
            const auto k = id - firstUserPreset;
            P::getUserPresetFolder(); // made again if it went missing since the list was built

            if (k >= (int) listedUserPresets.size())
                return;

            // The very file the entry was listed from, whatever the letter case of its extension: one
            // removed since the popup was built reads as empty text, which loads nothing.
            processor->loadPresetXml (listedUserPresets[(size_t) k].file.loadFileAsString());

            if (onPresetLoaded)
                onPresetLoaded (-1, k);
        }
    }

    /** A new random name such as "Glorious Rainbows". */
    static juce::String randomPresetName()      { return makeRandomPresetName(); }

    /** The file name a preset file is known by: its name up to the last dot, unless that dot is the
        name's first character. */
    static juce::String presetNameOf (const juce::File& file)
    {
        const auto fileName = file.getFileName();
        const auto lastDot = fileName.lastIndexOfChar ('.');
        return lastDot > 0 ? fileName.substring (0, lastDot) : fileName;
    }

    /** Whether a name can stand for a file in the preset folder. */
    static bool isUsableFileName (const juce::String& name)
    {
        return name.isNotEmpty() && name != "." && name != "..";
    }

    std::function<void (juce::PopupMenu&)> addExtraItems;
    std::function<void (int category, int index)> onPresetLoaded;
    std::function<void (const juce::String&)> onPresetNameChanged;

    P* processor;
    E* editor;

    bool showDefaultItem = true;
    bool showPresetsMenu = true;

    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String currentPresetName;

    /** Opens the file dialogs; replaceable so that tests can answer them. */
    ChooserLauncher launchChooser = [this] (const juce::File& start, int dialogFlags,
                                            std::function<void (const juce::Array<juce::File>&)> done)
    {
        fileChooser = std::make_unique<juce::FileChooser> (juce::String(), start, "*.xml", true, false, nullptr);
        fileChooser->launchAsync (dialogFlags, [done] (const juce::FileChooser& chooser) { done (chooser.getResults()); });
    };

private:
    void doSavePreset()
    {
        const auto folder = P::getUserPresetFolder();
        const auto start = folder.getChildFile (isUsableFileName (currentPresetName) ? currentPresetName
                                                                                     : randomPresetName());

        const int dialogFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;

        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        launchChooser (start, dialogFlags, [safeThis] (const juce::Array<juce::File>& results)
        {
            if (safeThis != nullptr)
                safeThis->finishSave (results);
        });
    }

    void finishSave (const juce::Array<juce::File>& results)
    {
        if (results.isEmpty())
        {
            processor->refreshUserPresetList();
            return;
        }

        const auto chosen = results.getFirst();

        // A folder chosen as the file to save stays a folder, and nothing is written beside it.
        if (chosen.isDirectory())
        {
            processor->refreshUserPresetList();
            return;
        }

        // Linux dialogs do not add the pattern's extension; a preset without it would never be listed.
        if (chosen.getFileExtension().equalsIgnoreCase (".xml"))
        {
            saveUnlessFolder (chosen);
            return;
        }

        const auto target = chosen.getSiblingFile (chosen.getFileName() + ".xml");

        if (! target.exists())
        {
            saveUnlessFolder (target);
            return;
        }

        if (target.isDirectory())
        {
            processor->refreshUserPresetList();
            return;
        }

        // The dialog asked about the name the user typed, not about this one: ask again.
        cvm::Modal::Config question;
        question.title = "Replace preset?";
        question.text = "\"" + target.getFileName() + "\" already exists. Do you want to replace it?";
        question.flags = cvm::Modal::showOk | cvm::Modal::showCancel | cvm::Modal::hasTitle | cvm::Modal::hasText;
        editor->modal.show (question);

        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        editor->modal.onResult = [safeThis, target] (cvm::Modal::results result, cvm::Modal*)
        {
            if (safeThis == nullptr)
                return;

            if (result == cvm::Modal::ok)
                safeThis->saveUnlessFolder (target);
            else
                safeThis->processor->refreshUserPresetList();
        };
    }

    void saveUnlessFolder (const juce::File& file)
    {
        if (! file.isDirectory())
            processor->savePresetFile (file);

        processor->refreshUserPresetList();
    }

    void doLoadPreset()
    {
        const int dialogFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        launchChooser (P::getUserPresetFolder(), dialogFlags, [safeThis] (const juce::Array<juce::File>& results)
        {
            if (safeThis != nullptr && ! results.isEmpty())
                safeThis->finishLoad (results.getFirst());
        });
    }

    void finishLoad (const juce::File& file)
    {
        processor->loadPresetXml (file.loadFileAsString());

        const auto name = presetNameOf (file);
        currentPresetName = name;

        if (onPresetNameChanged)
            onPresetNameChanged (name);
    }

    struct ListedUserPreset
    {
        juce::String name;
        juce::File file;
    };

    // The user presets of the popup last built: a result refers to these, whatever the folder holds now.
    std::vector<ListedUserPreset> listedUserPresets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsMenu)
};

} // namespace cvm::Legacy
