#include "PluginProcessor.h"

#include <cmath>

namespace
{
juce::File productDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("corvane")
        .getChildFile ("vantrelPhaser");
}
} // namespace

juce::File VantrelPhaserAudioProcessor::getProductDataFolder() { return productDataFolder(); }

juce::File VantrelPhaserAudioProcessor::getUiDefaultFile() { return productDataFolder().getChildFile (".uidefault"); }

void VantrelPhaserAudioProcessor::writeUiDefault (float scale)
{
    getUiDefaultFile().replaceWithText (juce::String (scale), false, false, nullptr);
}

juce::File cvm::Legacy::AudioProcessorBase::getUserPresetFolder()
{
    auto folder = productDataFolder().getChildFile ("User presets");

    if (! folder.exists())
        folder.createDirectory();

    return folder;
}

void cvm::Legacy::AudioProcessorBase::refreshUserPresetList()
{
    userPresetNames.clear();

    auto files = getUserPresetFolder().findChildFiles (juce::File::findFiles, false, "*.xml");

    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
    });

    for (const auto& file : files)
        userPresetNames.push_back (file.getFileNameWithoutExtension());
}

void VantrelPhaserAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();

    if (auto xml = state.createXml())
    {
        xml->setAttribute ("gui_size", (double) getGuiSize());
        copyXmlToBinary (*xml, destData);
    }
}

void VantrelPhaserAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr)
        return;

    auto scale = xml->getDoubleAttribute ("gui_size", 0.0);

    if (! std::isfinite (scale) || scale == 0.0)
        scale = 1.0;

    setGuiSize ((float) scale);

    if (xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        apvts.replaceState (juce::ValueTree::fromXml (*xml));
}

void VantrelPhaserAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    auto xml = juce::XmlDocument::parse (xmlText);

    if (xml == nullptr)
        return;

    if (xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        apvts.replaceState (juce::ValueTree::fromXml (*xml));
}

bool VantrelPhaserAudioProcessor::savePresetFile (const juce::File& file)
{
    auto xml = apvts.copyState().createXml();

    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.dtd = "<!-- Handle with care!  Editing this file will crash your VST host unless you know what you're doing! -->";
    format.customEncoding = "UTF-8";
    format.addDefaultHeader = true;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    return xml->writeTo (file, format);
}
