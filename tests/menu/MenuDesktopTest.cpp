#include "MenuTestSupport.h"

#include <attached/DesktopSupport.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// The options menu in a window on the desktop, driven by the real pointer of the X server (the test
// extension): the platform layer delivers the clicks, the popup opens inside the editor and its
// items are chosen by pointing at them; and the framework's own file dialog that the menu opens
// where no zenity or kdialog is installed. Needs an X server with the test extension (the suite
// runs under Xvfb).
namespace
{

using namespace vantrel::test;

/** Presses or releases a pointer button (1 left, 2 middle, 3 right) through the X test extension. */
void fakeButton (unsigned int button, bool down)
{
    static Display* const display = XOpenDisplay (nullptr);
    XTestFakeButtonEvent (display, button, down ? True : False, CurrentTime);
    XFlush (display);
}

/** A top-level window that takes the size of the editor inside it, as a host's window does. */
struct HostWindow : juce::Component
{
    void childBoundsChanged (juce::Component* child) override
    {
        setSize (child->getWidth(), child->getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** Counts the mouse releases a component receives, with their buttons. */
struct ReleaseCounter : juce::MouseListener
{
    void mouseUp (const juce::MouseEvent& e) override
    {
        ++releases;
        lastMods = e.mods;
    }

    int releases = 0;
    juce::ModifierKeys lastMods;
};

/** The popup windows shown inside a component: the framework names each one "menu". */
std::vector<juce::Component*> popupWindowsIn (juce::Component& parent)
{
    std::vector<juce::Component*> windows;

    for (auto* child : parent.getChildren())
        if (child->getName() == "menu" && child->isVisible())
            windows.push_back (child);

    return windows;
}

/** The item rows of a popup window, in item order (a separator is a row too). */
std::vector<juce::Component*> rowsOf (juce::Component& popupWindow)
{
    std::vector<juce::Component*> rows;

    for (auto* child : popupWindow.getChildren())
        if (child->isVisible())
            rows.push_back (child);

    return rows;
}

/** The row of a popup window showing an item, found by the text it gives accessibility clients. */
juce::Component* findRow (juce::Component& popupWindow, const juce::String& text)
{
    for (auto* row : rowsOf (popupWindow))
        if (auto* handler = row->getAccessibilityHandler())
            if (handler->getTitle() == text)
                return row;

    return nullptr;
}

template <typename Type>
Type* findDescendant (juce::Component& root, const std::function<bool (Type&)>& matches = [] (Type&) { return true; })
{
    if (auto* t = dynamic_cast<Type*> (&root))
        if (matches (*t))
            return t;

    for (auto* child : root.getChildren())
        if (auto* found = findDescendant<Type> (*child, matches))
            return found;

    return nullptr;
}

juce::FileChooserDialogBox* findFileDialog()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
            if (box->isShowing())
                return box;

    return nullptr;
}

juce::TextButton* findButton (juce::Component& root, const juce::String& text)
{
    return findDescendant<juce::TextButton> (root, [&text] (juce::TextButton& b) { return b.getButtonText() == text; });
}

class MenuDesktop : public MenuTest
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable())
            GTEST_SKIP() << "no X server with the test extension";

        MenuTest::SetUp();
        movePointerTo (parking);
    }

    void TearDown() override
    {
        closeEditor();
        takeOffDesktop (host, parking);
    }

    /** Moves the real pointer to a component's centre and lets the events arrive. */
    void pointAt (juce::Component& target)
    {
        movePointerTo (target.getScreenBounds().getCentre());
        pumpFor (60);
    }

    void click (unsigned int button = 1)
    {
        fakeButton (button, true);
        pumpFor (40);
        fakeButton (button, false);
        pumpFor (40);
    }

    const juce::Point<int> parking { 1250, 1000 };
    HostWindow host;
};

