// Google Test first: the X headers define macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include "ClapParentWindow.h"

// One editor is taken through its whole life and then a second one is opened, because closing must
// leave the plug-in able to start again. The window is inspected after host.pump has run, which
// gives the plug-in's and the X server's work a chance to happen.
TEST (ClapGui, EditorEmbedsShowsResizesAndGoes)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (parent.display == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    // Locals are destroyed in reverse order, so the instance goes before the host and module it
    // was built from, and the parent window outlives them.
    ClapModule module;
    TestHost host;
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);

    const auto* gui = instance.extension<clap_plugin_gui_t> (VANTREL_CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);

    // Both start at values the answer must replace, so a call that returns true without writing
    // them fails the next two checks.
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, "x11", false));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, "x11", true));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, "wayland", false));
    // The refused create must leave nothing behind, since the valid create further down has to
    // succeed.
    EXPECT_FALSE (gui->create (instance.plugin, "cocoa", false));

    uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height)) << "no size before create";

    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    EXPECT_FALSE (gui->create (instance.plugin, "x11", false)) << "one editor at a time";
    EXPECT_TRUE (gui->set_scale (instance.plugin, 1.0));
    EXPECT_FALSE (gui->set_scale (instance.plugin, 0.0));
    EXPECT_FALSE (gui->can_resize (instance.plugin));

    // Read at scale 1.0, this size is the base for the scale, set_size and adjust_size checks
    // below.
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
    // Both values are in and out: width + 50 and height + 9 go in, and the editor's own size comes
    // back.
    uint32_t adjustedW = width + 50, adjustedH = height + 9;
    EXPECT_TRUE (gui->adjust_size (instance.plugin, &adjustedW, &adjustedH));
    EXPECT_EQ (adjustedW, width);
    EXPECT_EQ (adjustedH, height);

    // A new scale resizes the editor and its window, and the host is asked for the new size.
    ASSERT_TRUE (gui->set_scale (instance.plugin, 1.5));
    host.pump (instance.plugin, 400);
    uint32_t scaledW = 0, scaledH = 0;
    ASSERT_TRUE (gui->get_size (instance.plugin, &scaledW, &scaledH));
    // A scaled size may not be whole: a width of 401 would give 601.5, so two pixels of rounding
    // are allowed.
    EXPECT_NEAR ((double) scaledW, width * 1.5, 2.0);
    EXPECT_NEAR ((double) scaledH, height * 1.5, 2.0);
    ASSERT_FALSE (host.resizeRequests.empty());
    // The last request counts, since earlier ones may have been recorded on the way.
    EXPECT_EQ (host.resizeRequests.back(), std::make_pair (scaledW, scaledH));
    children = parent.children();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (parent.sizeOf (children[0]), std::make_pair ((int) scaledW, (int) scaledH));
    EXPECT_TRUE (gui->set_size (instance.plugin, scaledW, scaledH));
    parent.saveImage ("clap-gui-scaled.png", (int) scaledW, (int) scaledH);

    ASSERT_TRUE (gui->hide (instance.plugin));
    host.pump (instance.plugin, 300);
    // The handle is still queried after hide, so hiding unmaps the window and does not destroy it.
    EXPECT_FALSE (parent.isViewable (children[0]));
    ASSERT_TRUE (gui->show (instance.plugin));

    gui->destroy (instance.plugin);
    host.pump (instance.plugin, 100);
    EXPECT_TRUE (parent.children().empty()) << "the editor's window is gone";
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height));

    // A second editor after the first.
    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    // There is no show this time: setting the parent is enough to create the child window.
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    host.pump (instance.plugin, 100);
    EXPECT_EQ (parent.children().size(), 1u);
    gui->destroy (instance.plugin);
    host.pump (instance.plugin, 50);
}
