/*
 * Does the simulation's vector arithmetic in fixed point, and turns ground points into world
 * points and back. The operators return new values, and the compound assignments and `Normalize`
 * store the result of the matching value function. Lengths and distances run through one chain,
 * from `Dot` to `sqrMagnitude`, `magnitude` and `normalized`, so a change to `Dot` reaches them
 * all. `FVector4` holds values to compare, hash and print, and has no arithmetic.
 */
#pragma once

#include "Engine/Common/FP.h"

// Fixed-point vectors: `FVector2` on the ground, `FVector` in space, and `FVector4`. The order of operations in these
// formulas decides the low bits, and with them every hash and replay: do not regroup them. A squared length is an FP
// too, so lengths must stay below about 46,340.
namespace ZEVO::Engine::Common {

// Declared early because `FVector2::x0y` returns one. A declaration may name an incomplete return
// type, but the body has to wait until `FVector` is complete.
struct FVector;

/// A point or direction on the ground plane; `y` holds the world's z.
struct FVector2 {
    FP x, y;

    static const FVector2 zero, up;

    // Gives zeros: the constant `zero` is built with it.
    constexpr FVector2() = default;
    constexpr FVector2(FP x, FP y) : x(x), y(y) {}

    // The smallest step of an FP is 2^-32, the square of 2^-16. Components below that lose their
    // squares, so a vector can have length zero without equalling `zero`.
    constexpr FP sqrMagnitude() const { return Dot(*this, *this); }
    FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }
    /// A vector too short to have a length comes out negated.
    FVector2 normalized() const { return *this / magnitude(); }
    void Normalize() { *this = normalized(); }
    constexpr FVector x0y() const;
    // With x to the right and y ahead, {0, 1} turns to {1, 0} here and to {-1, 0} in the function
    // below. Neither rounds.
    constexpr FVector2 PerpendicularClockwise() const { return {y, -x}; }
    constexpr FVector2 PerpendicularCounterClockwise() const { return {-y, x}; }

    static constexpr FP Dot(FVector2 a, FVector2 b) { return a.x * b.x + a.y * b.y; }
    // Takes no square root; compare it with the square of a range.
    static constexpr FP DistanceSquared(FVector2 a, FVector2 b) { return (a - b).sqrMagnitude(); }
    static FP Distance(FVector2 a, FVector2 b) { return (a - b).magnitude(); }
    /// In degrees, from 0 to 180.
    static FP Angle(FVector2 a, FVector2 b) { return FP::Acos(Dot(a.normalized(), b.normalized())) * FP::Rad2Deg; }
    /// Clamps `amount` to [0, 1], unlike `FVector::Lerp`.
    static constexpr FVector2 Lerp(FVector2 from, FVector2 to, FP amount)
    {
        return from + (to - from) * FMath::Clamp01(amount);
    }

