// Decides the fixed-point functions beyond the operators: square roots to the nearest bit, and the approximations of
// sines and arcs whose errors are part of every replay.

#include "Engine/Common/FP.h"

#include <cmath>
#include <stdexcept>

namespace ZEVO::Engine::Common {

FP FP::Sqrt(FP x)
{
    if (x.m_raw <= 0)
        return Zero;
    // The processor's root is only a first guess, off by one at most; the integer steps decide the bits.
    const __uint128_t square = __uint128_t{x.Bits()} << FractionalPlaces;
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(x.m_raw)) * 0x1p16);
    while (__uint128_t{root} * (root - 1) >= square)
        --root;
    while (__uint128_t{root} * (root + 1) < square)
        ++root;
    return FromBits(root);
}

FP FP::Sin(FP angle)
{
    FP x = angle % PiTimes2;
    if (x < 0)
        x += PiTimes2;

    const bool negative = x > Pi;
    if (x > Pi + PiOver2)
        x = PiTimes2 - x;
    else if (x > Pi)
        x -= Pi;
    else if (x > PiOver2)
        x = Pi - x;

    // The Taylor polynomial of degree 7.
    const FP x2 = x * x;
    const FP x4 = x2 * x2;
    const FP x6 = x4 * x2;
    const FP sine = (One - x2 * FromRaw(RawOne / 6) + x4 * FromRaw(RawOne / 120) - x6 * FromRaw(RawOne / 5040)) * x;
    return negative ? -sine : sine;
}

FP FP::Cos(FP angle)
{
    return Sin(angle > 0 ? angle - (Pi + PiOver2) : angle + PiOver2);
}

FP FP::Atan(FP z)
{
    if (z < 0)
        return -Atan(-z);
    if (z > One)
        return PiOver2 - Atan(One / z);

    // Euler's series.
    constexpr int MaxTerms = 28;
    const FP square = z * z;
    const FP squarePlusOne = square + One;
    FP sum = One;
    FP term = One;
    for (int n = 1; n <= MaxTerms && term != 0; ++n) {
        term *= (square * (2 * n)) / (squarePlusOne * (2 * n + 1));
        sum += term;
    }
    return (sum * z) / squarePlusOne;
}

FP FP::Atan2(FP y, FP x)
{
    if (x == 0 && y == 0)
        return Zero;

    // From this ratio on, its square no longer fits: the products below would wrap and give angles far outside -pi
    // to pi, so the point counts as straight up or down. A test of whether one plus 0.28 times the square reached the
    // largest value would not catch this, since products wrap rather than stop at the largest value.
    constexpr FP Vertical = 46341;
    const FP z = y / x;
    if (x == 0 || Abs(z) >= Vertical)
        return y < 0 ? -PiOver2 : PiOver2;

    // atan z is close to z / (1 + 0.28 z²) for |z| < 1.
    constexpr FP C = EN2 * 28;
    if (Abs(z) < One) {
        const FP angle = z / (One + (C * z) * z);
        return x > 0 ? angle : y < 0 ? angle - Pi : angle + Pi;
    }
    const FP angle = PiOver2 - z / (z * z + C);
    return y < 0 ? angle - Pi : angle;
}

FP FP::Acos(FP x)
{
    const FP cosine = FMath::Clamp(x, -1, 1);
    if (cosine == 0)
        return PiOver2;
    const FP angle = Atan(Sqrt(One - cosine * cosine) / cosine);
    return cosine < 0 ? angle + Pi : angle;
}

FP FP::Asin(FP x)
{
    return PiOver2 - Acos(x);
}

FP FMath::Pow2(FP exponent)
{
    if (exponent < 0)
        return FP::One / Pow2(-exponent);
    if (exponent >= FP::Log2Max)
        return FP::MaxValue;

    // The series of e^(fraction * ln 2).
    const FP fraction = exponent - FP::Floor(exponent);
    FP sum = FP::One;
    FP term = FP::One;
    for (int n = 1; term != 0; ++n) {
        term = ((fraction * term) * FP::Ln2) / n;
        sum += term;
    }
    return FP::FromRaw(sum.RawValue() << exponent.AsInt());
}

FP FMath::Log2(FP x)
{
    if (x <= 0)
        throw std::out_of_range("Non-positive value passed to Ln");

    FP logarithm;
    for (; x < 1; logarithm -= 1)
        x += x;
    for (; x >= 2; logarithm += 1)
        x *= FP::Half;

    // Each squaring of a value in [1, 2) yields one more bit.
    for (FP bit = FP::Half; bit != 0; bit *= FP::Half) {
        x *= x;
        if (x >= 2) {
            x *= FP::Half;
            logarithm += bit;
        }
    }
    return logarithm;
}

FP FMath::Pow(FP base, FP exponent)
{
    if (base == 1 || exponent == 0)
        return FP::One;
    if (base == 0)
        return exponent < 0 ? FP::MaxValue : FP::Zero;
    return Pow2(exponent * Log2(base));
}

FP FMath::PowWhole(FP base, std::int32_t exponent)
{
    if (exponent == 0)
        return FP::One;
    const FP half = PowWhole(base, exponent / 2);
    return exponent % 2 != 0 ? (half * base) * half : half * half;
}

} // namespace ZEVO::Engine::Common
