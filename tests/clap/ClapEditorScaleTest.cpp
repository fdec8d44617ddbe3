// Google Test and the framework first: the X headers define macros (None, Bool, KeyPress) that
// clash with their names.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "ClapParentWindow.h"

#include <functional>
#include <vector>

// The editor's own scale as the host sees it: gui.get_size and the embedded window follow the scale
// restored from the host's state, and a new scale chosen in the editor's "Options" menu with the
// real pointer reaches the host through request_resize, on its main thread. The host's display
// scale (gui.set_scale) stays 1 throughout; it is a different thing from the editor's scale.
namespace
{
using WindowSize = std::pair<uint32_t, uint32_t>;

constexpr WindowSize mediumSize { 793, 288 }, largeSize { 1192, 433 };

std::vector<uint8_t> saveState (const PluginInstance& instance)
{
    MemoryOutStream out;
    EXPECT_TRUE (instance.state()->save (instance.plugin, out.get()));
    return out.data;
}

/** A state stream (the framework's binary XML) with the root's editor scale set to this text. */
std::vector<uint8_t> withGuiSize (const std::vector<uint8_t>& state, const char* guiSize)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());

    if (xml == nullptr)
        return {};

    xml->setAttribute ("gui_size", guiSize);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

/** The editor scale that a state save of the instance carries (-1 when it has none). */
double savedGuiSize (const PluginInstance& instance)
{
    const auto state = saveState (instance);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.data(), (int) state.size());
    return xml != nullptr ? xml->getDoubleAttribute ("gui_size", -1.0) : -1.0;
}

//==============================================================================
/** A grab of the host window's top-left area. */
struct Grab
{
    int width = 0, height = 0;
    std::vector<unsigned long> pixels;

    unsigned long at (int x, int y) const   { return pixels[(size_t) (y * width + x)]; }
    bool operator== (const Grab& other) const   { return width == other.width && pixels == other.pixels; }
};

Grab grab (const ParentWindow& parent, int width, int height)
{
    return { width, height, parent.grabPixels (width, height) };
}

/** The smallest rectangle holding every pixel that differs between two grabs, leaving out the
    pixels inside `excluded`. */
juce::Rectangle<int> boundsOfChanges (const Grab& a, const Grab& b, juce::Rectangle<int> excluded = {})
{
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return {};

    int left = a.width, top = a.height, right = -1, bottom = -1;

    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            if (a.at (x, y) != b.at (x, y) && ! excluded.contains (x, y))
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
        }
    }

    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (left, top, right - left + 1, bottom - top + 1);
}

int countChanges (const Grab& a, const Grab& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.at (x, y) != b.at (x, y) ? 1 : 0;

    return count;
}

/** The bands of pixel rows of a popup's area that hold dark (text) pixels, top to bottom: one band
    per menu item text line, as long as no row is highlighted. The popup's light grey face and its
    faint separator lines hold no dark pixel. */
std::vector<juce::Range<int>> textBands (const Grab& g, juce::Rectangle<int> area)
{
    const auto isDark = [] (unsigned long p)
    {
        return ((p >> 16) & 0xff) < 0x60 && ((p >> 8) & 0xff) < 0x60 && (p & 0xff) < 0x60;
    };

    // The popup's outline is dark too: look inside it.
    area = area.reduced (3, 0);
    std::vector<juce::Range<int>> bands;
    int start = -1;

    for (int y = area.getY(); y <= area.getBottom(); ++y)
    {
        bool dark = false;

        for (int x = area.getX(); x < area.getRight() && y < area.getBottom() && ! dark; ++x)
            dark = isDark (g.at (x, y));

        if (dark && start < 0)
            start = y;
        else if (! dark && start >= 0)
        {
            if (y - start >= 3)   // a glyph, not a stray pixel
                bands.emplace_back (start, y);

            start = -1;
        }
    }

    return bands;
}

//==============================================================================
class ClapEditorScale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (xThreadsReady);

        if (parent.display == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }

    /** Creates the editor at the host's scale 1, embeds it and shows it; true once its window is
        mapped inside the host's window. */
    bool openEditor (TestHost& host, const PluginInstance& instance)
    {
        const auto* gui = guiOf (instance);
        const auto window = x11Window (parent.window);

        return gui != nullptr && gui->create (instance.plugin, "x11", false)
            && gui->set_scale (instance.plugin, 1.0)
            && gui->set_parent (instance.plugin, &window)
            && gui->show (instance.plugin)
            && host.pumpUntil (instance.plugin, [&] { return parent.children().size() == 1 && parent.isViewable (parent.children()[0]); });
    }

    bool closeEditor (TestHost& host, const PluginInstance& instance)
    {
        guiOf (instance)->destroy (instance.plugin);
        return host.pumpUntil (instance.plugin, [&] { return parent.children().empty(); });
    }

    WindowSize getSize (const PluginInstance& instance) const
    {
        uint32_t width = 0, height = 0;
        EXPECT_TRUE (guiOf (instance)->get_size (instance.plugin, &width, &height));
        return { width, height };
    }

    /** The size of the editor's window in the host's window ({0, 0} when there is not exactly one). */
    WindowSize embeddedSize() const
    {
        const auto children = parent.children();

        if (children.size() != 1)
            return { 0, 0 };

        const auto size = parent.sizeOf (children[0]);
        return { (uint32_t) size.first, (uint32_t) size.second };
    }

    ClapModule module;
    ParentWindow parent;
};

