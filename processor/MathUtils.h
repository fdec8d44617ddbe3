#pragma once

namespace cvm
{

/** Greatest common divisor of two positive integers, by repeated subtraction. */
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

} // namespace cvm
