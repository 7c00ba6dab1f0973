// Decides the simulation's rotations: from angles and axes, look-at, interpolation along the shorter arc.

#include "Engine/Common/FQuaternion.h"

namespace ZEVO::Engine::Common {
namespace {

/// The way to a rotation: `Target` is whichever of its two quaternions lies nearer.
struct Arc {
    FQuaternion Target;
    // The cosine of half the angle between the two rotations, never negative after `ShorterArc`.
    FP Cosine;
};

Arc ShorterArc(const FQuaternion& from, const FQuaternion& to)
{
    const FP cosine = FQuaternion::Dot(from, to);
    // A quaternion and its negative are the same rotation, so a negative cosine means that the
    // other one is nearer: -0.6 gives `to` negated and 0.6.
    return cosine < 0 ? Arc{to * -1, -cosine} : Arc{to, cosine};
}

FQuaternion LerpUnclamped(const FQuaternion& from, const FQuaternion& to, FP t)
{
    // A straight blend of two unit quaternions is shorter than one, hence the normalising.
    return (from * (1 - t) + to * t).normalized();
}

FQuaternion AlongArc(const FQuaternion& from, const FQuaternion& to, FP angle, FP t)
{
    // `angle` is in radians between the quaternions, which is half the turn between the rotations.
    // It must not be zero, since its sine is the divisor.
    return (from * FP::Sin(angle * (1 - t)) + to * FP::Sin(angle * t)) * (1 / FP::Sin(angle));
}

} // namespace

FMatrix FMatrix::LookAt(const FVector& forward, const FVector& upwards)
{
    // The rows are right, up and forward. `upwards` only settles the roll: `u` is rebuilt at right
    // angles to `f`, and needs no normalising since `f` and `r` are perpendicular units. Forward
    // (0, 0, 1) with up (0, 1, 0) gives the identity.
    const FVector f = forward.normalized();
    const FVector r = FVector::Cross(upwards, f).normalized();
    const FVector u = FVector::Cross(f, r);
    return {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
}

std::int32_t FMatrix::GetHashCode() const
{
    std::int32_t hash = 0;
    // XOR ignores order, so a matrix and its transpose share a hash.
    for (const FP element : {M11, M12, M13, M21, M22, M23, M31, M32, M33})
        hash ^= element.GetHashCode();
    return hash;
}

FQuaternion FQuaternion::Euler(FP x, FP y, FP z)
{
    return CreateFromYawPitchRoll(y * FP::Deg2Rad, x * FP::Deg2Rad, z * FP::Deg2Rad);
}

FQuaternion FQuaternion::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll)
{
    const FP sy = FP::Sin(yaw * FP::Half), cy = FP::Cos(yaw * FP::Half);
    const FP sp = FP::Sin(pitch * FP::Half), cp = FP::Cos(pitch * FP::Half);
    const FP sr = FP::Sin(roll * FP::Half), cr = FP::Cos(roll * FP::Half);
    // The product yaw * pitch * roll written out: roll is applied first and yaw last.
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
            cy * cp * cr + sy * sp * sr};
}

FQuaternion FQuaternion::CreateFromMatrix(const FMatrix& m)
{
    // The largest component is found first, since the others are divided by it.
    if (const FP trace = m.M11 + m.M22 + m.M33; trace > 0) {
        // For a rotation, trace + 1 is 4w², so `s` is 2w and `g` is 1 / 4w. The identity has trace
        // 3, giving s = 2 and w = 1.
        const FP s = FP::Sqrt(trace + 1), g = FP::Half / s;
        return {g * (m.M23 - m.M32), g * (m.M31 - m.M13), g * (m.M12 - m.M21), s * FP::Half};
    }
    // Here `s` is twice x instead. A half turn about x has the diagonal 1, -1, -1, so s = 2 and x
    // = 1. The remaining branches do the same for y and z.
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const FP s = FP::Sqrt(m.M11 + 1 - m.M22 - m.M33), g = FP::Half / s;
        return {s * FP::Half, g * (m.M12 + m.M21), g * (m.M13 + m.M31), g * (m.M23 - m.M32)};
    }
    if (m.M22 > m.M33) {
        const FP s = FP::Sqrt(m.M22 + 1 - m.M11 - m.M33), g = FP::Half / s;
        return {g * (m.M21 + m.M12), s * FP::Half, g * (m.M32 + m.M23), g * (m.M31 - m.M13)};
    }
    const FP s = FP::Sqrt(m.M33 + 1 - m.M11 - m.M22), g = FP::Half / s;
    return {g * (m.M31 + m.M13), g * (m.M32 + m.M23), s * FP::Half, g * (m.M12 - m.M21)};
}

