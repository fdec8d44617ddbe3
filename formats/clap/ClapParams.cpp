/*
 * Carries parameter changes both ways between the host and the processor. Host events set values
 * at once and leave flags, which notifyChangedParameters turns into listener calls. The
 * processor's own changes arrive through the listener callbacks, wait in a fixed-size queue and
 * leave through sendOutgoingEvents. While host changes are being announced, applyingHostChange
 * stops those callbacks from echoing them back. Host calls bound to the main thread are made
 * directly there, or left pending for makePendingHostCalls.
 */
#include "ClapParams.h"

#include "ClapParameterValues.h"
#include "ClapText.h"

#include <algorithm>

ClapParams::ClapParams (juce::AudioProcessor& p, const ClapHost& h, const std::atomic<bool>& processing)
    : processor (p), host (h), isProcessing (processing)
{
    for (auto* parameter : processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            // The index is taken before the push_back, so it is the position the parameter is
            // about to get.
            parameterIds.push_back ({ ClapParameterValues::idFor (ranged->getParameterID()), (int) parameters.size() });
            parameters.push_back (ranged);
        }
    }

    // findParameterIndex does a binary search, which needs this order. Two equal ids would leave
    // one parameter out of its reach, hence the assertion.
    std::sort (parameterIds.begin(), parameterIds.end(), [] (auto a, auto b) { return a.id < b.id; });
    jassert (std::adjacent_find (parameterIds.begin(), parameterIds.end(), [] (auto a, auto b) { return a.id == b.id; }) == parameterIds.end());

    changedByHost.reset (new std::atomic<bool>[juce::jmax ((size_t) 1, parameters.size())]);

    // Before C++20 a default-constructed atomic holds no defined value, so each flag is cleared
    // explicitly.
    for (size_t i = 0; i < parameters.size(); ++i)
        changedByHost[i].store (false);

    // Registered last, because the callbacks use the parameter list built above.
    processor.addListener (this);
}

ClapParams::~ClapParams()
{
    processor.removeListener (this);
}

//==============================================================================
int ClapParams::findParameterIndex (clap_id id) const noexcept
{
    // Finds the first id not below the wanted one, which may be a different id. With ids 5, 9 and
    // 20, a search for 9 gives its index, while 10 lands on 20 and gives -1.
    const auto found = std::lower_bound (parameterIds.begin(), parameterIds.end(), id,
                                         [] (const ParamEntry& e, clap_id wanted) { return e.id < wanted; });

    return (found != parameterIds.end() && found->id == id) ? found->index : -1;
}

const juce::RangedAudioParameter* ClapParams::findParameter (clap_id id) const noexcept
{
    const auto index = findParameterIndex (id);
    return index >= 0 ? parameters[(size_t) index] : nullptr;
}

uint32_t ClapParams::count() const
{
    return (uint32_t) parameters.size();
}

bool ClapParams::getInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= parameters.size())
        return false;

    const auto& parameter = *parameters[index];
    const auto& range = parameter.getNormalisableRange();

    info = {};
    info.id = ClapParameterValues::idFor (parameter.getParameterID());
    info.flags = clapParamIsAutomatable | (ClapParameterValues::isStepped (parameter) ? clapParamIsStepped : 0u);
    info.cookie = nullptr;
    // Asks for one character less than the field holds, which leaves room for the terminating
    // zero.
    copyClapText (parameter.getName ((int) clapNameSize - 1), info.name, sizeof (info.name));
    info.module[0] = 0;
    info.min_value = (double) range.start;
    info.max_value = (double) range.end;
    info.default_value = ClapParameterValues::plainFor (parameter, parameter.getDefaultValue());
    return true;
}

bool ClapParams::getValue (clap_id id, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr)
        return false;

    // The host works in plain values, so the stored 0 to 1 value is converted through the
    // parameter's range.
    value = ClapParameterValues::plainFor (*parameter, parameter->getValue());
    return true;
}