// The size the host is given follows the editor scale of the state loaded before the editor is
// made: a fresh instance opens at 0.666, a restored scale inside 0.25 to 4 is used as it is, and
// an unusable one (out of that range, or not a number) opens the editor at 1.
TEST_F (ClapEditorScale, GetSizeFollowsTheRestoredScale)
{
    struct Case
    {
        const char* guiSize;   // nullptr: a fresh instance, no state loaded
        WindowSize size;
    };

    const Case cases[] = {
        { nullptr, mediumSize },
        { "1",     largeSize },
        { "0.5",   { 596, 216 } },
        { "0.75",  { 894, 324 } },   // no menu item gives it; still used unchanged
        { "0.25",  { 298, 108 } },
        { "10",    largeSize },
        { "0.1",   largeSize },
        { "-1",    largeSize },
        { "nan",   largeSize },
    };

    TestHost sourceHost;
    PluginInstance source (module, sourceHost);
    ASSERT_NE (source.plugin, nullptr);
    const auto freshState = saveState (source);
    ASSERT_FALSE (freshState.empty());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.guiSize != nullptr ? c.guiSize : "fresh instance");

        TestHost host;
        PluginInstance instance (module, host);
        ASSERT_NE (instance.plugin, nullptr);

        if (c.guiSize != nullptr)
        {
            MemoryInStream in (withGuiSize (freshState, c.guiSize));
            ASSERT_TRUE (instance.state()->load (instance.plugin, in.get()));
        }

        const auto* gui = guiOf (instance);
        ASSERT_NE (gui, nullptr);
        ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
        ASSERT_TRUE (gui->set_scale (instance.plugin, 1.0));
        EXPECT_EQ (getSize (instance), c.size) << "before the editor is embedded";

        const auto window = x11Window (parent.window);
        ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
        ASSERT_TRUE (gui->show (instance.plugin));
        EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return embeddedSize() == c.size; }))
            << "the editor's window is " << embeddedSize().first << " x " << embeddedSize().second;
        EXPECT_EQ (getSize (instance), c.size) << "once embedded";
        EXPECT_TRUE (host.getResizeRequests().empty()) << "an editor opening at its size asks for no resize";

        ASSERT_TRUE (closeEditor (host, instance));
        EXPECT_EQ (host.wrongThreadCalls.load(), 0);
    }
}

// The editor reads the scale when it is made: a state loaded while it is open leaves it (and the
// host's window) at its size, and the next editor opens at the loaded scale.
TEST_F (ClapEditorScale, StateLoadedWhileOpenSizesTheNextEditor)
{
    TestHost host;
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);
    const auto large = withGuiSize (saveState (instance), "1");

    ASSERT_TRUE (openEditor (host, instance));
    ASSERT_TRUE (host.pumpUntil (instance.plugin, [&] { return embeddedSize() == mediumSize; }));

    MemoryInStream in (large);
    ASSERT_TRUE (instance.state()->load (instance.plugin, in.get()));
    host.pump (instance.plugin, 200);
    EXPECT_EQ (getSize (instance), mediumSize);
    EXPECT_EQ (embeddedSize(), mediumSize);
    EXPECT_TRUE (host.getResizeRequests().empty());
    EXPECT_DOUBLE_EQ (savedGuiSize (instance), 1.0) << "the loaded scale is the instance's";

    ASSERT_TRUE (closeEditor (host, instance));
    ASSERT_TRUE (openEditor (host, instance));
    EXPECT_EQ (getSize (instance), largeSize);
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return embeddedSize() == largeSize; }));
    ASSERT_TRUE (closeEditor (host, instance));
}

// The host's display scale multiplies the editor's own scale and leaves it alone: the editor at
// 0.5 is 596 x 216 at the display scale 1 and twice that at 2, and its scale stays 0.5.
TEST_F (ClapEditorScale, HostDisplayScaleIsNotTheEditorScale)
{
    TestHost host;
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);
    MemoryInStream in (withGuiSize (saveState (instance), "0.5"));
    ASSERT_TRUE (instance.state()->load (instance.plugin, in.get()));

    const auto* gui = guiOf (instance);
    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    ASSERT_TRUE (gui->set_scale (instance.plugin, 2.0));
    EXPECT_EQ (getSize (instance), WindowSize (1192, 432));
    ASSERT_TRUE (gui->set_scale (instance.plugin, 1.0));
    EXPECT_EQ (getSize (instance), WindowSize (596, 216));
    EXPECT_DOUBLE_EQ (savedGuiSize (instance), 0.5);
    gui->destroy (instance.plugin);
}

