/*
 * Builds the editor on this processor; the caller owns it.
 */
#include "PluginProcessor.h"

#include "editor/PluginEditor.h"

juce::AudioProcessorEditor* VantrelPhaserAudioProcessor::createEditor()
{
    return new VantrelPhaserAudioProcessorEditor (*this, apvts);
}
