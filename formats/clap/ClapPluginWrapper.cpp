/*
 * Turns a CLAP host's C calls into calls on one wrapper object per instance. The free functions
 * find the wrapper through plugin_data, check their pointers and forward to it or to its audio,
 * parameter or editor part; getExtension hands out the tables built from them. The processor and
 * its audio and parameter parts exist only after a successful init, and calls that need them are
 * declined until then. Parameter changes from the host are applied on the audio thread in process
 * and passed to listeners later, on the main thread.
 */
#include "ClapPluginWrapper.h"

#include "ClapState.h"

#include <cstring>

namespace
{
ClapPluginWrapper* wrapperOf (const clap_plugin_t* plugin) noexcept
{
    return ClapPluginWrapper::fromClapPlugin (plugin);
}

// Null until init has succeeded, as well as for a null plug-in, so the parameter table can be
// called early and then answers 0 or false.
ClapParams* paramsOf (const clap_plugin_t* plugin) noexcept
{
    auto* w = wrapperOf (plugin);
    return w != nullptr ? w->getParams() : nullptr;
}

ClapAudio* audioOf (const clap_plugin_t* plugin) noexcept
{
    auto* w = wrapperOf (plugin);
    return w != nullptr ? w->getAudio() : nullptr;
}

//==============================================================================
// The C function tables. Every entry checks its plug-in pointer and passes on to the wrapper.

namespace PluginCalls
{
    bool init (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->init(); }
    // The clap_plugin_t is a member of the wrapper, so p itself is gone after this call. Deleting
    // a null wrapper does nothing.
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
        // The wrapper takes the block by reference, so a null block has to be answered here.
        return (w != nullptr && process != nullptr) ? w->process (*process) : clapProcessError;
    }

    const void* getExtension (const clap_plugin_t* p, const char* id)
    {
        auto* w = wrapperOf (p);
        // The wrapper compares the id with strcmp, which needs a real string.
        return (w != nullptr && id != nullptr) ? w->getExtension (id) : nullptr;
    }

    void onMainThread (const clap_plugin_t* p)                  { if (auto* w = wrapperOf (p)) w->onMainThread(); }
}

namespace AudioPortsCalls
{
    uint32_t count (const clap_plugin_t* p, bool isInput)       { auto* a = audioOf (p); return a != nullptr ? a->portCount (isInput) : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    {
        auto* a = audioOf (p);
        return a != nullptr && info != nullptr && a->portInfo (index, isInput, *info);
    }

    // The initialiser goes by position, here and in the tables below: the functions must stay in
    // the order of the struct's members.
    const clap_plugin_audio_ports_t table { count, get };
}

namespace AudioPortsConfigCalls
{
    uint32_t count (const clap_plugin_t* p)                     { auto* a = audioOf (p); return a != nullptr ? a->configCount() : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, clap_audio_ports_config_t* config)
    {
        auto* a = audioOf (p);
        return a != nullptr && config != nullptr && a->configInfo (index, *config);
    }

    bool select (const clap_plugin_t* p, clap_id id)            { auto* a = audioOf (p); return a != nullptr && a->selectConfig (id); }

    const clap_plugin_audio_ports_config_t table { count, get, select };
}

namespace NotePortsCalls
{
    uint32_t count (const clap_plugin_t* p, bool isInput)       { auto* a = audioOf (p); return a != nullptr ? a->notePortCount (isInput) : 0; }

    bool get (const clap_plugin_t* p, uint32_t index, bool isInput, clap_note_port_info_t* info)
    {
        auto* a = audioOf (p);
        return a != nullptr && info != nullptr && a->notePortInfo (index, isInput, *info);
    }

    const clap_plugin_note_ports_t table { count, get };
}

namespace ParamsCalls
{
    uint32_t count (const clap_plugin_t* p)                     { auto* s = paramsOf (p); return s != nullptr ? s->count() : 0; }

