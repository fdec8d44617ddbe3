// The product editor of the built vantrelPhaser.vst3, opened by JUCE's VST3 hosting inside a host
// window on the X desktop: its opening size for a fresh instance and after a state restore, and a
// size change made inside the plug-in's window that reaches the host through the plug-in frame.
//
// JUCE's host editor embeds the plug-in's own X window, so the test reads sizes from the host's
// components and from the X window tree, and drives the plug-in with real pointer and key events
// (X test extension). Every test skips without a display.

#include "DesktopSupport.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>
#include <vector>

namespace vantrel::test
{
namespace
{

constexpr int waitMs = 15000;

/** What a host does with a plug-in editor: a desktop window that holds it and follows its size. */
class HostWindow  : public juce::Component,
                    private juce::ComponentListener
{
public:
    explicit HostWindow (std::unique_ptr<juce::AudioProcessorEditor> e)
        : editor (std::move (e))
    {
        setOpaque (true);
        addAndMakeVisible (*editor);
        editor->addComponentListener (this);
        setSize (editor->getWidth(), editor->getHeight());
    }

    ~HostWindow() override
    {
        editor->removeComponentListener (this);

        if (auto* instance = editor->getAudioProcessor())
            instance->editorBeingDeleted (editor.get());

        editor.reset();
    }

    void paint (juce::Graphics& g) override   { g.fillAll (juce::Colours::darkgrey); }

    juce::AudioProcessorEditor& getEditor()   { return *editor; }

private:
    void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
    {
        if (wasResized && &c == editor.get())
            setSize (c.getWidth(), c.getHeight());
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

//==============================================================================
/** The test's own connection to the X server, for reading the window tree and sending keys. */
class XConnection
{
public:
    XConnection()   { display = XOpenDisplay (nullptr); }
    ~XConnection()  { if (display != nullptr) XCloseDisplay (display); }

    struct WindowInfo
    {
        ::Window window;
        int depth;      // 1 for a child of the starting window
        int width, height;
    };

    /** Every mapped window below the given one, parents before their children. */
    std::vector<WindowInfo> getMappedDescendants (::Window start)
    {
        std::vector<WindowInfo> result;
        collect (start, 1, result);
        return result;
    }

    /** The size of the deepest mapped window below the host's window (the plug-in's own window
        lies below the host's embedding window); {0, 0} when there is none. */
    juce::Point<int> getEmbeddedWindowSize (::Window hostWindow)
    {
        XSync (display, False);
        juce::Point<int> size;
        int deepest = 0;

        for (const auto& info : getMappedDescendants (hostWindow))
        {
            if (info.depth > deepest)
            {
                deepest = info.depth;
                size = { info.width, info.height };
            }
        }

        return deepest >= 2 ? size : juce::Point<int>();
    }

    void pressKey (KeySym symbol)
    {
        const auto code = XKeysymToKeycode (display, symbol);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
    }

    /** The RGB pixels of a window's area as the server shows them (empty when it cannot be read). */
    std::vector<juce::uint32> grab (::Window window, juce::Rectangle<int> area)
    {
        std::vector<juce::uint32> pixels;
        XSync (display, False);

        if (auto* image = XGetImage (display, window, area.getX(), area.getY(),
                                     (unsigned int) area.getWidth(), (unsigned int) area.getHeight(),
                                     AllPlanes, ZPixmap))
        {
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    pixels.push_back ((juce::uint32) (XGetPixel (image, x, y) & 0xffffff));

            XDestroyImage (image);
        }

        return pixels;
    }

    Display* display = nullptr;

private:
    void collect (::Window window, int depth, std::vector<WindowInfo>& result)
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            {
                result.push_back ({ children[i], depth, attributes.width, attributes.height });
                collect (children[i], depth + 1, result);
            }
        }

        if (children != nullptr)
            XFree (children);
    }
};

//==============================================================================
class HostedEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable() || x.display == nullptr)
            GTEST_SKIP() << "no X display with the test extension";
    }

    void TearDown() override
    {
        if (host != nullptr)
        {
            takeOffDesktop (*host);
            host.reset();
        }

        pumpFor (50);
        plugin.reset();
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = loadVantrelVst3 (48000.0, 512, &error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Opens the loaded plug-in's editor in a host window at the given screen position and waits
        until the plug-in's window shows in it. */
    bool openEditor (juce::Point<int> screenPosition = { 40, 40 })
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditor());

        if (editor == nullptr)
            return false;

        host = std::make_unique<HostWindow> (std::move (editor));

        if (! showOnDesktop (*host, host->getBounds().withPosition (screenPosition)))
            return false;

        return pumpUntil ([this] { return embeddedWindowSize() != juce::Point<int>(); }, waitMs);
    }

    juce::Point<int> embeddedWindowSize()
    {
        auto* peer = host->getPeer();
        return peer != nullptr ? x.getEmbeddedWindowSize ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle())
                               : juce::Point<int>();
    }

    /** Writes what the server shows of the host window to a PNG in the test output folder. */
    void saveScreenshot (const juce::String& name)
    {
        auto* peer = host != nullptr ? host->getPeer() : nullptr;

        if (peer == nullptr)
            return;

        const auto area = host->getLocalBounds();
        const auto pixels = x.grab ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), area);

        if (pixels.size() != (size_t) (area.getWidth() * area.getHeight()))
            return;

        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int xx = 0; xx < area.getWidth(); ++xx)
                image.setPixelAt (xx, y, juce::Colour (0xff000000 | pixels[(size_t) (y * area.getWidth() + xx)]));

        auto file = getTestOutputFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    /** Like pumpUntil, but moves the pointer by one pixel at the given point now and then.

        The plug-in reads its X events when its connection's socket turns readable. An event that
        one of its own round trips to the server (a pointer query from a timer, say) has already
        pulled into the X library's queue waits there until the next event arrives, so its last
        key may stay unread. A real desktop always sends more; the nudge stands in for that.
    */
    bool pumpUntilNudging (const std::function<bool()>& condition, juce::Point<int> point)
    {
        for (int elapsed = 0, step = 0; elapsed < waitMs; elapsed += 200, ++step)
        {
            if (pumpUntil (condition, 200))
                return true;

            movePointerTo (point.translated (step % 2, 0));
        }

        return condition();
    }

    /** True when the window shows the "Options" button's face colour at this point. */
    bool showsOptionsFace (::Window window, juce::Point<int> point)
    {
        const auto pixel = x.grab (window, { point.x, point.y, 1, 1 });
        return pixel.size() == 1 && pixel[0] == 0x1c1c1c;
    }

    juce::Point<int> hostSize() const   { return { host->getWidth(), host->getHeight() }; }

    /** Waits until the host window and the plug-in's window both have this size. */
    bool waitForSize (juce::Point<int> size)
    {
        return pumpUntil ([&] { return hostSize() == size && host->getEditor().getWidth() == size.x
                                        && host->getEditor().getHeight() == size.y
                                        && embeddedWindowSize() == size; }, waitMs);
    }

    /** The plug-in's own state inside a state of JUCE's VST3 host (the component's block). */
    static std::unique_ptr<juce::XmlElement> getPluginStateXml (const juce::MemoryBlock& hostState)
    {
        const auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        auto* component = head != nullptr ? head->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock block;

        if (component == nullptr || ! block.fromBase64Encoding (component->getAllSubText()))
            return {};

        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    /** A host state of the plug-in with its editor scale replaced by the given attribute text. */
    static juce::MemoryBlock stateWithGuiSize (juce::AudioPluginInstance& source, const juce::String& guiSize)
    {
        juce::MemoryBlock hostState;
        source.getStateInformation (hostState);

        auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        auto pluginState = getPluginStateXml (hostState);
        auto* component = head != nullptr ? head->getChildByName ("IComponent") : nullptr;

        if (pluginState == nullptr || component == nullptr)
            return {};

        pluginState->setAttribute ("gui_size", guiSize);

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*pluginState, block);
        component->deleteAllTextElements();
        component->addTextElement (block.toBase64Encoding());

        juce::MemoryBlock modified;
        juce::AudioProcessor::copyXmlToBinary (*head, modified);
        return modified;
    }

    /** The editor scale in the plug-in's current state (0 when the state cannot be read). */
    float getSavedGuiSize()
    {
        juce::MemoryBlock saved;
        plugin->getStateInformation (saved);
        const auto xml = getPluginStateXml (saved);
        return xml != nullptr ? (float) xml->getDoubleAttribute ("gui_size") : 0.0f;
    }

    XConnection x;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<HostWindow> host;
};

