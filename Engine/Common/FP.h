#pragma once

// The simulation's number, and the rules of its operators: sums and products wrap, products round down, quotients round
// and saturate.

#include "Platform/Core/Truncate.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZEVO::Engine::Common {

/// The simulation's number: signed 32.32 fixed point, the same bits on every machine. No operation fails. Sums and
/// products wrap, products round down, and quotients round to nearest and saturate. Multiplication is not
/// associative, so the bracketing of a formula is part of its result.
class FP {
public:
    static constexpr int FractionalPlaces = 32;

    constexpr FP() = default;
    constexpr FP(std::int32_t whole) : m_raw(whole * RawOne) {}

    // These must be named: a 64-bit integer may be a raw value, and 0.1f gives other bits than 0.1.
    FP(std::int64_t) = delete;
    FP(float) = delete;
    FP(double) = delete;

    static constexpr FP FromRaw(std::int64_t raw)
    {
        FP value;
        value.m_raw = raw;
        return value;
    }
    /// Keeps the low 32 bits of `whole`.
    static constexpr FP FromInt64(std::int64_t whole) { return static_cast<std::int32_t>(whole); }
    /// Rounds toward zero; see `TruncateToInt64` for NaN and values out of range.
    static constexpr FP FromFloat(float value) { return FromRaw(Platform::TruncateToInt64(value * 0x1p32f)); }
    static constexpr FP FromDouble(double value) { return FromRaw(Platform::TruncateToInt64(value * 0x1p32)); }

    constexpr std::int64_t RawValue() const { return m_raw; }
    /// Rounds toward minus infinity.
    constexpr std::int32_t AsInt() const { return static_cast<std::int32_t>(m_raw >> FractionalPlaces); }
    constexpr float AsFloat() const { return static_cast<float>(m_raw) * 0x1p-32f; }
    constexpr double AsDouble() const { return static_cast<double>(m_raw) * 0x1p-32; }

    constexpr std::int32_t GetHashCode() const { return static_cast<std::int32_t>(m_raw) ^ AsInt(); }
    /// `AsFloat` with at most seven significant digits.
    std::string ToString() const;
    /// `AsFloat` in a numeric format such as "F4" or "0.00".
    std::string ToString(std::string_view format) const;

    static const FP Zero, One, Half, Ten, MaxValue, MinValue;
    /// Only names of raw patterns: no operation treats them specially.
    static const FP PositiveInfinity, NegativeInfinity, NaN;
    static const FP Pi, PiOver2, PiTimes2, Deg2Rad, Rad2Deg, Ln2, Log2Max, Log2Min;
    /// ENn is ten to the minus n; `Epsilon` is `EN3`.
    static const FP EN1, EN2, EN3, EN4, EN5, EN6, EN7, EN8, Epsilon;

    friend constexpr bool operator==(FP, FP) = default;
    friend constexpr std::strong_ordering operator<=>(FP, FP) = default;

    friend constexpr FP operator+(FP x, FP y) { return FromBits(x.Bits() + y.Bits()); }
    friend constexpr FP operator-(FP x, FP y) { return FromBits(x.Bits() - y.Bits()); }
    friend constexpr FP operator-(FP x) { return FromRaw(x.m_raw == INT64_MIN ? RawMax : -x.m_raw); }

    friend constexpr FP operator*(FP x, FP y)
    {
        return FromRaw(static_cast<std::int64_t>(static_cast<__int128_t>(x.m_raw) * y.m_raw >> FractionalPlaces));
    }

    /// Halves round away from zero. Anything divided by zero is -1.
    friend constexpr FP operator/(FP x, FP y)
    {
        if (y.m_raw == 0)
            return -1;
        const bool negative = (x.m_raw ^ y.m_raw) < 0;
        const std::uint64_t dividend = x.Magnitude();
        const std::uint64_t divisor = y.Magnitude();
        if (dividend >> (FractionalPlaces - 1) >= divisor)
            return FromRaw(negative ? -RawMax : RawMax);
        const auto doubled = static_cast<std::uint64_t>((__uint128_t{dividend} << (FractionalPlaces + 1)) / divisor);
        const std::uint64_t rounded = (doubled + 1) >> 1;
        return FromBits(negative ? 0 - rounded : rounded);
    }

    /// Has the sign of `x`. A zero divisor leaves `x` as it is.
    friend constexpr FP operator%(FP x, FP y)
    {
        return y.m_raw == 0 ? x : FromRaw(y.m_raw == -1 ? 0 : x.m_raw % y.m_raw);
    }

    constexpr FP& operator+=(FP other) { return *this = *this + other; }
    constexpr FP& operator-=(FP other) { return *this = *this - other; }
    constexpr FP& operator*=(FP other) { return *this = *this * other; }
    constexpr FP& operator/=(FP other) { return *this = *this / other; }

