#pragma once

#include "UIKit/PopupOffsetSlider.h"
#include "UIKit/ResizedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cvm::UIKit
{

/** The common base of the bitmap knobs: a rotary slider whose value maps linearly onto a pointer
    angle, with a circular hit area, two mouse hooks and a ring of LED lights.

    Angles are in degrees clockwise from 12 o'clock. The subclasses paint their body and pointer,
    move the graphics origin to the knob centre and call drawLights() last.
*/
class KnobSlider : public PopupOffsetSlider
{
public:
    /** How drawLights() shows the ring. */
    enum LightMode
    {
        noLights = 0,               // no ring at all
        allUnlit = 1,               // every light unlit (also used while disabled)
        fillFromStart = 2,          // lit once the pointer has reached a light
        fillFromEnd = 3,            // lit while the pointer has not passed a light
        movingDot = 4,              // the lit image faded in around the pointer
        bipolarTinted = 5,          // fill from zero, tint B below zero and tint A above
        bipolarFill = 6,            // fill from zero with the lit image
        bipolarTintedSwapped = 7,   // fill from zero, tint A below zero and tint B above
        movingDotTinted = 8,        // moving dot, tint A at or above zero and tint B below
        movingDotTintedSwapped = 9  // moving dot, tint B at or above zero and tint A below
    };

    KnobSlider();
    ~KnobSlider() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void enablementChanged() override;

    void setAngleRange (double newStartDegrees, double newEndDegrees)
    {
        startDegrees = newStartDegrees;
        endDegrees = newEndDegrees;
        updateLightPositions();
    }

    void setNumLights (int count)
    {
        numLights = count;
        updateLightPositions();
    }

    void setLightMode (int mode) { lightMode = mode; }

    /** The pointer angle in radians for the current value. */
    float getRotationAngle() const;

    /** Called first on every mouse-down / mouse-up that reaches the knob. */
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

    /** Draws every light whose threshold value rounds to 0 lit, whatever the mode. */
    bool alwaysLightZero = false;

protected:
    /** Decodes the LED images and builds the light positions; each subclass constructor calls it. */
    void loadLightImages();

    /** Rebuilds the unit vectors of the lights from the light count and the angle range. */
    void updateLightPositions();

    /** Draws the ring around the current origin of g: scale is the drawing scale of the LED images,
        radius the distance of the light centres from the origin, both in pixels of the component. */
    void drawLights (juce::Graphics& g, double scale, double radius);

    int centreX = 0, centreY = 0;
    float hitRadius = 0.0f;
    double startDegrees = 216.0;
    double endDegrees = 504.0;
    const double degreesToRadians = juce::MathConstants<double>::pi / 180.0;
    juce::String cacheName;
    int lightMode = noLights;

public:
    /** The lit LED image; the owner may recolour it in place (it belongs to this knob only). */
    juce::Image lightOnImage;

protected:
    juce::Image lightOffImage;
    juce::Image lightTintAImage;
    juce::Image lightTintBImage;
    int numLights = 2;
    std::vector<std::pair<double, double>> lightPositions;
    std::shared_ptr<ResizedImageCache> imageCache;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobSlider)
};

} // namespace cvm::UIKit
