#pragma once

#include <juce_graphics/juce_graphics.h>

/** The plug-in's one embedded sans-serif family (Open Sans) in four weights.

    Each weight is a shared font at the framework's default height (14), built from the embedded
    TrueType data the first time it is asked for and kept until the module unloads; every plug-in
    instance and editor shares the same four. Copy them, usually with withHeight():

        g.setFont (cvm::Fonts::semiBold().withHeight (12.0f));

    They are made on first use rather than when the module loads: on Linux the first font the
    framework builds scans the system's font folders, which must not happen inside a host's
    plug-in scan.
*/
namespace cvm::Fonts
{
    const juce::Font& regular();   ///< weight 400
    const juce::Font& semiBold();  ///< weight 600
    const juce::Font& bold();      ///< weight 700
    const juce::Font& extraBold(); ///< weight 800; nothing in the plug-in draws with it
}