    bool getInfo (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    {
        auto* s = paramsOf (p);
        return s != nullptr && info != nullptr && s->getInfo (index, *info);
    }

    bool getValue (const clap_plugin_t* p, clap_id id, double* value)
    {
        auto* s = paramsOf (p);
        return s != nullptr && value != nullptr && s->getValue (id, *value);
    }

    bool valueToText (const clap_plugin_t* p, clap_id id, double value, char* buffer, uint32_t capacity)
    {
        auto* s = paramsOf (p);
        return s != nullptr && s->valueToText (id, value, buffer, capacity);
    }

    bool textToValue (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    {
        auto* s = paramsOf (p);
        return s != nullptr && text != nullptr && value != nullptr && s->textToValue (id, text, *value);
    }

    // Goes through the wrapper rather than straight to ClapParams, because the wrapper decides
    // whether the flush takes the message lock.
    void flush (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    {
        if (auto* w = wrapperOf (p))
            w->paramsFlush (in, out);
    }

    const clap_plugin_params_t table { count, getInfo, getValue, valueToText, textToValue, flush };
}

namespace StateCalls
{
    // The stream's function pointer is checked along with the stream, since ClapState calls it
    // unchecked.
    bool save (const clap_plugin_t* p, const clap_ostream_t* s) { auto* w = wrapperOf (p); return w != nullptr && s != nullptr && s->write != nullptr && w->saveState (*s); }
    bool load (const clap_plugin_t* p, const clap_istream_t* s) { auto* w = wrapperOf (p); return w != nullptr && s != nullptr && s->read != nullptr && w->loadState (*s); }

    const clap_plugin_state_t table { save, load };
}

namespace LatencyCalls
{
    uint32_t get (const clap_plugin_t* p)                       { auto* a = audioOf (p); return a != nullptr ? a->latency() : 0; }
    const clap_plugin_latency_t table { get };
}

namespace TailCalls
{
    uint32_t get (const clap_plugin_t* p)                       { auto* a = audioOf (p); return a != nullptr ? a->tail() : 0; }
    const clap_plugin_tail_t table { get };
}

namespace RenderCalls
{
    // False tells the host that it may also render faster or slower than real time.
    bool hasHardRealtimeRequirement (const clap_plugin_t*)      { return false; }
    bool set (const clap_plugin_t* p, int32_t mode)             { auto* a = audioOf (p); return a != nullptr && a->setRenderMode (mode); }
    const clap_plugin_render_t table { hasHardRealtimeRequirement, set };
}

namespace GuiCalls
{
    bool isApiSupported (const clap_plugin_t* p, const char* api, bool floating)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->guiIsApiSupported (api, floating);
    }

    // The one api is_api_supported accepts, whenever it accepts it.
    bool getPreferredApi (const clap_plugin_t* p, const char** api, bool* floating)
    {
        auto* w = wrapperOf (p);

        // Asks for an embedded window (floating is false). When the answer is no, neither output
        // is written.
        if (w == nullptr || api == nullptr || floating == nullptr || ! w->guiIsApiSupported (VANTREL_CLAP_WINDOW_API_X11, false))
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

    // The gui is a direct member and exists from construction on, so only the wrapper needs a null
    // check.
    void destroy (const clap_plugin_t* p)                       { if (auto* w = wrapperOf (p)) w->getGui().destroy(); }
    bool setScale (const clap_plugin_t* p, double scale)        { auto* w = wrapperOf (p); return w != nullptr && w->getGui().setScale (scale); }

    bool getSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && width != nullptr && height != nullptr && w->getGui().getSize (*width, *height);
    }

    bool canResize (const clap_plugin_t*)                       { return false; }

    // The editor has one size at a given scale: hints that it resizes neither way.
    bool getResizeHints (const clap_plugin_t*, clap_gui_resize_hints_t* hints)
    {
        if (hints == nullptr)
            return false;

        hints->can_resize_horizontally = false;
        hints->can_resize_vertically = false;
        hints->preserve_aspect_ratio = false;
        // The ratio has no meaning while preserve_aspect_ratio is false; the zeros keep the host
        // from reading unset fields.
        hints->aspect_ratio_width = 0;
        hints->aspect_ratio_height = 0;
        return true;
    }

    bool adjustSize (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && width != nullptr && height != nullptr && w->getGui().adjustSize (*width, *height);
    }

    bool setSize (const clap_plugin_t* p, uint32_t width, uint32_t height)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->getGui().setSize (width, height);
    }

    bool setParent (const clap_plugin_t* p, const clap_window_t* window)
    {
        auto* w = wrapperOf (p);
        return w != nullptr && w->getGui().setParent (window);
    }

    // This call and suggestTitle concern floating windows, which getPreferredApi never offers: one
    // is declined, the other ignored.
    bool setTransient (const clap_plugin_t*, const clap_window_t*) { return false; }
    void suggestTitle (const clap_plugin_t*, const char*)       {}
    bool show (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->getGui().show(); }
    bool hide (const clap_plugin_t* p)                          { auto* w = wrapperOf (p); return w != nullptr && w->getGui().hide(); }

    // Some neighbours share a signature, such as show and hide, so a swapped pair would still
    // compile and only misbehave at run time.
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
} // namespace

//==============================================================================
ClapPluginWrapper::ClapPluginWrapper (const clap_host_t* h, const clap_plugin_descriptor_t* descriptor)
    : host (h)
{
    // Only the C struct is filled here; the processor and its parts wait for init.
    clapPlugin.desc = descriptor;
    // fromClapPlugin casts this pointer straight back to ClapPluginWrapper*, so it must be stored
    // as exactly that type, not as a pointer to the Driver base.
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
    // From here on fromClapPlugin returns null, so a host call made during the teardown is turned
    // away by the table functions instead of reaching parts that are being deleted.
    clapPlugin.plugin_data = nullptr;

    // The editor was built on the processor, so it goes while the processor still exists.
    gui.destroy();
    gui.setProcessor (nullptr);

    // Null when init was not called or failed; then there are no parts to take down.
    if (processor != nullptr)
    {
        const juce::MessageManagerLock lock;
        audio->deactivate();
        // Both parts were constructed on *processor, so they are deleted before it.
        params.reset();
        audio.reset();
        processor.reset();
    }

    // Without a lock held: the module's own message thread may have to stop here.
    if (eventLoop != nullptr)
    {
        // drivesEventLoop still holds the choice made in init, so the loop is given the same
        // pointer here, this or null, as addInstance got.
        eventLoop->removeInstance (drivesEventLoop ? this : nullptr);
        eventLoop.reset();
    }
}

// Null for a null plug-in and also once the destructor has cleared plugin_data. Callers must check
// the result.
ClapPluginWrapper* ClapPluginWrapper::fromClapPlugin (const clap_plugin_t* plugin) noexcept
{
    if (plugin == nullptr)
        return nullptr;

    return static_cast<ClapPluginWrapper*> (plugin->plugin_data);
}

bool ClapPluginWrapper::init()
{
    // A repeated call succeeds without making a second processor or joining the loop again.
    if (processor != nullptr)
        return true;

    host.findExtensions();
    drivesEventLoop = host.canDriveEventLoop();

    eventLoop = ClapEventLoop::getInstance();
    // The loop gets this object as a driver only when the host can run it; otherwise the instance
    // is counted without one.
    eventLoop->addInstance (drivesEventLoop ? this : nullptr);

    // Taken only after the loop has been joined: off the message thread, the lock is granted only
    // when a running message loop answers the request.
    const juce::MessageManagerLock lock;

    // The processor is told it does not run inside the VST3 client (its about text depends on it).
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    // The AudioProcessor constructor reads this setting, so it has to be made before
    // createPluginFilter.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.reset (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    // Leaves audio and params null, which is what makes the later calls decline.
    if (processor == nullptr)
        return false;

    audio = std::make_unique<ClapAudio> (*processor);
    params = std::make_unique<ClapParams> (*processor, host, isProcessing);
    gui.setProcessor (processor.get());
    return true;
}

//==============================================================================
bool ClapPluginWrapper::activate (double newSampleRate, uint32_t, uint32_t maxFrames)
{
    // The minimum block size is not used; the rate and the largest block are passed on. False
    // before init.
    return audio != nullptr && audio->activate (newSampleRate, maxFrames);
}

void ClapPluginWrapper::deactivate()
{
    // Does nothing before init or when already inactive, so a repeated call is harmless.
    if (audio == nullptr || ! audio->isActive())
        return;

    // Cleared here too, so the flag is right even when no stop_processing came first.
    isProcessing.store (false);

    const juce::MessageManagerLock lock;
    audio->deactivate();
    // Host changes from the last blocks may still be waiting for their on_main_thread call; the
    // listeners hear of them now, while the lock is held.
    params->notifyChangedParameters();
}

bool ClapPluginWrapper::startProcessing()
{
    // Refused while inactive, so isProcessing is set only when the audio part is ready for blocks.
    if (audio == nullptr || ! audio->isActive())
        return false;

    isProcessing.store (true);
    return true;
}

void ClapPluginWrapper::stopProcessing()
{
    isProcessing.store (false);

    // Editor changes queued too late for the last block: the main thread asks the host to flush.
    if (params != nullptr && params->hasOutgoingEvents())
        host.requestCallback();
}

void ClapPluginWrapper::reset()
{
    // No lock here: CLAP calls reset on the audio thread, which must not wait for the message
    // thread.
    if (processor != nullptr)
        processor->reset();
}

void ClapPluginWrapper::onMainThread()
{
    if (params == nullptr)
        return;

    {
        // The lock ends with this block, so the host calls below are made without it and a slow
        // host does not hold up the message thread.
        const juce::MessageManagerLock lock;
        params->notifyChangedParameters();
    }

    params->makePendingHostCalls();
    gui.makePendingHostCalls();

    // Finishes what stopProcessing starts with its requestCallback: events that no further block
    // will carry away need a flush from the host.
    if (params->hasOutgoingEvents())
        params->requestFlushIfIdle();
}

// Does not depend on init. The tables are constants shared by all instances, so the pointers stay
// valid while the module is loaded.
const void* ClapPluginWrapper::getExtension (const char* id) const
{
    // Compares the characters, because the host's copy of an id has its own address.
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

clap_process_status ClapPluginWrapper::process (const clap_process_t& p)
{
    // Declined before anything is touched: params exists whenever audio is active, so it needs no
    // check of its own below.
    if (audio == nullptr || ! audio->isActive())
        return clapProcessError;

    const auto* transport = p.transport;
    // The local pointer is passed by address, so applyInputEvents can replace it; audio->process
    // below gets whichever transport it then holds. Input events go first so that this block is
    // rendered with them.
    params->applyInputEvents (p.in_events, &transport);

    // Telling the listeners needs the message lock, which the audio thread must not wait for. The
    // callback leads to onMainThread, which does it there.
    if (params->hasChangesFromHost())
        host.requestCallback();

    params->sendOutgoingEvents (p.out_events);
    return audio->process (p, transport);
}

//==============================================================================
void ClapPluginWrapper::paramsFlush (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (params == nullptr)
        return;

    // init creates audio before params, so the check of params above covers both.
    if (audio->isActive())
    {
        params->flush (in, out, true);   // the audio thread: no lock
        return;
    }

    // While the plug-in is inactive, CLAP calls flush on the main thread, where waiting for the
    // lock is allowed.
    const juce::MessageManagerLock lock;
    params->flush (in, out, false);
}

//==============================================================================
bool ClapPluginWrapper::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock data;

    {
        // The lock covers only the taking of the snapshot; the host's stream is written after its
        // release.
        const juce::MessageManagerLock lock;
        // Waiting host changes reach the listeners first, so that whatever they update is part of
        // the saved state.
        params->notifyChangedParameters();
        processor->getStateInformation (data);
    }

    return ClapState::write (data, stream);
}

bool ClapPluginWrapper::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    // The whole stream is read and checked before the processor is touched, so a failed load
    // leaves the current state as it was.
    const auto data = ClapState::read (stream);

