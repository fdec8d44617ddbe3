/*
 * Presents a JUCE audio processor to a host as a CLAP plug-in. The host calls plain C functions
 * held in tables; most of them find their wrapper object through plugin_data and forward to a
 * method that works on the processor. Parameter changes travel both ways: host values are applied
 * at once and flagged, with listeners told later, while changes from the editor wait in a FIFO
 * until a block or a flush carries them to the host. init has to run first, since it creates the
 * processor that the other methods test for, and activate has to precede startProcessing and
 * process.
 */
#include "ClapPluginWrapper.h"

#include "ClapEditorWindow.h"
#include "ClapParameterValues.h"

#include <algorithm>
#include <cstring>

namespace
{
// Gives null for a null plug-in and for one whose plugin_data was cleared, so the callers below
// test the result before using it.
ClapPluginWrapper* wrapperOf (const clap_plugin_t* plugin) noexcept
{
    return ClapPluginWrapper::fromClapPlugin (plugin);
}

/** Copies a text into a host's fixed-size buffer, cut on a UTF-8 character boundary. */
bool copyText (const juce::String& text, char* buffer, size_t capacity) noexcept
{
    // Even an empty text needs one byte for its terminator, so a capacity of 0 cannot be served.
    if (buffer == nullptr || capacity == 0)
        return false;

    const auto* utf8 = text.toRawUTF8();
    auto length = std::strlen (utf8);

    if (length >= capacity)
    {
        // One byte is kept for the terminator. If the first byte left out is a continuation byte
        // (10xxxxxx), the cut would split a character, so it moves back to that character's lead
        // byte. With "aé" (61 C3 A9) and a capacity of 3, length starts at 2, where A9 is a
        // continuation byte, and stops at 1, where C3 is not: only "a" is copied.
        length = capacity - 1;

        while (length > 0 && (((unsigned char) utf8[length]) & 0xc0) == 0x80)
            --length;
    }

    std::memcpy (buffer, utf8, length);
    buffer[length] = 0;
    return true;
}

//==============================================================================
// The C function tables. Every entry checks its plug-in pointer and passes on to the wrapper.

namespace PluginCalls
{
    bool init (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->init(); }
    // The clap_plugin_t that the host holds is a member of the wrapper, so the host's pointer dies
    // with this delete.
    void destroy (const clap_plugin_t* p)                       { delete wrapperOf (p); }

    bool activate (const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->activate (rate, minFrames, maxFrames);
    }

    void deactivate (const clap_plugin_t* p)                    { if (auto* w = wrapperOf (p)) w->deactivate(); }
    bool startProcessing (const clap_plugin_t* p)               { auto* w = wrapperOf (p); return w != nullptr && w->startProcessing(); }
    void stopProcessing (const clap_plugin_t* p)                { if (auto* w = wrapperOf (p)) w->stopProcessing(); }
    void reset (const clap_plugin_t* p)                         { if (auto* w = wrapperOf (p)) w->reset(); }

    clap_process_status process (const clap_plugin_t* p, const clap_process_t* process)
    {
        auto* w = wrapperOf (p);
        // A missing process structure is answered with an error here, which lets the method take
        // it by reference.
        return (w != nullptr && process != nullptr) ? w->process (*process) : clapProcessError;
    }

    const void* getExtension (const clap_plugin_t* p, const char* id)
    {
        auto* w = wrapperOf (p);
        return (w != nullptr && id != nullptr) ? w->getExtension (id) : nullptr;
    }

    void onMainThread (const clap_plugin_t* p)                  { if (auto* w = wrapperOf (p)) w->onMainThread(); }
}

namespace AudioPortsCalls
{
    uint32_t count (const clap_plugin_t* p, bool isInput)       { auto* w = wrapperOf (p); return w != nullptr ? w->audioPortCount (isInput) : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && info != nullptr && w->audioPortInfo (index, isInput, *info);
    }

    // The tables are filled by position, so the functions must stand in the order in which the
    // CLAP structure declares its members. Two entries with the same signature could be swapped
    // without the compiler noticing.
    const clap_plugin_audio_ports_t table { count, get };
}

namespace AudioPortsConfigCalls
{
    uint32_t count (const clap_plugin_t* p)                     { auto* w = wrapperOf (p); return w != nullptr ? w->audioPortsConfigCount() : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, clap_audio_ports_config_t* config)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && config != nullptr && w->audioPortsConfigInfo (index, *config);
    }

    bool select (const clap_plugin_t* p, clap_id id)            { auto* w = wrapperOf (p); return w != nullptr && w->selectAudioPortsConfig (id); }

    const clap_plugin_audio_ports_config_t table { count, get, select };
}

namespace NotePortsCalls
{
    uint32_t count (const clap_plugin_t* p, bool isInput)       { auto* w = wrapperOf (p); return w != nullptr ? w->notePortCount (isInput) : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, bool isInput, clap_note_port_info_t* info)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && info != nullptr && w->notePortInfo (index, isInput, *info);
    }

    const clap_plugin_note_ports_t table { count, get };
}

namespace ParamsCalls
{
    uint32_t count (const clap_plugin_t* p)                     { auto* w = wrapperOf (p); return w != nullptr ? w->paramCount() : 0; }

    bool getInfo (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && info != nullptr && w->paramInfo (index, *info);
    }

    bool getValue (const clap_plugin_t* p, clap_id id, double* value)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && value != nullptr && w->paramValue (id, *value);
    }

    bool valueToText (const clap_plugin_t* p, clap_id id, double value, char* buffer, uint32_t capacity)
    {
        auto* w = wrapperOf (p);
        // The buffer and capacity are passed on untested because paramValueToText refuses a null
        // buffer and a zero capacity itself.
        return w != nullptr && w->paramValueToText (id, value, buffer, capacity);
    }

    bool textToValue (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && text != nullptr && value != nullptr && w->paramTextToValue (id, text, *value);
    }

    void flush (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    {
        // Either list may be null: applyInputEvents and sendOutgoingEvents each test the one they
        // use.
        if (auto* w = wrapperOf (p))
            w->paramsFlush (in, out);
    }

    const clap_plugin_params_t table { count, getInfo, getValue, valueToText, textToValue, flush };
}

namespace StateCalls
{
    // The stream's function pointer is tested here and in load, so the loops in saveState and
    // loadState can call it without a test of their own.
    bool save (const clap_plugin_t* p, const clap_ostream_t* s) { auto* w = wrapperOf (p); return w != nullptr && s != nullptr && s->write != nullptr && w->saveState (*s); }
    bool load (const clap_plugin_t* p, const clap_istream_t* s) { auto* w = wrapperOf (p); return w != nullptr && s != nullptr && s->read != nullptr && w->loadState (*s); }

