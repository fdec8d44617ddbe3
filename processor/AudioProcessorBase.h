#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace cvm::Legacy
{

/** The maker's processor base: keeps the list of user presets found in the per-user folder. */
class AudioProcessorBase : public juce::AudioProcessor
{
public:
    explicit AudioProcessorBase (const BusesProperties& buses);
    ~AudioProcessorBase() override;

    /** The "User presets" folder of the per-user data folder, created when it is missing. */
    static juce::File getUserPresetFolder();

    /** Rebuilds userPresetNames from the files in the user-preset folder. */
    void refreshUserPresetList();

    std::vector<juce::String> userPresetNames;
};

} // namespace cvm::Legacy
