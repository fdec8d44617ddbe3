/*
 * Turns a slider's value into a pointer angle and draws a ring of lights that follows it. Loading
 * the light images also builds the unit vectors of the lights, and the setters for the angles and
 * the count rebuild them. On painting, drawLights compares the pointer or the value with a
 * threshold for each light. Hit testing relies on a centre and radius set by the subclass; while
 * the radius is 0 no point hits.
 */
#include "UIKit/KnobSlider.h"

#include "UIKit/RecolourImage.h"

#include <BinaryData.h>

#include <cmath>

namespace cvm::UIKit
{

namespace
{
    juce::Image decodeEmbedded (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

KnobSlider::KnobSlider()
    : imageCache (ResizedImageCache::getInstance())
{
}

KnobSlider::~KnobSlider() = default;

void KnobSlider::loadLightImages()
{
    // Four separate decodes: recolouring one image must never show in another.
    lightOnImage = decodeEmbedded (BinaryData::led_on_png, BinaryData::led_on_pngSize);
    lightOffImage = decodeEmbedded (BinaryData::led_off_png, BinaryData::led_off_pngSize);
    lightTintAImage = decodeEmbedded (BinaryData::led_on_png, BinaryData::led_on_pngSize);
    lightTintBImage = decodeEmbedded (BinaryData::led_on_png, BinaryData::led_on_pngSize);

    recolourImage (lightTintAImage, 80.0f, 100.0f, 0.0f);
    recolourImage (lightTintBImage, -25.0f, 100.0f, 0.0f);

    updateLightPositions();
}

// x is the sine and y the negated cosine, because angles run clockwise from the top and y grows
// downwards. With the default sweep, two lights stand at 216 and 504 degrees. A single light
// stands at the start, since the step is added only after a position is stored.
void KnobSlider::updateLightPositions()
{
    lightPositions.clear();

    if (numLights <= 0)
        return;

    lightPositions.reserve ((size_t) numLights);

    // Lights stand over numLights - 1 intervals: the first at the start, the last at the end.
    const auto step = (endDegrees - startDegrees) / (double) (numLights - 1);
    auto a = startDegrees;

    for (int i = 0; i < numLights; ++i)
    {
        const auto r = a * degreesToRadians;
        lightPositions.emplace_back (std::sin (r), -std::cos (r));
        a += step;
    }
}

// The angle is not wrapped at a full turn: with the default sweep, a value halfway through the
// range gives 360 degrees, not 0, so drawLights can compare it with thresholds that rise past 360.
float KnobSlider::getRotationAngle() const
{
    const auto v = getValue();
    const auto lo = getMinimum();
    const auto hi = juce::jmax (getMaximum(), lo);

    // An empty range or a value that is not a number would give a NaN angle and break every
    // transform drawn from it: such a knob rests at the start of its sweep.
    auto p = hi > lo ? (float) ((v - lo) / (hi - lo)) : 0.0f;

    if (! std::isfinite (p))
        p = 0.0f;

    return (float) (((double) p * (endDegrees - startDegrees) + startDegrees) * degreesToRadians);
}

void KnobSlider::mouseDown (const juce::MouseEvent& e)
{
    if (onMouseDown != nullptr)
        onMouseDown();

    juce::Slider::mouseDown (e);
}

void KnobSlider::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseUp != nullptr)
        onMouseUp();