    const clap_plugin_state_t table { save, load };
}

namespace LatencyCalls
{
    uint32_t get (const clap_plugin_t* p)                       { auto* w = wrapperOf (p); return w != nullptr ? w->latency() : 0; }
    const clap_plugin_latency_t table { get };
}

namespace TailCalls
{
    uint32_t get (const clap_plugin_t* p)                       { auto* w = wrapperOf (p); return w != nullptr ? w->tail() : 0; }
    const clap_plugin_tail_t table { get };
}

namespace RenderCalls
{
    // Answering false leaves the host free to render offline, in line with setRenderMode, which
    // accepts both modes.
    bool hasHardRealtimeRequirement (const clap_plugin_t*)      { return false; }
    bool set (const clap_plugin_t* p, int32_t mode)             { auto* w = wrapperOf (p); return w != nullptr && w->setRenderMode (mode); }
    const clap_plugin_render_t table { hasHardRealtimeRequirement, set };
}

namespace GuiCalls
{
    bool isApiSupported (const clap_plugin_t* p, const char* api, bool floating)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->guiIsApiSupported (api, floating);
    }

    bool getPreferredApi (const clap_plugin_t* p, const char** api, bool* floating)
    {
        // States a preference only and does not look at whether an editor can be opened now;
        // guiIsApiSupported decides that.
        if (wrapperOf (p) == nullptr || api == nullptr || floating == nullptr)
            return false;

        *api = VANTREL_CLAP_WINDOW_API_X11;
        *floating = false;
        return true;
    }

    bool create (const clap_plugin_t* p, const char* api, bool floating)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->guiCreate (api, floating);
    }

    void destroy (const clap_plugin_t* p)                       { if (auto* w = wrapperOf (p)) w->guiDestroy(); }
    bool setScale (const clap_plugin_t* p, double scale)        { auto* w = wrapperOf (p); return w != nullptr && w->guiSetScale (scale); }

    bool getSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && width != nullptr && height != nullptr && w->guiGetSize (*width, *height);
    }

    // The editor has a single size that the host cannot drag. guiAdjustSize and guiSetSize follow
    // the same rule, so all of these have to change together if the editor becomes resizable.
    bool canResize (const clap_plugin_t*)                       { return false; }
    bool getResizeHints (const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; }

    bool adjustSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && width != nullptr && height != nullptr && w->guiAdjustSize (*width, *height);
    }

    bool setSize (const clap_plugin_t* p, uint32_t width, uint32_t height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->guiSetSize (width, height);
    }

    bool setParent (const clap_plugin_t* p, const clap_window_t* window)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->guiSetParent (window);
    }

    // Floating windows are refused by guiIsApiSupported, so an owner window and a title have
    // nothing to apply to.
    bool setTransient (const clap_plugin_t*, const clap_window_t*) { return false; }
    void suggestTitle (const clap_plugin_t*, const char*)       {}
    bool show (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->guiShow(); }
    bool hide (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->guiHide(); }

    const clap_plugin_gui_t table { isApiSupported, getPreferredApi, create, destroy, setScale, getSize, canResize,
                                    getResizeHints, adjustSize, setSize, setParent, setTransient, suggestTitle,
                                    show, hide };
}

namespace FdCalls
{
    void onFd (const clap_plugin_t* p, int fd, uint32_t flags)  { if (auto* w = wrapperOf (p)) w->onFd (fd, flags); }
    const clap_plugin_posix_fd_support_t table { onFd };
}

namespace TimerCalls
{
    void onTimer (const clap_plugin_t* p, clap_id id)           { if (auto* w = wrapperOf (p)) w->onTimer (id); }
    const clap_plugin_timer_support_t table { onTimer };
}

// Fetches a host extension by its id. The cast is unchecked, so the Extension type given by the
// caller must be the one that belongs to the id. Null means that the host lacks the extension; the
// function pointers inside a returned table still need their own tests.
template <typename Extension>
const Extension* hostExtension (const clap_host_t* host, const char* id)
{
    if (host == nullptr || host->get_extension == nullptr)
        return nullptr;

    return static_cast<const Extension*> (host->get_extension (host, id));
}

// Requiring a common sample size is what lets process choose float or double once for the whole
// block, from the first output port alone.
constexpr uint32_t portFlags = clapAudioPortIsMain | clapAudioPortSupports64Bits | clapAudioPortRequiresCommonSampleSize;
} // namespace

//==============================================================================
ClapPluginWrapper::ClapPluginWrapper (const clap_host_t* h, const clap_plugin_descriptor_t* descriptor)
    : host (h)
{
    // plugin_data is the only link from the C structure back to this object. No host extension is
    // asked for here, because CLAP allows that only from init onwards.
    clapPlugin.desc = descriptor;
    clapPlugin.plugin_data = this;
    clapPlugin.init = PluginCalls::init;
    clapPlugin.destroy = PluginCalls::destroy;
    clapPlugin.activate = PluginCalls::activate;
    clapPlugin.deactivate = PluginCalls::deactivate;
    clapPlugin.start_processing = PluginCalls::startProcessing;
    clapPlugin.stop_processing = PluginCalls::stopProcessing;
    clapPlugin.reset = PluginCalls::reset;
    clapPlugin.process = PluginCalls::process;
    clapPlugin.get_extension = PluginCalls::getExtension;
    clapPlugin.on_main_thread = PluginCalls::onMainThread;
}

ClapPluginWrapper::~ClapPluginWrapper()
{
    // Cleared first, so a host call that arrives while the members below are being taken down
    // finds no wrapper and does nothing.
    clapPlugin.plugin_data = nullptr;

    // The window was built on a reference to the processor and must go before it.
    editorWindow.reset();

    if (processor != nullptr)
    {
        // Balances prepareToPlay when the host destroys the plug-in without deactivating it.
        if (isActive)
            processor->releaseResources();

        // The wrapper is the processor's listener and owns its play head, so both links are cut
        // before the processor goes; otherwise its destructor could still reach this
        // half-destroyed object.
        processor->removeListener (this);
        processor->setPlayHead (nullptr);
        processor.reset();
    }

    if (eventLoop != nullptr)
    {
        // The argument has to match the one given to addInstance in init: this instance if it
        // drives the loop, null if not. The loop is let go only after the editor and the processor
        // are gone.
        eventLoop->removeInstance (drivesEventLoop ? this : nullptr);
        eventLoop.reset();
    }
}

