#pragma once

#include "AudioProcessorBase.h"
#include "LFO.h"

#include <array>
#include <atomic>
#include <memory>

/** One first-order all-pass stage of the phaser chain. */
struct AllPassStage
{
    double coefficient = 0.0;
    double state = 0.0;
};

class VantrelPhaserAudioProcessor : public cvm::Legacy::AudioProcessorBase
{
public:
    VantrelPhaserAudioProcessor();
    ~VantrelPhaserAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Replaces the parameter state from state XML text; other root tags are ignored. */
    void loadPresetXml (const juce::String& xmlText);

    /** Writes the parameter state as a user-preset file; true when it was written. */
    bool savePresetFile (const juce::File& file);

    /** The ".uidefault" file of the per-user data folder. */
    static juce::File getUiDefaultFile();

    /** The per-user data folder (corvane/vantrelPhaser in the user's application-data folder). */
    static juce::File getProductDataFolder();

    /** Writes an editor scale into ".uidefault" as plain float text; the result is ignored. */
    static void writeUiDefault (float scale);

    float getGuiSize() const noexcept          { return guiSize.load (std::memory_order_relaxed); }
    void setGuiSize (float newSize) noexcept   { guiSize.store (newSize, std::memory_order_relaxed); }

    juce::AudioParameterFloat* minFreq = nullptr;
    juce::AudioParameterFloat* maxFreq = nullptr;
    juce::AudioParameterInt* poles = nullptr;
    juce::AudioParameterFloat* feedback = nullptr;
    juce::AudioParameterFloat* stereoWidth = nullptr;
    juce::AudioParameterFloat* mixAmount = nullptr;
    juce::AudioParameterFloat* lfoSpeed = nullptr;
    juce::AudioParameterBool* lfoSync = nullptr;
    juce::AudioParameterFloat* lfoAmount = nullptr;
    juce::AudioParameterChoice* lfoShape = nullptr;
    juce::AudioParameterFloat* depth = nullptr;
    juce::AudioParameterFloat* gain = nullptr;
    juce::AudioParameterBool* manual = nullptr;
    juce::AudioParameterFloat* phase = nullptr;

    /** Editor scale on the 1192 x 433 design grid; written by the editor and the state restore. */
    std::atomic<float> guiSize { 0.666f };

    cvm::Legacy::LFO lfo;
    juce::AudioProcessorValueTreeState apvts;

    double sampleRate = 44100.0;
    double bpm = 145.0;

    static constexpr int maxChannels = 2;
    static constexpr int maxStages = 64;
    std::array<std::array<std::unique_ptr<AllPassStage>, maxStages>, maxChannels> stages;

    float previousMix = 1.0f;
    float previousGain = 1.0f;
    float previousPhase = 2.0f;
    std::array<float, maxChannels> feedbackMemory { 0.0f, 0.0f };

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    template <typename SampleType>
    void processBlockInternal (juce::AudioBuffer<SampleType>& buffer);

    void updateLfoRate();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelPhaserAudioProcessor)
};
