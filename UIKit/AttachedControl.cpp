/*
 * Builds one slider-type or button-type widget from a type number and binds it to a parameter of
 * the state tree. The constructor picks the family by comparing the type with 10, asks the
 * matching factory for the widget, and makes the attachment only once the widget exists, because
 * the attachment is given a reference to it. The placing methods go through getComponent(), so a
 * type that built nothing has a null component and its bounds calls do nothing.
 */
#include "UIKit/AttachedControl.h"

#include "UIKit/BigKnob.h"
#include "UIKit/HorizontalMultiSwitch.h"
#include "UIKit/HorizontalSlider.h"
#include "UIKit/HorizontalSwitch.h"
#include "UIKit/IconButton.h"
#include "UIKit/LeftClickOnly.h"
#include "UIKit/MetalKnob.h"
#include "UIKit/PushButton.h"
#include "UIKit/SmallKnob.h"
#include "UIKit/VerticalMultiSwitch.h"
#include "UIKit/VerticalSwitch.h"

namespace cvm::UIKit
{

namespace
{
    // The gaps in the slider numbering, 5 and 9, and negative numbers fall to the default and give
    // an empty pointer, which the constructor tests before binding.
    std::unique_ptr<juce::Slider> makeSliderWidget (int type)
    {
        switch (type)
        {
            case AttachedControl::darkSmallKnob:          return std::make_unique<LeftClickOnly<SmallKnob>> (false);
            case AttachedControl::lightSmallKnob:         return std::make_unique<LeftClickOnly<SmallKnob>> (true);
            case AttachedControl::darkBigKnob:            return std::make_unique<LeftClickOnly<BigKnob>> (false);
            case AttachedControl::lightBigKnob:           return std::make_unique<LeftClickOnly<BigKnob>> (true);
            case AttachedControl::metalKnob:              return std::make_unique<LeftClickOnly<MetalKnob>>();
            case AttachedControl::horizontalSlider:       return std::make_unique<LeftClickOnly<HorizontalSlider>>();
            case AttachedControl::verticalMultiSwitch:    return std::make_unique<LeftClickOnly<VerticalMultiSwitch>>();
            case AttachedControl::horizontalMultiSwitch:  return std::make_unique<LeftClickOnly<HorizontalMultiSwitch>>();
            default:                                      return {};
        }
    }

    // The toggle flag reaches the icon button alone; the other three button kinds ignore it.
    std::unique_ptr<juce::Button> makeButtonWidget (int type, bool iconButtonToggles)
    {
        switch (type)
        {
            case AttachedControl::verticalSwitch:    return std::make_unique<LeftClickOnly<VerticalSwitch>>();
            case AttachedControl::horizontalSwitch:  return std::make_unique<LeftClickOnly<HorizontalSwitch>>();
            case AttachedControl::pushButton:        return std::make_unique<LeftClickOnly<PushButton>>();
            case AttachedControl::iconButton:        return std::make_unique<LeftClickOnly<IconButton>> (iconButtonToggles);
            default:                                 return {};
        }
    }
}

AttachedControl::AttachedControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                  int typeNumber, bool iconButtonToggles)
    : type (typeNumber)
{
    if (type < 10)
    {
        slider = makeSliderWidget (type);

        // The attachment pushes the parameter's current value into the widget here, before the
        // owner can install any handler of its own. An unknown identifier leaves the widget unbound.
        if (slider != nullptr)
            sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, *slider);
    }
    else
    {
        button = makeButtonWidget (type, iconButtonToggles);

        if (button != nullptr)
            buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterID, *button);
    }
}

AttachedControl::~AttachedControl() = default;

juce::Component* AttachedControl::getComponent() const noexcept
{
    // The threshold must stay the same as the constructor's, or a built widget would be looked up
    // in the pointer that was left empty.
    if (type < 10)
        return slider.get();

    return button.get();
}

// Integer halves move the left and top edges but leave the size whole: centre 100 with width 51
// starts at 100 - 25 = 75 and still spans 51 pixels.
void AttachedControl::setCentredBounds (int centreX, int centreY, int width, int height)
{
    if (auto* component = getComponent())
        component->setBounds (centreX - width / 2, centreY - height / 2, width, height);
}

void AttachedControl::setBounds (int x, int y, int width, int height)
{
    if (auto* component = getComponent())
        component->setBounds (x, y, width, height);
}

// The toggle flag keeps its default of false here, so an icon button that toggles has to be made
// through the constructor.
std::unique_ptr<AttachedControl> makeAttachedControl (juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID, int type)
{
    return std::make_unique<AttachedControl> (state, parameterID, type);
}

} // namespace cvm::UIKit