ClapPluginWrapper* ClapPluginWrapper::fromClapPlugin (const clap_plugin_t* plugin) noexcept
{
    if (plugin == nullptr)
        return nullptr;

    return static_cast<ClapPluginWrapper*> (plugin->plugin_data);
}

// Looks up the host's extensions, joins the event loop, creates the processor and builds the
// parameter tables, in that order. If no processor is created it returns false, and the other
// methods then find a null processor and refuse their work.
bool ClapPluginWrapper::init()
{
    // A repeated call must not create a second processor or fill the parameter tables twice.
    if (processor != nullptr)
        return true;

    hostParams = hostExtension<clap_host_params_t> (host, VANTREL_CLAP_EXT_PARAMS);
    hostState = hostExtension<clap_host_state_t> (host, VANTREL_CLAP_EXT_STATE);
    hostGui = hostExtension<clap_host_gui_t> (host, VANTREL_CLAP_EXT_GUI);
    hostFdSupport = hostExtension<clap_host_posix_fd_support_t> (host, VANTREL_CLAP_EXT_POSIX_FD_SUPPORT);
    hostTimerSupport = hostExtension<clap_host_timer_support_t> (host, VANTREL_CLAP_EXT_TIMER_SUPPORT);
    hostThreadCheck = hostExtension<clap_host_thread_check_t> (host, VANTREL_CLAP_EXT_THREAD_CHECK);

    // Both functions or neither: later code tests just the hostThreadCheck pointer before calling
    // either of them.
    if (hostThreadCheck != nullptr && (hostThreadCheck->is_main_thread == nullptr || hostThreadCheck->is_audio_thread == nullptr))
        hostThreadCheck = nullptr;

    // This instance can drive the event loop only if the host offers file descriptors and timers,
    // each with both register and unregister. The result is kept because the destructor must tell
    // the loop the same thing.
    drivesEventLoop = hostFdSupport != nullptr && hostFdSupport->register_fd != nullptr && hostFdSupport->unregister_fd != nullptr
                   && hostTimerSupport != nullptr && hostTimerSupport->register_timer != nullptr
                   && hostTimerSupport->unregister_timer != nullptr;

    eventLoop = ClapEventLoop::getInstance();
    eventLoop->addInstance (drivesEventLoop ? this : nullptr);

    // The processor is told it does not run inside the VST3 client (its about text depends on it).
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    // JUCE's AudioProcessor constructor picks this type up, so it has to be set before
    // createPluginFilter runs.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.reset (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    if (processor == nullptr)
        return false;

    // Parameters that are not ranged are left out, since the plain minimum and maximum reported to
    // the host come from the range. The vector keeps the processor's order, and the listener
    // callbacks below index it directly with the number they are given.
    for (auto* parameter : processor->getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            // The index is the size before the push_back on the next line, which is the place the
            // parameter is about to take.
            parameterIds.push_back ({ ClapParameterValues::idFor (ranged->getParameterID()), (int) parameters.size() });
            parameters.push_back (ranged);
        }
    }

    // Sorted by id for the binary search in findParameterIndex. The parameters vector itself stays
    // in its own order, which is also the order the host sees through paramInfo.
    std::sort (parameterIds.begin(), parameterIds.end(), [] (auto a, auto b) { return a.id < b.id; });
    // Two parameters with equal ids could not be told apart: the search would give the same one
    // for both.
    jassert (std::adjacent_find (parameterIds.begin(), parameterIds.end(), [] (auto a, auto b) { return a.id == b.id; }) == parameterIds.end());

    // One flag for each parameter, at the same index as in parameters. Atomics cannot be moved,
    // hence a plain array made once at its final size, with at least one element. Before C++20 new
    // atomics hold no defined value, so the loop below sets them.
    changedByHost.reset (new std::atomic<bool>[juce::jmax ((size_t) 1, parameters.size())]);

    for (size_t i = 0; i < parameters.size(); ++i)
        changedByHost[i].store (false);

    // Registered only now, because the listener callbacks rely on the finished parameter tables.
    processor->setPlayHead (&playHead);
    processor->addListener (this);
    // Reserves room ahead of time, away from the audio thread. The buffer is handed to
    // processBlock empty.
    midiBuffer.ensureSize (256);
    return true;
}

//==============================================================================
bool ClapPluginWrapper::activate (double newSampleRate, uint32_t, uint32_t maxFrames)
{
    // A second activate without a deactivate between is refused. The frame count must fit an int
    // because JUCE counts samples in int, and the casts below depend on that.
    if (processor == nullptr || isActive || ! std::isfinite (newSampleRate) || newSampleRate <= 0.0 || maxFrames == 0
        || maxFrames > (uint32_t) std::numeric_limits<int>::max())
        return false;

    sampleRate = newSampleRate;
    maxFramesCount = maxFrames;

    // Spare buffers, used only when a host gives fewer output channels than the processor needs.
    const auto numChannels = juce::jmax (1, processor->getTotalNumOutputChannels());
    // Both sizes are allocated now, since the host picks float or double block by block and
    // process must not allocate on the audio thread.
    buffer32.setSize (numChannels, (int) maxFrames);
    buffer64.setSize (numChannels, (int) maxFrames);

    // prepareToPlay does not store the rate and block size in the processor, so they are set
    // first; a processor that asks for its own sample rate while preparing then gets the new one.
    processor->setRateAndBufferSizeDetails (sampleRate, (int) maxFrames);
    processor->prepareToPlay (sampleRate, (int) maxFrames);
    isActive = true;
    return true;
}

void ClapPluginWrapper::deactivate()
{
    if (processor == nullptr || ! isActive)
        return;

    // Both flags drop before the resources are released, so process refuses to run from here on.
    isActive = false;
    isProcessing.store (false);
    processor->releaseResources();
    // Values the host set during the last blocks may still be waiting for their listeners. No
    // further block will prompt a callback, so they are told now.
    notifyChangedParameters();
}

bool ClapPluginWrapper::startProcessing()
{
    if (! isActive)
        return false;

    // From here requestFlushIfIdle stays quiet, because each block sends the queued events itself.
    isProcessing.store (true);
    return true;
}

void ClapPluginWrapper::stopProcessing()
{
    // Must be cleared before the callback is asked for: requestFlushIfIdle, which onMainThread
    // runs, returns early while this flag is set.
    isProcessing.store (false);

    // Editor changes queued too late for the last block: the main thread asks the host to flush.
    if (outgoingFifo.getNumReady() > 0 && host != nullptr && host->request_callback != nullptr)
        host->request_callback (host);
}

