// Google Test first: the X headers define macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include "ClapParentWindow.h"

#include <memory>

class ClapGuiWithHost : public ::testing::TestWithParam<HostKind> {};

// The embedded editor in each kind of host: with the host running the plug-in's loop, and with
// the module's own message thread running it because the host lacks fd or timer support.
TEST_P (ClapGuiWithHost, EditorEmbedsShowsResizesAndGoes)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    ClapModule module;
    TestHost host (GetParam().options);
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);
    EXPECT_EQ (! host.fds.empty(), GetParam().runsPluginLoop);
    EXPECT_EQ (host.timers.size(), GetParam().runsPluginLoop ? 1u : 0u);

    const auto* gui = guiOf (instance);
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

    // Hints that agree with can_resize: neither way, no aspect ratio to keep.
    clap_gui_resize_hints_t hints { true, true, true, 3, 2 };
    ASSERT_TRUE (gui->get_resize_hints (instance.plugin, &hints));
    EXPECT_FALSE (hints.can_resize_horizontally);
    EXPECT_FALSE (hints.can_resize_vertically);
    EXPECT_FALSE (hints.preserve_aspect_ratio);
    EXPECT_FALSE (gui->get_resize_hints (instance.plugin, nullptr));

    ASSERT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_GT (width, 100u);
    EXPECT_GT (height, 100u);

    const auto window = x11Window (parent.window);
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    ASSERT_TRUE (gui->show (instance.plugin));

    // The editor's window inside the host's window, at the editor's size, mapped.
    const auto embeddedAt = [&] (uint32_t w, uint32_t h)
    {
        const auto children = parent.children();
        return children.size() == 1 && parent.isViewable (children[0])
            && parent.sizeOf (children[0]) == std::make_pair ((int) w, (int) h);
    };

    ASSERT_TRUE (host.pumpUntil (instance.plugin, [&] { return embeddedAt (width, height); }))
        << parent.children().size() << " windows in the host's window";
    const auto editorWindow = parent.children()[0];

    // What the window shows is the editor's face, as the editor renders itself in the same state.
    const auto face = renderEditorFace (instance, 1.0f);
    ASSERT_EQ (std::make_pair (face.getWidth(), face.getHeight()), std::make_pair ((int) width, (int) height));
    waitForFace (host, instance.plugin, parent, face, juce::String ("clap-gui-embedded-") + GetParam().name + ".png");

    // The host's main-thread calls that reach the editor's controls while it is shown: parameter
    // flushes and state loads, each seen by the editor's listeners.
    {
        PluginInstance source (module, host);
        ASSERT_NE (source.plugin, nullptr);
        const auto poles = clapIdOf ("poles"), sync = clapIdOf ("lfo_sync");

        for (int round = 0; round < 20; ++round)
        {
            instance.setParameters ({ { poles, (double) (4 + 2 * round) }, { sync, (double) (round % 2) } });
            ASSERT_EQ (instance.getParameter (poles), (double) (4 + 2 * round));
            host.pump (instance.plugin, 2);

            source.setParameters ({ { poles, 40.0 - round }, { sync, (double) ((round + 1) % 2) } });
            MemoryOutStream saved;
            ASSERT_TRUE (source.state()->save (source.plugin, saved.get()));
            MemoryInStream load (saved.data);
            ASSERT_TRUE (instance.state()->load (instance.plugin, load.get()));
            ASSERT_EQ (instance.getParameter (poles), 40.0 - round);
            ASSERT_EQ (instance.getParameter (sync), (double) ((round + 1) % 2));
            host.pump (instance.plugin, 2);
        }

        instance.setParameters ({ { sync, 0.0 } });
    }

    // The host's set_size: the editor's own size is accepted, any other refused.
    EXPECT_TRUE (gui->set_size (instance.plugin, width, height));
    EXPECT_FALSE (gui->set_size (instance.plugin, width + 50, height));
    uint32_t adjustedW = width + 50, adjustedH = height + 9;
    EXPECT_TRUE (gui->adjust_size (instance.plugin, &adjustedW, &adjustedH));
    EXPECT_EQ (adjustedW, width);
    EXPECT_EQ (adjustedH, height);

    // A new scale resizes the editor and its window, and the host is asked for the new size.
    ASSERT_TRUE (gui->set_scale (instance.plugin, 1.5));
    uint32_t scaledW = 0, scaledH = 0;
    ASSERT_TRUE (gui->get_size (instance.plugin, &scaledW, &scaledH));
    EXPECT_NEAR ((double) scaledW, width * 1.5, 2.0);
    EXPECT_NEAR ((double) scaledH, height * 1.5, 2.0);
    const auto requests = host.getResizeRequests();
    ASSERT_FALSE (requests.empty());
    EXPECT_EQ (requests.back(), std::make_pair (scaledW, scaledH));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return embeddedAt (scaledW, scaledH); }))
        << "the editor's window at " << parent.sizeOf (editorWindow).first << " x " << parent.sizeOf (editorWindow).second;
    EXPECT_TRUE (gui->set_size (instance.plugin, scaledW, scaledH));

    // The face at the new scale, with the values the host set meanwhile.
    const auto scaledFace = renderEditorFace (instance, 1.5f);
    ASSERT_EQ (std::make_pair (scaledFace.getWidth(), scaledFace.getHeight()), std::make_pair ((int) scaledW, (int) scaledH));
    waitForFace (host, instance.plugin, parent, scaledFace, juce::String ("clap-gui-scaled-") + GetParam().name + ".png");

    ASSERT_TRUE (gui->hide (instance.plugin));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return ! parent.isViewable (editorWindow); }));
    ASSERT_TRUE (gui->show (instance.plugin));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.isViewable (editorWindow); }));

    gui->destroy (instance.plugin);
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().empty(); })) << "the editor's window is gone";
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height));

    // A second editor after the first.
    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().size() == 1; }));
    gui->destroy (instance.plugin);
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().empty(); }));
    EXPECT_EQ (host.wrongThreadCalls.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (Hosts, ClapGuiWithHost, ::testing::ValuesIn (editorHostKinds),
                          [] (const auto& info) { return std::string (info.param.name); });

// A host that scans plug-ins offers no extension at all, and records from that scan whether the
// plug-in has an editor: the two answers agree, and an editor can be made and destroyed.
TEST (ClapGui, HostWithoutAnyExtensionIsOfferedTheEditor)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    ClapModule module;
    TestHost host (TestHost::Options::none());
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);

    const auto* gui = guiOf (instance);
    ASSERT_NE (gui, nullptr);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, "x11", false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, api, floating)) << "the preferred api is a supported one";

    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    uint32_t width = 0, height = 0;
    EXPECT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_GT (width, 100u);
    gui->destroy (instance.plugin);

    // And embedded, then destroyed while shown, then the instance goes with an editor open.
    const auto window = x11Window (parent.window);
    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    ASSERT_TRUE (gui->show (instance.plugin));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().size() == 1 && parent.isViewable (parent.children()[0]); }));
    gui->destroy (instance.plugin);
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().empty(); }));

    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
}

