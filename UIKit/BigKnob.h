#pragma once

#include "UIKit/KnobSlider.h"

namespace cvm::UIKit
{

/** The big bitmap knob: a dark or light body under a child component carrying the pointer, which a
    component transform turns whenever the value changes (the body is not repainted for it). */
class BigKnob : public KnobSlider
{
public:
    /** The pointer layer: lets every mouse click through to the knob. */
    class Marker : public juce::Component
    {
    public:
        Marker();
        ~Marker() override;

        void paint (juce::Graphics& g) override;

        juce::Image image;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Marker)
    };

    explicit BigKnob (bool light);
    ~BigKnob() override;

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Turns the marker to the angle of the current value, about the knob centre. */
    void updateMarker();

    Marker marker;

private:
    juce::Image darkBodyImage;
    juce::Image lightBodyImage;
    bool light = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};

} // namespace cvm::UIKit