void ClapPluginWrapper::reset()
{
    if (processor != nullptr)
        processor->reset();
}

// Answers the request_callback calls made by process, paramsFlush and stopProcessing. It does the
// two jobs they leave to the main thread: telling listeners of host changes, and asking for a
// flush if editor changes are still queued.
void ClapPluginWrapper::onMainThread()
{
    notifyChangedParameters();

    if (outgoingFifo.getNumReady() > 0)
        requestFlushIfIdle();
}

// The tables returned are constants of the module, shared by all instances and never freed. An
// unknown id gives null, which tells the host that the extension is not supported.
const void* ClapPluginWrapper::getExtension (const char* id) const
{
    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (VANTREL_CLAP_EXT_AUDIO_PORTS))          return &AudioPortsCalls::table;
    if (is (VANTREL_CLAP_EXT_AUDIO_PORTS_CONFIG))   return &AudioPortsConfigCalls::table;
    if (is (VANTREL_CLAP_EXT_NOTE_PORTS))           return &NotePortsCalls::table;
    if (is (VANTREL_CLAP_EXT_PARAMS))               return &ParamsCalls::table;
    if (is (VANTREL_CLAP_EXT_STATE))                return &StateCalls::table;
    if (is (VANTREL_CLAP_EXT_LATENCY))              return &LatencyCalls::table;
    if (is (VANTREL_CLAP_EXT_TAIL))                 return &TailCalls::table;
    if (is (VANTREL_CLAP_EXT_RENDER))               return &RenderCalls::table;
    if (is (VANTREL_CLAP_EXT_GUI))                  return &GuiCalls::table;
    if (is (VANTREL_CLAP_EXT_POSIX_FD_SUPPORT))     return &FdCalls::table;
    if (is (VANTREL_CLAP_EXT_TIMER_SUPPORT))        return &TimerCalls::table;

    return nullptr;
}

//==============================================================================
uint32_t ClapPluginWrapper::audioPortCount (bool isInput) const
{
    if (processor == nullptr)
        return 0;

    // At most one port in each direction: further buses of the processor are not shown to the
    // host, and processAudio reads and writes port 0 only.
    return (uint32_t) juce::jmin (1, processor->getBusCount (isInput));
}

bool ClapPluginWrapper::audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    // This also guards the bus pointer below, since the count is 0 when the processor is missing
    // or has no bus in this direction.
    if (index >= audioPortCount (isInput))
        return false;

    const auto* bus = processor->getBus (isInput, 0);
    const auto channels = (uint32_t) bus->getNumberOfChannels();

    info = {};
    info.id = 0;
    copyText (bus->getName(), info.name, sizeof (info.name));
    info.flags = portFlags;
    info.channel_count = channels;
    // Only mono and stereo have a named type here; another channel count is reported by its number
    // alone, with a null type.
    info.port_type = channels == 1 ? VANTREL_CLAP_PORT_MONO : (channels == 2 ? VANTREL_CLAP_PORT_STEREO : nullptr);
    // Input port 0 and output port 0 form a pair, so the host may pass the same memory for both.
    // processAudio handles that by comparing the pointers before it copies.
    info.in_place_pair = 0;
    return true;
}

uint32_t ClapPluginWrapper::audioPortsConfigCount() const
{
    return processor != nullptr ? 2 : 0;
}

bool ClapPluginWrapper::audioPortsConfigInfo (uint32_t index, clap_audio_ports_config_t& config) const
{
    if (index >= audioPortsConfigCount())
        return false;

    // Index 0 is stereo and index 1 is mono, and the id equals the index. selectAudioPortsConfig
    // decodes the id by the same rule, so both have to change together.
    const bool stereo = index == 0;

    config = {};
    config.id = index;
    copyText (stereo ? "Stereo" : "Mono", config.name, sizeof (config.name));
    config.input_port_count = 1;
    config.output_port_count = 1;
    config.has_main_input = true;
    config.main_input_channel_count = stereo ? 2 : 1;
    config.main_input_port_type = stereo ? VANTREL_CLAP_PORT_STEREO : VANTREL_CLAP_PORT_MONO;
    config.has_main_output = true;
    config.main_output_channel_count = stereo ? 2 : 1;
    config.main_output_port_type = stereo ? VANTREL_CLAP_PORT_STEREO : VANTREL_CLAP_PORT_MONO;
    return true;
}

bool ClapPluginWrapper::selectAudioPortsConfig (clap_id configId)
{
    // Refused while active, because prepareToPlay and the spare buffers were set up for the
    // current channel count.
    if (processor == nullptr || isActive || configId >= audioPortsConfigCount())
        return false;

    const auto set = configId == 0 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    // The processor has the last word: if it does not support the layout, the host gets false.
    return processor->setBusesLayout (layout);
}

uint32_t ClapPluginWrapper::notePortCount (bool isInput) const
{
    return (processor != nullptr && isInput && processor->acceptsMidi()) ? 1 : 0;
}

bool ClapPluginWrapper::notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const
{
    if (index >= notePortCount (isInput))
        return false;

    info = {};
    info.id = 0;
    info.supported_dialects = clapNoteDialectClap | clapNoteDialectMidi;
    info.preferred_dialect = clapNoteDialectMidi;
    copyText ("MIDI Input", info.name, sizeof (info.name));
    return true;
}

//==============================================================================
int ClapPluginWrapper::findParameterIndex (clap_id id) const noexcept
{
    // lower_bound finds the first id that is not below the wanted one, which may be a different
    // id. With ids 5, 9 and 20, looking for 9 stops at 9, while looking for 10 stops at 20, fails
    // the comparison below and gives -1.
    const auto found = std::lower_bound (parameterIds.begin(), parameterIds.end(), id,
                                         [] (const ParamEntry& e, clap_id wanted) { return e.id < wanted; });

    return (found != parameterIds.end() && found->id == id) ? found->index : -1;
}

const juce::RangedAudioParameter* ClapPluginWrapper::findParameter (clap_id id) const noexcept
{
    const auto index = findParameterIndex (id);
    return index >= 0 ? parameters[(size_t) index] : nullptr;
}

uint32_t ClapPluginWrapper::paramCount() const
{
    return (uint32_t) parameters.size();
}

