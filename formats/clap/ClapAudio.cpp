/*
 * Translates between CLAP's C structures and a JUCE AudioProcessor. The port queries read the
 * processor's current bus layout, so a successful selectConfig() changes what portInfo() reports
 * next. activate() stores the sample rate, sizes the spare buffers and prepares the processor;
 * until it succeeds process() returns an error, and while it holds selectConfig() refuses. Each
 * block first refreshes the play head, then picks a sample width and runs through one templated
 * routine for float or double.
 */
#include "ClapAudio.h"

#include "ClapText.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t portFlags = clapAudioPortIsMain | clapAudioPortSupports64Bits | clapAudioPortRequiresCommonSampleSize;
} // namespace

ClapAudio::ClapAudio (juce::AudioProcessor& p)
    : processor (p)
{
    // The processor keeps a raw pointer to this member, which is why the destructor takes it back
    // before the play head is destroyed.
    processor.setPlayHead (&playHead);
    midiBuffer.ensureSize (256);
}

ClapAudio::~ClapAudio()
{
    processor.setPlayHead (nullptr);
}

//==============================================================================
uint32_t ClapAudio::portCount (bool isInput) const
{
    // At most the main bus is exposed: a processor with three input buses still reports one port,
    // and one without inputs reports none.
    return (uint32_t) juce::jmin (1, processor.getBusCount (isInput));
}

bool ClapAudio::portInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    if (index >= portCount (isInput))
        return false;

    const auto* bus = processor.getBus (isInput, 0);
    const auto channels = (uint32_t) bus->getNumberOfChannels();

    info = {};
    info.id = 0;
    copyClapText (bus->getName(), info.name, sizeof (info.name));
    info.flags = portFlags;
    info.channel_count = channels;
    // CLAP names port types only for known layouts, so a bus that is neither mono nor stereo gets
    // a null type and is described by its channel count alone.
    info.port_type = channels == 1 ? VANTREL_CLAP_PORT_MONO : (channels == 2 ? VANTREL_CLAP_PORT_STEREO : nullptr);
    info.in_place_pair = 0;
    return true;
}

uint32_t ClapAudio::configCount() const
{
    return 2;
}

