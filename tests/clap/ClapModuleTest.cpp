/*
 * Loads the built CLAP module through its entry point and checks what a host sees: the descriptor,
 * creation by id, activation, ports, configurations and state. Each test builds a module, then
 * hosts, then instances as locals, so they are destroyed in reverse and no instance outlives its
 * host or module. Several tests also check which host has file descriptors and timers registered,
 * since instances in one module share a single message loop that one host can run for them.
 */
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

TEST (ClapModule, EntryFactoryAndDescriptor)
{
    ClapModule module;
    ASSERT_TRUE (module.isLoaded());

    const auto* entry = module.getEntry();
    EXPECT_EQ (entry->clap_version.major, 1u);
    EXPECT_GE (entry->clap_version.minor, 2u);
    // An unknown factory id has to give null, which is how a host learns that a factory is not
    // offered.
    EXPECT_EQ (entry->get_factory ("clap.no-such-factory"), nullptr);

    const auto* factory = module.getFactory();
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    // With a count of 1 the valid index is 0, so index 1 is the first one past the end and must
    // give null.
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    const auto* d = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_TRUE (clapVersionIsCompatible (d->clap_version));
    EXPECT_STREQ (d->id, "com.corvane.vantrelPhaser");
    EXPECT_STREQ (d->name, "vantrelPhaser");
    EXPECT_STREQ (d->vendor, "Corvane Zororudo");
    EXPECT_STREQ (d->version, "1.1.1");
    EXPECT_STREQ (d->description, "vantrelPhaser");

    std::vector<std::string> features;

    // The feature list ends with a null pointer instead of carrying a length. The first condition
    // also covers a descriptor with no list at all, which leaves the vector empty and fails the
    // comparison below.
    for (auto* f = d->features; f != nullptr && *f != nullptr; ++f)
        features.emplace_back (*f);

    // Vector equality checks order as well as content, so reordering the features fails here too.
    EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "fx", "glitch", "random" }));
}

TEST (ClapModule, CreatesOnlyItsOwnPluginId)
{
    ClapModule module;
    ASSERT_TRUE (module.isLoaded());
    TestHost host;
    const auto* factory = module.getFactory();

    // The id must match exactly. These cases would slip through a looser comparison: one extra
    // character, a trailing space, a bare prefix, different case and the empty string.
    for (const char* wrongId : { "com.corvane.vantrelPhaser2", "com.corvane.vantrelPhaser ", "com.corvane.vantrel",
                                 "COM.CORVANE.VANTRELPHASER", "" })
        EXPECT_EQ (factory->create_plugin (factory, host.get(), wrongId), nullptr) << "id \"" << wrongId << "\"";

    EXPECT_EQ (factory->create_plugin (factory, host.get(), nullptr), nullptr);
    EXPECT_EQ (factory->create_plugin (factory, nullptr, "com.corvane.vantrelPhaser"), nullptr);

    // A plug-in that is destroyed without init.
    const auto* plugin = factory->create_plugin (factory, host.get(), "com.corvane.vantrelPhaser");
    ASSERT_NE (plugin, nullptr);
    EXPECT_STREQ (plugin->desc->id, "com.corvane.vantrelPhaser");
    plugin->destroy (plugin);
}