bool ClapPluginWrapper::paramInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= parameters.size())
        return false;

    const auto& parameter = *parameters[index];
    const auto& range = parameter.getNormalisableRange();

    info = {};
    // Must be the same derivation as in init, because the host sends this id back and
    // findParameterIndex looks it up in the table built there.
    info.id = ClapParameterValues::idFor (parameter.getParameterID());
    info.flags = clapParamIsAutomatable | (ClapParameterValues::isStepped (parameter) ? clapParamIsStepped : 0u);
    // No cookie is offered, so events are resolved by id in applyParamValue.
    info.cookie = nullptr;
    // getName limits characters, not bytes. A name with multi-byte characters can still be too
    // long for the field, and copyText then makes the final cut.
    copyText (parameter.getName ((int) clapNameSize - 1), info.name, sizeof (info.name));
    info.module[0] = 0;
    info.min_value = (double) range.start;
    info.max_value = (double) range.end;
    info.default_value = ClapParameterValues::plainFor (parameter, parameter.getDefaultValue());
    return true;
}

bool ClapPluginWrapper::paramValue (clap_id id, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr)
        return false;

    // JUCE holds values normalised from 0 to 1, while the host deals in plain values within the
    // range given by paramInfo. Values are converted at this border in both directions.
    value = ClapParameterValues::plainFor (*parameter, parameter->getValue());
    return true;
}

bool ClapPluginWrapper::paramValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr || buffer == nullptr || capacity == 0 || std::isnan (value))
        return false;

    // The whole text: the parameter's text functions ignore the length they are given.
    const auto text = parameter->getText (ClapParameterValues::normalisedFor (*parameter, value), 1024);
    return copyText (text, buffer, capacity);
}

bool ClapPluginWrapper::paramTextToValue (clap_id id, const char* text, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr)
        return false;

    // JUCE returns a normalised value here, not the plain one the user typed.
    const auto normalised = parameter->getValueForText (juce::String::fromUTF8 (text));

    // Tested before jlimit, because comparisons with NaN are false and it would pass through the
    // limits unchanged.
    if (! std::isfinite (normalised))
        return false;

    value = ClapParameterValues::plainFor (*parameter, juce::jlimit (0.0f, 1.0f, normalised));
    return true;
}

// Exchanges parameter events without an audio block. Input is applied before output is sent, the
// same order as in process. No transport is wanted here, hence the null.
void ClapPluginWrapper::paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (processor == nullptr)
        return;

    applyInputEvents (in, nullptr);
    sendOutgoingEvents (out);

    if (isActive)
    {
        // Called on the audio thread while active: the main thread hears of the changes later.
        if (anyChangedByHost.load() && host != nullptr && host->request_callback != nullptr)
            host->request_callback (host);
    }
    else
    {
        notifyChangedParameters();
    }
}

// Applies all parameter events of a block at once, ahead of the audio. Event times are not used,
// so if one parameter has several events in a block, the last one wins.
void ClapPluginWrapper::applyInputEvents (const clap_input_events_t* in, const clap_event_transport_t** latestTransport)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const auto count = in->size (in);

    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* header = in->get (in, i);

        // Type numbers have meaning only within their own event space, so other spaces are skipped
        // before the type is looked at.
        if (header == nullptr || header->space_id != clapCoreEventSpaceId)
            continue;

        // The size is compared before each cast, so that no field is read beyond the event the
        // host supplied. Later transport events replace earlier ones, leaving the block with the
        // latest.
        if (header->type == clapEventParamValue && header->size >= sizeof (clap_event_param_value_t))
            applyParamValue (*reinterpret_cast<const clap_event_param_value_t*> (header));
        else if (header->type == clapEventTransport && header->size >= sizeof (clap_event_transport_t) && latestTransport != nullptr)
            *latestTransport = reinterpret_cast<const clap_event_transport_t*> (header);

        // Notes and MIDI are accepted and ignored, as the processor does with MIDI.
    }
}

void ClapPluginWrapper::applyParamValue (const clap_event_param_value_t& event)
{
    const auto index = findParameterIndex (event.param_id);

    if (index < 0 || ! std::isfinite (event.value))
        return;

    auto* parameter = parameters[(size_t) index];
    // setValue changes the value without telling listeners, which may do work unfit for the audio
    // thread. The flags below leave that message to notifyChangedParameters.
    parameter->setValue (ClapParameterValues::normalisedFor (*parameter, event.value));

    // The parameter's own flag is set before the common one, while notifyChangedParameters clears
    // the common one before it scans. A change that arrives during a scan therefore raises the
    // common flag again and is found on the next pass at the latest.
    changedByHost[(size_t) index].store (true);
    anyChangedByHost.store (true);
}

void ClapPluginWrapper::notifyChangedParameters()
{
    // The common flag saves a walk over all parameters when nothing has changed.
    if (! anyChangedByHost.exchange (false))
        return;

    // The message below also comes back to this wrapper as the processor's listener. The flag
    // makes it ignore that echo; otherwise the host's own change would be sent back to it as a new
    // event.
    const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);

    // Each flag is cleared before the value is read, so a change that comes in between is
    // announced again later instead of being lost. Several changes since the last pass give one
    // message with the newest value.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (changedByHost[i].exchange (false))
            parameters[i]->sendValueChangedMessageToListeners (parameters[i]->getValue());
}

//==============================================================================
void ClapPluginWrapper::pushOutgoingEvent (uint16_t type, int parameterIndex, double value)
{
    if (parameterIndex < 0 || parameterIndex >= (int) parameters.size())
        return;

    const auto id = ClapParameterValues::idFor (parameters[(size_t) parameterIndex]->getParameterID());

    {
        // The FIFO copes with one writer and one reader at a time, but listener callbacks can come
        // from several threads, so writers take turns. The scope is declared after the lock and
        // destroyed before it, so the write is complete when the next writer enters.
        const juce::SpinLock::ScopedLockType lock (outgoingWriteLock);
        // When the FIFO is full both block sizes are 0, and the event is dropped rather than
        // making the caller wait.
        const auto scope = outgoingFifo.write (1);

        if (scope.blockSize1 > 0)
            outgoingEvents[(size_t) scope.startIndex1] = { type, id, value };
        else if (scope.blockSize2 > 0)
            outgoingEvents[(size_t) scope.startIndex2] = { type, id, value };
    }

    // Called with the lock released, since the host may react by calling back into the plug-in.
    requestFlushIfIdle();
}

