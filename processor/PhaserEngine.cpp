#include "PluginProcessor.h"
#include "LinearRamp.h"

#include <cmath>

void VantrelPhaserAudioProcessor::updateLfoRate()
{
    lfo.setShape (lfoShape->getIndex() + 1);
    lfo.depth = (double) lfoAmount->get() / 100.0;

    double r;

    if (lfoSync->get())
    {
        r = 4.0 / (60.0 / bpm);
        const int a = (int) (3.0f * lfoSpeed->get() + 1.0f);
        int division;

        if (a > 64)
        {
            r *= 0.6666666666666666;
            division = a - 64;
        }
        else if (a > 32)
        {
            r *= 1.5;
            division = a - 32;
        }
        else
        {
            division = a;
        }

        r = r / division;
    }
    else
    {
        r = lfoSpeed->get();
    }

    lfo.increment = r / (lfo.sampleRate * 0.000030517578125);
}

template <typename SampleType>
void VantrelPhaserAudioProcessor::processBlockInternal (juce::AudioBuffer<SampleType>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int totalIn = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const int totalOut = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int ch = totalIn; ch < totalOut; ++ch)
        buffer.clear (ch, 0, numSamples);

    double tempo = 120.0;
    juce::int64 timeInSamples = 0;
    bool playing = false;

    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm())
                tempo = *hostBpm;

            if (const auto hostTime = position->getTimeInSamples())
                timeInSamples = *hostTime;

            playing = position->getIsPlaying();
        }
    }

    if (! std::isfinite (tempo) || tempo <= 0.0)
        tempo = 120.0;

    bpm = tempo;
    updateLfoRate();

    const float fb = (feedback->get() - 1.0f) / 100.0f;
    const int n = juce::jlimit (4, maxStages, poles->get());
    const float gainTarget = gain->get();
    float fmin = minFreq->get(), fmax = maxFreq->get();

    if (fmin > fmax)
        std::swap (fmin, fmax);
    else if (fmin == fmax)
        fmax = fmax + 1.0f;

    const float fminN = (float) (fmin / (sampleRate * 0.5));
    const float fmaxN = (float) (fmax / (sampleRate * 0.5));
    const float depthAmount = depth->get() / 100.0f;
    const bool manualMode = manual->get();
    const float phaseTarget = phase->get();
    const float offs = (stereoWidth->get() - 1.0f) / 100.0f;

    const int numChannels = juce::jmin (totalIn, maxChannels);

    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        LinearRamp gainRamp (previousGain, numSamples, gainTarget);
        LinearRamp phaseRamp (previousPhase, numSamples, phaseTarget);
        LinearRamp mixRamp (previousMix, numSamples, mixAmount->get());

        lfo.saveState();

        auto& chain = stages[(size_t) c];

        for (int i = 0; i < numSamples; ++i)
        {
            const SampleType x = data[i];

            if (playing && timeInSamples + i == 0)
                lfo.resetPhase();

            double v;

            if constexpr (std::is_same_v<SampleType, float>)
                v = (double) (x + fb * feedbackMemory[(size_t) c]);
            else
                v = x + (double) (fb * feedbackMemory[(size_t) c]);

            float m = manualMode ? phaseRamp.getNextValue() - 2.0f : (float) lfo.getValue();

            if (c == 1)
            {
                m = m + offs;

                if (m > 1.0f)
                    m = 1.0f - (m - 1.0f);
            }

            const float z = ((m + 1.0f) * 0.5f) * (fmaxN - fminN) + fminN;
            const double a = (1.0 - (double) z) / ((double) z + 1.0);

            for (int k = n - 1; k >= 0; --k)
            {
                auto& s = *chain[(size_t) k];
                s.coefficient = a;
                const double y = s.state - a * v;
                s.state = a * y + v;
                v = y;
            }

            feedbackMemory[(size_t) c] = (float) v;

            // A non-finite input or a runaway state would otherwise stay in the chain for good.
            if (! std::isfinite (feedbackMemory[(size_t) c]))
            {
                for (auto& stage : chain)
                    stage->state = 0.0;

                feedbackMemory[(size_t) c] = 0.0f;
            }

            lfo.advance();

            const double g = std::pow (10.0, (double) (gainRamp.getNextValue() / 20.0f));
            const double wet = g * ((double) depthAmount * v + (double) x);
            const float mixN = (mixRamp.getNextValue() - 1.0f) / 100.0f;

            if constexpr (std::is_same_v<SampleType, float>)
                data[i] = (float) ((double) ((1.0f - mixN) * x) + (double) mixN * wet);
            else
                data[i] = (1.0 - (double) mixN) * x + (double) mixN * wet;
        }

        if (c + 1 < numChannels)
            lfo.restoreState();
    }

    lfo.advance();
    previousGain = gainTarget;
    previousPhase = phaseTarget;
    previousMix = mixAmount->get();
}

template void VantrelPhaserAudioProcessor::processBlockInternal<float> (juce::AudioBuffer<float>&);
template void VantrelPhaserAudioProcessor::processBlockInternal<double> (juce::AudioBuffer<double>&);