//==============================================================================
class ClapEditorScaleWithHost : public ClapEditorScale,
                                public ::testing::WithParamInterface<HostKind>
{
protected:
    /** Moves the real pointer to a point of the host's window. */
    void movePointer (juce::Point<int> point)
    {
        Window child = 0;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates (parent.display, parent.window, DefaultRootWindow (parent.display),
                               point.x, point.y, &rootX, &rootY, &child);
        XTestFakeMotionEvent (parent.display, DefaultScreen (parent.display), rootX, rootY, CurrentTime);
        XFlush (parent.display);
        pointer = point;
    }

    void setButton (bool down)
    {
        XTestFakeButtonEvent (parent.display, 1, down ? True : False, CurrentTime);
        XFlush (parent.display);
    }

    /** Pumps until the condition holds, moving the pointer by one pixel and back now and then.

        The module reads its X events when its connection turns readable. An event that one of its
        own round trips to the server (the popup's timer asks for the pointer, say) has already
        pulled into the X library's queue waits there until the next event arrives; a real desktop
        always sends more, and the nudge stands in for that.
    */
    bool pumpUntilNudging (TestHost& host, const clap_plugin_t* plugin, const std::function<bool()>& condition,
                           int timeoutMs = 20000)
    {
        const auto resting = pointer;

        for (int elapsed = 0, step = 1; elapsed < timeoutMs; elapsed += 200, ++step)
        {
            if (host.pumpUntil (plugin, condition, 200))
            {
                movePointer (resting);
                return true;
            }

            movePointer (resting.translated (step % 2, 0));
        }

        movePointer (resting);
        return condition();
    }

    /** Waits until the host window's area shows something new outside `excluded` compared with
        `reference`, and has stopped changing; gives what it shows then and where the new part is. */
    bool waitForNewArea (TestHost& host, const clap_plugin_t* plugin, const Grab& reference,
                         juce::Rectangle<int> excluded, Grab& shown, juce::Rectangle<int>& area)
    {
        Grab previous;

        return pumpUntilNudging (host, plugin, [&]
        {
            shown = grab (parent, reference.width, reference.height);
            area = boundsOfChanges (reference, shown, excluded);
            const auto settled = area.getWidth() > 40 && area.getHeight() > 40 && shown == previous;
            previous = shown;
            return settled;
        });
    }

    juce::Point<int> pointer;
};

