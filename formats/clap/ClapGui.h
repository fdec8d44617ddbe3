#pragma once

#include "ClapAbi.h"
#include "ClapHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class ClapEditorWindow;

/**
    The gui extension of one plug-in instance: the processor's editor embedded into the host's X11
    window, at the host's scale.

    Offered to every host, whether or not it runs the module's message loop (see ClapEventLoop).
    The host calls these on its main thread; each call that reaches the editor holds a
    juce::MessageManagerLock, which keeps the module's own message thread (where it runs the loop)
    waiting meanwhile, and costs nothing where the host's main thread is the message thread. A
    resize the editor asks for on the module's own thread reaches the host from its main thread,
    after a request_callback.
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

    /** Passes on the resize the editor asked for on another thread (main thread). */
    void makePendingHostCalls();

private:
    bool setEditorVisible (bool shouldBeVisible);
    void requestResize (juce::Point<int> size);

    const ClapHost& host;
    juce::AudioProcessor* processor = nullptr;
    std::unique_ptr<ClapEditorWindow> editorWindow;
    double guiScale = 1.0;

    // A size the editor asked for on the module's own message thread: width << 32 | height, or 0.
    std::atomic<uint64_t> pendingResize { 0 };

    JUCE_DECLARE_NON_COPYABLE (ClapGui)
};
