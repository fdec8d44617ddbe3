/*
 * Stands in for a real renderer, so that code painting through juce::Graphics can be checked by
 * which images it draws and where. Only drawImage and setFont keep anything: drawImage appends to
 * a public list in call order, and setFont stores the font for getFont to return. The other
 * drawing and state calls do nothing. The queries describe an unscaled, practically unbounded and
 * never empty clip, so callers that test the clip first still go on to draw.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace widgettest
{

/** A graphics context that draws nothing and records every image drawn, with its transform. */
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    struct DrawnImage
    {
        // A juce::Image shares its pixels by reference count, so later changes to the source image
        // show up here too.
        juce::Image image;
        juce::AffineTransform transform;

        /** The destination rectangle, for images drawn scaled and moved only. */
        juce::Rectangle<int> getDestination() const
        {
            // A 100 by 50 image scaled by 0.5 and moved to (10, 20) gives (10, 20, 50, 25). A
            // rotation would be reduced to its bounding box.
            return juce::Rectangle<float> ((float) image.getWidth(), (float) image.getHeight())
                .transformedBy (transform).toNearestInt();
        }
    };

    std::vector<DrawnImage> drawn;

    bool isVectorDevice() const override { return false; }
    // Origins and transforms set on the context are dropped, so a recorded transform is just the
    // one passed to drawImage.
    void setOrigin (juce::Point<int>) override {}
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
    void saveState() override {}
    void restoreState() override {}
    void beginTransparencyLayer (float) override {}
    void endTransparencyLayer() override {}
    void setFill (const juce::FillType&) override {}
    void setOpacity (float) override {}
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>&, bool) override {}
    void fillRect (const juce::Rectangle<float>&) override {}
    void fillRectList (const juce::RectangleList<float>&) override {}
    void fillPath (const juce::Path&, const juce::AffineTransform&) override {}
    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override { drawn.push_back ({ image, transform }); }
    void drawLine (const juce::Line<float>&) override {}
    void setFont (const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph (int, const juce::AffineTransform&) override {}

private:
    juce::Font font;
};

} // namespace widgettest
