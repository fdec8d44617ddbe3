#include "AudioProcessorEditorWithModals.h"

#include <algorithm>

namespace cvm::Legacy
{

AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;

void AudioProcessorEditorWithModals::showAbout()
{
    juce::Component* top = this;

    while (auto* parent = top->getParentComponent())
        top = parent;

    const auto snapshot = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

    cvm::Modal::Config config;
    config.background = &snapshot;
    config.flags = cvm::Modal::closeOnClickOutside | cvm::Modal::contentFillsBody;
    config.width = std::min (getWidth() - 20, 400);
    config.height = std::min (getHeight() - 20, 250);
    config.content = &about;
    config.noAnimation = false;

    modal.show (config);

    about.window.scrollPosition = (float) about.window.getHeight();
}

} // namespace cvm::Legacy
