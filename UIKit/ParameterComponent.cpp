/*
 * Turns mouse movement into changes of one parameter and keeps a normalised copy of its value for
 * drawing. A left press opens a host gesture, drags change the value inside it and the release
 * closes it; wheel moves and double-clicks make a gesture of their own if none is open. Changes
 * come back through valueChanged, which stores them and sets a flag, and the timer turns that flag
 * and the highlight into repaints.
 */
#include "UIKit/ParameterComponent.h"

#include <cmath>

namespace cvm
{

ParameterComponent::ParameterComponent (juce::RangedAudioParameter& parameterToControl)
    : attachment (parameterToControl, [this] (float newValue) { valueChanged (newValue); }),
      parameter (parameterToControl)
{
    // This waits for the constructor body because valueChanged reads parameter, which is bound
    // after attachment. A call made during construction runs this class's valueChanged, not a
    // subclass's override.
    attachment.sendInitialUpdate();
    startTimer (timerIntervalMs);
}

ParameterComponent::~ParameterComponent()
{
    // The Timer base is destroyed only after the members, so the timer is stopped here while they
    // still exist.
    stopTimer();
}

void ParameterComponent::setDragSensitivity (float normal, float withShift) noexcept
{
    dragSensitivity[0] = normal;
    dragSensitivity[1] = withShift;
}

void ParameterComponent::valueChanged (float newValue)
{
    const auto& range = parameter.getNormalisableRange();
    value = newValue;
    normalisedValue = range.convertTo0to1 (range.snapToLegalValue (newValue));
    needsRepaint = true;
}

// With a range of 0 to 10 in steps of 1, an n of 0.34 becomes 3.4 and then 3, while 1.2 is first
// held to 1 and gives 10.
float ParameterComponent::toLegalValue (float n) const
{
    const auto& range = parameter.getNormalisableRange();
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, n)));
}

void ParameterComponent::setNormalisedAsPartOfGesture (float n)
{
    attachment.setValueAsPartOfGesture (toLegalValue (n));
}

void ParameterComponent::setNormalisedAsCompleteGesture (float n)
{
    // Inside a press's gesture the change joins it: the host never sees one gesture inside another.
    if (gestureActive)
        attachment.setValueAsPartOfGesture (toLegalValue (n));
    else
        attachment.setValueAsCompleteGesture (toLegalValue (n));
}

void ParameterComponent::mouseEnter (const juce::MouseEvent&)
{
    highlight = 1.0f;
    highlightFades = false;
}

void ParameterComponent::mouseExit (const juce::MouseEvent&)
{
    highlightFades = true;
}

void ParameterComponent::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || gestureActive)
        return;

    attachment.beginGesture();
    gestureActive = true;
    lastMousePosition = e.position;
    highlightFades = false;
    dragMode = 0;
}

void ParameterComponent::applyDragMovement (const juce::MouseEvent& e)
{
    if (dragMode != 1 && dragMode != 2)
        return;

    const auto sensitivity = dragSensitivity[e.mods.isShiftDown() ? 1 : 0];

    // Movement is measured from the previous event: 25 pixels up or right add 0.1 at a sensitivity
    // of 250 and 0.025 at 1000.
    auto n = dragMode == 2 ? normalisedValue - (lastMousePosition.x - e.position.x) / sensitivity
                           : normalisedValue + (lastMousePosition.y - e.position.y) / sensitivity;

    // A pointer position that is not a number (or a sensitivity of 0) moves nothing.
    if (! std::isfinite (n))
        return;

    n = juce::jlimit (0.0f, 1.0f, n);
    normalisedValue = n;
    setNormalisedAsPartOfGesture (n);
    highlight = 3.0f;
}

void ParameterComponent::mouseDrag (const juce::MouseEvent& e)
{
    // Drags count only within a gesture begun by a left press.
    if (! gestureActive)
        return;

    if (dragMode == 0)
    {
        const auto offset = e.position - e.mouseDownPosition;

        // An offset of (9, 6) is about 10.8 pixels, rounds to 11 and locks to horizontal; equal
        // distances lock to vertical.
        if (juce::roundToInt (std::hypot (offset.x, offset.y)) > 10)
        {
            const auto dx = juce::roundToInt (offset.x);
            const auto dy = juce::roundToInt (offset.y);

            if (std::abs (dx) > std::abs (dy))
            {
                dragMode = 2;
                setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            }
            else
            {
                dragMode = 1;
                setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
            }
        }
    }

    applyDragMovement (e);
    // Kept current before the direction locks too, so the travel up to the lock does not arrive as
    // one jump.
    lastMousePosition = e.position;
}

void ParameterComponent::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown() || ! gestureActive)
        return;

    // The last movement must go out before endGesture, while the host's gesture is still open.
    applyDragMovement (e);
    lastMousePosition = e.position;

    gestureActive = false;
    attachment.endGesture();
    highlight = 3.0f;
    highlightFades = true;
    dragMode = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ParameterComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    setNormalisedAsCompleteGesture (parameter.getDefaultValue());
    highlight = 3.0f;
}

void ParameterComponent::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto n = normalisedValue + wheel.deltaY * 0.1f;

    if (! std::isfinite (n))
        return;

    normalisedValue = juce::jlimit (0.0f, 1.0f, n);
    setNormalisedAsCompleteGesture (n);
    highlight = 3.0f;
}

void ParameterComponent::timerCallback()
{
    if (needsRepaint.exchange (false))
        repaint();

    if (highlight > 0.0f)
    {
        // At 0.1 a tick, a highlight of 3 fades in about 30 ticks, or 0.9 seconds.
        if (highlightFades)
            highlight -= 0.1f;

        repaint();
    }
    else
    {
        // The steps can end slightly below zero, so the level is set to exactly 0, and the flag
        // has the next tick paint it.
        highlight = 0.0f;
        needsRepaint = true;
    }
}

} // namespace cvm