bool ClapParams::valueToText (clap_id id, double value, char* buffer, uint32_t capacity) const
{
    const auto* parameter = findParameter (id);

    // NaN is refused here, but an infinite value passes and is clamped to the nearer end of the
    // range by normalisedFor.
    if (parameter == nullptr || buffer == nullptr || capacity == 0 || std::isnan (value))
        return false;

    // The whole text: the parameter's text functions ignore the length they are given.
    const auto text = parameter->getText (ClapParameterValues::normalisedFor (*parameter, value), 1024);
    return copyClapText (text, buffer, capacity);
}

bool ClapParams::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr)
        return false;

    const auto normalised = parameter->getValueForText (juce::String::fromUTF8 (text));

    // Tested before the clamp, because jlimit would let NaN through. A finite result outside the
    // range is limited instead: 1.2 becomes 1.0, the range's end.
    if (! std::isfinite (normalised))
        return false;

    value = ClapParameterValues::plainFor (*parameter, juce::jlimit (0.0f, 1.0f, normalised));
    return true;
}

void ClapParams::flush (const clap_input_events_t* in, const clap_output_events_t* out, bool isActive)
{
    // No block is being processed here, so transport events are skipped.
    applyInputEvents (in, nullptr);
    sendOutgoingEvents (out);

    if (isActive)
    {
        // Called on the audio thread while active: the main thread hears of the changes later.
        if (anyChangedByHost.load())
            host.requestCallback();
    }
    else
    {
        // An inactive flush runs on the main thread, so the listeners can be told straight away.
        notifyChangedParameters();
    }
}

void ClapParams::applyInputEvents (const clap_input_events_t* in, const clap_event_transport_t** latestTransport)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const auto count = in->size (in);

    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* header = in->get (in, i);

        if (header == nullptr || header->space_id != clapCoreEventSpaceId)
            continue;

        // The size is compared before the cast, so that a header too short for the event type is
        // never read as one. For transport events the pointer is overwritten each time, which
        // leaves the last one; it refers to the host's event, not to a copy.
        if (header->type == clapEventParamValue && header->size >= sizeof (clap_event_param_value_t))
            applyParamValue (*reinterpret_cast<const clap_event_param_value_t*> (header));
        else if (header->type == clapEventTransport && header->size >= sizeof (clap_event_transport_t) && latestTransport != nullptr)
            *latestTransport = reinterpret_cast<const clap_event_transport_t*> (header);

        // Notes and MIDI are accepted and ignored, as the processor does with MIDI.
    }
}

void ClapParams::applyParamValue (const clap_event_param_value_t& event)
{
    const auto index = findParameterIndex (event.param_id);

    if (index < 0 || ! std::isfinite (event.value))
        return;

    auto* parameter = parameters[(size_t) index];
    // setValue does not call the processor's listeners, so this can run on the audio thread; the
    // flags below record what is still to be announced.
    parameter->setValue (ClapParameterValues::normalisedFor (*parameter, event.value));

    // The parameter's own flag is set before the common one. In the other order,
    // notifyChangedParameters could clear the common flag, miss this parameter and leave it
    // unannounced until another change.
    changedByHost[(size_t) index].store (true);
    anyChangedByHost.store (true);
}

void ClapParams::notifyChangedParameters()
{
    if (! anyChangedByHost.exchange (false))
        return;

    // The calls below also reach this object's own listener callback, which would otherwise queue
    // the host's change as a new event for the host.
    const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);

    for (size_t i = 0; i < parameters.size(); ++i)
        if (changedByHost[i].exchange (false))
            parameters[i]->sendValueChangedMessageToListeners (parameters[i]->getValue());
}

//==============================================================================
void ClapParams::pushOutgoingEvent (uint16_t type, int parameterIndex, double value)
{
    if (parameterIndex < 0 || parameterIndex >= (int) parameters.size())
        return;

    const auto id = ClapParameterValues::idFor (parameters[(size_t) parameterIndex]->getParameterID());

    {
        // AbstractFifo allows one writer at a time, and changes may come from more than one
        // thread. The enclosing block ends the write and frees the lock before the host is asked
        // to flush, so the event is already readable then.
        const juce::SpinLock::ScopedLockType lock (outgoingWriteLock);
        const auto scope = outgoingFifo.write (1);

        // When the queue is full both block sizes are 0 and the event is dropped, so the caller
        // never waits for the host.
        if (scope.blockSize1 > 0)
            outgoingEvents[(size_t) scope.startIndex1] = { type, id, value };
        else if (scope.blockSize2 > 0)
            outgoingEvents[(size_t) scope.startIndex2] = { type, id, value };
    }

    requestFlushIfIdle();
}

