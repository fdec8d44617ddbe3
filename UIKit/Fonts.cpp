/*
 * Turns embedded TrueType data into four shared fonts, each held in a function-local static, so
 * that even concurrent first calls build it just once.
 */
#include "Fonts.h"

#include <BinaryData.h>

namespace cvm::Fonts
{

namespace
{
    juce::Font makeEmbeddedFont (const char* data, int size)
    {
        // The typeface is created from memory, so the family need not be installed on the machine.
        return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
    }
}

const juce::Font& regular()
{
    static const auto font = makeEmbeddedFont (BinaryData::OpenSansRegular_ttf, BinaryData::OpenSansRegular_ttfSize);
    return font;
}

const juce::Font& semiBold()
{
    static const auto font = makeEmbeddedFont (BinaryData::OpenSansSemibold_ttf, BinaryData::OpenSansSemibold_ttfSize);
    return font;
}

const juce::Font& bold()
{
    static const auto font = makeEmbeddedFont (BinaryData::OpenSansBold_ttf, BinaryData::OpenSansBold_ttfSize);
    return font;
}

const juce::Font& extraBold()
{
    static const auto font = makeEmbeddedFont (BinaryData::OpenSansExtraBold_ttf, BinaryData::OpenSansExtraBold_ttfSize);
    return font;
}

} // namespace cvm::Fonts
