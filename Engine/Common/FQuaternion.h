#pragma once

// Fixed-point rotations (`FQuaternion`) and their bases (`FMatrix`).

#include "Engine/Common/FVector.h"

namespace ZEVO::Engine::Common {

/// The basis of a rotation: the rows are the right, up and forward axes.
struct FMatrix {
    FP M11, M12, M13;
    FP M21, M22, M23;
    FP M31, M32, M33;

    static const FMatrix Identity, Zero;

    static FMatrix LookAt(const FVector& forward, const FVector& upwards);

    friend constexpr bool operator==(const FMatrix&, const FMatrix&) = default;

    std::int32_t GetHashCode() const;
    /// The nine raw values.
    std::string ToString() const;
};

/// A rotation. Angles are in degrees unless a function says otherwise. The default value is all zeros, not
/// `identity`. Degenerate input gives a defined result, though not always one of unit length.
struct FQuaternion {
    FP x, y, z, w;

    static const FQuaternion identity;

    constexpr FQuaternion() = default;
    constexpr FQuaternion(FP x, FP y, FP z, FP w) : x(x), y(y), z(z), w(w) {}

    /// Turns about z first, then x, then y.
    static FQuaternion Euler(FP x, FP y, FP z);
    /// In radians.
    static FQuaternion CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll);
    static FQuaternion CreateFromMatrix(const FMatrix& matrix);
    static FQuaternion AngleAxis(FP angle, const FVector& axis);
    /// All zeros for opposite directions.
    static FQuaternion FromToRotation(const FVector& from, const FVector& to);
    static FQuaternion LookRotation(const FVector& forward, const FVector& upwards = FVector::up);

    static constexpr FP Dot(const FQuaternion& a, const FQuaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr FQuaternion Conjugate(const FQuaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr FQuaternion Inverse(const FQuaternion& q) { return Conjugate(q) * (FP::One / Dot(q, q)); }
    /// From 0 to 180.
    static FP Angle(const FQuaternion& a, const FQuaternion& b);

    // These take the shorter way round. `t` is clamped to [0, 1].
    static FQuaternion Lerp(const FQuaternion& from, const FQuaternion& to, FP t);
    static FQuaternion Slerp(const FQuaternion& from, const FQuaternion& to, FP t);
    static FQuaternion RotateTowards(const FQuaternion& from, const FQuaternion& to, FP maxDegreesDelta);

    FQuaternion normalized() const { return *this * (FP::One / FP::Sqrt(Dot(*this, *this))); }
    void Normalize() { *this = normalized(); }
    /// The y angle stays within ±90, so this is not the inverse of `Euler` for every rotation.
    FVector eulerAngles() const;

    friend constexpr bool operator==(const FQuaternion&, const FQuaternion&) = default;
    friend constexpr FQuaternion operator*(const FQuaternion& q, FP s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
    friend constexpr FQuaternion operator+(const FQuaternion& a, const FQuaternion& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    /// The rotation `b` followed by `a`.
    friend FQuaternion operator*(const FQuaternion& a, const FQuaternion& b);
    friend FVector operator*(const FQuaternion& q, const FVector& v);

    std::string ToString() const;
};

inline constexpr FMatrix FMatrix::Identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr FMatrix FMatrix::Zero{};
inline constexpr FQuaternion FQuaternion::identity{0, 0, 0, 1};

} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine {
using Common::FMatrix;
using Common::FQuaternion;
} // namespace ZEVO::Engine
