/*
 * Loads a plug-in module with dlopen and plays the host for the instances made from it. Plain C
 * callback tables carry a pointer back to their C++ object, so a call from the plug-in ends up as
 * a recorded event, counter or registration there. The descriptors, timers and callback requests
 * registered that way are served only while pump runs, so a test has to pump for the plug-in's
 * loop to advance. The module and the host must both outlive the instances, and the module's init
 * comes before any use of its factory.
 */
#include "ClapTestHost.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace
{
// The steady clock never jumps with the system time, so deadlines and timer due times built on it
// hold.
double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli> (steady_clock::now().time_since_epoch()).count();
}

std::vector<uint64_t> copyEvent (const void* event, size_t size)
{
    // Rounds up to whole 8-byte words: a 20-byte event gets (20 + 7) / 8 = 3 words, the last 4
    // bytes zero. Word storage keeps the copy aligned for reading back as an event struct.
    std::vector<uint64_t> copy ((size + 7) / 8, 0);
    std::memcpy (copy.data(), event, size);
    return copy;
}
} // namespace

//==============================================================================
ClapModule::ClapModule (const std::string& path)
{
    // RTLD_NOW makes an unresolved function fail here, as a null handle, rather than at its first
    // call in a test.
    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return;

    entry = static_cast<const clap_plugin_entry_t*> (dlsym (handle, "clap_entry"));

    // An incompatible entry stays set but is never initialised, which is why isLoaded() checks
    // both.
    if (entry == nullptr || ! clapVersionIsCompatible (entry->clap_version))
        return;

    initialised = entry->init (path.c_str());

    if (initialised)
        factory = static_cast<const clap_plugin_factory_t*> (entry->get_factory (VANTREL_CLAP_PLUGIN_FACTORY_ID));
}

// deinit is code inside the module, so it must run before dlclose unmaps it, and only when init
// succeeded.
ClapModule::~ClapModule()
{
    if (initialised)
        entry->deinit();

    if (handle != nullptr)
        dlclose (handle);
}

//==============================================================================
EventList::EventList()
{
    // The table points back at this object, so the list must stay where it was built: a copy's ctx
    // would still name the original.
    list.ctx = this;
    list.size = sizeOf;
    list.get = getEvent;
}

void EventList::addParamValue (clap_id id, double value, uint32_t time)
{
    clap_event_param_value_t e {};
    e.header = { (uint32_t) sizeof (e), time, clapCoreEventSpaceId, clapEventParamValue, 0 };
    e.param_id = id;
    // In CLAP, -1 is the wildcard, so the value addresses the parameter as a whole and no single
    // note, port, channel or key.
    e.note_id = -1;
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    addRaw (&e, sizeof (e));
}

void EventList::addTransport (const clap_event_transport_t& transport)
{
    addRaw (&transport, sizeof (transport));
}

void EventList::addRaw (const void* event, size_t size)
{
    events.push_back (copyEvent (event, size));
}

uint32_t EventList::sizeOf (const clap_input_events_t* l)
{
    return (uint32_t) static_cast<EventList*> (l->ctx)->events.size();
}

const clap_event_header_t* EventList::getEvent (const clap_input_events_t* l, uint32_t index)
{
    auto& events = static_cast<EventList*> (l->ctx)->events;
    // Points into the list's own copy. Adding more events moves only the outer vector's elements,
    // not their buffers, so the pointer holds until clear() or the list's end.
    return index < events.size() ? reinterpret_cast<const clap_event_header_t*> (events[index].data()) : nullptr;
}

OutputEvents::OutputEvents()
{
    list.ctx = this;
    list.try_push = tryPush;
}

bool OutputEvents::tryPush (const clap_output_events_t* l, const clap_event_header_t* e)
{
    // Refusing anything shorter than a header lets header() read every event stored here in full.
    if (e == nullptr || e->size < sizeof (clap_event_header_t))
        return false;

    static_cast<OutputEvents*> (l->ctx)->events.push_back (copyEvent (e, e->size));
    return true;
}

//==============================================================================
MemoryOutStream::MemoryOutStream (size_t chunkSize) : chunk (chunkSize)
{
    stream.ctx = this;
    stream.write = write;
}

int64_t MemoryOutStream::write (const clap_ostream_t* s, const void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryOutStream*> (s->ctx);
    // A short write is a valid answer that the plug-in must continue from: with a chunk of 4,
    // saving 10 bytes takes calls that return 4, 4 and 2.
    const auto n = (size_t) std::min<uint64_t> (size, self.chunk);
    const auto* bytes = static_cast<const uint8_t*> (buffer);
    self.data.insert (self.data.end(), bytes, bytes + n);
    return (int64_t) n;
}