TEST (ClapModule, InitActivateAndDestroyTwoInstances)
{
    ClapModule module;
    TestHost hostA, hostB;
    // Declarators are initialised left to right, so a exists before b. The loop checks below
    // depend on this order, because hostA has to be the first host the module meets.
    PluginInstance a (module, hostA), b (module, hostB);
    ASSERT_NE (a.plugin, nullptr);
    ASSERT_NE (b.plugin, nullptr);

    // The first host with file-descriptor and timer support runs the module's message loop.
    EXPECT_FALSE (hostA.fds.empty());
    EXPECT_EQ (hostA.timers.size(), 1u);
    EXPECT_TRUE (hostB.fds.empty());

    for (const char* ext : { VANTREL_CLAP_EXT_AUDIO_PORTS, VANTREL_CLAP_EXT_AUDIO_PORTS_CONFIG, VANTREL_CLAP_EXT_NOTE_PORTS,
                             VANTREL_CLAP_EXT_PARAMS, VANTREL_CLAP_EXT_STATE, VANTREL_CLAP_EXT_LATENCY, VANTREL_CLAP_EXT_TAIL,
                             VANTREL_CLAP_EXT_RENDER, VANTREL_CLAP_EXT_GUI, VANTREL_CLAP_EXT_POSIX_FD_SUPPORT,
                             VANTREL_CLAP_EXT_TIMER_SUPPORT })
        EXPECT_NE (a.plugin->get_extension (a.plugin, ext), nullptr) << ext;

    EXPECT_EQ (a.plugin->get_extension (a.plugin, "clap.voice-info"), nullptr);

    EXPECT_TRUE (a.plugin->activate (a.plugin, 48000.0, 1, 512));
    EXPECT_TRUE (a.plugin->start_processing (a.plugin));
    a.plugin->stop_processing (a.plugin);
    a.plugin->deactivate (a.plugin);
    // A sample rate of zero is refused. The instance stays inactive, which the configuration
    // change further down needs.
    EXPECT_FALSE (a.plugin->activate (a.plugin, 0.0, 1, 512));

    const auto* latency = a.extension<clap_plugin_latency_t> (VANTREL_CLAP_EXT_LATENCY);
    const auto* tail = a.extension<clap_plugin_tail_t> (VANTREL_CLAP_EXT_TAIL);
    const auto* render = a.extension<clap_plugin_render_t> (VANTREL_CLAP_EXT_RENDER);
    EXPECT_EQ (latency->get (a.plugin), 0u);
    EXPECT_EQ (tail->get (a.plugin), 0u);
    EXPECT_FALSE (render->has_hard_realtime_requirement (a.plugin));
    EXPECT_TRUE (render->set (a.plugin, clapRenderOffline));
    EXPECT_TRUE (render->set (a.plugin, clapRenderRealtime));
    // 7 is neither of the two render modes accepted above, so it must be refused.
    EXPECT_FALSE (render->set (a.plugin, 7));

    // Ports: stereo in place, 64-bit capable; one note input with CLAP and MIDI dialects.
    const auto* ports = a.extension<clap_plugin_audio_ports_t> (VANTREL_CLAP_EXT_AUDIO_PORTS);

    for (bool isInput : { true, false })
    {
        ASSERT_EQ (ports->count (a.plugin, isInput), 1u);
        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (a.plugin, 0, isInput, &info));
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, "stereo");
        EXPECT_STREQ (info.name, isInput ? "Input" : "Output");
        // Flags are tested bit by bit, so a port may carry further flags without failing.
        EXPECT_NE (info.flags & clapAudioPortIsMain, 0u);
        EXPECT_NE (info.flags & clapAudioPortSupports64Bits, 0u);
        EXPECT_EQ (info.in_place_pair, 0u);
        EXPECT_FALSE (ports->get (a.plugin, 1, isInput, &info));
    }

    const auto* notes = a.extension<clap_plugin_note_ports_t> (VANTREL_CLAP_EXT_NOTE_PORTS);
    ASSERT_EQ (notes->count (a.plugin, true), 1u);
    EXPECT_EQ (notes->count (a.plugin, false), 0u);
    clap_note_port_info_t noteInfo {};
    ASSERT_TRUE (notes->get (a.plugin, 0, true, &noteInfo));
    // Unlike the port flags, this is an exact comparison: one more or one fewer dialect fails.
    EXPECT_EQ (noteInfo.supported_dialects, clapNoteDialectClap | clapNoteDialectMidi);

    // The mono configuration, chosen while inactive, turns both ports mono.
    const auto* configs = a.extension<clap_plugin_audio_ports_config_t> (VANTREL_CLAP_EXT_AUDIO_PORTS_CONFIG);
    ASSERT_EQ (configs->count (a.plugin), 2u);
    clap_audio_ports_config_t config {};
    ASSERT_TRUE (configs->get (a.plugin, 1, &config));
    EXPECT_EQ (config.main_input_channel_count, 1u);
    // Selection goes by the id read from the configuration, not by its index, 1.
    EXPECT_TRUE (configs->select (a.plugin, config.id));
    clap_audio_port_info_t monoInfo {};
    ASSERT_TRUE (ports->get (a.plugin, 0, false, &monoInfo));
    EXPECT_EQ (monoInfo.channel_count, 1u);
    EXPECT_FALSE (configs->select (a.plugin, 9));

    // Activation happens with the mono configuration still selected. The select call that follows
    // uses id 0, so its refusal comes from the active state.
    ASSERT_TRUE (a.plugin->activate (a.plugin, 44100.0, 1, 64));
    EXPECT_FALSE (configs->select (a.plugin, 0)) << "no configuration change while active";
    a.plugin->deactivate (a.plugin);
}

TEST (ClapModule, DestroyingTheDrivingInstanceHandsTheLoopOver)
{
    ClapModule module;
    TestHost hostA, hostB;
    // Held by pointer so that it can be destroyed while b is still alive; a plain local declared
    // before b would go after it.
    auto a = std::make_unique<PluginInstance> (module, hostA);
    PluginInstance b (module, hostB);
    ASSERT_FALSE (hostA.fds.empty());

    // The handover must be complete when the destructor returns: hostB is checked straight away,
    // with no pumping in between.
    a.reset();
    EXPECT_FALSE (hostB.fds.empty());
    EXPECT_EQ (hostB.timers.size(), 1u);
    // Runs the loop from its new host. Nothing is asserted afterwards; the step shows that the
    // callbacks still work once a is gone.
    hostB.pump (b.plugin, 30);
}

TEST (ClapModule, WorksWithAHostWithoutEventLoopSupport)
{
    ClapModule module;
    TestHost host ({ false, false, false, true });
    PluginInstance instance (module, host);
    ASSERT_NE (instance.plugin, nullptr);
    EXPECT_TRUE (host.fds.empty());
    EXPECT_TRUE (host.timers.empty());

    const auto* gui = instance.extension<clap_plugin_gui_t> (VANTREL_CLAP_EXT_GUI);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, "x11", false)) << "the module's own message thread runs the editor";

    // Parameters and state must work with nothing registered in the host, and nothing is pumped
    // between setting the value and reading it back.
    instance.setParameters ({ { clapIdOf ("poles"), 30.0 } });
    EXPECT_EQ (instance.getParameter (clapIdOf ("poles")), 30.0);

    MemoryOutStream out;
    EXPECT_TRUE (instance.state()->save (instance.plugin, out.get()));
    EXPECT_FALSE (out.data.empty());
}

TEST (ClapModule, LoadsAndUnloadsTwiceInOneProcess)
{
    // Everything is local to the loop body, so the first module is torn down before the second is
    // loaded. State left behind by the first round would show up in the second.
    for (int round = 0; round < 2; ++round)
    {
        ClapModule module;
        ASSERT_TRUE (module.isLoaded()) << dlerror();
        TestHost host;
        PluginInstance instance (module, host);
        ASSERT_NE (instance.plugin, nullptr) << "round " << round;
        ASSERT_TRUE (instance.plugin->activate (instance.plugin, 44100.0, 1, 256));
        instance.plugin->deactivate (instance.plugin);
        host.pump (instance.plugin, 20);
    }
}
