#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/**
    The top-level component that the CLAP gui extension embeds into the host's X11 window.

    It holds the processor's editor, scaled by the host's scale factor, and keeps its own size equal
    to the editor's scaled bounds; when the editor changes size it tells the host through
    onSizeChanged.
*/
class ClapEditorWindow : public juce::Component,
                         private juce::ComponentListener
{
public:
    explicit ClapEditorWindow (juce::AudioProcessor& processor);
    ~ClapEditorWindow() override;

    bool hasEditor() const noexcept     { return editor != nullptr; }

    /** The host's scale factor for the editor (1 = the editor's own size). */
    void setHostScale (double scale);

    /** The window's size in the host's (physical) pixels. */
    juce::Point<int> getPhysicalSize() const;

    /** Embeds the window into the host's X11 window and shows it. */
    bool attachToParent (unsigned long parentWindow);

    std::function<void (juce::Point<int>)> onSizeChanged;

    void paint (juce::Graphics&) override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void updateSize();
    double getDisplayScale() const;

    juce::AudioProcessor& processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double hostScale = 1.0;
    bool updatingSize = false;

    JUCE_DECLARE_NON_COPYABLE (ClapEditorWindow)
};