// Right and middle releases on "Options" open nothing; a left click opens the popup inside the
// editor, pointing at "UI Size" opens its submenu, and clicking "Large" grows the editor and the
// window holding it to the full design size. The open popup is rendered over the editor.
TEST_F (MenuDesktop, LargeFromThePopupGrowsEditorAndWindow)
{
    auto& editor = openAt (0.5f);
    ASSERT_EQ (editor.getWidth(), 596);
    host.addAndMakeVisible (editor);
    ASSERT_TRUE (showOnDesktop (host, { 40, 40, 596, 216 }));
    pumpFor (100);

    ReleaseCounter counter;
    editor.optionsMenu.addMouseListener (&counter, false);
    pointAt (editor.optionsMenu);

    for (const unsigned int button : { 3u, 2u })
    {
        const auto before = counter.releases;
        click (button);
        // The button's own handler runs before its listeners are told, so once the listener has
        // the release, a popup would already be there.
        ASSERT_TRUE (pumpUntil ([&] { return counter.releases > before; }, 3000)) << "button " << button;
        EXPECT_FALSE (counter.lastMods.isLeftButtonDown());
        EXPECT_TRUE (popupWindowsIn (editor).empty()) << "button " << button;
    }

    const auto closedRender = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    click (1);
    ASSERT_TRUE (pumpUntil ([&] { return popupWindowsIn (editor).size() == 1; }, 3000));
    editor.optionsMenu.removeMouseListener (&counter);

    auto* topLevel = popupWindowsIn (editor).front();
    EXPECT_EQ (rowsOf (*topLevel).size(), 3u); // UI Size, Presets, About...
    auto* uiSize = findRow (*topLevel, "UI Size");
    ASSERT_NE (uiSize, nullptr);

    pointAt (*uiSize);
    ASSERT_TRUE (pumpUntil ([&] { return popupWindowsIn (editor).size() == 2; }, 3000));

    auto* sizes = popupWindowsIn (editor).back() == topLevel ? popupWindowsIn (editor).front()
                                                             : popupWindowsIn (editor).back();
    EXPECT_EQ (rowsOf (*sizes).size(), 5u); // Small, Medium, Large, separator, save as default
    auto* large = findRow (*sizes, "Large");
    ASSERT_NE (large, nullptr);

    // Into the submenu level with the "UI Size" row first, then down to "Large".
    movePointerTo ({ sizes->getScreenBounds().getX() + 10, uiSize->getScreenBounds().getCentreY() });
    pumpFor (60);
    pointAt (*large);

    const auto openRender = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    saveRender (openRender, "options_menu_open.png");
    EXPECT_GT (countDifferingPixels (closedRender, openRender, topLevel->getBoundsInParent()
                                                                  .getIntersection (editor.getLocalBounds())), 0);
    EXPECT_GT (countDifferingPixels (closedRender, openRender, sizes->getBoundsInParent()
                                                                  .getIntersection (editor.getLocalBounds())), 0);

    // The framework ignores a release within 250 ms of a menu window's creation; wait well past that
    // (real time passes while the loop runs, so a slow machine only waits longer).
    pumpFor (400);
    click (1);

    EXPECT_TRUE (pumpUntil ([&] { return editor.getWidth() == 1192 && editor.getHeight() == 433; }, 3000))
        << editor.getWidth() << " x " << editor.getHeight();
    EXPECT_EQ (host.getWidth(), 1192);
    EXPECT_EQ (host.getHeight(), 433);

    ASSERT_NE (host.getPeer(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return host.getPeer()->getBounds().getWidth() == 1192
                                         && host.getPeer()->getBounds().getHeight() == 433; }, 3000))
        << host.getPeer()->getBounds().toString();

    EXPECT_FLOAT_EQ (editor.guiSize, 1.0f);
    EXPECT_FLOAT_EQ (processor->getGuiSize(), 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return popupWindowsIn (editor).empty(); }, 3000));
}

// The question before replacing a preset whose name got the ".xml" appended, rendered once its fade
// has finished, and answered with the real pointer: Cancel keeps the file, OK replaces it.
TEST_F (MenuDesktop, ReplaceQuestionAnsweredWithThePointer)
{
    auto& editor = openAt (0.666f);
    host.addAndMakeVisible (editor);
    ASSERT_TRUE (showOnDesktop (host, { 40, 40, editor.getWidth(), editor.getHeight() }));

    const auto existing = writeUserPreset ("Night Drive.xml", 11.0f);
    const auto oldText = existing.loadFileAsString();
    setParameter ("feedback", 88.0f);

    for (const bool replace : { false, true })
    {
        menu().handleMenuResult (OptionsMenu::savePreset);
        chooser.choose (presetFolder().getChildFile ("Night Drive"));
        ASSERT_TRUE (editor.modal.isVisible());
        ASSERT_TRUE (pumpUntil ([&] { return ! editor.modal.isFading(); }, 5000));

        if (! replace)
            saveRender (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f),
                        "options_menu_replace_question.png");

        juce::Button& answer = replace ? static_cast<juce::Button&> (editor.modal.getOkButton())
                                       : static_cast<juce::Button&> (editor.modal.getCancelButton());
        pointAt (answer);
        click (1);
        ASSERT_TRUE (pumpUntil ([&] { return ! editor.modal.isVisible(); }, 3000));

        if (replace)
            EXPECT_TRUE (existing.loadFileAsString().contains ("<PARAM id=\"feedback\" value=\"88"));
        else
            EXPECT_EQ (existing.loadFileAsString(), oldText);

        EXPECT_FALSE (presetFolder().getChildFile ("Night Drive").exists());
    }
}

