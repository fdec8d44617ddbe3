#pragma once

#include "ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    The processor's play head in the CLAP module: the position of the block's transport event.

    Updated on the audio thread at the start of each block, read by the processor in that block.
    Without a transport the host gives no position. The time in samples comes from the host's
    seconds timeline, else from its beats timeline and tempo.
*/
class ClapPlayHead : public juce::AudioPlayHead
{
public:
    void update (const clap_event_transport_t* transport, double sampleRate) noexcept
    {
        hasPosition = transport != nullptr;

        if (! hasPosition)
            return;

        position = makePosition (*transport, sampleRate);
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        return position;
    }

    /** The position a transport event describes at the given sample rate. */
    static PositionInfo makePosition (const clap_event_transport_t& t, double sampleRate) noexcept
    {
        PositionInfo info;

        const auto has = [&t] (uint32_t flag) { return (t.flags & flag) != 0; };
        const auto isUsable = [] (double v) { return std::isfinite (v); };

        const bool hasTempo = has (clapTransportHasTempo) && isUsable (t.tempo) && t.tempo > 0.0;

        if (hasTempo)
            info.setBpm (t.tempo);

        juce::Optional<double> seconds;

        if (has (clapTransportHasSecondsTimeline))
            seconds = (double) t.song_pos_seconds / (double) clapSecTimeFactor;
        else if (has (clapTransportHasBeatsTimeline) && hasTempo)
            seconds = (double) t.song_pos_beats / (double) clapBeatTimeFactor * 60.0 / t.tempo;

        if (seconds.hasValue())
        {
            info.setTimeInSeconds (*seconds);

            const auto samples = std::round (*seconds * sampleRate);

            if (isUsable (samples) && std::abs (samples) < 9.0e18)
                info.setTimeInSamples ((int64_t) samples);
        }

        if (has (clapTransportHasBeatsTimeline))
        {
            info.setPpqPosition ((double) t.song_pos_beats / (double) clapBeatTimeFactor);
            info.setPpqPositionOfLastBarStart ((double) t.bar_start / (double) clapBeatTimeFactor);
            info.setBarCount (t.bar_number);

            if (has (clapTransportIsLoopActive))
                info.setLoopPoints (LoopPoints { (double) t.loop_start_beats / (double) clapBeatTimeFactor,
                                                 (double) t.loop_end_beats / (double) clapBeatTimeFactor });
        }

        if (has (clapTransportHasTimeSignature) && t.tsig_num > 0 && t.tsig_denom > 0)
            info.setTimeSignature (TimeSignature { (int) t.tsig_num, (int) t.tsig_denom });

        info.setIsPlaying (has (clapTransportIsPlaying));
        info.setIsRecording (has (clapTransportIsRecording));
        info.setIsLooping (has (clapTransportIsLoopActive));
        return info;
    }

private:
    bool hasPosition = false;
    PositionInfo position;
};
