#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kittest
{

/** The folder for images a person may want to look at. */
inline juce::File getOutputFolder()
{
    juce::File folder (VANTREL_TEST_OUTPUT_DIR);
    folder = folder.getChildFile ("kit");
    folder.createDirectory();
    return folder;
}

inline void saveImage (const juce::Image& image, const juce::String& fileName)
{
    const auto file = getOutputFolder().getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The four stored bytes of an ARGB pixel as (A, R, G, B). */
struct Argb
{
    int a, r, g, b;
    bool operator== (const Argb& other) const { return a == other.a && r == other.r && g == other.g && b == other.b; }
};

inline Argb readPixel (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto* p = data.getPixelPointer (x, y);
    return { p[3], p[2], p[1], p[0] };
}

inline void writePixel (juce::Image& image, int x, int y, Argb pixel)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    auto* p = data.getPixelPointer (x, y);
    p[0] = (juce::uint8) pixel.b;
    p[1] = (juce::uint8) pixel.g;
    p[2] = (juce::uint8) pixel.r;
    p[3] = (juce::uint8) pixel.a;
}

} // namespace kittest

#include <cstdlib>
#include <ostream>

namespace kittest
{
/** True when every channel of a and b (as the image reports them) is within tolerance. */
inline bool coloursNear (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getAlpha() - b.getAlpha()) <= tolerance && std::abs (a.getRed() - b.getRed()) <= tolerance
        && std::abs (a.getGreen() - b.getGreen()) <= tolerance && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

inline std::ostream& operator<< (std::ostream& os, const Argb& p)
{
    return os << "(A " << p.a << ", R " << p.r << ", G " << p.g << ", B " << p.b << ")";
}
} // namespace kittest
