#include "ClapTestSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// Xlib is used from the module's message thread and from this test: make it thread-safe first.
const bool xThreadsReady = XInitThreads() != 0;

int lenientErrorHandler (Display*, XErrorEvent*)   { return 0; }

/** The host's window that the editor is embedded into. */
struct ParentWindow
{
    ParentWindow()
    {
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        XSetErrorHandler (lenientErrorHandler);

        // A bare X server has no window manager: make sure the atoms JUCE asks for exist.
        for (auto* name : { "_NET_WM_NAME", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                            "_NET_WM_PID", "_NET_FRAME_EXTENTS", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTED",
                            "_NET_WM_ICON", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_WINDOW_TYPE_COMBO",
                            "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
                            "_XEMBED_INFO", "_XEMBED", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "UTF8_STRING" })
            XInternAtom (display, name, False);

        const auto screen = DefaultScreen (display);
        window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, 1400, 900, 0,
                                      BlackPixel (display, screen), WhitePixel (display, screen));
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~ParentWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    std::vector<Window> children() const
    {
        XSync (display, False);
        Window root = 0, parent = 0, *list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;

        if (XQueryTree (display, window, &root, &parent, &list, &count) != 0)
            result.assign (list, list + count);

        if (list != nullptr)
            XFree (list);

        return result;
    }

    std::pair<int, int> sizeOf (Window w) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, w, &attributes);
        return { attributes.width, attributes.height };
    }

    bool isViewable (Window w) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, w, &attributes);
        return attributes.map_state == IsViewable;
    }

    /** Saves what the window shows as a PNG under the test output folder. */
    void saveImage (const char* fileName, int width, int height) const
    {
        auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return;

        juce::Image png (juce::Image::RGB, width, height, false);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                png.setPixelAt (x, y, juce::Colour ((juce::uint32) (XGetPixel (image, x, y) | 0xff000000u)));

        XDestroyImage (image);

        auto file = juce::File (VANTREL_TEST_OUTPUT_DIR).getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (png, stream);
    }

    Display* display = nullptr;
    Window window = 0;
};
} // namespace

TEST (ClapGui, EditorEmbedsShowsResizesAndGoes)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    ClapModule module;
    TestHost host;
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);

    const auto* gui = instance.extension<clap_plugin_gui_t> (VANTREL_CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, "x11", false));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, "x11", true));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, "wayland", false));
    EXPECT_FALSE (gui->create (instance.plugin, "cocoa", false));

    uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height)) << "no size before create";

    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    EXPECT_FALSE (gui->create (instance.plugin, "x11", false)) << "one editor at a time";
    EXPECT_TRUE (gui->set_scale (instance.plugin, 1.0));
    EXPECT_FALSE (gui->set_scale (instance.plugin, 0.0));
    EXPECT_FALSE (gui->can_resize (instance.plugin));

    ASSERT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_GT (width, 100u);
    EXPECT_GT (height, 100u);

    clap_window_t window {};
    window.api = "x11";
    window.x11 = parent.window;
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    ASSERT_TRUE (gui->show (instance.plugin));
    host.pump (instance.plugin, 600);

    auto children = parent.children();
    ASSERT_EQ (children.size(), 1u) << "the editor's window inside the host's window";
    EXPECT_EQ (parent.sizeOf (children[0]), std::make_pair ((int) width, (int) height));
    EXPECT_TRUE (parent.isViewable (children[0]));
    parent.saveImage ("clap-gui-embedded.png", (int) width, (int) height);

    // The host's set_size: the editor's own size is accepted, any other refused.
    EXPECT_TRUE (gui->set_size (instance.plugin, width, height));
    EXPECT_FALSE (gui->set_size (instance.plugin, width + 50, height));
    uint32_t adjustedW = width + 50, adjustedH = height + 9;
    EXPECT_TRUE (gui->adjust_size (instance.plugin, &adjustedW, &adjustedH));
    EXPECT_EQ (adjustedW, width);
    EXPECT_EQ (adjustedH, height);

    // A new scale resizes the editor and its window, and the host is asked for the new size.
    ASSERT_TRUE (gui->set_scale (instance.plugin, 1.5));
    host.pump (instance.plugin, 400);
    uint32_t scaledW = 0, scaledH = 0;
    ASSERT_TRUE (gui->get_size (instance.plugin, &scaledW, &scaledH));
    EXPECT_NEAR ((double) scaledW, width * 1.5, 2.0);
    EXPECT_NEAR ((double) scaledH, height * 1.5, 2.0);
    ASSERT_FALSE (host.resizeRequests.empty());
    EXPECT_EQ (host.resizeRequests.back(), std::make_pair (scaledW, scaledH));
    children = parent.children();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (parent.sizeOf (children[0]), std::make_pair ((int) scaledW, (int) scaledH));
    EXPECT_TRUE (gui->set_size (instance.plugin, scaledW, scaledH));
    parent.saveImage ("clap-gui-scaled.png", (int) scaledW, (int) scaledH);

    ASSERT_TRUE (gui->hide (instance.plugin));
    host.pump (instance.plugin, 300);
    EXPECT_FALSE (parent.isViewable (children[0]));
    ASSERT_TRUE (gui->show (instance.plugin));

    gui->destroy (instance.plugin);
    host.pump (instance.plugin, 100);
    EXPECT_TRUE (parent.children().empty()) << "the editor's window is gone";
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height));

    // A second editor after the first.
    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    host.pump (instance.plugin, 100);
    EXPECT_EQ (parent.children().size(), 1u);
    gui->destroy (instance.plugin);
    host.pump (instance.plugin, 50);
}