    if (! data.has_value())
        return false;

    {
        const juce::MessageManagerLock lock;
        // Changes from before the load are handed out first, so they do not arrive on top of the
        // loaded state.
        params->notifyChangedParameters();
        // The cast to int cannot overflow: read accepts at most 64 MiB, which is 67108864 bytes,
        // far below the int limit of 2147483647.
        params->applyHostChange ([&] { processor->setStateInformation (data->getData(), (int) data->getSize()); });
    }

    // Makes the host read the parameter values and texts again. A host without this call is
    // skipped, and the load still counts as successful.
    if (host.params != nullptr && host.params->rescan != nullptr)
        host.params->rescan (host.host, clapParamRescanValues | clapParamRescanText);

    return true;
}

//==============================================================================
bool ClapPluginWrapper::guiIsApiSupported (const char* api, bool isFloating) const
{
    return gui.isApiSupported (api, isFloating);
}

bool ClapPluginWrapper::guiCreate (const char* api, bool isFloating)
{
    return gui.create (api, isFloating);
}

//==============================================================================
void ClapPluginWrapper::onFd (int fd, uint32_t)
{
    // The flags are ignored: a readable descriptor and one in error lead to the same call.
    if (eventLoop != nullptr)
        eventLoop->handleFd (fd);
}

void ClapPluginWrapper::onTimer (clap_id timerId)
{
    // The loop is shared between instances, so it is told whose timer fired as well as the id.
    if (eventLoop != nullptr)
        eventLoop->handleTimer (*this, timerId);

    // Each tick also delivers waiting host changes, so the listeners need not wait for
    // on_main_thread. No lock is taken, because timers are registered only where the host drives
    // the loop and its main thread is the message thread.
    if (params != nullptr)
        params->notifyChangedParameters();
}

// Part of the Driver interface, like the three methods below. The loop gets this object as a
// driver only when canDriveEventLoop returned true, and these methods rely on that: they use the
// host's extensions unchecked.
bool ClapPluginWrapper::registerFd (int fd)
{
    // Watches for input and errors, not for room to write.
    return host.fdSupport->register_fd (host.host, fd, clapPosixFdRead | clapPosixFdError);
}

void ClapPluginWrapper::unregisterFd (int fd)
{
    host.fdSupport->unregister_fd (host.host, fd);
}

bool ClapPluginWrapper::registerTimer (uint32_t periodMs, clap_id& timerId)
{
    // The host fills in timerId, which onTimer later receives; it counts only when the result is
    // true.
    return host.timerSupport->register_timer (host.host, periodMs, &timerId);
}

void ClapPluginWrapper::unregisterTimer (clap_id timerId)
{
    host.timerSupport->unregister_timer (host.host, timerId);
}
