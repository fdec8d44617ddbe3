#pragma once

#include "ClapAbi.h"
#include "ClapHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ClapEditorWindow;

/**
    The gui extension of one plug-in instance: the processor's editor embedded into the host's X11
    window, at the host's scale.
*/
class ClapGui
{
public:
    explicit ClapGui (const ClapHost& host);
    ~ClapGui();

    /** The processor whose editor is shown (from the plug-in's init on). */
    void setProcessor (juce::AudioProcessor* processorToUse) noexcept    { processor = processorToUse; }

    bool isApiSupported (const char* api, bool isFloating) const;
    bool create (const char* api, bool isFloating);
    void destroy();
    bool setScale (double scale);
    bool getSize (uint32_t& width, uint32_t& height) const;
    bool adjustSize (uint32_t& width, uint32_t& height) const;
    bool setSize (uint32_t width, uint32_t height);
    bool setParent (const clap_window_t* window);
    bool show();
    bool hide();

private:
    const ClapHost& host;
    juce::AudioProcessor* processor = nullptr;
    std::unique_ptr<ClapEditorWindow> editorWindow;
    double guiScale = 1.0;

    JUCE_DECLARE_NON_COPYABLE (ClapGui)
};
