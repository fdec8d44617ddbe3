#pragma once

// A small CLAP host of our own: loads the built vantrelPhaser.clap with dlopen, offers the host
// extensions the module uses and records what the plug-in asks of it.

#include "ClapAbi.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** The built module, loaded for the lifetime of the object. */
class ClapModule
{
public:
    explicit ClapModule (const std::string& path = VANTREL_CLAP_PATH);
    ~ClapModule();

    bool isLoaded() const noexcept                      { return entry != nullptr && initialised; }
    const clap_plugin_entry_t* getEntry() const noexcept { return entry; }
    const clap_plugin_factory_t* getFactory() const noexcept { return factory; }

private:
    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
    bool initialised = false;
};

/** Input events kept as copies, in time order as given. */
class EventList
{
public:
    EventList();

    void addParamValue (clap_id id, double value, uint32_t time = 0);
    void addTransport (const clap_event_transport_t& transport);
    void addRaw (const void* event, size_t size);
    void clear()                                        { events.clear(); }

    const clap_input_events_t* get() const noexcept    { return &list; }

private:
    static uint32_t sizeOf (const clap_input_events_t*);
    static const clap_event_header_t* getEvent (const clap_input_events_t*, uint32_t);

    std::vector<std::vector<uint64_t>> events;   // 8-byte aligned copies
    clap_input_events_t list {};
};

/** Output events collected as copies. */
class OutputEvents
{
public:
    OutputEvents();

    const clap_output_events_t* get() const noexcept   { return &list; }
    std::vector<std::vector<uint64_t>> events;

    const clap_event_header_t* header (size_t i) const { return reinterpret_cast<const clap_event_header_t*> (events[i].data()); }

private:
    static bool tryPush (const clap_output_events_t*, const clap_event_header_t*);
    clap_output_events_t list {};
};

/** A state stream over memory that moves at most chunkSize bytes per call. */
class MemoryOutStream
{
public:
    explicit MemoryOutStream (size_t chunkSize = 1 << 20);
    const clap_ostream_t* get() const noexcept         { return &stream; }
    std::vector<uint8_t> data;

private:
    static int64_t write (const clap_ostream_t*, const void*, uint64_t);
    size_t chunk;
    clap_ostream_t stream {};
};

class MemoryInStream
{
public:
    MemoryInStream (std::vector<uint8_t> bytes, size_t chunkSize = 1 << 20, bool failAtEnd = false);
    const clap_istream_t* get() const noexcept         { return &stream; }

private:
    static int64_t read (const clap_istream_t*, void*, uint64_t);
    std::vector<uint8_t> data;
    size_t position = 0, chunk;
    bool fail;
    clap_istream_t stream {};
};

/** The host side of one plug-in instance. Its main thread is the thread that made it. */
class TestHost
{
public:
    struct Options
    {
        bool offerFdSupport = true;     // posix-fd-support: with timer-support, the host runs the plug-in's loop
        bool offerTimerSupport = true;
        bool offerThreadCheck = true;
        bool offerOtherExtensions = true;   // params, state and gui

        /** A host that offers no extension at all (one that scans plug-ins, say). */
        static Options none()           { return { false, false, false, false }; }
    };

    explicit TestHost (Options options);
    TestHost() : TestHost (Options {}) {}

    const clap_host_t* get() const noexcept            { return &host; }

    /** Polls the registered descriptors and timers for a while, calling the plug-in back. */
    void pump (const clap_plugin_t* plugin, int milliseconds);

    /** Pumps until the condition holds (checked between rounds) or the time is up; true if it held. */
    bool pumpUntil (const clap_plugin_t* plugin, const std::function<bool()>& condition, int timeoutMs = 20000);

    /** The sizes the plug-in asked for with request_resize (from any thread), in order. */
    std::vector<std::pair<uint32_t, uint32_t>> getResizeRequests() const;

    // What the plug-in asked for. The plug-in may ask from its own message thread as well as
    // from the host's main thread, so the counters are atomic.
    std::map<int, uint32_t> fds;
    std::map<clap_id, uint32_t> timers;
    std::vector<uint32_t> rescans;
    std::atomic<int> flushRequests { 0 };
    std::atomic<int> dirtyMarks { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> wrongThreadCalls { 0 };   // main-thread-only host calls made on another thread
    std::atomic<int> resizeRequestsOffMainThread { 0 };   // allowed, but this module sends them from the main thread
    std::atomic<bool> processing { false };

private:
    static TestHost& of (const clap_host_t* h)          { return *static_cast<TestHost*> (h->host_data); }
    static const void* getExtension (const clap_host_t*, const char*);
    void checkMainThread();

    Options options;
    clap_host_t host {};
    mutable std::mutex resizeLock;
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
    std::thread::id mainThread;
    clap_id nextTimerId = 1;
    std::map<clap_id, double> timerDue;
};

/** Makes, initialises and destroys one plug-in instance. */
class PluginInstance
{
public:
    PluginInstance (const ClapModule& module, TestHost& host);
    ~PluginInstance();

    const clap_plugin_t* plugin = nullptr;

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return plugin != nullptr ? static_cast<const Extension*> (plugin->get_extension (plugin, id)) : nullptr;
    }

    const clap_plugin_params_t* params() const         { return extension<clap_plugin_params_t> (VANTREL_CLAP_EXT_PARAMS); }
    const clap_plugin_state_t* state() const           { return extension<clap_plugin_state_t> (VANTREL_CLAP_EXT_STATE); }

    /** Sets parameter values (plain values) through params.flush. */
    void setParameters (const std::vector<std::pair<clap_id, double>>& values);
    double getParameter (clap_id id) const;
    std::string valueToText (clap_id id, double value, uint32_t capacity = 256) const;
};