// Where neither zenity nor kdialog is installed the menu's own launcher opens the framework's file
// dialog: the save dialog proposes the name in the preset folder and a name typed without the
// extension is saved with ".xml"; the load dialog reads the file and takes its name; a cancelled
// load changes nothing.
TEST_F (MenuDesktop, DefaultLauncherUsesTheFrameworkDialog)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "zenity or kdialog is installed; its dialogs cannot be answered from here";

    openEditor(); // with the menu's own launcher

    struct Launch { juce::File start; int flags; };
    std::vector<Launch> launches;
    auto original = menu().launchChooser;
    menu().launchChooser = [&launches, original] (const juce::File& start, int flags,
                                                  std::function<void (const juce::Array<juce::File>&)> done)
    {
        launches.push_back ({ start, flags });
        original (start, flags, std::move (done));
    };

    // Save: the proposed name is in the dialog; "Night Drive" typed and saved.
    setParameter ("feedback", 61.0f);
    menu().handleMenuResult (OptionsMenu::savePreset);
    ASSERT_EQ (launches.size(), 1u);
    EXPECT_EQ (launches.back().flags, 134);
    EXPECT_EQ (launches.back().start.getParentDirectory(), presetFolder());
    EXPECT_NE (menu().fileChooser, nullptr);

    juce::FileChooserDialogBox* dialog = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (dialog = findFileDialog()) != nullptr; }, 5000));
    auto* browser = findDescendant<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isSaveMode());
    EXPECT_EQ (browser->getSelectedFile (0), launches.back().start);

    browser->setFileName ("Night Drive");
    auto* save = findButton (*dialog, "Save");
    ASSERT_NE (save, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return save->isEnabled(); }, 3000));
    save->triggerClick();

    const auto saved = presetFolder().getChildFile ("Night Drive.xml");
    EXPECT_TRUE (pumpUntil ([&] { return saved.existsAsFile() && findFileDialog() == nullptr; }, 5000));
    EXPECT_FALSE (presetFolder().getChildFile ("Night Drive").exists());
    EXPECT_EQ (processor->userPresetNames, (std::vector<juce::String> { "Night Drive" }));

    // Load it back over changed settings.
    setParameter ("feedback", 5.0f);
    const auto* saveChooser = menu().fileChooser.get();
    menu().handleMenuResult (OptionsMenu::loadPreset);
    ASSERT_EQ (launches.size(), 2u);
    EXPECT_NE (menu().fileChooser.get(), saveChooser);
    EXPECT_NE (menu().fileChooser, nullptr);
    EXPECT_EQ (launches.back().flags, 5);
    EXPECT_EQ (launches.back().start, presetFolder());

    ASSERT_TRUE (pumpUntil ([&] { return (dialog = findFileDialog()) != nullptr; }, 5000));
    browser = findDescendant<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isSaveMode());
    browser->setFileName ("Night Drive.xml");
    auto* open = findButton (*dialog, "Open");
    ASSERT_NE (open, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return open->isEnabled(); }, 3000));
    open->triggerClick();

    EXPECT_TRUE (pumpUntil ([&] { return menu().currentPresetName == "Night Drive"; }, 5000));
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 61.0f);
    EXPECT_TRUE (pumpUntil ([&] { return findFileDialog() == nullptr; }, 3000));

    // Cancelled: nothing changes.
    menu().handleMenuResult (OptionsMenu::loadPreset);
    ASSERT_TRUE (pumpUntil ([&] { return (dialog = findFileDialog()) != nullptr; }, 5000));
    auto* cancel = findButton (*dialog, "Cancel");
    ASSERT_NE (cancel, nullptr);
    cancel->triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return findFileDialog() == nullptr; }, 5000));
    pumpFor (100);
    EXPECT_EQ (menu().currentPresetName, "Night Drive");
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 61.0f);

    // A dialog still open when the editor closes goes with it.
    menu().handleMenuResult (OptionsMenu::savePreset);
    ASSERT_TRUE (pumpUntil ([&] { return findFileDialog() != nullptr; }, 5000));
    closeEditor();
    EXPECT_TRUE (pumpUntil ([&] { return findFileDialog() == nullptr; }, 5000));
}

