#pragma once

// The host's side of an embedded editor: an X window of the test that the plug-in's editor is
// embedded into, with the X test extension to move the real pointer and click, and what the
// editor should show there: the product editor's own render in the same state.

#include "ClapTestSupport.h"

#include "editor/EditorTestSupport.h"

#include <juce_graphics/juce_graphics.h>

#include "support/WindowCapture.h"

#include <X11/extensions/XTest.h>

#include <memory>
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

        // To the screen's far corner, below the window on the test screen (1280 x 1024), so that no
        // control of an editor opening here lies under the pointer and shows its hover value or a
        // tooltip over the face.
        if (hasXTest())
            XTestFakeMotionEvent (display, screen, DisplayWidth (display, screen) - 4, DisplayHeight (display, screen) - 4,
                                  CurrentTime);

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

    /** How many pixels of the window's top-left area, as large as `expected`, differ from that
        image by more than `tolerance` in a colour channel (all of them when nothing can be read). */
    int countPixelsUnlike (const juce::Image& expected, int tolerance = faceTolerance) const
    {
        return vantrel::test::countPixelsUnlike (capture (expected.getWidth(), expected.getHeight()), expected,
                                                 expected.getBounds(), tolerance);
    }

    /** True when the window shows `face` at its top left: every pixel as the image has it, within
        a rounding step or two. */
    bool showsFace (const juce::Image& face) const
    {
        return face.isValid() && countPixelsUnlike (face) == 0;
    }

    /** What the window shows at its top left, with the editor's window inside it. */
    juce::Image capture (int width, int height) const
    {
        return vantrel::test::captureWindow (display, window, width, height);
    }

    /** Saves what the window shows as a PNG under the test output folder. */
    void saveImage (const char* fileName, int width, int height) const
    {
        vantrel::test::saveRender (capture (width, height), fileName);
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

    // How far a shown pixel may lie from the editor's own render in a colour channel.
    static constexpr int faceTolerance = 2;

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

/** What the module's editor should show: the product editor of an in-process processor in the
    instance's state (parameters and editor scale), at the host's scale as the module's window holds
    it (the host's scale is the editor's transform), rendered off-screen. */
inline juce::Image renderEditorFace (const PluginInstance& instance, float hostScale)
{
    MemoryOutStream saved;

    if (! instance.state()->save (instance.plugin, saved.get()))
        return {};

    struct Holder : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };

    VantrelPhaserAudioProcessor processor;
    processor.setStateInformation (saved.data.data(), (int) saved.data.size());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    if (editor == nullptr)
        return {};

    Holder holder;
    holder.setOpaque (true);
    holder.addAndMakeVisible (*editor);
    editor->setScaleFactor (hostScale);
    const auto bounds = editor->getBoundsInParent();
    holder.setSize (bounds.getRight(), bounds.getBottom());

    auto face = holder.createComponentSnapshot (holder.getLocalBounds(), true, 1.0f);
    holder.removeChildComponent (editor.get());
    processor.editorBeingDeleted (editor.get());
    return face;
}

/** Runs the host's loop until the host window shows the editor's face, then saves the capture as
    `fileName` under the test output folder. When it never does, what it showed and what it should
    have shown are saved under "-unlike" and "-expected" names instead. Returns whether it did. */
inline bool waitForFace (TestHost& host, const clap_plugin_t* plugin, const ParentWindow& parent,
                         const juce::Image& face, const juce::String& fileName)
{
    const auto shown = face.isValid() && host.pumpUntil (plugin, [&] { return parent.showsFace (face); });
    const auto base = fileName.upToLastOccurrenceOf (".png", false, false);

    if (shown)
    {
        parent.saveImage (fileName.toRawUTF8(), face.getWidth(), face.getHeight());
        return true;
    }

    ADD_FAILURE() << "the host's window does not show the editor's face: " << parent.countPixelsUnlike (face)
                  << " of " << face.getWidth() * face.getHeight() << " pixels differ from its render (see "
                  << base << "-unlike.png)";
    parent.saveImage ((base + "-unlike.png").toRawUTF8(), face.getWidth(), face.getHeight());
    vantrel::test::saveRender (face, base + "-expected.png");
    return false;
}
