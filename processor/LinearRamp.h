#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/** A per-block linear ramp in single precision. A target within float tolerance of the start
    value (absolute: the smallest normal float, relative: the float epsilon) gives no ramp; otherwise
    each step adds (target - start) / numSamples and the last sample reads exactly the target. */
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

    bool isRamping() const noexcept { return countdown > 0; }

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
