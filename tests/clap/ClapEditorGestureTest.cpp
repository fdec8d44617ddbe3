// Google Test first: the X headers define macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include "ClapParentWindow.h"

#include <functional>
#include <ostream>

namespace
{
/** One parameter event the plug-in sent to the host. */
struct SentEvent
{
    uint16_t type;
    clap_id id;
    double value;

    bool operator== (const SentEvent& other) const
    {
        return type == other.type && id == other.id && value == other.value;
    }
};

std::ostream& operator<< (std::ostream& os, const SentEvent& e)
{
    return os << "{ type " << e.type << ", id " << e.id << ", value " << e.value << " }";
}

/** The parameter events of an output list, checked for a well-formed core-space header. */
std::vector<SentEvent> sentEvents (const OutputEvents& out)
{
    std::vector<SentEvent> result;

    for (size_t i = 0; i < out.events.size(); ++i)
    {
        const auto* header = out.header (i);
        EXPECT_EQ (header->space_id, clapCoreEventSpaceId);

        if (header->type == clapEventParamValue)
        {
            EXPECT_EQ (header->size, sizeof (clap_event_param_value_t));
            const auto* e = reinterpret_cast<const clap_event_param_value_t*> (header);
            EXPECT_EQ (e->note_id, -1);
            result.push_back ({ header->type, e->param_id, e->value });
        }
        else if (header->type == clapEventParamGestureBegin || header->type == clapEventParamGestureEnd)
        {
            EXPECT_EQ (header->size, sizeof (clap_event_param_gesture_t));
            result.push_back ({ header->type, reinterpret_cast<const clap_event_param_gesture_t*> (header)->param_id, 0.0 });
        }
        else
        {
            ADD_FAILURE() << "unexpected event type " << header->type;
        }
    }

    return result;
}

std::vector<SentEvent> gestureSetting (clap_id id, double plainValue)
{
    return { { clapEventParamGestureBegin, id, 0.0 }, { clapEventParamValue, id, plainValue }, { clapEventParamGestureEnd, id, 0.0 } };
}

/** The events of a whole gesture, taken with takeEvents (a flush or a block) until the three have come. */
std::vector<SentEvent> takeGesture (TestHost& host, const clap_plugin_t* plugin, const std::function<void (OutputEvents&)>& takeEvents)
{
    std::vector<SentEvent> taken;

    host.pumpUntil (plugin, [&]
    {
        OutputEvents out;
        takeEvents (out);

        for (auto e : sentEvents (out))
            taken.push_back (e);

        return taken.size() >= 3;
    });

    return taken;
}
} // namespace

class ClapEditorToHost : public ::testing::TestWithParam<HostKind> {};

