#pragma once

// The host's side of an embedded editor: an X window of the test that the plug-in's editor is
// embedded into, with the X test extension to move the real pointer and click.

#include "ClapTestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <vector>

// Xlib is used from the module's message thread and from this test: make it thread-safe first.
inline const bool xThreadsReady = XInitThreads() != 0;

inline int lenientErrorHandler (Display*, XErrorEvent*)   { return 0; }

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
                                      BlackPixel (display, screen), backgroundPixel);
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

    /** What the host's window shows at its top left, as a list of pixel values. */
    std::vector<unsigned long> grabPixels (int width, int height) const
    {
        std::vector<unsigned long> pixels;
        auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return pixels;

        pixels.reserve ((size_t) (width * height));

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back (XGetPixel (image, x, y));

        XDestroyImage (image);
        return pixels;
    }

    /** True once the editor has painted all of the area: none of the host window's own
        background shows through any more. */
    bool showsPaintedArea (int width, int height) const
    {
        const auto pixels = grabPixels (width, height);
        return ! pixels.empty() && std::none_of (pixels.begin(), pixels.end(), [] (auto p) { return p == backgroundPixel; });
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

    /** Moves the real pointer to a point of a window and clicks the left button there, through
        the X test extension, pumping the plug-in's loop between the steps as a host would. */
    void clickAt (Window w, int x, int y, TestHost& host, const clap_plugin_t* plugin) const
    {
        Window child = 0;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates (display, w, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);

        XTestFakeMotionEvent (display, DefaultScreen (display), rootX, rootY, CurrentTime);
        XFlush (display);
        host.pump (plugin, 100);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        host.pump (plugin, 60);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        host.pump (plugin, 150);
    }

    bool hasXTest() const
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        return display != nullptr && XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) != 0;
    }

    // The host window's background: pure magenta (on the 24-bit screen), a colour no editor paints.
    static constexpr unsigned long backgroundPixel = 0xff00ff;

    Display* display = nullptr;
    Window window = 0;
};

/** The plug-in's gui extension. */
inline const clap_plugin_gui_t* guiOf (const PluginInstance& instance)
{
    return instance.extension<clap_plugin_gui_t> (VANTREL_CLAP_EXT_GUI);
}

/** The host window as the gui extension takes it. */
inline clap_window_t x11Window (Window window)
{
    clap_window_t result {};
    result.api = "x11";
    result.x11 = window;
    return result;
}