    juce::Slider::mouseUp (e);
}

bool KnobSlider::hitTest (int x, int y)
{
    // Wide integers: a far-off point must not overflow the squares.
    const auto dx = (juce::int64) x - centreX;
    const auto dy = (juce::int64) y - centreY;

    return std::sqrt ((double) (dx * dx + dy * dy)) < (double) hitRadius;
}

void KnobSlider::enablementChanged()
{
    setMouseCursor (isEnabled() ? juce::MouseCursor::UpDownResizeCursor
                                : juce::MouseCursor::NormalCursor);

    // The slider's own handling repaints, so the ring shows the new state at once.
    juce::Slider::enablementChanged();
}

void KnobSlider::drawLights (juce::Graphics& g, double scale, double radius)
{
    if (lightPositions.empty())
        return;

    const auto n = (double) numLights;
    const auto rangeStart = getMinimum();
    const auto rangeEnd = juce::jmax (getMaximum(), rangeStart);

    // Thresholds split the range into numLights equal parts (the positions use numLights - 1).
    const auto angleStep = (endDegrees - startDegrees) / n;
    // With the default sweep and two lights the thresholds are 216 and 360 degrees, though the
    // lights stand at 216 and 504: in fillFromStart the second one lights at half travel.
    const auto valueStep = (rangeEnd - rangeStart) / n;

    const auto half = (double) (lightOffImage.isValid() ? lightOffImage.getHeight() / 2 : 0) * scale;
    // Whole degrees absorb the rounding error of the float angle, so a pointer resting on a
    // threshold counts as having reached it.
    const auto current = std::round ((double) (getRotationAngle() * 180.0f) / juce::MathConstants<double>::pi);
    // No branch below handles allUnlit or noLights, so both leave the unlit image, and a caller
    // that wants no ring must skip this method. alwaysLightZero is tested first and still lights
    // its light on a disabled knob.
    const auto mode = isEnabled() ? lightMode : (int) allUnlit;
    const auto value = getValue();

    auto d = startDegrees;
    auto f = rangeStart;

    for (const auto& position : lightPositions)
    {
        const juce::Image* image = &lightOffImage;
        const juce::Image* fadeImage = &lightOnImage;
        auto alpha = 1.0;

        const bool movingDotMode = mode == movingDot || mode == movingDotTinted || mode == movingDotTintedSwapped;

        if (alwaysLightZero && std::round (f) == 0.0)
        {
            image = &lightOnImage;
        }
        else if (mode == fillFromStart)
        {
            if (current >= std::round (d))
                image = &lightOnImage;
        }
        else if (mode == fillFromEnd)
        {
            if (std::round (d) >= current)
                image = &lightOnImage;
        }
        else if (movingDotMode)
        {
            if (current < d - angleStep || current > d + angleStep)
            {
                alpha = 0.0;
            }
            else
            {
                // Alpha falls linearly to 0 one step away: with steps of 144 degrees and the
                // pointer at 288, the thresholds at 216 and 360 each give 0.5.
                alpha = juce::jlimit (0.0, 1.0, 1.0 - std::abs (current - d) / angleStep);

                if (std::isnan (alpha)) // a zero-width sweep with the pointer right on the light
                    alpha = 1.0;
            }

            if (mode == movingDotTinted)
                fadeImage = value >= 0.0 ? &lightTintAImage : &lightTintBImage;
            else if (mode == movingDotTintedSwapped)
                fadeImage = value >= 0.0 ? &lightTintBImage : &lightTintAImage;
        }
        else if (mode == bipolarTinted || mode == bipolarFill || mode == bipolarTintedSwapped)
        {
            bool lit;

            // With a range of -10 to 10 and 20 lights the thresholds are 1 apart: a value of -3
            // lights -3 to 0, and a value of 3 lights -1 to 3. Values from 0 to 0.000001 light
            // none.
            if (value < 0.0)
                lit = ! (current > std::round (d) || f > 0.0);
            else if (value <= 0.000001)
                lit = false;
            else
                lit = ! ((current > d && f < -valueStep) || f > value);

            if (lit)
            {
                if (mode == bipolarFill)
                    image = &lightOnImage;
                else if (mode == bipolarTinted)
                    image = value < 0.0 ? &lightTintBImage : &lightTintAImage;
                else
                    image = value < 0.0 ? &lightTintAImage : &lightTintBImage;
            }
        }

        const auto x = (float) (radius * position.first - half);
        const auto y = (float) (radius * position.second - half);
        const auto transform = juce::AffineTransform::scale ((float) scale).translated (x, y);

        if (movingDotMode)
        {
            // The unlit image goes down first at full opacity, so a light with alpha 0 still shows
            // as unlit. The last alpha stays set on g and would fade anything drawn after the
            // ring.
            g.setOpacity (1.0f);
            g.drawImageTransformed (lightOffImage, transform, false);
            g.setOpacity ((float) alpha);
            // In these modes image is lightOnImage only when alwaysLightZero chose it; alpha is
            // then still 1 and the tint is bypassed.
            g.drawImageTransformed (image == &lightOnImage ? lightOnImage : *fadeImage, transform, false);
        }
        else
        {
            g.drawImageTransformed (*image, transform, false);
        }

        d += angleStep;
        f += valueStep;
    }
}

} // namespace cvm::UIKit
