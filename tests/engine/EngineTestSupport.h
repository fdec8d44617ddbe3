#pragma once

#include "ReferencePhaser.h"
#include "TestSignals.h"
#include "processor/PluginProcessor.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace enginetest
{

/** A play head that reports a settable transport (or no position at all), with a ppq position when
    one is set. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    std::optional<Transport> transport;
    std::optional<double> ppqPosition;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! transport.has_value())
            return {};

        PositionInfo info;

        if (transport->bpm.has_value())
            info.setBpm (*transport->bpm);

        if (transport->timeInSamples.has_value())
            info.setTimeInSamples (*transport->timeInSamples);

        if (ppqPosition.has_value())
            info.setPpqPosition (*ppqPosition);

        info.setIsPlaying (transport->playing);
        return info;
    }
};

/** The processor's parameters in host order, each with the plain value the settings give it. */
inline std::vector<std::pair<juce::RangedAudioParameter*, float>> parameterValues (VantrelPhaserAudioProcessor& p,
                                                                                    const PhaserSettings& s)
{
    return { { p.minFreq, s.minFreq }, { p.maxFreq, s.maxFreq }, { p.poles, (float) s.poles },
             { p.feedback, s.feedback }, { p.stereoWidth, s.stereoWidth }, { p.lfoSync, s.lfoSync ? 1.0f : 0.0f },
             { p.lfoSpeed, s.lfoSpeed }, { p.lfoAmount, s.lfoAmount }, { p.lfoShape, (float) s.lfoShapeIndex },
             { p.depth, s.depth }, { p.manual, s.manual ? 1.0f : 0.0f }, { p.phase, s.phase },
             { p.mixAmount, s.mixAmount }, { p.gain, s.gain } };
}

/** The settings as the processor's parameters store them (snapped to their intervals). */
inline PhaserSettings readSettings (const VantrelPhaserAudioProcessor& p)
{
    PhaserSettings s;
    s.minFreq = p.minFreq->get();
    s.maxFreq = p.maxFreq->get();
    s.poles = p.poles->get();
    s.feedback = p.feedback->get();
    s.stereoWidth = p.stereoWidth->get();
    s.lfoSync = p.lfoSync->get();
    s.lfoSpeed = p.lfoSpeed->get();
    s.lfoAmount = p.lfoAmount->get();
    s.lfoShapeIndex = p.lfoShape->getIndex();
    s.depth = p.depth->get();
    s.manual = p.manual->get();
    s.phase = p.phase->get();
    s.mixAmount = p.mixAmount->get();
    s.gain = p.gain->get();
    return s;
}

/** Sets every parameter of an in-process processor and returns what it stored. The normalised
    values (host order) are handed to onNormalised, for a hosted copy of the plug-in. */
inline PhaserSettings applySettings (VantrelPhaserAudioProcessor& p, const PhaserSettings& s,
                                     const std::function<void (int, float)>& onNormalised = {})
{
    int index = 0;

    for (auto& [param, plain] : parameterValues (p, s))
    {
        const float normalised = param->convertTo0to1 (plain);
        param->setValueNotifyingHost (normalised);

        if (onNormalised)
            onNormalised (index, normalised);

        ++index;
    }

    return readSettings (p);
}

/** One block of a scripted run: its length, settings and transport, the play head's ppq position,
    and the transport the model works from when it is not the one the play head reports. */
struct BlockStep
{
    int numSamples;
    PhaserSettings settings;
    std::optional<Transport> transport;
    std::optional<double> ppqPosition = {};
    std::optional<Transport> modelTransport = {};
};

} // namespace enginetest
