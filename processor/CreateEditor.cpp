/*
 * Returns a new generic JUCE parameter editor, owned by the caller.
 */
#include "PluginProcessor.h"

juce::AudioProcessorEditor* VantrelPhaserAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
