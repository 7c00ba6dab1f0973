#pragma once

// Presentation math: vectors, matrices, `Color`, `Rect`, `Ray` and `Bounds`. Space is left-handed: x right,
// y up, z forward. Angles are in degrees.

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace ZEVO::Platform {

/// Like built-in numbers, these start uninitialised unless given braces: write `Vec3 point{}`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
/// Constructed as (w, x, y, z).
using Quat = glm::quat;
/// Indexed [column][row].
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float RadiansPerDegree = Pi / 180;
inline const Quat NoRotation{1, 0, 0, 0};
inline const Mat4 IdentityMatrix{1};

namespace Axis {
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
} // namespace Axis

/// Components run from 0 to 1 and are shown as they are, without gamma conversion. Alpha is not premultiplied.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    static const Color White, Black, Clear;

    Vec4 ToVector() const { return {R, G, B, A}; }
    static Color FromVector(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(Color c) const { return {R * c.R, G * c.G, B * c.B, A * c.A}; }
    bool operator==(const Color&) const = default;
};
inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

/// `t` is clamped to [0, 1].
Color Lerp(Color from, Color to, float t);

/// X and Y name the lower left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= X && p.y >= Y && p.x < X + Width && p.y < Y + Height; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 Origin{};
    Vec3 Direction{0, 0, 1};

    Vec3 At(float distance) const { return Origin + Direction * distance; }
    /// How far along the ray a plane lies; nothing when it is parallel or behind.
    std::optional<float> DistanceToPlane(Vec3 pointOnPlane, Vec3 normal) const;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 Min{}, Max{};

    Vec3 Center() const { return (Min + Max) / 2.0f; }
    Vec3 Size() const { return Max - Min; }
    void Include(Vec3 point);
    /// The box around this one's transformed corners.
    Bounds Transformed(const Mat4& matrix) const;
    bool IsHitBy(const Ray& ray) const;
};

// These two give the same bits on every machine, since prop shapes placed with them reach the simulation.

/// Turns clockwise, looking against the axis. A zero axis gives no rotation.
Quat AngleAxis(float degrees, Vec3 axis);
/// Rolls about z, then pitches about x, then yaws about y.
Quat FromEuler(Vec3 degrees);

/// The reverse of `FromEuler`, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
/// The rotation whose z axis is `forward`; no rotation for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
/// The shortest way round, with `t` clamped to [0, 1].
Quat Slerp(Quat from, Quat to, float t);
/// Zero stays zero.
Vec3 Normalized(Vec3 vector);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation = NoRotation, Vec3 scale = Vec3(1));
Mat4 Inverse(const Mat4& matrix);
/// Whether it turns clockwise triangles anticlockwise.
bool IsMirroring(const Mat4& matrix);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point)
{
    return matrix * Vec4(point, 1);
}

inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector)
{
    return matrix * Vec4(vector, 0);
}

} // namespace ZEVO::Platform