void ClapPluginWrapper::requestFlushIfIdle()
{
    // While processing, the next block takes the events anyway. Otherwise (inactive, or active but
    // stopped by a host that lets an idle track sleep) nothing would pick them up unless asked.
    // The request is not allowed on the audio thread.
    if (isProcessing.load() || hostParams == nullptr || hostParams->request_flush == nullptr)
        return;

    // The events stay queued and go out with the next block or flush.
    if (hostThreadCheck != nullptr && hostThreadCheck->is_audio_thread (host))
        return;

    hostParams->request_flush (host);
}

void ClapPluginWrapper::sendOutgoingEvents (const clap_output_events_t* out)
{
    // Takes all that is ready now. The scope marks the events as read when it ends, so the early
    // return below empties the queue too: without an output list the events are discarded.
    const auto scope = outgoingFifo.read (outgoingFifo.getNumReady());

    if (out == nullptr || out->try_push == nullptr)
        return;

    // Gesture begin and end share one structure without a value; only the header type tells them
    // apart.
    const auto send = [out] (const OutgoingEvent& e)
    {
        if (e.type == clapEventParamValue)
        {
            clap_event_param_value_t event {};
            // The header holds the size, the time, the event space, the type and the flags. Time 0
            // puts each event at the start of the block, so the list is in time order as it
            // stands.
            event.header = { (uint32_t) sizeof (event), 0, clapCoreEventSpaceId, e.type, 0 };
            event.param_id = e.id;
            // -1 is CLAP's wildcard: the value belongs to the parameter as a whole and not to one
            // note, port, channel or key.
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = e.value;
            out->try_push (out, &event.header);
        }
        else
        {
            clap_event_param_gesture_t event {};
            event.header = { (uint32_t) sizeof (event), 0, clapCoreEventSpaceId, e.type, 0 };
            event.param_id = e.id;
            out->try_push (out, &event.header);
        }
    };

    // The ready events can wrap round the end of the array, which gives two runs. In a ring of 8
    // slots, 4 events from slot 6 come as 2 at slots 6 and 7, then 2 at slots 0 and 1. Sending the
    // first run first keeps a gesture's begin, values and end in order.
    for (int i = 0; i < scope.blockSize1; ++i)
        send (outgoingEvents[(size_t) (scope.startIndex1 + i)]);

    for (int i = 0; i < scope.blockSize2; ++i)
        send (outgoingEvents[(size_t) (scope.startIndex2 + i)]);
}

void ClapPluginWrapper::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // Changes that came from the host or from a loaded state are not sent back to it.
    if (applyingHostChange || parameterIndex < 0 || parameterIndex >= (int) parameters.size())
        return;

    pushOutgoingEvent (clapEventParamValue, parameterIndex,
                       ClapParameterValues::plainFor (*parameters[(size_t) parameterIndex], newValue));

    // Changes can also be reported from other threads, where this host function must not be
    // called; those are only queued.
    if (hostState != nullptr && hostState->mark_dirty != nullptr && isMainThread())
        hostState->mark_dirty (host);
}

void ClapPluginWrapper::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // Asks the host to refresh the displayed texts only: values and ranges are not announced as
    // changed.
    if (details.parameterInfoChanged && hostParams != nullptr && hostParams->rescan != nullptr && isMainThread())
        hostParams->rescan (host, clapParamRescanText);
}

void ClapPluginWrapper::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    // Gesture events carry no value; the 0.0 is only a filler that sendOutgoingEvents does not
    // read for them.
    if (! applyingHostChange)
        pushOutgoingEvent (clapEventParamGestureBegin, parameterIndex, 0.0);
}

void ClapPluginWrapper::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    if (! applyingHostChange)
        pushOutgoingEvent (clapEventParamGestureEnd, parameterIndex, 0.0);
}

//==============================================================================
clap_process_status ClapPluginWrapper::process (const clap_process_t& p)
{
    if (processor == nullptr || ! isActive)
        return clapProcessError;

    // Starts with the transport given for the block; a transport event in the input list replaces
    // it. The events therefore have to be read before the play head is updated.
    const auto* transport = p.transport;
    applyInputEvents (p.in_events, &transport);
    playHead.update (transport, sampleRate);

    // Listeners are not told on the audio thread. The host is asked for a main-thread call, and
    // onMainThread does it there.
    if (anyChangedByHost.load() && host != nullptr && host->request_callback != nullptr)
        host->request_callback (host);

    // Sent before the audio is processed, so a change reported during processBlock stays in the
    // queue for the next block or flush.
    sendOutgoingEvents (p.out_events);

    // Double is used only if the first output port offers nothing else. If both pointers are set,
    // or neither, the float version runs.
    const bool use64 = p.audio_outputs_count > 0 && p.audio_outputs != nullptr
                    && p.audio_outputs[0].data32 == nullptr && p.audio_outputs[0].data64 != nullptr;

    return use64 ? processAudio<double> (p) : processAudio<float> (p);
}

