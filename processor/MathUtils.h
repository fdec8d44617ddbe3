#pragma once

#include <cmath>
#include <limits>

namespace cvm
{

/** Greatest common divisor of two positive integers, by repeated subtraction. Both arguments
    must be at least 1.
*/
inline int greatestCommonDivisor (int a, int b) noexcept
{
    while (a != b)
    {
        if (a > b)
            a -= b;
        else
            b -= a;
    }

    return a;
}

/** Cuts a value toward zero to an int, as a cast does for every value an int can hold. A value
    that is not a number gives 0 and one beyond the int range gives the nearest end, where a plain
    cast would be undefined.
*/
template <typename FloatType>
inline int truncateToInt (FloatType value) noexcept
{
    if (std::isnan (value))
        return 0;

    if (value >= (FloatType) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();

    if (value <= (FloatType) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();

    return (int) value;
}

} // namespace cvm
