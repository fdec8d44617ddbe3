/*
 * Declares the structs, numbers and id strings through which a CLAP host and a plug-in call each
 * other across a binary boundary. A host starts at the entry, asks it for the factory, creates a
 * plug-in there and then drives it through the function pointers in clap_plugin_t. Further
 * features are found by id string through get_extension on either side, and parameter changes
 * travel as events inside the process call. Field order, field widths and enum values are fixed by
 * the ABI, so changing one breaks hosts without a compile error.
 */
#pragma once

// The part of the CLAP 1.2 plug-in ABI that the vantrelPhaser module and its test host use.
// Plain C layout: every struct matches the published ABI field by field, so the module can be
// loaded by any CLAP host. Only what the module uses is declared.

#include <cstddef>
#include <cstdint>

// Gives the function pointer types C linkage. The struct names are global, so a source file that
// also included the official CLAP headers would define several of them twice.
extern "C"
{

//==============================================================================
// Versions, ids and fixed sizes

struct clap_version_t
{
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};

constexpr uint32_t clapVersionMajor = 1;
constexpr uint32_t clapVersionMinor = 2;
constexpr uint32_t clapVersionRevision = 7;

constexpr clap_version_t clapVersion { clapVersionMajor, clapVersionMinor, clapVersionRevision };

/** A host or plug-in speaks a compatible ABI from 1.0 on. */
constexpr bool clapVersionIsCompatible (clap_version_t v) noexcept    { return v.major >= 1; }

using clap_id = uint32_t;
// Stands for "no id", for example in in_place_pair when a port has no partner.
constexpr clap_id clapInvalidId = UINT32_MAX;

// Both sizes count bytes and include the terminating zero, so a name holds at most 255 bytes of
// text. They also set the offset of each field after such an array.
constexpr size_t clapNameSize = 256;
constexpr size_t clapPathSize = 1024;

//==============================================================================
// Host

struct clap_host_t
{
    clap_version_t clap_version;
    // Belongs to the host; the plug-in only passes the host pointer back, through which the host's
    // functions find it.
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;

    // Returns an untyped pointer whose real struct follows from the id, or null when the host
    // lacks the extension, so test it before the cast.
    const void* (*get_extension) (const clap_host_t* host, const char* extensionId);
    // The three requests only ask: the host acts later, and answers request_callback by calling
    // the plug-in's on_main_thread.
    void (*request_restart) (const clap_host_t* host);
    void (*request_process) (const clap_host_t* host);
    void (*request_callback) (const clap_host_t* host);
};

//==============================================================================
// Events

enum : uint16_t
{
    // Event type numbers count only within their space, so compare space_id as well as type before
    // casting an event.
    clapCoreEventSpaceId = 0
};

enum : uint32_t
{
    clapEventIsLive = 1u << 0,
    clapEventDontRecord = 1u << 1
};

enum : uint16_t
{
    // The underlying type matches the 16-bit type field of the header. The numbers are written out
    // because they are part of the ABI.
    clapEventNoteOn = 0,
    clapEventNoteOff = 1,
    clapEventNoteChoke = 2,
    clapEventNoteEnd = 3,
    clapEventNoteExpression = 4,
    clapEventParamValue = 5,
    clapEventParamMod = 6,
    clapEventParamGestureBegin = 7,
    clapEventParamGestureEnd = 8,
    clapEventTransport = 9,
    clapEventMidi = 10,
    clapEventMidiSysex = 11,
    clapEventMidi2 = 12
};

struct clap_event_header_t
{
    // Each event struct starts with this header, so a header pointer can be cast to the full event
    // once space and type are checked. The size lets a reader copy or skip an event it does not
    // know.
    uint32_t size;      // size of the whole event, header included
    uint32_t time;      // sample offset within the block
    uint16_t space_id;
    uint16_t type;
    uint32_t flags;
};

struct clap_event_param_value_t
{
    // The header takes 16 bytes. On a 64-bit target, param_id is at 16, cookie at 24 after 4 bytes
    // of padding, note_id at 32 and value at 48, 56 bytes in total.
    clap_event_header_t header;
    clap_id param_id;
    // The pointer that the plug-in gave out in clap_param_info_t, or null, so a plug-in must still
    // be able to look the parameter up by param_id.
    void* cookie;
    // In these four fields -1 means "any"; a change for the whole plug-in has -1 in all of them.
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // A plain value between the parameter's min_value and max_value, not one scaled to 0 to 1.
    double value;
};

struct clap_event_param_gesture_t
{
    // Begin and end share this struct; only header.type tells them apart.
    clap_event_header_t header;
    clap_id param_id;
};

using clap_beattime = int64_t;
using clap_sectime = int64_t;

// Times are fixed-point numbers with 31 fraction bits: 1.5 beats is stored as 3221225472. Divide
// by the factor as a double, since an integer division would lose the fraction.
constexpr int64_t clapBeatTimeFactor = 1LL << 31;
constexpr int64_t clapSecTimeFactor = 1LL << 31;

enum : uint32_t
{
    // The first four bits say which fields of the transport event hold valid data, the others
    // describe the state of playback.
    clapTransportHasTempo = 1u << 0,
    clapTransportHasBeatsTimeline = 1u << 1,
    clapTransportHasSecondsTimeline = 1u << 2,
    clapTransportHasTimeSignature = 1u << 3,
    clapTransportIsPlaying = 1u << 4,
    clapTransportIsRecording = 1u << 5,
    clapTransportIsLoopActive = 1u << 6,
    clapTransportIsWithinPreRoll = 1u << 7
};

struct clap_event_transport_t
{
    clap_event_header_t header;
    // Takes the clapTransport bits, unlike header.flags, which takes the general event bits.
    uint32_t flags;

    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;

    double tempo;       // beats per minute
    double tempo_inc;   // tempo change per sample until the next transport event

    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;

    // The start of the current bar on the beat timeline, in the same fixed-point form as
    // song_pos_beats.
    clap_beattime bar_start;
    int32_t bar_number;

    uint16_t tsig_num;
    uint16_t tsig_denom;
};

struct clap_input_events_t
{
    void* ctx;
    uint32_t (*size) (const clap_input_events_t* list);
    // The index must be below size(). The event belongs to the list, so copy what has to outlast
    // the call.
    const clap_event_header_t* (*get) (const clap_input_events_t* list, uint32_t index);
};

struct clap_output_events_t
{
    void* ctx;
    // Returns false when the event was not taken. The list copies the event, so one built on the
    // stack may be pushed; push events in order of time.
    bool (*try_push) (const clap_output_events_t* list, const clap_event_header_t* event);
};

//==============================================================================
// Audio buffers and the process call

struct clap_audio_buffer_t
{
    // Arrays of channel pointers, indexed by channel and then by sample; the buffer carries its
    // audio in 32-bit or 64-bit form.
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    // A mask of 2 marks channel 1 alone. It is a hint, so the samples must still be written in
    // full, and an output mask left over from an earlier block would mislead the host.
    uint64_t constant_mask;   // bit i set: every sample of channel i equals its first sample
};

enum : int32_t
{
    // Everything but the error tells the host how long to go on calling process once the input
    // falls silent.
    clapProcessError = 0,
    clapProcessContinue = 1,
    clapProcessContinueIfNotQuiet = 2,
    clapProcessTail = 3,
    clapProcessSleep = 4
};

using clap_process_status = int32_t;

struct clap_process_t
{
    // A running sample counter, or -1 when the host has none.
    int64_t steady_time;
    // Each event's time is an offset below this count.
    uint32_t frames_count;
    // May be null when the host has no transport, so test it before reading tempo or position.
    const clap_event_transport_t* transport;
    // The const covers the buffer structs, not the samples behind their pointers. A host may use
    // the same memory for input and output on paired ports.
    const clap_audio_buffer_t* audio_inputs;
    clap_audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
};

//==============================================================================
// Plug-in, descriptor, factory and entry

struct clap_plugin_descriptor_t
{
    clap_version_t clap_version;
    // The key that create_plugin receives; hosts store it in projects, so a changed id makes saved
    // sessions lose the plug-in.
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    const char* const* features;   // null-terminated
};

struct clap_plugin_t
{
    const clap_plugin_descriptor_t* desc;
    // The plug-in's own object; the functions below receive only the struct and reach their state
    // through this pointer.
    void* plugin_data;

    // Called once after create_plugin and before the other functions. When it returns false, the
    // host still calls destroy.
    bool (*init) (const clap_plugin_t* plugin);
    void (*destroy) (const clap_plugin_t* plugin);
    // Sets the limits for the calls that follow: frames_count stays between the two frame counts
    // until deactivate. Memory for processing is best allocated here, off the audio thread.
    bool (*activate) (const clap_plugin_t* plugin, double sampleRate, uint32_t minFramesCount, uint32_t maxFramesCount);
    void (*deactivate) (const clap_plugin_t* plugin);
    // The start, stop, reset and process calls belong to the audio thread, while activate and
    // deactivate run on the main thread.
    bool (*start_processing) (const clap_plugin_t* plugin);
    void (*stop_processing) (const clap_plugin_t* plugin);
    void (*reset) (const clap_plugin_t* plugin);
    clap_process_status (*process) (const clap_plugin_t* plugin, const clap_process_t* process);
    const void* (*get_extension) (const clap_plugin_t* plugin, const char* id);
    void (*on_main_thread) (const clap_plugin_t* plugin);
};

#define VANTREL_CLAP_PLUGIN_FACTORY_ID "clap.plugin-factory"

struct clap_plugin_factory_t
{
    // A host walks the indices from 0 up to this count to list the plug-ins before it creates one.
    uint32_t (*get_plugin_count) (const clap_plugin_factory_t* factory);
    const clap_plugin_descriptor_t* (*get_plugin_descriptor) (const clap_plugin_factory_t* factory, uint32_t index);
    // Returns null for an unknown id. The new plug-in is not ready until its init has run, and it
    // should not call into the host before then.
    const clap_plugin_t* (*create_plugin) (const clap_plugin_factory_t* factory, const clap_host_t* host, const char* pluginId);
};

struct clap_plugin_entry_t
{
    // A host finds this struct under the exported symbol clap_entry and checks the version before
    // it calls the functions.
    clap_version_t clap_version;
    // Must succeed before get_factory is used; deinit undoes it before the module is unloaded.
    bool (*init) (const char* pluginPath);
    void (*deinit) ();
    const void* (*get_factory) (const char* factoryId);
};

//==============================================================================
// Extension: audio ports

#define VANTREL_CLAP_EXT_AUDIO_PORTS "clap.audio-ports"
#define VANTREL_CLAP_PORT_MONO "mono"
#define VANTREL_CLAP_PORT_STEREO "stereo"

enum : uint32_t
{
    clapAudioPortIsMain = 1u << 0,
    clapAudioPortSupports64Bits = 1u << 1,
    clapAudioPortPrefers64Bits = 1u << 2,
    clapAudioPortRequiresCommonSampleSize = 1u << 3
};

struct clap_audio_port_info_t
{
    // Identifies the port by number; its index may change between scans.
    clap_id id;
    char name[clapNameSize];
    uint32_t flags;
    uint32_t channel_count;
    // One of the port type strings, compared by content; it must agree with channel_count, so 1
    // for mono and 2 for stereo.
    const char* port_type;
    // The id of the port in the other direction that may share its buffer, or clapInvalidId to
    // rule out in-place processing.
    clap_id in_place_pair;
};

struct clap_plugin_audio_ports_t
{
    // Inputs and outputs are counted apart, so an index is valid only together with the same
    // isInput.
    uint32_t (*count) (const clap_plugin_t* plugin, bool isInput);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, bool isInput, clap_audio_port_info_t* info);
};