// Brings the input into place, runs the processor on it and finishes the output port. Both sample
// types share this code; the small lambdas pick the matching host pointers and members at compile
// time.
template <typename SampleType>
clap_process_status ClapPluginWrapper::processAudio (const clap_process_t& p)
{
    constexpr bool isDouble = std::is_same_v<SampleType, double>;
    using OtherType = std::conditional_t<isDouble, float, double>;

    const auto frames = (int) juce::jmin (p.frames_count, (uint32_t) std::numeric_limits<int>::max());

    // A block without frames exists only for its events, which process has already handled.
    // Leaving here also keeps the reads of the first sample further down valid.
    if (frames == 0)
        return clapProcessContinue;

    const auto dataOf = [] (const clap_audio_buffer_t& b) -> SampleType**
    {
        if constexpr (isDouble) return b.data64; else return b.data32;
    };

    const auto otherDataOf = [] (const clap_audio_buffer_t& b) -> OtherType**
    {
        if constexpr (isDouble) return b.data32; else return b.data64;
    };

    auto& spare = [this]() -> juce::AudioBuffer<SampleType>&
    {
        if constexpr (isDouble) return buffer64; else return buffer32;
    }();

    // The pointer array has two entries, which is why numChannels is limited to 2 below.
    auto& channels = [this]() -> std::array<SampleType*, 2>&
    {
        if constexpr (isDouble) return channels64; else return channels32;
    }();

    const auto numChannels = juce::jlimit (1, 2, processor->getMainBusNumOutputChannels());
    auto* output = (p.audio_outputs_count > 0 && p.audio_outputs != nullptr) ? &p.audio_outputs[0] : nullptr;
    const auto* input = (p.audio_inputs_count > 0 && p.audio_inputs != nullptr) ? &p.audio_inputs[0] : nullptr;

    auto** outData = output != nullptr ? dataOf (*output) : nullptr;
    // The host's output can be worked in directly only if it has enough channels and none of the
    // needed pointers is null. Otherwise all channels go through the spare buffer, never a mixture
    // of the two.
    bool outputUsable = outData != nullptr && output->channel_count >= (uint32_t) numChannels;

    for (int ch = 0; outputUsable && ch < numChannels; ++ch)
        outputUsable = outData[ch] != nullptr;

    // The spare buffers hold the frame count given to activate, and a longer block would run past
    // their end.
    if (! outputUsable && frames > spare.getNumSamples())
        return clapProcessError;

    for (int ch = 0; ch < numChannels; ++ch)
        channels[(size_t) ch] = outputUsable ? outData[ch] : spare.getWritePointer (ch);

    // The input goes into the output channels, where the processor works in place.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* dest = channels[(size_t) ch];
        const bool hasChannel = input != nullptr && (uint32_t) ch < input->channel_count;
        // Bit ch of the mask stands for channel ch: a mask of 2 (binary 10) marks the second
        // channel constant and the first one not.
        const bool isConstant = hasChannel && (input->constant_mask & (uint64_t { 1 } << ch)) != 0;
        // A host may deliver its input in the other sample size than its output, so both pointers
        // are looked up and the matching one is preferred.
        const SampleType* source = hasChannel && dataOf (*input) != nullptr ? dataOf (*input)[ch] : nullptr;
        const OtherType* otherSource = hasChannel && otherDataOf (*input) != nullptr ? otherDataOf (*input)[ch] : nullptr;

        if (source != nullptr)
        {
            // For a constant channel only the first sample is relied on, so it is spread over the
            // whole block. Otherwise nothing is copied when the host works in place, and memmove
            // allows for buffers that overlap in part.
            if (isConstant)
                std::fill (dest, dest + frames, source[0]);
            else if (source != dest)
                std::memmove (dest, source, sizeof (SampleType) * (size_t) frames);
        }
        else if (otherSource != nullptr)
        {
            if (isConstant)
                std::fill (dest, dest + frames, (SampleType) otherSource[0]);
            else
                for (int i = 0; i < frames; ++i)
                    dest[i] = (SampleType) otherSource[i];
        }
        else
        {
            // A channel the host does not supply becomes silence. With mono input and stereo
            // output the second channel is silent rather than a copy of the first, and leftovers
            // in the output memory never reach the processor as input.
            std::fill (dest, dest + frames, SampleType {});
        }
    }

    juce::AudioBuffer<SampleType> audio;
    // The buffer only refers to the channel pointers, so the processor writes straight into the
    // host's output or the spare buffer.
    audio.setDataToReferTo (channels.data(), numChannels, frames);
    // Cleared for each block, because the processor may have left events in it during the last
    // one.
    midiBuffer.clear();
    processor->processBlock (audio, midiBuffer);

    if (output == nullptr)
        return clapProcessContinue;

    // A host with fewer output channels than the processor gets what fits; extra channels are silent.
    if (outData != nullptr)
    {
        for (uint32_t ch = 0; ch < output->channel_count; ++ch)
        {
            auto* dest = outData[ch];

            if (dest == nullptr)
                continue;

            // The copy is needed only after the spare route; otherwise the result is already in
            // place. If the host gives one channel to a stereo processor, it gets the first
            // channel and the second is dropped.
            if ((int) ch >= numChannels)
                std::fill (dest, dest + frames, SampleType {});
            else if (! outputUsable)
                std::copy (channels[ch], channels[ch] + frames, dest);
        }
    }

    // Channels whose samples all equal the first one are flagged constant (a silent output, mostly).
    uint64_t constantMask = 0;

    if (outData != nullptr)
    {
        // The mask has 64 bits, so channels beyond that cannot be flagged.
        for (uint32_t ch = 0; ch < juce::jmin (output->channel_count, 64u); ++ch)
        {
            const auto* samples = outData[ch];

            // The search ends at the first sample that differs, so it costs little on ordinary
            // audio. Two silent channels give a mask of 3. A channel that starts with NaN is not
            // flagged, since NaN does not equal itself.
            if (samples != nullptr && std::all_of (samples, samples + frames, [first = samples[0]] (SampleType s) { return s == first; }))
                constantMask |= uint64_t { 1 } << ch;
        }
    }

    // Written on each block that has output, even when it is 0, because the field may hold a value
    // from before.
    output->constant_mask = constantMask;
    return clapProcessContinue;
}

//==============================================================================
bool ClapPluginWrapper::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    // Listeners get the waiting host changes first, so a processor that keeps its saved state up
    // to date through them does not store old values.
    notifyChangedParameters();

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    uint64_t written = 0;

    // The stream may take fewer bytes than offered. If it takes at most 4096 at a time, 10000
    // bytes go out as 4096, 4096 and 1808.
    while (written < data.getSize())
    {
        const auto result = stream.write (&stream, bytes + written, data.getSize() - written);

        // Zero counts as a failure too, or the loop would never end. A result larger than the
        // remainder is refused because the unsigned subtraction above would then wrap round.
        if (result <= 0 || (uint64_t) result > data.getSize() - written)
            return false;

        written += (uint64_t) result;
    }

    return true;
}

bool ClapPluginWrapper::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    // 64 MiB, or 67108864 bytes. The limit stops an endless stream and keeps the size well within
    // the int that the JUCE calls below take.
    constexpr uint64_t maxStateSize = 64 * 1024 * 1024;

    juce::MemoryOutputStream data;
    char chunk[4096];

    for (;;)
    {
        const auto result = stream.read (&stream, chunk, sizeof (chunk));

        if (result == 0)
            break;

        // Checked before the chunk is stored, so the collected data never exceeds the limit. A
        // result of 0 is the normal end of the stream, a negative one an error.
        if (result < 0 || (uint64_t) result > sizeof (chunk) || data.getDataSize() + (uint64_t) result > maxStateSize)
            return false;

        data.write (chunk, (size_t) result);
    }

    // The processor's state is the framework's binary XML: anything else is refused untouched.
    if (data.getDataSize() == 0 || juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getDataSize()) == nullptr)
        return false;

    // Waiting host changes are announced while their values still stand. Left until later, their
    // flags would announce values from the new state instead.
    notifyChangedParameters();

    {
        // Setting the state changes many parameters. The flag keeps them out of the outgoing
        // queue, and the single rescan below tells the host about all of them.
        const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
        processor->setStateInformation (data.getData(), (int) data.getDataSize());
    }

    if (hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (host, clapParamRescanValues | clapParamRescanText);

    return true;
}

