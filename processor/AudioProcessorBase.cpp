/*
 * Fills the user preset list during construction, before any derived constructor body runs.
 */
#include "AudioProcessorBase.h"

namespace cvm::Legacy
{

AudioProcessorBase::AudioProcessorBase (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
    refreshUserPresetList();
}

AudioProcessorBase::~AudioProcessorBase() = default;

} // namespace cvm::Legacy