struct clap_host_audio_ports_t
{
    bool (*is_rescan_flag_supported) (const clap_host_t* host, uint32_t flag);
    void (*rescan) (const clap_host_t* host, uint32_t flags);
};

//==============================================================================
// Extension: audio ports configurations

#define VANTREL_CLAP_EXT_AUDIO_PORTS_CONFIG "clap.audio-ports-config"

struct clap_audio_ports_config_t
{
    clap_id id;
    char name[clapNameSize];
    uint32_t input_port_count;
    uint32_t output_port_count;
    bool has_main_input;
    // The count and type of a main port mean something only when the matching has_main flag is
    // true.
    uint32_t main_input_channel_count;
    const char* main_input_port_type;
    bool has_main_output;
    uint32_t main_output_channel_count;
    const char* main_output_port_type;
};

struct clap_plugin_audio_ports_config_t
{
    uint32_t (*count) (const clap_plugin_t* plugin);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, clap_audio_ports_config_t* config);
    // Takes the id from the configuration, not its index, and may only be called while the plug-in
    // is inactive.
    bool (*select) (const clap_plugin_t* plugin, clap_id configId);
};

//==============================================================================
// Extension: note ports

#define VANTREL_CLAP_EXT_NOTE_PORTS "clap.note-ports"

enum : uint32_t
{
    clapNoteDialectClap = 1u << 0,
    clapNoteDialectMidi = 1u << 1,
    clapNoteDialectMidiMpe = 1u << 2,
    clapNoteDialectMidi2 = 1u << 3
};

