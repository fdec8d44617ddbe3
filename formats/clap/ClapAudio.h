#pragma once

#include "ClapAbi.h"
#include "ClapPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/**
    The audio side of one plug-in instance: audio and note ports, port configurations, activation,
    the processor's audio blocks, latency, tail and render mode.

    The host's buffers are given to the processor in place (the input copied into the output
    first); spare buffers stand in for a host that gives fewer output channels than the processor
    needs.
*/
class ClapAudio
{
public:
    explicit ClapAudio (juce::AudioProcessor& processor);
    ~ClapAudio();

    // Audio ports and configurations
    uint32_t portCount (bool isInput) const;
    bool portInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;
    uint32_t configCount() const;
    bool configInfo (uint32_t index, clap_audio_ports_config_t& config) const;
    bool selectConfig (clap_id configId);

    // Note ports
    uint32_t notePortCount (bool isInput) const;
    bool notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const;

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool isActive() const noexcept      { return active; }

    /** Runs the processor on a block (audio thread), with the block's last transport event. */
    clap_process_status process (const clap_process_t& process, const clap_event_transport_t* transport);

    // Latency, tail, render
    uint32_t latency() const;
    uint32_t tail() const;
    bool setRenderMode (int32_t mode);

private:
    template <typename SampleType>
    clap_process_status processAudio (const clap_process_t& process);

    juce::AudioProcessor& processor;
    ClapPlayHead playHead;
    juce::MidiBuffer midiBuffer;
    juce::AudioBuffer<float> buffer32;
    juce::AudioBuffer<double> buffer64;
    std::array<float*, 2> channels32 {};
    std::array<double*, 2> channels64 {};
    double sampleRate = 44100.0;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (ClapAudio)
};
