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

    /** Rebuilds userPresetNames and userPresetFiles from the files in the user-preset folder. */
    void refreshUserPresetList();

    std::vector<juce::String> userPresetNames;

    /** The file each entry of userPresetNames was listed from, at the same position: the name
        alone does not give it back, since the extension may be ".xml" in any letter case. */
    std::vector<juce::File> userPresetFiles;
};

} // namespace cvm::Legacy