bool ClapAudio::configInfo (uint32_t index, clap_audio_ports_config_t& config) const
{
    if (index >= configCount())
        return false;

    const bool stereo = index == 0;

    config = {};
    // The id equals the index, which lets selectConfig() check an id against configCount() and
    // read 0 as stereo, 1 as mono.
    config.id = index;
    copyClapText (stereo ? "Stereo" : "Mono", config.name, sizeof (config.name));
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

bool ClapAudio::selectConfig (clap_id configId)
{
    // The layout may change only while inactive, because the spare buffers and the processor were
    // prepared for the channel count found at activation.
    if (active || configId >= configCount())
        return false;

    const auto set = configId == 0 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor.setBusesLayout (layout);
}

uint32_t ClapAudio::notePortCount (bool isInput) const
{
    return (isInput && processor.acceptsMidi()) ? 1 : 0;
}

bool ClapAudio::notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const
{
    if (index >= notePortCount (isInput))
        return false;

    info = {};
    info.id = 0;
    info.supported_dialects = clapNoteDialectClap | clapNoteDialectMidi;
    info.preferred_dialect = clapNoteDialectMidi;
    copyClapText ("MIDI Input", info.name, sizeof (info.name));
    return true;
}

//==============================================================================
bool ClapAudio::activate (double newSampleRate, uint32_t maxFrames)
{
    // JUCE takes block sizes as int, so a larger maxFrames would turn negative in the casts below.
    // The finite check also rejects NaN, which the <= comparison would let through.
    if (active || ! std::isfinite (newSampleRate) || newSampleRate <= 0.0 || maxFrames == 0
        || maxFrames > (uint32_t) std::numeric_limits<int>::max())
        return false;

    sampleRate = newSampleRate;

    // Spare buffers, used only when a host gives fewer output channels than the processor needs.
    const auto numChannels = juce::jmax (1, processor.getTotalNumOutputChannels());
    // Both widths are allocated here, since the host's sample width is known only once a block
    // arrives and the audio thread should not allocate.
    buffer32.setSize (numChannels, (int) maxFrames);
    buffer64.setSize (numChannels, (int) maxFrames);

    processor.setRateAndBufferSizeDetails (sampleRate, (int) maxFrames);
    processor.prepareToPlay (sampleRate, (int) maxFrames);
    active = true;
    return true;
}

void ClapAudio::deactivate()
{
    if (! active)
        return;

    active = false;
    processor.releaseResources();
}

//==============================================================================
clap_process_status ClapAudio::process (const clap_process_t& p, const clap_event_transport_t* transport)
{
    if (! active)
        return clapProcessError;

    // Must precede processBlock(), during which the processor may ask the play head for this
    // block's position.
    playHead.update (transport, sampleRate);

    // The first output port decides the width. Doubles are used only if it has no float data; with
    // both pointers set, or no output at all, the block runs as float.
    const bool use64 = p.audio_outputs_count > 0 && p.audio_outputs != nullptr
                    && p.audio_outputs[0].data32 == nullptr && p.audio_outputs[0].data64 != nullptr;

    return use64 ? processAudio<double> (p) : processAudio<float> (p);
}

template <typename SampleType>
clap_process_status ClapAudio::processAudio (const clap_process_t& p)
{
    constexpr bool isDouble = std::is_same_v<SampleType, double>;
    using OtherType = std::conditional_t<isDouble, float, double>;

    const auto frames = (int) juce::jmin (p.frames_count, (uint32_t) std::numeric_limits<int>::max());

    // Leaving here also guarantees that sample 0 exists for the constant-channel reads further
    // down.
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

    auto& channels = [this]() -> std::array<SampleType*, 2>&
    {
        if constexpr (isDouble) return channels64; else return channels32;
    }();

    // The pointer arrays hold two entries, so the count is kept within 1 to 2 whatever the main
    // bus reports.
    const auto numChannels = juce::jlimit (1, 2, processor.getMainBusNumOutputChannels());
    auto* output = (p.audio_outputs_count > 0 && p.audio_outputs != nullptr) ? &p.audio_outputs[0] : nullptr;
    const auto* input = (p.audio_inputs_count > 0 && p.audio_inputs != nullptr) ? &p.audio_inputs[0] : nullptr;

    auto** outData = output != nullptr ? dataOf (*output) : nullptr;
    // All or nothing: if one needed channel is absent or null, every channel is processed in the
    // spare buffer and copied out afterwards.
    bool outputUsable = outData != nullptr && output->channel_count >= (uint32_t) numChannels;

    for (int ch = 0; outputUsable && ch < numChannels; ++ch)
        outputUsable = outData[ch] != nullptr;

    // The spare buffers hold only the frames given at activation. After activating with 512, a
    // block of 1024 that needs them fails here before anything is written.
    if (! outputUsable && frames > spare.getNumSamples())
        return clapProcessError;

    for (int ch = 0; ch < numChannels; ++ch)
        channels[(size_t) ch] = outputUsable ? outData[ch] : spare.getWritePointer (ch);

    // The input goes into the output channels, where the processor works in place.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* dest = channels[(size_t) ch];
        const bool hasChannel = input != nullptr && (uint32_t) ch < input->channel_count;
        // Bit ch of the mask marks a constant channel: a mask of 2 means channel 1 only. Just its
        // first sample is then read and spread over the block.
        const bool isConstant = hasChannel && (input->constant_mask & (uint64_t { 1 } << ch)) != 0;
        const SampleType* source = hasChannel && dataOf (*input) != nullptr ? dataOf (*input)[ch] : nullptr;
        const OtherType* otherSource = hasChannel && otherDataOf (*input) != nullptr ? otherDataOf (*input)[ch] : nullptr;

        if (source != nullptr)
        {
            // When the host passes the same buffer for input and output the data is already in
            // place; memmove also copes with partly overlapping buffers.
            if (isConstant)
                std::fill (dest, dest + frames, source[0]);
            else if (source != dest)
                std::memmove (dest, source, sizeof (SampleType) * (size_t) frames);
        }
        else if (otherSource != nullptr)
        {
            // The input has only the other sample width, so each sample is converted on the way
            // into the output.
            if (isConstant)
                std::fill (dest, dest + frames, (SampleType) otherSource[0]);
            else
                for (int i = 0; i < frames; ++i)
                    dest[i] = (SampleType) otherSource[i];
        }
        else
        {
            // Without input the channel must be cleared, or the processor would treat old contents
            // of the output buffer as signal.
            std::fill (dest, dest + frames, SampleType {});
        }
    }

    juce::AudioBuffer<SampleType> audio;
    // Refers to the channel pointers without copying, so the processor's results land directly in
    // the host's memory or the spare buffer.
    audio.setDataToReferTo (channels.data(), numChannels, frames);
    midiBuffer.clear();
    processor.processBlock (audio, midiBuffer);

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

            // With two processed channels, a four-channel output gets silence in channels 2 and 3,
            // while a mono output receives channel 0 from the spare buffer.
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
        // The mask has 64 bits, so channels from 64 on cannot be flagged, and shifting that far
        // would be undefined.
        for (uint32_t ch = 0; ch < juce::jmin (output->channel_count, 64u); ++ch)
        {
            const auto* samples = outData[ch];

            if (samples != nullptr && std::all_of (samples, samples + frames, [first = samples[0]] (SampleType s) { return s == first; }))
                constantMask |= uint64_t { 1 } << ch;
        }
    }

    output->constant_mask = constantMask;
    return clapProcessContinue;
}

//==============================================================================
uint32_t ClapAudio::latency() const
{
    return (uint32_t) juce::jmax (0, processor.getLatencySamples());
}

uint32_t ClapAudio::tail() const
{
    const auto samples = processor.getTailLengthSeconds() * sampleRate;

    // The largest uint32_t is kept for an endless tail, so finite tails stop one below it. Half a
    // second at 48000 Hz gives 24000; zero, negative or NaN lengths give 0.
    if (std::isinf (samples))
        return std::numeric_limits<uint32_t>::max();

    return samples > 0.0 ? (uint32_t) juce::jmin (samples, 4294967294.0) : 0;
}

bool ClapAudio::setRenderMode (int32_t mode)
{
    if ((mode != clapRenderRealtime && mode != clapRenderOffline))
        return false;

    processor.setNonRealtime (mode == clapRenderOffline);
    return true;
}