// A click in the editor reaches the host as one gesture: begin, the new plain value, end, on the
// next flush or process, with a request for that flush whenever the plug-in is not processing.
// The same with the host running the plug-in's loop and with the module's own message thread.
TEST_P (ClapEditorToHost, EditorChangesReachTheHostAsGestures)
{
    ASSERT_TRUE (xThreadsReady);
    ParentWindow parent;

    if (! parent.hasXTest())
        GTEST_SKIP() << "no X display with the test extension (run under xvfb-run)";

    ClapModule module;
    TestHost host (GetParam().options);
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);

    const auto* gui = instance.extension<clap_plugin_gui_t> (VANTREL_CLAP_EXT_GUI);
    const auto* params = instance.params();
    ASSERT_NE (gui, nullptr);
    ASSERT_NE (params, nullptr);

    ASSERT_TRUE (gui->create (instance.plugin, "x11", false));
    clap_window_t window {};
    window.api = "x11";
    window.x11 = parent.window;
    ASSERT_TRUE (gui->set_parent (instance.plugin, &window));
    ASSERT_TRUE (gui->show (instance.plugin));
    ASSERT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().size() == 1 && parent.isViewable (parent.children()[0]); }));

    const auto editorWindow = parent.children()[0];
    const auto target = clapIdOf (lfoSyncClickTarget.parameter);

    // One click at the target; true once the parameter has the value the click gives it.
    const auto clickTarget = [&] (double expected)
    {
        parent.clickAt (editorWindow, lfoSyncClickTarget.x, lfoSyncClickTarget.y, host, instance.plugin);
        return host.pumpUntil (instance.plugin, [&] { return instance.getParameter (target) == expected; });
    };

    ASSERT_EQ (instance.getParameter (target), 0.0);

    // Inactive: the host is asked for a flush on the main thread, and the flush carries the gesture.
    host.flushRequests = 0;
    host.dirtyMarks = 0;
    ASSERT_TRUE (clickTarget (1.0)) << "the click at (" << lfoSyncClickTarget.x << ", " << lfoSyncClickTarget.y
                                    << ") changed nothing: has the editor's layout changed?";
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return host.flushRequests.load() > 0 && host.dirtyMarks.load() > 0; }))
        << host.flushRequests.load() << " flush requests, " << host.dirtyMarks.load() << " dirty marks";

    const auto flush = [&] (OutputEvents& out) { params->flush (instance.plugin, EventList().get(), out.get()); };
    EXPECT_EQ (takeGesture (host, instance.plugin, flush), gestureSetting (target, 1.0));

    {
        OutputEvents again;
        flush (again);
        EXPECT_TRUE (again.events.empty()) << "each event goes to the host once";
    }

    ASSERT_TRUE (instance.plugin->activate (instance.plugin, 44100.0, 1, 64));

    std::array<std::vector<float>, 2> audio { std::vector<float> (64), std::vector<float> (64) };
    float* channels[2] = { audio[0].data(), audio[1].data() };

    const auto processOnce = [&] (OutputEvents& out)
    {
        clap_audio_buffer_t in {}, outBuffer {};
        in.channel_count = outBuffer.channel_count = 2;
        in.data32 = outBuffer.data32 = channels;

        EventList none;
        clap_process_t process {};
        process.frames_count = 64;
        process.audio_inputs = &in;
        process.audio_outputs = &outBuffer;
        process.audio_inputs_count = process.audio_outputs_count = 1;
        process.in_events = none.get();
        process.out_events = out.get();

        host.processing = true;
        EXPECT_EQ (instance.plugin->process (instance.plugin, &process), clapProcessContinue);
        host.processing = false;
    };

    // Processing: the next blocks carry the gesture.
    ASSERT_TRUE (instance.plugin->start_processing (instance.plugin));
    ASSERT_TRUE (clickTarget (0.0));
    EXPECT_EQ (takeGesture (host, instance.plugin, processOnce), gestureSetting (target, 0.0));

    // Active but not processing (a host that lets an idle track sleep): no block will come unless
    // the host is asked, so it is asked for a flush, which then carries the gesture.
    instance.plugin->stop_processing (instance.plugin);
    host.flushRequests = 0;
    ASSERT_TRUE (clickTarget (1.0));
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return host.flushRequests.load() > 0; }));

    const auto audioThreadFlush = [&] (OutputEvents& out)
    {
        host.processing = true;   // an active plug-in is flushed on the audio thread
        flush (out);
        host.processing = false;
    };

    EXPECT_EQ (takeGesture (host, instance.plugin, audioThreadFlush), gestureSetting (target, 1.0));

    instance.plugin->deactivate (instance.plugin);
    gui->destroy (instance.plugin);
    EXPECT_TRUE (host.pumpUntil (instance.plugin, [&] { return parent.children().empty(); }));
    EXPECT_EQ (host.wrongThreadCalls.load(), 0);
}

INSTANTIATE_TEST_SUITE_P (Hosts, ClapEditorToHost, ::testing::ValuesIn (editorHostKinds),
                          [] (const auto& info) { return std::string (info.param.name); });