//==============================================================================
uint32_t ClapPluginWrapper::latency() const
{
    // A negative latency would turn into a huge number in the unsigned result, so it is raised to
    // 0.
    return processor != nullptr ? (uint32_t) juce::jmax (0, processor->getLatencySamples()) : 0;
}

uint32_t ClapPluginWrapper::tail() const
{
    if (processor == nullptr)
        return 0;

    // Seconds times the rate from activate: 0.5 s at 48000 Hz gives 24000 samples.
    const auto samples = processor->getTailLengthSeconds() * sampleRate;

    // The largest uint32_t is kept for an endless tail. Finite tails are capped one below it, at
    // 4294967294, so the two cannot be confused.
    if (std::isinf (samples))
        return std::numeric_limits<uint32_t>::max();

    // Negative and NaN results both fail the comparison and give 0, which avoids an undefined
    // conversion to unsigned.
    return samples > 0.0 ? (uint32_t) juce::jmin (samples, 4294967294.0) : 0;
}

bool ClapPluginWrapper::setRenderMode (int32_t mode)
{
    if (processor == nullptr || (mode != clapRenderRealtime && mode != clapRenderOffline))
        return false;

    processor->setNonRealtime (mode == clapRenderOffline);
    return true;
}

//==============================================================================
bool ClapPluginWrapper::isMainThread() const
{
    // The host's own answer is preferred. Without that extension, the thread that JUCE treats as
    // its message thread counts as the main thread.
    if (hostThreadCheck != nullptr)
        return hostThreadCheck->is_main_thread (host);

    return juce::MessageManager::existsAndIsCurrentThread();
}

bool ClapPluginWrapper::guiIsApiSupported (const char* api, bool isFloating) const
{
    // An embedded X11 window is the one supported kind. It also needs an event loop driven by a
    // host, as the window's events would otherwise not be handled.
    return processor != nullptr && processor->hasEditor() && api != nullptr
        && std::strcmp (api, VANTREL_CLAP_WINDOW_API_X11) == 0 && ! isFloating
        && eventLoop != nullptr && eventLoop->isHostDriven();
}

bool ClapPluginWrapper::guiCreate (const char* api, bool isFloating)
{
    // There is one editor at a time; the host has to destroy the present one before it creates
    // another.
    if (editorWindow != nullptr || ! guiIsApiSupported (api, isFloating) || ! isMainThread())
        return false;

    // Held in a local until it is known to have an editor, so a failure leaves editorWindow null
    // and the other gui methods keep refusing.
    auto window = std::make_unique<ClapEditorWindow> (*processor);

    if (! window->hasEditor())
        return false;

    // Applies a scale the host may have set before the window existed. The callback is not
    // installed yet, so a size change caused by this is not sent to the host as a resize request.
    window->setHostScale (guiScale);
    // Capturing this is sound because the wrapper owns the window and destroys it early in its own
    // destructor.
    window->onSizeChanged = [this] (juce::Point<int> size)
    {
        if (hostGui != nullptr && hostGui->request_resize != nullptr)
            hostGui->request_resize (host, (uint32_t) size.x, (uint32_t) size.y);
    };

    editorWindow = std::move (window);
    return true;
}

void ClapPluginWrapper::guiDestroy()
{
    editorWindow.reset();
}

bool ClapPluginWrapper::guiSetScale (double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0 || scale > 16.0)
        return false;

    // Stored even without a window, so that the next guiCreate can use it.
    guiScale = scale;

    if (editorWindow != nullptr)
        editorWindow->setHostScale (scale);

    return true;
}

bool ClapPluginWrapper::guiGetSize (uint32_t& width, uint32_t& height) const
{
    if (editorWindow == nullptr)
        return false;

    const auto size = editorWindow->getPhysicalSize();
    width = (uint32_t) size.x;
    height = (uint32_t) size.y;
    return true;
}

bool ClapPluginWrapper::guiAdjustSize (uint32_t& width, uint32_t& height) const
{
    // The editor has one size; the closest usable size is always that one.
    return guiGetSize (width, height);
}

// Accepts only the size the editor already has, and fails without an editor. A host that calls
// guiAdjustSize first gets a size that passes.
bool ClapPluginWrapper::guiSetSize (uint32_t width, uint32_t height)
{
    uint32_t currentWidth = 0, currentHeight = 0;
    return guiGetSize (currentWidth, currentHeight) && width == currentWidth && height == currentHeight;
}

bool ClapPluginWrapper::guiSetParent (const clap_window_t* window)
{
    // The api name is checked before the x11 member is read, because the window handles share
    // their storage and only the name tells which one is set.
    if (editorWindow == nullptr || window == nullptr || window->api == nullptr
        || std::strcmp (window->api, VANTREL_CLAP_WINDOW_API_X11) != 0)
        return false;

    return editorWindow->attachToParent (window->x11);
}

bool ClapPluginWrapper::guiShow()
{
    if (editorWindow == nullptr)
        return false;

    editorWindow->setVisible (true);
    return true;
}

bool ClapPluginWrapper::guiHide()
{
    if (editorWindow == nullptr)
        return false;

    editorWindow->setVisible (false);
    return true;
}

//==============================================================================
void ClapPluginWrapper::onFd (int fd, uint32_t)
{
    // The flags are not needed: the event loop is given only the descriptor.
    if (eventLoop != nullptr)
        eventLoop->handleFd (fd);
}

void ClapPluginWrapper::onTimer (clap_id timerId)
{
    if (eventLoop != nullptr)
        eventLoop->handleTimer (*this, timerId);

    // Also delivers waiting host changes on each timer tick, so listeners do not depend on
    // request_callback alone.
    notifyChangedParameters();
}

// This and the three methods below use the host tables without a test. They may be called only on
// an instance with drivesEventLoop set, where init has found all four functions; only such an
// instance is handed to the event loop.
bool ClapPluginWrapper::registerFd (int fd)
{
    return hostFdSupport->register_fd (host, fd, clapPosixFdRead | clapPosixFdError);
}

void ClapPluginWrapper::unregisterFd (int fd)
{
    hostFdSupport->unregister_fd (host, fd);
}

bool ClapPluginWrapper::registerTimer (uint32_t periodMs, clap_id& timerId)
{
    return hostTimerSupport->register_timer (host, periodMs, &timerId);
}

void ClapPluginWrapper::unregisterTimer (clap_id timerId)
{
    hostTimerSupport->unregister_timer (host, timerId);
}