struct clap_note_port_info_t
{
    clap_id id;
    // A set of dialect bits, 3 for CLAP and MIDI together, whereas preferred_dialect holds exactly
    // one of them.
    uint32_t supported_dialects;
    uint32_t preferred_dialect;
    char name[clapNameSize];
};

struct clap_plugin_note_ports_t
{
    uint32_t (*count) (const clap_plugin_t* plugin, bool isInput);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, bool isInput, clap_note_port_info_t* info);
};

//==============================================================================
// Extension: parameters

#define VANTREL_CLAP_EXT_PARAMS "clap.params"

enum : uint32_t
{
    // The bit numbers jump from 5 to 10 and from 10 to 15 because the ABI assigns the bits between
    // to other flags, so do not close the gaps.
    clapParamIsStepped = 1u << 0,
    clapParamIsPeriodic = 1u << 1,
    clapParamIsHidden = 1u << 2,
    clapParamIsReadonly = 1u << 3,
    clapParamIsBypass = 1u << 4,
    clapParamIsAutomatable = 1u << 5,
    clapParamIsModulatable = 1u << 10,
    clapParamRequiresProcess = 1u << 15,
    // Has to be set together with clapParamIsStepped.
    clapParamIsEnum = 1u << 16
};

struct clap_param_info_t
{
    // Automation and saved projects refer to this id, so it must stay the same even when the order
    // of the parameters changes.
    clap_id id;
    uint32_t flags;
    void* cookie;
    char name[clapNameSize];
    char module[clapPathSize];
    double min_value;
    double max_value;
    double default_value;
};

