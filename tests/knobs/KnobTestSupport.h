#pragma once

#include "UIKit/BigKnob.h"
#include "UIKit/MetalKnob.h"
#include "UIKit/SmallKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/RecordingContext.h"

#include <vector>

namespace knobtest
{

/** A knob with its protected geometry and LED images in reach of the tests. */
template <typename Knob>
struct Exposed : public Knob
{
    using Knob::Knob;

    using Knob::centreX;
    using Knob::centreY;
    using Knob::hitRadius;
    using Knob::cacheName;
    using Knob::lightMode;
    using Knob::lightOffImage;
    using Knob::lightTintAImage;
    using Knob::lightTintBImage;
    using Knob::lightPositions;
    using Knob::numLights;
};

using TestSmallKnob = Exposed<cvm::UIKit::SmallKnob>;
using TestBigKnob = Exposed<cvm::UIKit::BigKnob>;
using TestMetalKnob = Exposed<cvm::UIKit::MetalKnob>;

using vantrel::test::ImageDraw;
using vantrel::test::RecordingContext;

/** Paints a knob (its own paint only, no children) into a recording context. */
template <typename Knob>
RecordingContext record (Knob& knob)
{
    RecordingContext context;
    juce::Graphics g (context);
    knob.paint (g);
    return context;
}

/** The knob and its children drawn into an ARGB image of the knob's size. */
inline juce::Image renderKnob (juce::Component& knob)
{
    return knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
}

/** The test-output folder (created on demand). */
inline juce::File outputFolder()
{
    juce::File folder (VANTREL_TEST_OUTPUT_DIR);
    folder.createDirectory();
    return folder;
}

} // namespace knobtest
