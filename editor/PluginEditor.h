#pragma once

#include "AudioProcessorEditorWithModals.h"
#include "OptionsMenu.h"
#include "UIKit/AttachedControl.h"
#include "UIKit/ResizedImageCache.h"
#include "processor/PluginProcessor.h"

#include <memory>
#include <vector>

/** The plug-in's panel: the background art, the fourteen bitmap controls bound to the parameters,
    the "Options" button and the LFO-speed legend, all laid out on a 1192 x 433 design grid and
    scaled as a whole by guiSize. Message thread only.
*/
class VantrelPhaserAudioProcessorEditor  : public cvm::Legacy::AudioProcessorEditorWithModals
{
public:
    VantrelPhaserAudioProcessorEditor (VantrelPhaserAudioProcessor& processor,
                                       juce::AudioProcessorValueTreeState& apvts);
    ~VantrelPhaserAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Rescales the editor, stores the scale in the processor and re-anchors the value popups. */
    void setGuiSize (float scale);

    /** Gives the eleven controls with a value popup their popup settings for the current sizes. */
    void configureValuePopups();

    /** Writes the current scale into the per-user ".uidefault" file. */
    void saveGuiSizeAsDefault();

    juce::StringArray getPresetCategories() const;
    juce::StringArray getPresetNames (int category) const;
    juce::String getPresetXml (int category, int index) const;
    juce::String getDefaultPresetXml() const;

    /** The scale used for a restored value: out-of-range or non-finite scales give 1. */
    static float usableGuiSize (float restored) noexcept;

    static constexpr int designWidth = 1192;
    static constexpr int designHeight = 433;

    VantrelPhaserAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& apvts;

    std::unique_ptr<cvm::UIKit::AttachedControl> stereoWidthControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> feedbackControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> polesControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> minFreqControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> maxFreqControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> lfoSyncControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> lfoSpeedControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> lfoAmountControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> lfoShapeControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> phaseControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> manualControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> depthControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> mixAmountControl;
    std::unique_ptr<cvm::UIKit::AttachedControl> gainControl;

    cvm::Legacy::OptionsMenu<VantrelPhaserAudioProcessor, VantrelPhaserAudioProcessorEditor> optionsMenu;

    std::shared_ptr<juce::TooltipWindow> tooltipWindow;
    std::shared_ptr<cvm::UIKit::ResizedImageCache> imageCache;
    juce::Image backgroundImage;
    float guiSize = 0.666f;

    std::vector<juce::String> presetCategoryNames;
    std::vector<std::vector<juce::String>> presetNames;
    std::vector<std::vector<juce::String>> presetXml;

private:
    /** One row of the control table: where a control sits on the design grid and how it is set up. */
    struct ControlSpec;
    static const ControlSpec controlSpecs[14];

    std::unique_ptr<cvm::UIKit::AttachedControl>& holderFor (int row) noexcept;
    void createControl (int row);
    void paintLegend (juce::Graphics&, float s);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelPhaserAudioProcessorEditor)
};
