#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace cvm
{

/** A base for custom controls bound straight to one parameter, without a slider.

    Drags (the direction locks once the pointer is more than 10 pixels from the press), wheel moves
    and double-clicks become parameter changes wrapped in host gestures; the parameter's value is
    tracked in normalised form for drawing, and a highlight level flares on interaction and fades on
    a timer. Subclasses paint from normalisedValue and highlight. A subclass that overrides
    valueChanged calls this class's version first.
*/
class ParameterComponent : public juce::Component,
                           private juce::Timer
{
public:
    explicit ParameterComponent (juce::RangedAudioParameter& parameterToControl);
    ~ParameterComponent() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** Called with the parameter's new value (in its own units) whenever it changes. */
    virtual void valueChanged (float newValue);

    float getValue() const noexcept           { return value; }
    float getNormalisedValue() const noexcept { return normalisedValue; }
    float getHighlight() const noexcept       { return highlight; }
    bool isHighlightFading() const noexcept   { return highlightFades; }
    int getDragMode() const noexcept          { return dragMode; }

    /** Pixels of pointer travel for the whole range: without and with the shift key. */
    void setDragSensitivity (float normal, float withShift) noexcept;

    /** The highlight timer's work, run by the timer every 30 ms. */
    void timerCallback() override;

    static constexpr int timerIntervalMs = 30;

protected:
    juce::ParameterAttachment attachment;
    std::atomic<bool> needsRepaint { true };
    juce::RangedAudioParameter& parameter;
    float value = 0.0f;
    float normalisedValue = 0.0f;
    int dragMode = 0;
    juce::Point<float> lastMousePosition;
    float dragSensitivity[2] = { 250.0f, 1000.0f };
    bool highlightFades = true;
    float highlight = 0.0f;

private:
    void setNormalisedAsPartOfGesture (float n);
    void setNormalisedAsCompleteGesture (float n);
    float toLegalValue (float n) const;
    void applyDragMovement (const juce::MouseEvent& e);

    // True from a left press to its release: drags act and the release ends a gesture only then.
    bool gestureActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterComponent)
};

} // namespace cvm