    static constexpr FP Abs(FP x) { return x.m_raw < 0 ? -x : x; }
    static constexpr FP Floor(FP x) { return x.AsInt(); }
    static constexpr FP Ceiling(FP x) { return Floor(x + FromRaw(RawOne - 1)); }

    /// Rounded to nearest; 0 for a negative value.
    static FP Sqrt(FP x);

    // Angles are in radians. These are approximations whose errors are part of every replay: Cos(0) is 0.99984.
    static FP Sin(FP angle);
    static FP Cos(FP angle);
    static FP Atan(FP z);
    /// Off by up to 0.005, and so coarser than `Atan`.
    static FP Atan2(FP y, FP x);
    /// These two clamp their argument to [-1, 1].
    static FP Asin(FP x);
    static FP Acos(FP x);

private:
    static constexpr std::int64_t RawOne = std::int64_t{1} << FractionalPlaces;
    static constexpr std::int64_t RawMax = INT64_MAX - 1;

    static constexpr FP FromBits(std::uint64_t bits) { return FromRaw(static_cast<std::int64_t>(bits)); }
    constexpr std::uint64_t Bits() const { return static_cast<std::uint64_t>(m_raw); }
    constexpr std::uint64_t Magnitude() const { return m_raw < 0 ? 0 - Bits() : Bits(); }

    std::int64_t m_raw = 0;
};

inline constexpr FP FP::Zero = 0;
inline constexpr FP FP::One = 1;
inline constexpr FP FP::Half = FromRaw(RawOne / 2);
inline constexpr FP FP::Ten = 10;
inline constexpr FP FP::MaxValue = FromRaw(RawMax);
inline constexpr FP FP::MinValue = FromRaw(-RawMax);
inline constexpr FP FP::PositiveInfinity = FromRaw(INT64_MAX);
inline constexpr FP FP::NegativeInfinity = FromRaw(-INT64_MAX);
inline constexpr FP FP::NaN = FromRaw(INT64_MIN);
inline constexpr FP FP::Pi = FromRaw(0x3243F6A88);
inline constexpr FP FP::PiOver2 = FromRaw(0x1921FB544);
inline constexpr FP FP::PiTimes2 = FromRaw(0x6487ED511);
inline constexpr FP FP::Deg2Rad = Pi / 180;
inline constexpr FP FP::Rad2Deg = 180 / Pi;
inline constexpr FP FP::Ln2 = FromRaw(0xB17217F7);
inline constexpr FP FP::Log2Max = 31;
inline constexpr FP FP::Log2Min = -32;
inline constexpr FP FP::EN1 = One / 10;
inline constexpr FP FP::EN2 = One / 100;
inline constexpr FP FP::EN3 = One / 1'000;
inline constexpr FP FP::EN4 = One / 10'000;
inline constexpr FP FP::EN5 = One / 100'000;
inline constexpr FP FP::EN6 = One / 1'000'000;
inline constexpr FP FP::EN7 = One / 10'000'000;
inline constexpr FP FP::EN8 = One / 100'000'000;
inline constexpr FP FP::Epsilon = EN3;

/// Plain functions over `FP`.
namespace FMath {

constexpr FP Min(FP a, FP b)
{
    return a < b ? a : b;
}
constexpr FP Max(FP a, FP b)
{
    return a > b ? a : b;
}
constexpr FP Max(FP a, FP b, FP c)
{
    return Max(Max(a, b), c);
}

/// `min` is tested first, so crossed bounds are allowed.
constexpr FP Clamp(FP value, FP min, FP max)
{
    return value < min ? min : Min(value, max);
}
constexpr FP Clamp01(FP value)
{
    return Clamp(value, 0, 1);
}

/// `amount` is clamped to [0, 1].
constexpr FP Lerp(FP from, FP to, FP amount)
{
    return from + (to - from) * Clamp01(amount);
}

/// Halves go upward.
constexpr std::int32_t ToNearestInteger(FP value)
{
    return (value + FP::Half).AsInt();
}

/// Saturates at exponents of 31 and -31.
FP Pow2(FP exponent);
/// Throws std::out_of_range unless `x` is positive.
FP Log2(FP x);
/// Goes through `Log2`, so a negative base throws and Pow(10, 2) falls just short of 100.
FP Pow(FP base, FP exponent);
/// By repeated multiplication, for stacked multipliers. The sign of `exponent` is ignored.
FP PowWhole(FP base, std::int32_t exponent);

} // namespace FMath

} // namespace ZEVO::Engine::Common

// Every layer of the engine computes with these.
namespace ZEVO::Engine {
using Common::FP;
namespace FMath = Common::FMath;
} // namespace ZEVO::Engine
