#include "DialogButtons.h"

namespace cvm
{

// A tick stroke two units wide with rounded ends, as one closed outline: the short arm from
// (4, 16) down to the corner at (11, 22.6), the long arm from there up to (27, 7).
const char OKButton::iconSvg[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 30\" width=\"20px\" height=\"20px\" fill=\"#fff\">\n"
    "<path d=\"M3.31 16.73 L10.31 23.33 A1 1 0 0 0 11.70 23.32 L27.70 7.72 A1 1 0 0 0 26.30 6.28 "
    "L10.99 21.21 L4.69 15.27 A1 1 0 0 0 3.31 16.73 Z\"/>\n"
    "</svg>\n";

const size_t OKButton::iconSvgSize = sizeof (OKButton::iconSvg) - 1;

// Two bars two units wide with square ends, crossing at (12, 12) and spanning 3.3 to 20.7 on both
// axes, as one closed twelve-sided outline.
const char CancelButton::iconSvg[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 30 30\" width=\"20px\" height=\"20px\" fill=\"#fff\">\n"
    "<path d=\"M4.71 3.29 L12 10.59 L19.29 3.29 L20.71 4.71 L13.41 12 L20.71 19.29 L19.29 20.71 "
    "L12 13.41 L4.71 20.71 L3.29 19.29 L10.59 12 L3.29 4.71 Z\"/>\n"
    "</svg>\n";

const size_t CancelButton::iconSvgSize = sizeof (CancelButton::iconSvg) - 1;

OKButton::OKButton()
    : iconSource (juce::Drawable::createFromImageData (iconSvg, iconSvgSize))
{
    const juce::Colour c (colour);
    setup (iconSource.get(), "OK", c, c.brighter (hoverBrightening));
}

OKButton::~OKButton() = default;

CancelButton::CancelButton()
    : iconSource (juce::Drawable::createFromImageData (iconSvg, iconSvgSize))
{
    const juce::Colour c (colour);
    setup (iconSource.get(), "Cancel", c, c.brighter (hoverBrightening));
}

CancelButton::~CancelButton() = default;

} // namespace cvm
