/*
 * Provides a silent processor around an AudioProcessorValueTreeState, which cannot exist without
 * an AudioProcessor to register its parameters with. The overrides are there because the base
 * class declares them pure virtual, and they return neutral answers.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vantrel::test
{

/** The smallest processor that owns a parameter tree: no buses, no audio, no state, for binding
    widgets and attachments to real parameters. */
class ParameterTreeProcessor : public juce::AudioProcessor
{
public:
    // The layout is used up: its parameters move into the tree's processor, which then owns them.
    // The null argument is the undo manager, so parameter changes are not undoable here.
    explicit ParameterTreeProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                     const juce::Identifier& stateType = "test")
        : juce::AudioProcessor (BusesProperties()),
          tree (*this, nullptr, stateType, std::move (layout))
    {
    }

    const juce::String getName() const override { return "test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // One program keeps the current index, 0, within the reported count.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState tree;
};

} // namespace vantrel::test
