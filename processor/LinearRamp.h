#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/** A per-block linear ramp in single precision, from a start value to a target over a number of
    samples.

    A target within float tolerance of the start value (absolute: the smallest normal float,
    relative: the float epsilon, of the larger magnitude) gives no ramp: every sample reads the start
    value. So does a ramp over zero samples. Otherwise each step adds (target - start) / numSamples
    and the last sample reads exactly the target. */
class LinearRamp
{
public:
    LinearRamp (float startValue, int numSamples, float targetValue) noexcept
        : current (startValue), target (startValue)
    {
        if (isWithinTolerance (targetValue, startValue))
            return;

        target = targetValue;

        if (numSamples <= 0)
        {
            current = targetValue;
            return;
        }

        countdown = numSamples;
        step = (target - current) / (float) numSamples;
    }

    /** The value for the next sample. */
    float getNextValue() noexcept
    {
        if (countdown <= 0)
            return target;

        --countdown;

        if (countdown > 0)
            current += step;
        else
            current = target;

        return current;
    }

    /** True while steps remain; a ramp that is not moving reads getValue() at every sample. */
    bool isRamping() const noexcept { return countdown > 0; }

    /** The value the ramp reads when it is not moving. */
    float getValue() const noexcept { return countdown > 0 ? current : target; }

    static bool isWithinTolerance (float a, float b) noexcept
    {
        if (! (std::isfinite (a) && std::isfinite (b)))
            return a == b;

        const auto diff = std::abs (a - b);
        return diff <= std::numeric_limits<float>::min()
            || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }

private:
    float current, target;
    float step = 0.0f;
    int countdown = 0;
};