struct clap_plugin_params_t
{
    uint32_t (*count) (const clap_plugin_t* plugin);
    // Only this call takes an index; the others take the id found in the info, and the two need
    // not be equal.
    bool (*get_info) (const clap_plugin_t* plugin, uint32_t paramIndex, clap_param_info_t* info);
    bool (*get_value) (const clap_plugin_t* plugin, clap_id paramId, double* outValue);
    // The capacity includes the terminating zero.
    bool (*value_to_text) (const clap_plugin_t* plugin, clap_id paramId, double value, char* outBuffer, uint32_t outBufferCapacity);
    bool (*text_to_value) (const clap_plugin_t* plugin, clap_id paramId, const char* text, double* outValue);
    // Carries parameter events when no process call does, and never runs at the same time as
    // process.
    void (*flush) (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
};

enum : uint32_t
{
    clapParamRescanValues = 1u << 0,
    clapParamRescanText = 1u << 1,
    clapParamRescanInfo = 1u << 2,
    // Covers changes such as added or removed parameters, so it may only be sent while the plug-in
    // is inactive.
    clapParamRescanAll = 1u << 3
};

struct clap_host_params_t
{
    void (*rescan) (const clap_host_t* host, uint32_t flags);
    void (*clear) (const clap_host_t* host, clap_id paramId, uint32_t flags);
    void (*request_flush) (const clap_host_t* host);
};

//==============================================================================
// Extension: state

#define VANTREL_CLAP_EXT_STATE "clap.state"

struct clap_istream_t
{
    void* ctx;
    // A stream may deliver fewer bytes than asked for, so a reader loops until it has them all or
    // gets 0 or less.
    int64_t (*read) (const clap_istream_t* stream, void* buffer, uint64_t size);   // >0 bytes, 0 end, <0 error
};

struct clap_ostream_t
{
    void* ctx;
    // May also accept only part of the buffer; the writer goes on from the first byte not taken.
    int64_t (*write) (const clap_ostream_t* stream, const void* buffer, uint64_t size); // >=0 bytes, <0 error
};

struct clap_plugin_state_t
{
    bool (*save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool (*load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
};

struct clap_host_state_t
{
    void (*mark_dirty) (const clap_host_t* host);
};

//==============================================================================
// Extensions: latency, tail, render

#define VANTREL_CLAP_EXT_LATENCY "clap.latency"
#define VANTREL_CLAP_EXT_TAIL "clap.tail"
#define VANTREL_CLAP_EXT_RENDER "clap.render"

struct clap_plugin_latency_t
{
    // Given in samples, as is the tail below.
    uint32_t (*get) (const clap_plugin_t* plugin);
};

struct clap_plugin_tail_t
{
    uint32_t (*get) (const clap_plugin_t* plugin);
};

enum : int32_t
{
    clapRenderRealtime = 0,
    clapRenderOffline = 1
};

struct clap_plugin_render_t
{
    bool (*has_hard_realtime_requirement) (const clap_plugin_t* plugin);
    bool (*set) (const clap_plugin_t* plugin, int32_t mode);
};

//==============================================================================
// Extension: gui

#define VANTREL_CLAP_EXT_GUI "clap.gui"
#define VANTREL_CLAP_WINDOW_API_X11 "x11"

struct clap_window_t
{
    // Names the window system and so decides which member of the union is valid.
    const char* api;

    union
    {
        void* cocoa;
        // Matches the type of an X11 window id.
        unsigned long x11;
        void* win32;
        void* ptr;
    };
};

struct clap_gui_resize_hints_t
{
    bool can_resize_horizontally;
    bool can_resize_vertically;
    // The two ratio fields below count only when this is true.
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
};

struct clap_plugin_gui_t
{
    bool (*is_api_supported) (const clap_plugin_t* plugin, const char* api, bool isFloating);
    bool (*get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* isFloating);
    // Comes before the calls that size, attach or show the editor; destroy ends its use.
    bool (*create) (const clap_plugin_t* plugin, const char* api, bool isFloating);
    void (*destroy) (const clap_plugin_t* plugin);
    bool (*set_scale) (const clap_plugin_t* plugin, double scale);
    bool (*get_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*can_resize) (const clap_plugin_t* plugin);
    bool (*get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    // Changes the proposed size in place to one the editor can take, without applying it; set_size
    // applies it.
    bool (*adjust_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*set_size) (const clap_plugin_t* plugin, uint32_t width, uint32_t height);
    bool (*set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
    bool (*set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
    void (*suggest_title) (const clap_plugin_t* plugin, const char* title);
    bool (*show) (const clap_plugin_t* plugin);
    bool (*hide) (const clap_plugin_t* plugin);
};

struct clap_host_gui_t
{
    void (*resize_hints_changed) (const clap_host_t* host);
    bool (*request_resize) (const clap_host_t* host, uint32_t width, uint32_t height);
    bool (*request_show) (const clap_host_t* host);
    bool (*request_hide) (const clap_host_t* host);
    // When wasDestroyed is true, the host answers with the plug-in's gui destroy call.
    void (*closed) (const clap_host_t* host, bool wasDestroyed);
};

//==============================================================================
// Extensions: file descriptors, timers, thread check

#define VANTREL_CLAP_EXT_POSIX_FD_SUPPORT "clap.posix-fd-support"
#define VANTREL_CLAP_EXT_TIMER_SUPPORT "clap.timer-support"
#define VANTREL_CLAP_EXT_THREAD_CHECK "clap.thread-check"

enum : uint32_t
{
    clapPosixFdRead = 1u << 0,
    clapPosixFdWrite = 1u << 1,
    clapPosixFdError = 1u << 2
};

struct clap_plugin_posix_fd_support_t
{
    // The flags are the events that occurred, in the same bits that were used to register the
    // descriptor.
    void (*on_fd) (const clap_plugin_t* plugin, int fd, uint32_t flags);
};

struct clap_host_posix_fd_support_t
{
    bool (*register_fd) (const clap_host_t* host, int fd, uint32_t flags);
    bool (*modify_fd) (const clap_host_t* host, int fd, uint32_t flags);
    bool (*unregister_fd) (const clap_host_t* host, int fd);
};

struct clap_plugin_timer_support_t
{
    void (*on_timer) (const clap_plugin_t* plugin, clap_id timerId);
};

struct clap_host_timer_support_t
{
    // Writes the new id through timerId; on_timer later receives that id, which tells several
    // timers apart.
    bool (*register_timer) (const clap_host_t* host, uint32_t periodMs, clap_id* timerId);
    bool (*unregister_timer) (const clap_host_t* host, clap_id timerId);
};

struct clap_host_thread_check_t
{
    // Both report on the calling thread, which lets either side check the thread rules of a call.
    bool (*is_main_thread) (const clap_host_t* host);
    bool (*is_audio_thread) (const clap_host_t* host);
};

} // extern "C"
