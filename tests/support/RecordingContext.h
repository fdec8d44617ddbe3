/*
 * Lets a test run painting code and then inspect the images it drew. Origin and opacity calls
 * change a current State, saving and restoring copy it to and from a stack, and drawImage stores a
 * snapshot of it with the image and transform. Clip queries report everything as visible, so
 * painting code has no reason to skip a draw. The recorded lists keep growing until the caller
 * clears them.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vantrel::test
{

/** One image drawn through the context: which image, where, at what opacity and origin. */
struct ImageDraw
{
    juce::Image image;
    juce::AffineTransform transform;
    float opacity = 1.0f;
    juce::Point<int> origin;
    bool afterOriginMoved = false;

    /** The destination rectangle, for images drawn scaled and moved only. */
    juce::Rectangle<int> getDestination() const
    {
        // The origin is not added, so the result is relative to it. A 10 by 20 image scaled by 2
        // and moved by (5, 7) gives x 5, y 7, width 20, height 40.
        return juce::Rectangle<float> ((float) image.getWidth(), (float) image.getHeight())
            .transformedBy (transform).toNearestInt();
    }
};

/** A graphics context that draws nothing and records every image drawn and every origin move. */
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    std::vector<ImageDraw> draws;
    std::vector<juce::Point<int>> originMoves;

    /** The draws made after the first origin move (with the knobs, the LED ring). */
    std::vector<ImageDraw> ringDraws() const
    {
        // The flag belongs to the saved state, so a draw made after restoring a state from before
        // the move is left out.
        std::vector<ImageDraw> ring;

        for (const auto& d : draws)
            if (d.afterOriginMoved)
                ring.push_back (d);

        return ring;
    }

    bool isVectorDevice() const override { return false; }
    // Offsets add up and the total is recorded: moves of (10, 0) and (0, 5) give (10, 0), then
    // (10, 5). A zero offset counts as a move too.
    void setOrigin (juce::Point<int> o) override { state.origin += o; originMoves.push_back (state.origin); state.moved = true; }
    // Ignored, so a recorded transform is just the one passed to drawImage.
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
    // A restore without a matching save leaves the state as it is.
    void restoreState() override { if (! stack.empty()) { state = stack.back(); stack.pop_back(); } }
    // Layers take part in the same stack, but their opacity is not recorded.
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
    // The font is kept outside State, so restoreState does not bring back an earlier one.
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

} // namespace vantrel::test
