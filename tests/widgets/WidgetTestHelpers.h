/*
 * Shared support for the widget tests: a processor with sample parameters, a listener that tallies
 * host notifications, and functions that render a component and save the picture. A test binds a
 * widget to a parameter of TestProcessor, drives the widget, then reads the result back from the
 * parameter or from a GestureCounter attached to it. Rendering paints straight into a memory
 * image, so no window is needed.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ParameterTreeProcessor.h"

namespace widgettest
{

/** The folder for renders a person may want to look at. */
inline juce::File getOutputFolder()
{
    auto folder = juce::File (VANTREL_TEST_OUTPUT_DIR).getChildFile ("widgets");
    folder.createDirectory();
    return folder;
}

inline void saveImage (const juce::Image& image, const juce::String& fileName)
{
    const auto file = getOutputFolder().getChildFile (fileName);
    // juce::FileOutputStream appends to an existing file, so without the deletion a new picture
    // would land behind the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** A processor holding parameters shaped like the ones the editor binds these widgets to. */
class TestProcessor : public vantrel::test::ParameterTreeProcessor
{
public:
    TestProcessor() : ParameterTreeProcessor (createLayout(), "vantrelPhaser") {}

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "lfo_sync", 1 }, "LFO Sync", false));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "lfo_shape", 1 }, "LFO Shape",
                                                                  juce::StringArray { "Sine", "Triangle", "Square", "Ramp", "Random" }, 1));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix_amount", 1 }, "Mix",
                                                                 juce::NormalisableRange<float> (1.0f, 101.0f, 1.0f), 51.0f));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "manual", 1 }, "Manual", false));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "push", 1 }, "Push", false));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "amount", 1 }, "Amount",
                                                                 juce::NormalisableRange<float> (0.0f, 100.0f), 25.0f));
        layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "steps", 1 }, "Steps", 0, 10, 5));
        return layout;
    }

    // The id must be one added in createLayout, as the result of the lookup is dereferenced at
    // once. The parameter's getValue is normalised, whereas value() gives real units: 0.25 against
    // 25 for the default of "amount".
    juce::RangedAudioParameter& param (const char* id) { return *tree.getParameter (id); }
    float value (const char* id) { return tree.getRawParameterValue (id)->load(); }
};

/** Counts the gestures a host sees on one parameter, and every value it is sent. */
struct GestureCounter : private juce::AudioProcessorParameter::Listener
{
    // The parameter must outlive the counter, whose destructor unregisters from it; declare the
    // counter after the processor.
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override
    {
        // Values arrive normalised, from 0 to 1.
        values.push_back (newValue);
        valuesInsideGestures += open > 0 ? 1 : 0;
    }

    void parameterGestureChanged (int, bool starting) override
    {
        if (starting)
        {
            ++begins;
            // A maxOpen of 1 means gestures never overlapped; a minOpen below 0 means an end came
            // without its begin.
            maxOpen = juce::jmax (maxOpen, ++open);
        }
        else
        {
            ++ends;
            --open;
            minOpen = juce::jmin (minOpen, open);
        }
    }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, open = 0, maxOpen = 0, minOpen = 0, valuesInsideGestures = 0;
    std::vector<float> values;
};

/** Renders a component (and its children) into an image of its size. */
inline juce::Image render (juce::Component& c, juce::Colour background = juce::Colour (0xff222222))
{
    // Takes the component's current size, so set its bounds first.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, false);
    return image;
}

} // namespace widgettest