FQuaternion FQuaternion::AngleAxis(FP angle, const FVector& axis)
{
    // Scaling the axis before it is normalised changes the low bits, which replays depend on.
    const FP half = angle * FP::Deg2Rad * FP::Half;
    const FVector scaled = (axis * FP::Deg2Rad).normalized() * FP::Sin(half);
    return {scaled.x, scaled.y, scaled.z, FP::Cos(half)};
}

FQuaternion FQuaternion::FromToRotation(const FVector& from, const FVector& to)
{
    const FVector axis = FVector::Cross(from, to);
    // The cross product carries the sine of the angle and `w` one plus its cosine, both scaled by
    // the two lengths. Normalising turns these into the sine and cosine of half the angle, so the
    // inputs need not be units: perpendicular ones give w of about 0.707, a quarter turn.
    const FP w = FVector::Dot(from, to) + FP::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    return FQuaternion(axis.x, axis.y, axis.z, w).normalized();
}

FQuaternion FQuaternion::LookRotation(const FVector& forward, const FVector& upwards)
{
    return CreateFromMatrix(FMatrix::LookAt(forward, upwards));
}

FP FQuaternion::Angle(const FQuaternion& a, const FQuaternion& b)
{
    // The w of the rotation from `a` to `b` is the cosine of half its angle. A w of -0.5 gives 120
    // degrees, doubled to 240, which the next line turns into 120.
    const FP degrees = FP::Acos((b * Inverse(a)).w) * 2 * FP::Rad2Deg;
    return degrees > 180 ? 360 - degrees : degrees;
}

FQuaternion FQuaternion::Lerp(const FQuaternion& from, const FQuaternion& to, FP t)
{
    return LerpUnclamped(from, ShorterArc(from, to).Target, FMath::Clamp01(t));
}

FQuaternion FQuaternion::Slerp(const FQuaternion& from, const FQuaternion& to, FP t)
{
    // Over a shorter arc the sine is too small to divide by.
    constexpr FP NearlyParallel = FP::FromRaw(0xFFDF3B01);
    const Arc arc = ShorterArc(from, to);
    if (arc.Cosine >= NearlyParallel)
        return LerpUnclamped(from, arc.Target, FMath::Clamp01(t));
    // The cosine is not negative, so the angle is at most a quarter turn and its sine stays clear
    // of zero.
    return AlongArc(from, arc.Target, FP::Acos(arc.Cosine), FMath::Clamp01(t));
}

FQuaternion FQuaternion::RotateTowards(const FQuaternion& from, const FQuaternion& to, FP maxDegreesDelta)
{
    const Arc arc = ShorterArc(from, to);
    const FP halfAngle = FP::Acos(arc.Cosine);
    const FP step = maxDegreesDelta * FP::Deg2Rad;
    // Returning the target itself prevents overshoot, and also keeps equal rotations with a step
    // of zero or more away from the divisions by zero below.
    if (step >= halfAngle * 2)
        return arc.Target;
    // Rotations 90 degrees apart with a step of 30 give a fraction of 1/3.
    return AlongArc(from, arc.Target, halfAngle, step / (halfAngle * 2));
}

FVector FQuaternion::eulerAngles() const
{
    // These angles come out with the opposite sign, hence the final negation: 30 degrees about x
    // gives Atan2(-0.5, 0.866), about -30. The y angle comes from an arcsine, so it stays within
    // about 90 degrees of zero.
    const FVector radians(FP::Atan2(2 * (y * z - x * w), 1 - 2 * (x * x + y * y)), FP::Asin(-2 * (x * z + y * w)),
                          FP::Atan2(2 * (x * y - z * w), 1 - 2 * (y * y + z * z)));
    return -(radians * FP::Rad2Deg);
}

FQuaternion operator*(const FQuaternion& a, const FQuaternion& b)
{
    // The order matters: the product turns by `b` first, then by `a`.
    return {a.x * b.w + b.x * a.w + a.y * b.z - a.z * b.y, a.y * b.w + b.y * a.w + a.z * b.x - a.x * b.z,
            a.z * b.w + b.z * a.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

FVector operator*(const FQuaternion& q, const FVector& v)
{
    // Builds the rotation matrix of `q` and multiplies `v` by it, which assumes a unit quaternion.
    // An all-zero one leaves `v` as it is.
    const FP x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const FP xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const FP xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const FP wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {FVector::Dot({1 - (yy + zz), xy - wz, xz + wy}, v), FVector::Dot({xy + wz, 1 - (xx + zz), yz - wx}, v),
            FVector::Dot({xz - wy, yz + wx, 1 - (xx + yy)}, v)};
}

} // namespace ZEVO::Engine::Common
