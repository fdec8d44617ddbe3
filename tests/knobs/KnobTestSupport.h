#pragma once

#include "UIKit/BigKnob.h"
#include "UIKit/MetalKnob.h"
#include "UIKit/SmallKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

/** One image drawn through the context: which image, where, at what opacity and origin. */
struct ImageDraw
{
    juce::Image image;
    juce::AffineTransform transform;
    float opacity = 1.0f;
    juce::Point<int> origin;
    bool afterOriginMoved = false;
};

/** A graphics context that draws nothing and records every image drawn and every origin move. */
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    std::vector<ImageDraw> draws;
    std::vector<juce::Point<int>> originMoves;

    /** The draws made after the first origin move: with the knobs, the LED ring. */
    std::vector<ImageDraw> ringDraws() const
    {
        std::vector<ImageDraw> ring;

        for (const auto& d : draws)
            if (d.afterOriginMoved)
                ring.push_back (d);

        return ring;
    }

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override { state.origin += o; originMoves.push_back (state.origin); state.moved = true; }
    void addTransform (const juce::AffineTransform&) override {}
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>&) override { return true; }
    bool clipToRectangleList (const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override { return { -10000, -10000, 20000, 20000 }; }
    bool isClipEmpty() const override { return false; }
    void saveState() override { stack.push_back (state); }
    void restoreState() override { if (! stack.empty()) { state = stack.back(); stack.pop_back(); } }
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill (const juce::FillType&) override {}
    void setOpacity (float o) override { state.opacity = o; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>&, bool) override {}
    void fillRect (const juce::Rectangle<float>&) override {}
    void fillRectList (const juce::RectangleList<float>&) override {}
    void fillPath (const juce::Path&, const juce::AffineTransform&) override {}
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        draws.push_back ({ image, t, state.opacity, state.origin, state.moved });
    }
    void drawLine (const juce::Line<float>&) override {}
    void setFont (const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph (int, const juce::AffineTransform&) override {}

private:
    struct State
    {
        juce::Point<int> origin;
        float opacity = 1.0f;
        bool moved = false;
    };

    State state;
    std::vector<State> stack;
    juce::Font font;
};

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
