#pragma once

#include "About.h"
#include "Modal.h"
#include "UIKit/CVMLaF.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cvm::Legacy
{

/** An editor with the maker's look-and-feel, an in-window modal dialog layer and an about panel.

    The derived editor adds `modal` as its last child (hidden, with addChildComponent) and keeps its
    bounds equal to the editor's; `about` is never a child of the editor itself, only of the dialog
    while it is shown. Message thread only.
*/
class AudioProcessorEditorWithModals  : public juce::AudioProcessorEditor
{
public:
    explicit AudioProcessorEditorWithModals (juce::AudioProcessor& processor);
    ~AudioProcessorEditorWithModals() override;

    /** Opens the about panel in the modal dialog over a blurred picture of the whole window. The
        credits start again from the bottom edge; a left click outside the dialog closes it. */
    void showAbout();

    cvm::CVMLaF lookAndFeel;
    cvm::About about;
    cvm::Modal modal;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWithModals)
};

} // namespace cvm::Legacy
