#pragma once

#include "ClapAbi.h"
#include "ClapHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/**
    The params extension of one plug-in instance: the processor's parameters as the host sees them.

    Parameter changes from the host are applied on the thread that brings them (the audio thread
    in process, or flush) and the framework's listeners hear of them later on the main thread,
    in notifyChangedParameters. Changes made by the plug-in itself (its editor, on the framework's
    message thread) are queued and sent to the host as parameter events by the next process or
    flush.
*/
class ClapParams : private juce::AudioProcessorListener
{
public:
    ClapParams (juce::AudioProcessor& processor, const ClapHost& host, const std::atomic<bool>& isProcessing);
    ~ClapParams() override;

    uint32_t count() const;
    bool getInfo (uint32_t index, clap_param_info_t& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* buffer, uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;

    /** The params extension's flush: inactive from the main thread, active from the audio thread. */
    void flush (const clap_input_events_t* in, const clap_output_events_t* out, bool isActive);

    /** Applies the parameter changes of an event list, and points latestTransport at its last transport event. */
    void applyInputEvents (const clap_input_events_t* in, const clap_event_transport_t** latestTransport);

    /** Sends the queued changes of the plug-in itself. */
    void sendOutgoingEvents (const clap_output_events_t* out);

    /** Tells the framework's listeners about the host's changes since the last call (main thread). */
    void notifyChangedParameters();

    bool hasChangesFromHost() const noexcept        { return anyChangedByHost.load(); }
    bool hasOutgoingEvents() const noexcept         { return outgoingFifo.getNumReady() > 0; }

    /** Asks the host to flush the queued events when no block would take them. */
    void requestFlushIfIdle();

    /** Makes the main-thread host calls asked for on another thread (main thread): an editor on
        the module's own message thread marks the state dirty or changes the parameters' texts
        there, and the host hears of it here, after a request_callback. */
    void makePendingHostCalls();

    /** Runs a change that comes from the host (a state load) without sending it back to the host. */
    template <typename Function>
    void applyHostChange (Function&& change)
    {
        const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
        change();
    }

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
    void applyParamValue (const clap_event_param_value_t& event);
    void pushOutgoingEvent (uint16_t type, int parameterIndex, double value);
    void markStateDirty();
    void requestRescan (uint32_t flags);

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    juce::AudioProcessor& processor;
    const ClapHost& host;
    const std::atomic<bool>& isProcessing;   // between start_processing and stop_processing

    std::vector<juce::RangedAudioParameter*> parameters;
    std::vector<ParamEntry> parameterIds;   // sorted by id

    // Host changes applied on the audio thread; the framework's listeners hear of them on the main thread.
    std::unique_ptr<std::atomic<bool>[]> changedByHost;
    std::atomic<bool> anyChangedByHost { false };
    bool applyingHostChange = false;   // main thread only

    // Main-thread host calls asked for on another thread.
    std::atomic<bool> dirtyMarkPending { false };
    std::atomic<uint32_t> pendingRescanFlags { 0 };

    // Changes made by the plug-in itself, sent to the host as events.
    static constexpr int outgoingCapacity = 1024;
    juce::AbstractFifo outgoingFifo { outgoingCapacity };
    std::array<OutgoingEvent, outgoingCapacity> outgoingEvents {};
    juce::SpinLock outgoingWriteLock;

    JUCE_DECLARE_NON_COPYABLE (ClapParams)
};