MemoryInStream::MemoryInStream (std::vector<uint8_t> bytes, size_t chunkSize, bool failAtEnd)
    : data (std::move (bytes)), chunk (chunkSize), fail (failAtEnd)
{
    stream.ctx = this;
    stream.read = read;
}

int64_t MemoryInStream::read (const clap_istream_t* s, void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryInStream*> (s->ctx);

    // The end is reported only after all data was handed out: 0 is a normal end of stream, -1 a
    // read error.
    if (self.position >= self.data.size())
        return self.fail ? -1 : 0;

    const auto n = (size_t) std::min<uint64_t> ({ size, (uint64_t) self.chunk, (uint64_t) (self.data.size() - self.position) });
    std::memcpy (buffer, self.data.data() + self.position, n);
    self.position += n;
    return (int64_t) n;
}

//==============================================================================
TestHost::TestHost (Options o) : options (o), mainThread (std::this_thread::get_id())
{
    host.clap_version = clapVersion;
    host.host_data = this;
    host.name = "vantrel test host";
    host.vendor = "vantrel";
    host.url = "";
    host.version = "1.0";
    host.get_extension = getExtension;
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t* h) { ++of (h).callbackRequests; };
}

// The tables are static and shared by all hosts, so their functions capture nothing and find their
// TestHost through host_data.
const void* TestHost::getExtension (const clap_host_t* h, const char* id)
{
    auto& self = of (h);

    // rescan and mark_dirty are main-thread calls; request_flush and request_resize may come from any thread.
    static const clap_host_params_t params {
        [] (const clap_host_t* hh, uint32_t flags) { of (hh).checkMainThread(); of (hh).rescans.push_back (flags); },
        [] (const clap_host_t*, clap_id, uint32_t) {},
        [] (const clap_host_t* hh) { ++of (hh).flushRequests; }
    };

    static const clap_host_state_t state { [] (const clap_host_t* hh) { of (hh).checkMainThread(); ++of (hh).dirtyMarks; } };

    static const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* hh, uint32_t w, uint32_t hgt)
        {
            // Requests can arrive while a test reads the list, so getResizeRequests() copies it
            // under the same lock. Returning true only acknowledges the request; no window is
            // resized here.
            const std::lock_guard<std::mutex> guard (of (hh).resizeLock);
            of (hh).resizeRequests.emplace_back (w, hgt);

            if (std::this_thread::get_id() != of (hh).mainThread)
                ++of (hh).resizeRequestsOffMainThread;

            return true;
        },
        [] (const clap_host_t*) { return true; },
        [] (const clap_host_t*) { return true; },
        [] (const clap_host_t*, bool) {}
    };

    static const clap_host_posix_fd_support_t fdSupport {
        [] (const clap_host_t* hh, int fd, uint32_t flags) { return of (hh).fds.emplace (fd, flags).second; },
        [] (const clap_host_t* hh, int fd, uint32_t flags)
        {
            auto& fds = of (hh).fds;
            auto found = fds.find (fd);
            if (found == fds.end()) return false;
            found->second = flags;
            return true;
        },
        [] (const clap_host_t* hh, int fd) { return of (hh).fds.erase (fd) == 1; }
    };

    static const clap_host_timer_support_t timerSupport {
        [] (const clap_host_t* hh, uint32_t period, clap_id* id)
        {
            auto& self2 = of (hh);
            if (id == nullptr || period == 0) return false;
            *id = self2.nextTimerId++;
            self2.timers[*id] = period;
            self2.timerDue[*id] = nowMs() + period;
            return true;
        },
        [] (const clap_host_t* hh, clap_id id)
        {
            auto& self2 = of (hh);
            self2.timerDue.erase (id);
            return self2.timers.erase (id) == 1;
        }
    };

    // The processing flag decides the role: while it is set, even the main thread is told it is
    // not the main thread, and any caller is told it is the audio thread.
    static const clap_host_thread_check_t threadCheck {
        [] (const clap_host_t* hh) { return std::this_thread::get_id() == of (hh).mainThread && ! of (hh).processing; },
        [] (const clap_host_t* hh) { return of (hh).processing.load(); }
    };

    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (VANTREL_CLAP_EXT_PARAMS) && self.options.offerOtherExtensions)      return &params;
    if (is (VANTREL_CLAP_EXT_STATE) && self.options.offerOtherExtensions)       return &state;
    if (is (VANTREL_CLAP_EXT_GUI) && self.options.offerOtherExtensions)         return &gui;
    if (is (VANTREL_CLAP_EXT_POSIX_FD_SUPPORT) && self.options.offerFdSupport)  return &fdSupport;
    if (is (VANTREL_CLAP_EXT_TIMER_SUPPORT) && self.options.offerTimerSupport)  return &timerSupport;
    if (is (VANTREL_CLAP_EXT_THREAD_CHECK) && self.options.offerThreadCheck)    return &threadCheck;
    return nullptr;
}

