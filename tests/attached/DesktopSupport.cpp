/*
 * Gives tests a real X11 desktop to work on: it prepares Xlib before main(), shows and removes
 * windows, fakes pointer input through XTest and builds mouse events by hand. One Display
 * connection, opened during static initialisation, is shared by the pointer functions. Tests ask
 * desktopAvailable first, since those functions use the connection without checking it. Window
 * changes and faked input arrive asynchronously, so callers pump the message queue until the
 * effect shows.
 */
#include "DesktopSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace juce
{
    // The message loop's single step (the modal loops that wrap it are switched off in this build).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace vantrel::test
{

namespace
{
    // Replaces Xlib's default handler, which ends the process on a protocol error. Xlib ignores
    // the return value.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    // Xlib wants XInitThreads before any other call, so it runs before main().
    struct XLibPreparation
    {
        XLibPreparation()
        {
            // Without a display both fields keep their defaults, so desktopAvailable returns false
            // and tests that need no desktop can still run.
            if (std::getenv ("DISPLAY") == nullptr)
                return;

            XInitThreads();
            XSetErrorHandler (ignoreXError);

            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return;

            // A bare server knows none of the window-manager atoms that JUCE asks for only when they
            // exist; create them so that JUCE never sends a request naming atom None.
            static const char* const names[] = {
                "KWM_WIN_DECORATION", "WM_CHANGE_STATE", "WM_DELETE_WINDOW", "WM_PROTOCOLS", "WM_STATE",
                "WM_TAKE_FOCUS", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_MOTIF_WM_HINTS", "_NET_ACTIVE_WINDOW",
                "_NET_FRAME_EXTENTS", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_FULLSCREEN",
                "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ICON",
                "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
                "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ",
                "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_USER_TIME",
                "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_WINDOW_TYPE_NORMAL",
                "_NET_WORKAREA", "_WIN_HINTS", "_XEMBED", "_XEMBED_INFO", "_XSETTINGS_SETTINGS"
            };

            // False for only-if-exists makes the server create each missing atom. Atoms last while
            // the server has a connection, and this one is never closed here.
            for (auto* name : names)
                XInternAtom (display, name, False);

            XSync (display, False);

            int eventBase = 0, errorBase = 0, major = 0, minor = 0;
            // The four numbers are outputs the call demands; only its result is used.
            hasXTest = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor) != 0;
        }

        Display* display = nullptr;
        bool hasXTest = false;
    };

    XLibPreparation& getXLib()
    {
        // Built once, on the first call, so it does not matter which static initialiser gets here
        // first.
        static XLibPreparation preparation;
        return preparation;
    }

    // Exists only to force that first call before main() starts.
    [[maybe_unused]] const auto& earlyPreparation = getXLib();
}

bool desktopAvailable()
{
    return getXLib().display != nullptr && getXLib().hasXTest;
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        // False means the queue was empty; the short sleep then keeps the wait from using a full
        // core.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

void pumpFor (int milliseconds)
{
    // The condition never holds, so this runs to the timeout and the false result is expected.
    pumpUntil ([] { return false; }, milliseconds);
}

bool showOnDesktop (juce::Component& window, juce::Rectangle<int> screenBounds)
{
    // Bounds and opacity are set before addToDesktop, so the native window is created with them.
    // Style flags of 0 ask for no title bar or other decoration.
    window.setBounds (screenBounds);
    window.setOpaque (true);
    window.addToDesktop (0);
    window.setVisible (true);

    // Only the position is compared, not the size; after 3 seconds without a match the result is
    // false.
    return pumpUntil ([&] { return window.isShowing() && window.getScreenPosition() == screenBounds.getPosition(); }, 3000);
}

void takeOffDesktop (juce::Component& window, juce::Point<int> pointerParking)
{
    if (window.isOnDesktop())
        window.removeFromDesktop();

    // Moves the pointer away so that it does not hover over the next window, then gives the
    // resulting events 50 ms to arrive.
    movePointerTo (pointerParking);
    pumpFor (50);
}

void movePointerTo (juce::Point<int> p)
{
    auto* display = getXLib().display;
    // The last argument is a delay, and CurrentTime is 0, so the move happens at once.
    XTestFakeMotionEvent (display, DefaultScreen (display), p.x, p.y, CurrentTime);
    // Xlib buffers requests, and nothing else regularly flushes this connection, so the move could
    // otherwise stay unsent.
    XFlush (display);
}

void pressLeftButton()
{
    // Button 1 is the left one; True presses it, and it stays down until releaseLeftButton is
    // called.
    XTestFakeButtonEvent (getXLib().display, 1, True, CurrentTime);
    XFlush (getXLib().display);
}

void releaseLeftButton()
{
    XTestFakeButtonEvent (getXLib().display, 1, False, CurrentTime);
    XFlush (getXLib().display);
}

juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();

    // The event's own position and time are also passed as those of the mouse-down, so the event
    // reports no distance from the drag start. A widget has to measure a drag from the position it
    // stored in mouseDown.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                             1, dragged);
}

juce::File getTestOutputFolder()
{
    juce::File folder (VANTREL_TEST_OUTPUT_DIR);
    // Creates missing parent folders too, and an existing folder is left as it is.
    folder.createDirectory();
    return folder;
}

} // namespace vantrel::test