// The module's own message thread stops with the last instance, also when the module is loaded
// and unloaded again and again with editors open, and no thread is left behind.
TEST (ClapGui, OwnMessageThreadStopsWithTheLastInstance)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    const auto threadsBefore = countProcessThreads();
    const auto window = x11Window (parent.window);

    for (int round = 0; round < 8; ++round)
    {
        ClapModule module;
        ASSERT_TRUE (module.isLoaded());
        TestHost host (editorHostKinds[1 + round % 3].options);
        auto a = std::make_unique<PluginInstance> (module, host);
        auto b = std::make_unique<PluginInstance> (module, host);
        ASSERT_NE (a->plugin, nullptr);
        ASSERT_NE (b->plugin, nullptr);
        EXPECT_GT (countProcessThreads(), threadsBefore) << "the module runs its own message thread";

        if (round % 2 == 0)
        {
            ASSERT_TRUE (guiOf (*a)->create (a->plugin, "x11", false));
            ASSERT_TRUE (guiOf (*a)->set_parent (a->plugin, &window));
            ASSERT_TRUE (guiOf (*a)->show (a->plugin));
            ASSERT_TRUE (host.pumpUntil (a->plugin, [&] { return parent.children().size() == 1; }));
        }

        // The instance with the editor goes first (the editor with it), then the last one.
        a.reset();
        ASSERT_TRUE (host.pumpUntil (b->plugin, [&] { return parent.children().empty(); }));
        b.reset();
    }

    // Threads of the framework itself (its timer thread) end shortly after the module shuts it down.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;

    while (countProcessThreads() > threadsBefore && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (5);

    EXPECT_EQ (countProcessThreads(), threadsBefore);
}

// An open editor keeps working while the loop moves from the module's own thread to a host that
// runs it (a second instance in such a host) and back when that instance goes.
TEST (ClapGui, EditorKeepsWorkingWhileTheLoopMoves)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    ClapModule module;
    TestHost ownLoopHost (editorHostKinds[1].options);
    PluginInstance a (module, ownLoopHost);
    ASSERT_NE (a.plugin, nullptr);
    const auto* gui = guiOf (a);

    const auto window = x11Window (parent.window);
    ASSERT_TRUE (gui->create (a.plugin, "x11", false));
    ASSERT_TRUE (gui->set_parent (a.plugin, &window));
    ASSERT_TRUE (gui->show (a.plugin));
    ASSERT_TRUE (ownLoopHost.pumpUntil (a.plugin, [&] { return parent.children().size() == 1 && parent.isViewable (parent.children()[0]); }));
    const auto editorWindow = parent.children()[0];

    {
        TestHost drivingHost;
        PluginInstance b (module, drivingHost);
        ASSERT_NE (b.plugin, nullptr);
        EXPECT_FALSE (drivingHost.fds.empty()) << "the loop moved to the host that can run it";

        ASSERT_TRUE (gui->hide (a.plugin));
        EXPECT_TRUE (drivingHost.pumpUntil (b.plugin, [&] { return ! parent.isViewable (editorWindow); }));
        ASSERT_TRUE (gui->show (a.plugin));
        EXPECT_TRUE (drivingHost.pumpUntil (b.plugin, [&] { return parent.isViewable (editorWindow); }));
    }

    // Back on the module's own thread.
    ASSERT_TRUE (gui->hide (a.plugin));
    EXPECT_TRUE (ownLoopHost.pumpUntil (a.plugin, [&] { return ! parent.isViewable (editorWindow); }));
    ASSERT_TRUE (gui->set_scale (a.plugin, 1.25));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (a.plugin, &width, &height));
    EXPECT_TRUE (ownLoopHost.pumpUntil (a.plugin, [&] { return parent.sizeOf (editorWindow) == std::make_pair ((int) width, (int) height); }));
    gui->destroy (a.plugin);
    EXPECT_TRUE (ownLoopHost.pumpUntil (a.plugin, [&] { return parent.children().empty(); }));
}