// Where zenity is installed the framework runs it and reads the chosen path from its output. A
// stand-in zenity first on the PATH records how it was called and answers like the real one: the
// path as typed (no extension added) or, for a cancel, nothing and exit status 1.
TEST_F (MenuDesktop, ZenityDialogsThroughTheFramework)
{
    const auto fakeFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fake-zenity");
    ASSERT_TRUE (fakeFolder.createDirectory());
    const auto script = fakeFolder.getChildFile ("zenity");
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\n"
                                         "pwd > \"$VANTREL_FAKE_DIALOG_DIR/cwd\"\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$VANTREL_FAKE_DIALOG_DIR/args\"\n"
                                         "if [ -f \"$VANTREL_FAKE_DIALOG_DIR/answer\" ]; then cat \"$VANTREL_FAKE_DIALOG_DIR/answer\"; exit 0; fi\n"
                                         "exit 1\n", false, false, "\n"));
    ASSERT_TRUE (script.setExecutePermission (true));
    setenv ("VANTREL_FAKE_DIALOG_DIR", fakeFolder.getFullPathName().toRawUTF8(), 1);
    setenv ("PATH", (fakeFolder.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {})).toRawUTF8(), 1);

    if (! juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "this process already found no platform dialog; run this test on its own (ctest does)";

    openEditor(); // with the menu's own launcher
    const auto answer = fakeFolder.getChildFile ("answer");
    const auto argsFile = fakeFolder.getChildFile ("args");
    auto lastArgs = [&] { return juce::StringArray::fromLines (argsFile.loadFileAsString().trimEnd()); };

    // Save, answered with a name without the extension.
    setParameter ("feedback", 61.0f);
    ASSERT_TRUE (answer.replaceWithText (presetFolder().getChildFile ("Night Drive").getFullPathName() + "\n", false, false, "\n"));
    menu().handleMenuResult (OptionsMenu::savePreset);

    const auto saved = presetFolder().getChildFile ("Night Drive.xml");
    ASSERT_TRUE (pumpUntil ([&] { return saved.existsAsFile(); }, 10000))
        << "the stand-in was called with: " << argsFile.loadFileAsString();
    const auto saveArgs = lastArgs();
    EXPECT_TRUE (saveArgs.contains ("--file-selection")) << saveArgs.joinIntoString (" ");
    EXPECT_TRUE (saveArgs.contains ("--save"));
    EXPECT_TRUE (saveArgs.contains ("--confirm-overwrite"));
    EXPECT_TRUE (saveArgs.contains ("--file-filter=*.xml"));
    EXPECT_EQ (juce::File (fakeFolder.getChildFile ("cwd").loadFileAsString().trim()), presetFolder());
    const auto proposal = saveArgs.strings.end()[-1];
    EXPECT_TRUE (proposal.startsWith ("--filename=") && proposal.containsChar (' ')) << proposal;
    EXPECT_FALSE (presetFolder().getChildFile ("Night Drive").exists());
    EXPECT_TRUE (pumpUntil ([&] { return processor->userPresetNames == std::vector<juce::String> { "Night Drive" }; }, 3000));

    // Load it back over changed settings; the next save proposes its name.
    setParameter ("feedback", 5.0f);
    ASSERT_TRUE (answer.replaceWithText (saved.getFullPathName() + "\n", false, false, "\n"));
    menu().handleMenuResult (OptionsMenu::loadPreset);
    ASSERT_TRUE (pumpUntil ([&] { return menu().currentPresetName == "Night Drive"; }, 10000));
    EXPECT_FLOAT_EQ (parameterValues().at ("feedback"), 61.0f);
    EXPECT_FALSE (lastArgs().contains ("--save"));

    // A cancelled save writes nothing but rebuilds the list (a file copied in meanwhile appears);
    // the stand-in was offered the loaded name.
    ASSERT_TRUE (answer.deleteFile());
    writeUserPreset ("Copied In.xml", 1.0f);
    const auto filesBefore = presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size();
    menu().handleMenuResult (OptionsMenu::savePreset);
    EXPECT_TRUE (pumpUntil ([&] { return processor->userPresetNames.size() == 2; }, 10000));
    EXPECT_TRUE (lastArgs().contains ("--filename=Night Drive")) << lastArgs().joinIntoString (" ");
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), filesBefore);
}

} // namespace