TEST_F (HostedEditorTest, FreshInstanceOpensTheProductEditorAtMediumSize)
{
    plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    ASSERT_TRUE (openEditor());
    EXPECT_TRUE (waitForSize ({ 793, 288 }))
        << "host " << hostSize().toString() << ", plug-in window " << embeddedWindowSize().toString();
}

TEST_F (HostedEditorTest, RestoredScaleGivesTheOpeningSize)
{
    struct Case { const char* guiSize; juce::Point<int> size; };
    const Case cases[] = {
        { "1",     { 1192, 433 } },
        { "0.5",   { 596, 216 } },
        { "0.666", { 793, 288 } },
        { "0.75",  { 894, 324 } },   // a scale that no menu item gives is used as it is
    };

    auto source = load();
    ASSERT_NE (source, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.guiSize);

        const auto state = stateWithGuiSize (*source, c.guiSize);
        ASSERT_GT (state.getSize(), 0u);

        plugin = load();
        ASSERT_NE (plugin, nullptr);
        plugin->setStateInformation (state.getData(), (int) state.getSize());

        ASSERT_TRUE (openEditor());
        EXPECT_TRUE (waitForSize (c.size))
            << "host " << hostSize().toString() << ", plug-in window " << embeddedWindowSize().toString();

        // The scale goes back out with the plug-in's state.
        EXPECT_FLOAT_EQ (getSavedGuiSize(), juce::String (c.guiSize).getFloatValue());

        TearDown();
    }
}