void TestHost::checkMainThread()
{
    if (std::this_thread::get_id() != mainThread)
        ++wrongThreadCalls;
}

std::vector<std::pair<uint32_t, uint32_t>> TestHost::getResizeRequests() const
{
    const std::lock_guard<std::mutex> guard (resizeLock);
    return resizeRequests;
}

bool TestHost::pumpUntil (const clap_plugin_t* plugin, const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = nowMs() + timeoutMs;

    // The condition is tested before the deadline, so one that already holds needs no pumping, and
    // one met in the last round still counts.
    while (! condition())
    {
        if (nowMs() > end)
            return false;

        pump (plugin, 5);
    }

    return true;
}

void TestHost::pump (const clap_plugin_t* plugin, int milliseconds)
{
    const auto* fdExt = static_cast<const clap_plugin_posix_fd_support_t*> (plugin->get_extension (plugin, VANTREL_CLAP_EXT_POSIX_FD_SUPPORT));
    const auto* timerExt = static_cast<const clap_plugin_timer_support_t*> (plugin->get_extension (plugin, VANTREL_CLAP_EXT_TIMER_SUPPORT));
    const auto end = nowMs() + milliseconds;

    do
    {
        // Rebuilt each round, because callbacks may add or remove descriptors.
        std::vector<pollfd> pfds;

        for (auto& [fd, flags] : fds)
            pfds.push_back ({ fd, POLLIN, 0 });

        // Waits at most 2 ms, which also keeps the loop from spinning when no descriptor is
        // registered.
        poll (pfds.data(), (nfds_t) pfds.size(), 2);

        // An earlier callback in this round may have unregistered the descriptor, hence the second
        // look in fds.
        for (auto& p : pfds)
            if (p.revents != 0 && fdExt != nullptr && fds.count (p.fd) != 0)
                fdExt->on_fd (plugin, p.fd, clapPosixFdRead);

        const auto now = nowMs();

        // Walks a copy, since on_timer may register or unregister timers and so change the map;
        // the check in timers skips those removed meanwhile.
        for (auto [id, due] : std::map<clap_id, double> (timerDue))
        {
            if (due <= now && timerExt != nullptr && timers.count (id) != 0)
            {
                // Re-armed before the call, so a timer that unregisters itself stays gone.
                // Counting from now drops missed ticks: period 10, due at 100, served at 125 gives
                // one call and a next due time of 135.
                timerDue[id] = now + timers[id];
                timerExt->on_timer (plugin, id);
            }
        }

        // Taking the count to zero first merges pending requests into one call and keeps a request
        // made during on_main_thread for the next round.
        if (callbackRequests.exchange (0) > 0)
            plugin->on_main_thread (plugin);
    }
    while (nowMs() < end);
}

//==============================================================================
PluginInstance::PluginInstance (const ClapModule& module, TestHost& host)
{
    if (module.getFactory() == nullptr)
        return;

    plugin = module.getFactory()->create_plugin (module.getFactory(), host.get(), "com.corvane.vantrelPhaser");

    // CLAP requires destroy even after a failed init; the null pointer then keeps the destructor
    // from destroying it again.
    if (plugin != nullptr && ! plugin->init (plugin))
    {
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

PluginInstance::~PluginInstance()
{
    if (plugin != nullptr)
        plugin->destroy (plugin);
}

// Needs a created plug-in that offers the params extension. All events carry time 0 and go in the
// order given, and what the plug-in sends back is discarded.
void PluginInstance::setParameters (const std::vector<std::pair<clap_id, double>>& values)
{
    EventList in;

    for (auto [id, value] : values)
        in.addParamValue (id, value);

    OutputEvents out;
    params()->flush (plugin, in.get(), out.get());
}

double PluginInstance::getParameter (clap_id id) const
{
    // The result of get_value is not checked, so this start value is returned when the plug-in
    // writes nothing.
    double value = -12345.0;
    params()->get_value (plugin, id, &value);
    return value;
}

std::string PluginInstance::valueToText (clap_id id, double value, uint32_t capacity) const
{
    // One byte longer than the plug-in is told: capacity 8 gives 9 bytes, all '#'. The zero that
    // ends the returned string therefore has to come from value_to_text itself.
    std::vector<char> buffer (capacity + 1, '#');

    if (! params()->value_to_text (plugin, id, value, buffer.data(), capacity))
        return "<failed>";

    return buffer.data();
}
