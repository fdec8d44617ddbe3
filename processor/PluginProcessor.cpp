#include "PluginProcessor.h"

#include <cmath>
#include <optional>

namespace
{
/** The scale stored in ".uidefault", when that file exists and holds a usable one. */
std::optional<float> readUiDefault()
{
    const auto file = VantrelPhaserAudioProcessor::getUiDefaultFile();

    if (! file.existsAsFile())
        return std::nullopt;

    const auto scale = (float) file.loadFileAsString().getDoubleValue();

    // Text that gives no positive finite scale keeps the built-in one.
    if (! std::isfinite (scale) || scale <= 0.0f)
        return std::nullopt;

    return scale;
}
} // namespace

VantrelPhaserAudioProcessor::VantrelPhaserAudioProcessor()
    : cvm::Legacy::AudioProcessorBase (BusesProperties()
                                           .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                           .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "vantrelPhaser", createParameterLayout())
{
    if (const auto scale = readUiDefault())
        setGuiSize (*scale);

    lfo.setShape (2);

    for (int i = 0; i < maxStages; ++i)
        for (int c = 0; c < maxChannels; ++c)
            stages[(size_t) c][(size_t) i] = std::make_unique<AllPassStage>();
}

VantrelPhaserAudioProcessor::~VantrelPhaserAudioProcessor() = default;

const juce::String VantrelPhaserAudioProcessor::getName() const { return "vantrelPhaser"; }

void VantrelPhaserAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    // A rate the host cannot mean is ignored rather than let into the engine's divisions: below 1 Hz
    // the sweep's corners, as fractions of the Nyquist frequency, can overflow single precision.
    if (! std::isfinite (newSampleRate) || newSampleRate < 1.0)
        return;

    sampleRate = newSampleRate;
    lfo.prepare (newSampleRate);
    lfo.setSlew (10.0);
}

void VantrelPhaserAudioProcessor::releaseResources() {}

void VantrelPhaserAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processBlockInternal (buffer);
}

void VantrelPhaserAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processBlockInternal (buffer);
}

bool VantrelPhaserAudioProcessor::supportsDoublePrecisionProcessing() const { return true; }
double VantrelPhaserAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VantrelPhaserAudioProcessor::acceptsMidi() const { return true; }
bool VantrelPhaserAudioProcessor::producesMidi() const { return false; }
bool VantrelPhaserAudioProcessor::isMidiEffect() const { return false; }
bool VantrelPhaserAudioProcessor::hasEditor() const { return true; }
int VantrelPhaserAudioProcessor::getNumPrograms() { return 1; }
int VantrelPhaserAudioProcessor::getCurrentProgram() { return 0; }
void VantrelPhaserAudioProcessor::setCurrentProgram (int) {}

const juce::String VantrelPhaserAudioProcessor::getProgramName (int index)
{
    // VST3 hosts list the single program by this name; an unnamed program confuses them.
    return index == 0 ? juce::String ("Default") : juce::String();
}

void VantrelPhaserAudioProcessor::changeProgramName (int, const juce::String&) {}

bool VantrelPhaserAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == out;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantrelPhaserAudioProcessor();
}
