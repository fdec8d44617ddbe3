#pragma once

#include <attached/DesktopSupport.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace dialogtest
{

/** A pixel as straight (not premultiplied) ARGB. */
inline juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

/** The pixel of the highest alpha inside an area, the first one found on ties. */
inline juce::Colour mostOpaquePixel (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best (0u);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > best.getAlpha())
                best = c;

    return best;
}

/** Counts the pixels of an area whose colour is exactly the one given. */
inline int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;

    return count;
}

/** The component and its children rendered into a cleared ARGB image at scale 1. */
inline juce::Image render (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Writes an image to the test-output folder for a person to look at. */
inline void savePng (const juce::Image& image, const juce::String& name)
{
    const auto file = vantrel::test::getTestOutputFolder().getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** A left-button (or other) mouse event on a component, at a point of it. */
inline juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    return vantrel::test::makeMouseEvent (target, position, mods);
}

inline juce::ModifierKeys left()   { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
inline juce::ModifierKeys right()  { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
inline juce::ModifierKeys middle() { return juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier); }

} // namespace dialogtest
