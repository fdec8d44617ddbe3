#pragma once

#include "ClapAbi.h"
#include "ClapEventLoop.h"
#include "ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class ClapEditorWindow;

/**
    Presents VantrelPhaserAudioProcessor to a CLAP host: one object per plug-in instance.

    The C function tables of the plug-in and its extensions call into this object. Parameter
    changes from the host are applied at the start of each block (or in flush); changes made by the
    plug-in itself (its editor) are queued and sent to the host as parameter events.
*/
class ClapPluginWrapper : private juce::AudioProcessorListener,
                          private ClapEventLoop::Driver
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

    // Audio ports and configurations
    uint32_t audioPortCount (bool isInput) const;
    bool audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;
    uint32_t audioPortsConfigCount() const;
    bool audioPortsConfigInfo (uint32_t index, clap_audio_ports_config_t& config) const;
    bool selectAudioPortsConfig (clap_id configId);

    // Note ports
    uint32_t notePortCount (bool isInput) const;
    bool notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const;

    // Parameters
    uint32_t paramCount() const;
    bool paramInfo (uint32_t index, clap_param_info_t& info) const;
    bool paramValue (clap_id id, double& value) const;
    bool paramValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const;
    bool paramTextToValue (clap_id id, const char* text, double& value) const;
    void paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out);

    // State
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    // Latency, tail, render
    uint32_t latency() const;
    uint32_t tail() const;
    bool setRenderMode (int32_t mode);

    // Gui
    bool guiIsApiSupported (const char* api, bool isFloating) const;
    bool guiCreate (const char* api, bool isFloating);
    void guiDestroy();
    bool guiSetScale (double scale);
    bool guiGetSize (uint32_t& width, uint32_t& height) const;
    bool guiAdjustSize (uint32_t& width, uint32_t& height) const;
    bool guiSetSize (uint32_t width, uint32_t height);
    bool guiSetParent (const clap_window_t* window);
    bool guiShow();
    bool guiHide();

    // Posix file descriptors and timers
    void onFd (int fd, uint32_t flags);
    void onTimer (clap_id timerId);

private:
    struct ParamEntry
    {
        clap_id id;
        int index;
    };

    struct OutgoingEvent
    {
        uint16_t type;
        clap_id id;
        double value;
    };

    const juce::RangedAudioParameter* findParameter (clap_id id) const noexcept;
    int findParameterIndex (clap_id id) const noexcept;
    void applyInputEvents (const clap_input_events_t* in, const clap_event_transport_t** latestTransport);
    void applyParamValue (const clap_event_param_value_t& event);
    void notifyChangedParameters();
    void pushOutgoingEvent (uint16_t type, int parameterIndex, double value);
    void sendOutgoingEvents (const clap_output_events_t* out);
    void requestFlushIfIdle();
    bool isMainThread() const;

    template <typename SampleType>
    clap_process_status processAudio (const clap_process_t& process);

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    // ClapEventLoop::Driver
    bool registerFd (int fd) override;
    void unregisterFd (int fd) override;
    bool registerTimer (uint32_t periodMs, clap_id& timerId) override;
    void unregisterTimer (clap_id timerId) override;

    const clap_host_t* host;
    clap_plugin_t clapPlugin {};

    const clap_host_params_t* hostParams = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
    const clap_host_posix_fd_support_t* hostFdSupport = nullptr;
    const clap_host_timer_support_t* hostTimerSupport = nullptr;
    const clap_host_thread_check_t* hostThreadCheck = nullptr;

    std::shared_ptr<ClapEventLoop> eventLoop;
    bool drivesEventLoop = false;

    std::unique_ptr<juce::AudioProcessor> processor;
    std::vector<juce::RangedAudioParameter*> parameters;
    std::vector<ParamEntry> parameterIds;   // sorted by id

    ClapPlayHead playHead;
    juce::MidiBuffer midiBuffer;
    juce::AudioBuffer<float> buffer32;
    juce::AudioBuffer<double> buffer64;
    std::array<float*, 2> channels32 {};
    std::array<double*, 2> channels64 {};
    double sampleRate = 44100.0;
    uint32_t maxFramesCount = 0;
    bool isActive = false;
    std::atomic<bool> isProcessing { false };   // between start_processing and stop_processing

    // Host changes applied on the audio thread; the framework's listeners hear of them on the main thread.
    std::unique_ptr<std::atomic<bool>[]> changedByHost;
    std::atomic<bool> anyChangedByHost { false };
    bool applyingHostChange = false;   // main thread only

    // Changes made by the plug-in itself, sent to the host as events.
    static constexpr int outgoingCapacity = 1024;
    juce::AbstractFifo outgoingFifo { outgoingCapacity };
    std::array<OutgoingEvent, outgoingCapacity> outgoingEvents {};
    juce::SpinLock outgoingWriteLock;

    std::unique_ptr<ClapEditorWindow> editorWindow;
    double guiScale = 1.0;

    JUCE_DECLARE_NON_COPYABLE (ClapPluginWrapper)
};