// "Options", then "UI Size" > "Large", chosen with the real pointer in the embedded editor: the
// host is asked on its main thread for the full design size, gui.get_size answers it, and the
// editor's window takes it. The same whether the host runs the module's loop or the module's own
// message thread does.
TEST_P (ClapEditorScaleWithHost, UiSizeLargeFromTheOptionsMenuReachesTheHost)
{
    if (! parent.hasXTest())
        GTEST_SKIP() << "no X display with the test extension (run under xvfb-run)";

    TestHost host (GetParam().options);
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);
    const auto* plugin = instance.plugin;

    ASSERT_TRUE (openEditor (host, instance));
    ASSERT_EQ (getSize (instance), mediumSize);
    ASSERT_TRUE (host.pumpUntil (plugin, [&] { return embeddedSize() == mediumSize; }));
    const auto mediumFace = renderEditorFace (instance, 1.0f);
    ASSERT_TRUE (host.pumpUntil (plugin, [&] { return parent.showsFace (mediumFace); }))
        << "the host's window does not show the editor's face: " << parent.countPixelsUnlike (mediumFace) << " pixels differ";

    // The "Options" button at the editor's scale 0.666: (601, 228, 40, 14), its face 0x1c1c1c.
    constexpr unsigned long optionsFace = 0x1c1c1c;
    ASSERT_EQ (grab (parent, 604, 231).at (603, 230) & 0xffffff, optionsFace) << "no \"Options\" button where expected";

    const auto closed = grab (parent, (int) mediumSize.first, (int) mediumSize.second);
    const auto requestsBefore = host.getResizeRequests().size();

    movePointer ({ 601 + 20, 228 + 7 });
    host.pump (plugin, 100);
    setButton (true);
    host.pump (plugin, 60);
    setButton (false);

    // The popup opens inside the editor: "UI Size", "Presets", "About...".
    Grab withMenu;
    juce::Rectangle<int> menu;
    ASSERT_TRUE (waitForNewArea (host, plugin, closed, {}, withMenu, menu)) << "no popup menu appeared";
    parent.saveImage ("clap-editor-options-menu.png", (int) mediumSize.first, (int) mediumSize.second);
    const auto menuRows = textBands (withMenu, menu);
    ASSERT_EQ (menuRows.size(), 3u) << "popup at " << menu.toString();
    const auto uiSizeRow = menuRows[0];

    // Pointing at "UI Size" opens its submenu beside: "Small", "Medium", "Large", a separator and
    // "Save current size as default".
    movePointer ({ menu.getX() + 12, uiSizeRow.getStart() + uiSizeRow.getLength() / 2 });
    Grab withSizes;
    juce::Rectangle<int> sizes;
    ASSERT_TRUE (waitForNewArea (host, plugin, withMenu, menu, withSizes, sizes)) << "no \"UI Size\" submenu appeared";
    const auto sizesOpened = juce::Time::getMillisecondCounter();
    parent.saveImage ("clap-editor-ui-size-menu.png", (int) mediumSize.first, (int) mediumSize.second);

    const auto sizeRows = textBands (withSizes, sizes);
    ASSERT_EQ (sizeRows.size(), 4u) << "submenu at " << sizes.toString();
    const auto largeRow = sizeRows[2];

    // Into the submenu on the level of "UI Size" first, then down to "Large", which lights up.
    const auto insideX = sizes.getX() + sizes.getWidth() / 3;

    if (sizes.getVerticalRange().contains (pointer.y))
    {
        movePointer ({ insideX, pointer.y });
        host.pump (plugin, 60);
    }

    movePointer ({ insideX, largeRow.getStart() + largeRow.getLength() / 2 });
    const juce::Rectangle<int> largeArea (sizes.getX(), largeRow.getStart(), sizes.getWidth(), largeRow.getLength());

    // The framework ignores a release within 250 ms of a menu window's opening: wait until the
    // submenu has been open well past that (real time, so a slow machine only waits longer).
    ASSERT_TRUE (pumpUntilNudging (host, plugin, [&]
    {
        const auto now = grab (parent, (int) mediumSize.first, (int) mediumSize.second);
        return countChanges (withSizes, now, largeArea) > largeArea.getWidth()
            && juce::Time::getMillisecondCounter() > sizesOpened + 500;
    })) << "\"Large\" did not light up under the pointer";

    setButton (true);
    host.pump (plugin, 60);
    setButton (false);

    // The host is asked for the new size once, on its main thread.
    const auto asked = [&]
    {
        const auto requests = host.getResizeRequests();
        return requests.size() > requestsBefore && requests.back() == largeSize;
    };

    ASSERT_TRUE (pumpUntilNudging (host, plugin, asked)) << "no request_resize (1192, 433)";
    EXPECT_EQ (host.getResizeRequests().size(), requestsBefore + 1);
    EXPECT_EQ (host.resizeRequestsOffMainThread.load(), 0);
    EXPECT_EQ (getSize (instance), largeSize);

    // The editor's window takes the size and the editor paints all of it, its "Options" button now
    // at its place at scale 1, (903, 343, 61, 22), outside the area the editor had before.
    movePointer ({ 1250, 800 });
    EXPECT_TRUE (pumpUntilNudging (host, plugin, [&] { return embeddedSize() == largeSize; }))
        << "the editor's window is " << embeddedSize().first << " x " << embeddedSize().second;
    const auto largeFace = renderEditorFace (instance, 1.0f);
    ASSERT_EQ (std::make_pair ((uint32_t) largeFace.getWidth(), (uint32_t) largeFace.getHeight()), largeSize);
    EXPECT_TRUE (pumpUntilNudging (host, plugin, [&]
    {
        return parent.showsFace (largeFace) && (grab (parent, 906, 346).at (905, 345) & 0xffffff) == optionsFace;
    })) << "the host's window does not show the editor's larger face: " << parent.countPixelsUnlike (largeFace)
        << " pixels differ";
    parent.saveImage ((juce::String ("clap-editor-after-ui-size-large-") + GetParam().name + ".png").toRawUTF8(),
                      (int) largeSize.first, (int) largeSize.second);

    EXPECT_DOUBLE_EQ (savedGuiSize (instance), 1.0) << "the new scale goes out with the state";

    ASSERT_TRUE (closeEditor (host, instance));
    EXPECT_EQ (host.wrongThreadCalls.load(), 0);

    // The next editor opens at the chosen scale.
    ASSERT_TRUE (openEditor (host, instance));
    EXPECT_EQ (getSize (instance), largeSize);
    ASSERT_TRUE (closeEditor (host, instance));
    EXPECT_EQ (host.wrongThreadCalls.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (Hosts, ClapEditorScaleWithHost,
                          ::testing::Values (editorHostKinds[0], editorHostKinds[1]),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
