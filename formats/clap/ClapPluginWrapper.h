#pragma once

#include "ClapAbi.h"
#include "ClapAudio.h"
#include "ClapEventLoop.h"
#include "ClapGui.h"
#include "ClapHost.h"
#include "ClapParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/**
    Presents VantrelPhaserAudioProcessor to a CLAP host: one object per plug-in instance.

    The C function tables of the plug-in and its extensions call into this object, which looks
    after the instance's life (init, activation, processing) and its share of the module's message
    loop, and passes the extensions on to its parts: ClapParams, ClapAudio, ClapGui and the state
    streams of ClapState.

    The framework's message thread is the host's main thread where the host runs the loop, else
    the module's own thread (see ClapEventLoop). The host's main-thread calls that reach the
    framework's objects (making and deleting the processor, telling its listeners of the host's
    changes, state, the editor) hold a juce::MessageManagerLock; host calls that must come from the
    main thread but are asked for on the module's own thread wait for on_main_thread.
*/
class ClapPluginWrapper : private ClapEventLoop::Driver
{
public:
    ClapPluginWrapper (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor);
    ~ClapPluginWrapper() override;

    const clap_plugin_t* getClapPlugin() const noexcept     { return &clapPlugin; }
    static ClapPluginWrapper* fromClapPlugin (const clap_plugin_t* plugin) noexcept;

    // Plug-in calls
    bool init();
    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* getExtension (const char* id) const;
    void onMainThread();

    /** The parts, present from a successful init on. */
    ClapParams* getParams() const noexcept      { return params.get(); }
    ClapAudio* getAudio() const noexcept        { return audio.get(); }
    ClapGui& getGui() noexcept                  { return gui; }

    // Parameters
    void paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out);

    // State
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    // Gui
    bool guiIsApiSupported (const char* api, bool isFloating) const;
    bool guiCreate (const char* api, bool isFloating);

    // Posix file descriptors and timers
    void onFd (int fd, uint32_t flags);
    void onTimer (clap_id timerId);

private:
    // ClapEventLoop::Driver
    bool registerFd (int fd) override;
    void unregisterFd (int fd) override;
    bool registerTimer (uint32_t periodMs, clap_id& timerId) override;
    void unregisterTimer (clap_id timerId) override;

    ClapHost host;
    clap_plugin_t clapPlugin {};

    std::shared_ptr<ClapEventLoop> eventLoop;
    bool drivesEventLoop = false;

    std::unique_ptr<juce::AudioProcessor> processor;
    std::atomic<bool> isProcessing { false };   // between start_processing and stop_processing
    std::unique_ptr<ClapAudio> audio;
    std::unique_ptr<ClapParams> params;
    ClapGui gui { host };

    JUCE_DECLARE_NON_COPYABLE (ClapPluginWrapper)
};