TEST_F (HostedEditorTest, StateRestoredWhileOpenKeepsTheOpenEditorsSize)
{
    plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (openEditor());
    ASSERT_TRUE (waitForSize ({ 793, 288 }));

    const auto state = stateWithGuiSize (*plugin, "1");
    plugin->setStateInformation (state.getData(), (int) state.getSize());

    // Give a resize every chance to arrive; the editor reads the scale only when it is built.
    pumpFor (300);
    EXPECT_EQ (hostSize(), juce::Point<int> (793, 288));
    EXPECT_EQ (embeddedWindowSize(), juce::Point<int> (793, 288));

    // The next editor opens at the restored scale.
    takeOffDesktop (*host);
    host.reset();
    ASSERT_TRUE (openEditor());
    EXPECT_TRUE (waitForSize ({ 1192, 433 }));
}

TEST_F (HostedEditorTest, UiSizeLargeFromTheOptionsMenuResizesTheHostWindow)
{
    plugin = load();
    ASSERT_NE (plugin, nullptr);

    const juce::Point<int> origin (40, 40);
    ASSERT_TRUE (openEditor (origin));
    ASSERT_TRUE (waitForSize ({ 793, 288 }));

    auto* peer = host->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto hostWindow = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

    // The "Options" button at scale 0.666: (601, 228, 40, 14) in the editor.
    const auto optionsCentre = origin + juce::Point<int> (601 + 20, 228 + 7);
    const juce::Rectangle<int> menuArea (300, 0, 493, 288);   // where the popup can open inside the editor

    // The button's dark face shows once the plug-in has painted its window.
    ASSERT_TRUE (pumpUntilNudging ([&] { return showsOptionsFace (hostWindow, { 603, 230 }); }, origin + juce::Point<int> (30, 30)))
        << "the plug-in's window shows no \"Options\" button";

    const auto before = x.grab (hostWindow, menuArea);
    ASSERT_FALSE (before.empty());

    movePointerTo (optionsCentre);
    pumpFor (100);
    pressLeftButton();
    pumpFor (50);
    releaseLeftButton();

    // The popup is drawn inside the plug-in's window.
    ASSERT_TRUE (pumpUntilNudging ([&] { return x.grab (hostWindow, menuArea) != before; }, optionsCentre))
        << "no popup menu appeared";

    saveScreenshot ("hosted-editor-options-popup");

    // Keys go to the window under the pointer; keep it over the editor but off the popup, so that
    // no hover changes the keyboard's choice. Then: "UI Size", its submenu, "Small", "Medium", "Large".
    const auto restingPoint = origin + juce::Point<int> (30, 30);
    movePointerTo (restingPoint);
    pumpFor (100);

    for (auto key : { XK_Down, XK_Right, XK_Down, XK_Down })
    {
        x.pressKey ((KeySym) key);
        pumpFor (100);
    }

    x.pressKey ((KeySym) XK_Return);
    pumpUntilNudging ([&] { return hostSize() == juce::Point<int> (1192, 433); }, restingPoint);
    const auto resized = waitForSize ({ 1192, 433 });

    // The plug-in draws itself at the new size: the button's face shows at its place at scale 1,
    // (903, 343, 61, 22), outside the area the editor had before.
    EXPECT_TRUE (pumpUntilNudging ([&] { return showsOptionsFace (hostWindow, { 905, 345 }); }, restingPoint))
        << "the plug-in's window shows no \"Options\" button at scale 1";
    saveScreenshot ("hosted-editor-after-ui-size-large");
    EXPECT_TRUE (resized) << "host " << hostSize().toString() << ", plug-in window " << embeddedWindowSize().toString();

    // The new scale is the plug-in's: its state carries it and the next editor opens at it.
    EXPECT_FLOAT_EQ (getSavedGuiSize(), 1.0f);
}

} // namespace
} // namespace vantrel::test
