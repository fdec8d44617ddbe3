#include "editor/EditorTestSupport.h"

#include <attached/DesktopSupport.h>

#include "support/WindowCapture.h"

#include <thread>

// The product editor in a real window on the desktop of the X server, checked in the pixels the
// server holds for that window: what a user sees after the message loop has run, not what a paint
// on demand would give. Needs an X server (the suite runs under Xvfb).
namespace
{

using namespace vantrel::test;

/** A top-level window holding the editor, as a host's window does; black where the editor has not
    painted. */
struct HostWindow : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** The pixels the X server holds for a component's window (its peer's native window), or an
    invalid image when the window is not viewable. */
juce::Image grabWindow (juce::Component& window)
{
    static Display* const display = XOpenDisplay (nullptr);
    auto* peer = window.getPeer();

    if (display == nullptr || peer == nullptr)
        return {};

    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes;

    if (XGetWindowAttributes (display, handle, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    return captureWindow (display, handle, attributes.width, attributes.height);
}

/** How many pixels of an area differ between a window grab and a render by more than a rounding
    step in any colour channel. */
int countMismatches (const juce::Image& grab, const juce::Image& render, juce::Rectangle<int> area)
{
    return countPixelsUnlike (grab, render, area, 2);
}

/** Runs the message loop until the window shows a render all over, or a few seconds pass; returns
    the last grab. */
juce::Image waitUntilWindowShows (juce::Component& window, const juce::Image& render)
{
    juce::Image grab;

    for (int attempt = 0; attempt < 150; ++attempt)
    {
        pumpFor (20);
        grab = grabWindow (window);

        if (countMismatches (grab, render, render.getBounds()) == 0)
            break;
    }

    return grab;
}

/** Moves "lfo_sync" from a thread of its own, as a host's automation does. */
void automateSync (VantrelPhaserAudioProcessor& processor, float value)
{
    std::thread automation ([&processor, value] { processor.lfoSync->setValueNotifyingHost (value); });
    automation.join();
}

class EditorDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! desktopAvailable())
            GTEST_SKIP() << "no X server";

        movePointerTo (parking);
    }

    void TearDown() override
    {
        // Also runs after a skip, when there is no display to park the pointer on.
        if (desktopAvailable())
            takeOffDesktop (host, parking);

        f.closeEditor();
    }

    const juce::Point<int> parking { 1200, 1000 };
    EditorFixture f;
    HostWindow host;
};

// Host automation of "lfo_sync" from another thread swaps the legend round the speed knob in the
// window itself: once the message loop has run, the window shows the editor's synchronised face
// ("2 Bars", "Triplet", the tick lines and the arcs) and, after switching back, the free face again.
TEST_F (EditorDesktop, HostSyncAutomationSwapsTheLegendInTheWindow)
{
    constexpr float s = 0.666f;
    auto& editor = f.openEditor();
    editor.setGuiSize (s);
    ASSERT_EQ (editor.getWidth(), 793);
    ASSERT_EQ (editor.getHeight(), 288);

    host.addAndMakeVisible (editor);
    ASSERT_TRUE (showOnDesktop (host, { 40, 40, editor.getWidth(), editor.getHeight() }));

    auto render = [&editor] { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); };
    auto labelBox = [s] (int x, int y)
    {
        return juce::Rectangle<int> ((int) (s * (float) x), (int) (s * (float) y), (int) (s * 100.0f), (int) (s * 20.0f));
    };
    const juce::Rectangle<int> labelBoxes[] = { labelBox (533, 102), labelBox (690, 94) };
    const auto face = editor.getLocalBounds();
    auto& syncSwitch = *editor.lfoSyncControl->getButton();

    const auto freeRender = render();
    const auto freeGrab = waitUntilWindowShows (host, freeRender);
    ASSERT_TRUE (freeGrab.isValid());
    ASSERT_EQ (freeGrab.getBounds(), face);
    saveRender (freeGrab, "editor-desktop-legend-free.png");
    ASSERT_EQ (countMismatches (freeGrab, freeRender, face), 0) << "the window never showed the painted editor";

    automateSync (*f.processor, 1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return syncSwitch.getToggleState(); }, 3000));
    const auto syncedRender = render();
    const auto syncedGrab = waitUntilWindowShows (host, syncedRender);
    saveRender (syncedGrab, "editor-desktop-legend-synced.png");

    for (const auto& box : labelBoxes)
        EXPECT_GT (countDifferingPixels (freeGrab, syncedGrab, box), 5) << "the window's legend at " << box.toString();

    EXPECT_EQ (countMismatches (syncedGrab, syncedRender, face), 0);

    automateSync (*f.processor, 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return ! syncSwitch.getToggleState(); }, 3000));
    const auto freeAgainGrab = waitUntilWindowShows (host, freeRender);
    EXPECT_EQ (countMismatches (freeAgainGrab, freeRender, face), 0);
}

} // namespace