    friend constexpr bool operator==(FVector2, FVector2) = default;
    friend constexpr FVector2 operator+(FVector2 a, FVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr FVector2 operator-(FVector2 a, FVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr FVector2 operator-(FVector2 v) { return {-v.x, -v.y}; }
    friend constexpr FVector2 operator*(FVector2 v, FP s) { return {v.x * s, v.y * s}; }
    friend constexpr FVector2 operator*(FP s, FVector2 v) { return v * s; }
    /// Multiplies by the reciprocal, unlike the division of an `FVector`.
    friend constexpr FVector2 operator/(FVector2 v, FP s) { return v * (FP::One / s); }
    constexpr FVector2& operator+=(FVector2 other) { return *this = *this + other; }
    constexpr FVector2& operator-=(FVector2 other) { return *this = *this - other; }
    constexpr FVector2& operator*=(FP s) { return *this = *this * s; }

    // Uses only the whole part of the sum, so {1, 2}, {2, 1} and {0.5, 2.5} all hash to 3. Equal
    // hashes do not mean equal vectors.
    constexpr std::int32_t GetHashCode() const { return (x + y).AsInt(); }
    std::string ToString() const;
};

/// A point or direction in the world: y is up, z is forward.
struct FVector {
    FP x, y, z;

    static const FVector zero, up, forward, back, right, left, MaxValue;

    constexpr FVector() = default;
    constexpr FVector(FP x, FP y, FP z) : x(x), y(y), z(z) {}
    // Explicit, so that a lone number is not silently taken for a vector.
    constexpr explicit FVector(FP xyz) : x(xyz), y(xyz), z(xyz) {}

    constexpr FP sqrMagnitude() const { return Dot(*this, *this); }
    FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }
    /// A vector too short to have a length comes out negated.
    FVector normalized() const { return *this * (FP::One / magnitude()); }
    void Normalize() { *this = normalized(); }
    // The bound applies to the squared length; the length itself is measured against the square
    // root of `FP::EN6`.
    constexpr bool IsNearlyZero() const { return sqrMagnitude() < FP::EN6; }
    constexpr FVector2 xz() const { return {x, z}; }
    // Keeps the height: {1, 5, 2} given the ground point {3, 4} becomes {3, 5, 4}.
    constexpr void SetXz(FVector2 ground) { *this = {ground.x, y, ground.y}; }
    constexpr FVector x0z() const { return {x, 0, z}; }

    static constexpr FP Dot(const FVector& a, const FVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr FVector Scale(const FVector& a, const FVector& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr FP DistanceSquared(const FVector& a, const FVector& b) { return (a - b).sqrMagnitude(); }
    static FP Distance(const FVector& a, const FVector& b) { return (a - b).magnitude(); }

    static constexpr FVector Cross(const FVector& a, const FVector& b)
    {
        // The order of the arguments sets the sign: `up` with `forward` gives x = 1 * 1 - 0 * 0,
        // which is `right`, and the reverse order gives `left`.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    /// Extrapolates outside [0, 1].
    static constexpr FVector Lerp(const FVector& from, const FVector& to, FP percent)
    {
        // `percent` is a fraction, not hundredths: from 10 to 20, 0.5 gives 15 and 2 gives 30.
        return from + (to - from) * percent;
    }

    static FVector ClampMagnitude(const FVector& vector, FP maxLength)
    {
        // Comparing squares spares the square root for a vector within the limit, which comes back
        // bit for bit. `maxLength` is squared as well, so the bound on lengths holds for it too.
        return maxLength * maxLength < vector.sqrMagnitude() ? vector.normalized() * maxLength : vector;
    }

    /// Zero when `onNormal` is too short to give a direction.
    static constexpr FVector Project(const FVector& vector, const FVector& onNormal)
    {
        // Dividing by the square lets `onNormal` have a length other than one. {3, 4, 0} on {2, 0,
        // 0} has the square 4 and the dot product 6, so {12, 0, 0} / 4 gives {3, 0, 0}. The
        // product is formed first and must itself fit an FP.
        const FP square = onNormal.sqrMagnitude();
        return square < FP::Epsilon ? FVector() : onNormal * Dot(vector, onNormal) / square;
    }

    friend constexpr bool operator==(const FVector&, const FVector&) = default;
    friend constexpr FVector operator+(const FVector& a, const FVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr FVector operator-(const FVector& a, const FVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr FVector operator-(const FVector& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr FVector operator*(const FVector& v, FP s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr FVector operator*(FP s, const FVector& v) { return v * s; }
    // Divides each component by itself. A third has no exact binary form, so going through the
    // reciprocal could turn 3 / 3 into slightly less than 1.
    friend constexpr FVector operator/(const FVector& v, FP s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr FVector& operator+=(const FVector& other) { return *this = *this + other; }
    constexpr FVector& operator-=(const FVector& other) { return *this = *this - other; }
    constexpr FVector& operator*=(FP s) { return *this = *this * s; }

    // Two equal components cancel out, so {5, 5, z} hashes like z alone, and the order of the
    // components does not matter.
    constexpr std::int32_t GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode(); }
    std::string ToString() const;
};

struct FVector4 {
    FP x, y, z, w;

    static const FVector4 zero, one, MinValue, MaxValue;

    constexpr FVector4() = default;
    constexpr FVector4(FP x, FP y, FP z, FP w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit FVector4(FP xyzw) : x(xyzw), y(xyzw), z(xyzw), w(xyzw) {}

    constexpr FVector xyz() const { return {x, y, z}; }

    friend constexpr bool operator==(const FVector4&, const FVector4&) = default;

    constexpr std::int32_t GetHashCode() const { return xyz().GetHashCode() ^ w.GetHashCode(); }
    std::string ToString() const;
};

constexpr FVector FVector2::x0y() const
{
    // The ground's y becomes the world's z: {3, 4} gives {3, 0, 4}.
    return {x, 0, y};
}

// The constants are defined outside their classes because a class is still incomplete in its own
// body and cannot hold constexpr members of its own type there. `inline` lets many files include
// the definitions.
inline constexpr FVector2 FVector2::zero{};
// On the ground this is the world's forward: `up.x0y()` equals `FVector::forward`.
inline constexpr FVector2 FVector2::up{0, 1};

inline constexpr FVector FVector::zero{};
inline constexpr FVector FVector::up{0, 1, 0};
inline constexpr FVector FVector::forward{0, 0, 1};
inline constexpr FVector FVector::back{0, 0, -1};
inline constexpr FVector FVector::right{1, 0, 0};
inline constexpr FVector FVector::left{-1, 0, 0};
inline constexpr FVector FVector::MaxValue{FP::MaxValue};

inline constexpr FVector4 FVector4::zero{};
inline constexpr FVector4 FVector4::one{FP::One};
inline constexpr FVector4 FVector4::MinValue{FP::MinValue};
inline constexpr FVector4 FVector4::MaxValue{FP::MaxValue};

} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine {
using Common::FVector;
using Common::FVector2;
using Common::FVector4;
} // namespace ZEVO::Engine
