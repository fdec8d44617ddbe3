#pragma once

#include "ParameterIdentifiers.h"

#include <juce_core/juce_core.h>

#include <map>

namespace vantrel::test
{

/** One factory preset as the user meets it: its place in the menu and the values it stores. */
struct FactoryPreset
{
    int bank, index;        // -1, -1: the "Default" preset
    const char* name;
    bool hasGuiSize;        // its root carries a "gui_size"
    double values[14];      // stored values, in the host order of parameterIdentifiers

    /** Its stored values by parameter identifier. */
    std::map<juce::String, double> valuesById() const
    {
        std::map<juce::String, double> result;

        for (size_t i = 0; i < parameterIdentifiers.size(); ++i)
            result[parameterIdentifiers[i]] = values[i];

        return result;
    }
};

/** Every factory preset in menu order (bank by bank), then "Default". */
inline constexpr FactoryPreset factoryPresets[] = {
    { 0, 0, "Deep Manual", false,
      { 303, 11111.900390625, 48, 24, 7.98436975479126, 0, 0.6660000085830688, 0, 1, 100, 1, 1, 101, 0 } },
    { 0, 1, "UK Pre-Brexshit", false,
      { 145.8999938964844, 13999.400390625, 64, 34.27000045776367, 3.274600028991699, 0, 0.3290868401527405,
        100, 1, 100, 0, 2, 71.7734375, 0 } },
    { 0, 2, "Random Plinks (1/4)", false,
      { 171, 6810.400390625, 49, 73.56999969482422, 13.96875, 1, 1.143991708755493, 100, 4, 100, 0, 2, 101, 0 } },
    { 1, 0, "FM Enhancer", false,
      { 1715.300048828125, 13989.7998046875, 32, 55.18000030517578, 11.62615966796875, 0, 5.852594375610352,
        100, 1, 100, 0, 2, 71.7734375, 0 } },
    { 1, 1, "Subtle Square", false,
      { 432.8999938964844, 9985.599609375, 64, 52.19999694824219, 9.998040199279785, 0, 13.54452800750732,
        47.64688110351562, 2, 74.70625305175781, 0, 2, 50.77187347412109, 0 } },
    { 1, 2, "Tequila Jagerbomb", false,
      { 131.8999938964844, 11052.900390625, 24, 79.97999572753906, 51.75116729736328, 1, 0.5825902223587036,
        -100, 4, 100, 0, 2, 101, 0 } },
    { 2, 0, "16th Movement", true,
      { 303, 10000, 10, 47.59999847412109, 63.80000686645508, 1, 0, 65.19999694824219, 4, 38.40000152587891,
        0, 2, 101, 0 } },
    { 2, 1, "Soft Doubler", true,
      { 303, 10000, 23, 54.39999771118164, 33.79999923706055, 0, 1, 50, 1, 50, 0, 2, 101, 0 } },
    { -1, -1, "Default", false,
      { 303, 10000, 14, 24, 51, 0, 0.6660000085830688, 50, 1, 50, 0, 2, 101, 0 } },
};

} // namespace vantrel::test