void ClapParams::requestFlushIfIdle()
{
    // While processing, the next block takes the events anyway. Otherwise (inactive, or active but
    // stopped by a host that lets an idle track sleep) nothing would pick them up unless asked.
    // The request is not allowed on the audio thread.
    if (isProcessing.load() || host.params == nullptr || host.params->request_flush == nullptr)
        return;

    if (host.isAudioThread())
        return;

    host.params->request_flush (host.host);
}

void ClapParams::sendOutgoingEvents (const clap_output_events_t* out)
{
    // The scope marks everything it covers as read when it ends, also on the early return below,
    // so a call without an output list empties the queue.
    const auto scope = outgoingFifo.read (outgoingFifo.getNumReady());

    if (out == nullptr || out->try_push == nullptr)
        return;

    const auto send = [out] (const OutgoingEvent& e)
    {
        if (e.type == clapEventParamValue)
        {
            clap_event_param_value_t event {};
            // The second field is the time: queued changes carry no sample position and are placed
            // at the start of the block.
            event.header = { (uint32_t) sizeof (event), 0, clapCoreEventSpaceId, e.type, 0 };
            event.param_id = e.id;
            // In CLAP, -1 is a wildcard: the value applies to the whole parameter and not to a
            // single note, port, channel or key.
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

    for (int i = 0; i < scope.blockSize1; ++i)
        send (outgoingEvents[(size_t) (scope.startIndex1 + i)]);

    // The queue is circular, so entries that wrap past the end of the array come as a second run,
    // which must follow the first to keep a gesture's begin, values and end in order.
    for (int i = 0; i < scope.blockSize2; ++i)
        send (outgoingEvents[(size_t) (scope.startIndex2 + i)]);
}

void ClapParams::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // Skips changes that came from the host, including those made inside applyHostChange, so a
    // state load neither queues events nor marks the state dirty.
    if (applyingHostChange || parameterIndex < 0 || parameterIndex >= (int) parameters.size())
        return;

    pushOutgoingEvent (clapEventParamValue, parameterIndex,
                       ClapParameterValues::plainFor (*parameters[(size_t) parameterIndex], newValue));

    markStateDirty();
}

void ClapParams::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.parameterInfoChanged)
        requestRescan (clapParamRescanText);
}

//==============================================================================
void ClapParams::markStateDirty()
{
    if (host.state == nullptr || host.state->mark_dirty == nullptr)
        return;

    if (host.isMainThread())
    {
        host.state->mark_dirty (host.host);
        return;
    }

    // Stored before the callback is requested, so the host's main thread finds it set.
    dirtyMarkPending.store (true);
    host.requestCallback();
}

void ClapParams::requestRescan (uint32_t flags)
{
    if (host.params == nullptr || host.params->rescan == nullptr)
        return;

    if (host.isMainThread())
    {
        host.params->rescan (host.host, flags);
        return;
    }

    // Flags are merged, so several requests made before the callback lead to one rescan covering
    // them all.
    pendingRescanFlags.fetch_or (flags);
    host.requestCallback();
}

void ClapParams::makePendingHostCalls()
{
    // exchange reads and clears in one step, so a request made meanwhile stays for the next call.
    // Pending values are set only after the host's function was found, so the pointers are not
    // checked again.
    if (dirtyMarkPending.exchange (false))
        host.state->mark_dirty (host.host);

    if (const auto flags = pendingRescanFlags.exchange (0); flags != 0)
        host.params->rescan (host.host, flags);
}

void ClapParams::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    // The 0.0 is a filler: gesture events are sent without a value.
    if (! applyingHostChange)
        pushOutgoingEvent (clapEventParamGestureBegin, parameterIndex, 0.0);
}

void ClapParams::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    if (! applyingHostChange)
        pushOutgoingEvent (clapEventParamGestureEnd, parameterIndex, 0.0);
}
