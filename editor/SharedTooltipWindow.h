#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cvm::Legacy
{
    /** The tooltip window that every editor of the module shares: the live one, or a new one (no
        parent, the framework's 700 ms delay) when none is alive. It is deleted with its last share. */
    std::shared_ptr<juce::TooltipWindow> getSharedTooltipWindow();
}
