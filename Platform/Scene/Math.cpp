// Colours, rays, bounds, rotations and matrices of the presentation.

#include "Platform/Scene/Math.h"

#include "Platform/Core/PortableMath.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ZEVO::Platform {

// Blends colours, tests rays against planes and boxes, and builds and takes apart rotations and
// matrices. Code that needs a direction passes it through `Normalized`, which turns a vanishing
// vector into exact zero, and `AngleAxis` and `LookRotation` test for that zero to return no
// rotation. `FromEuler` multiplies three `AngleAxis` turns, and `ToEuler` reads the angles back
// from the matrix columns.
Color Lerp(Color from, Color to, float t)
{
    return Color::FromVector(glm::mix(from.ToVector(), to.ToVector(), std::clamp(t, 0.0f, 1.0f)));
}

std::optional<float> Ray::DistanceToPlane(Vec3 pointOnPlane, Vec3 normal) const
{
    const float approach = glm::dot(Direction, normal);
    if (std::abs(approach) < 1e-9f)
        return std::nullopt;
    // Counts in lengths of `Direction`, as `At` does: from the origin along (0, 0, 2), a plane at
    // z = 10 lies at distance 5.
    const float distance = glm::dot(pointOnPlane - Origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

void Bounds::Include(Vec3 point)
{
    Min = glm::min(Min, point);
    Max = glm::max(Max, point);
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    const Vec3 center = TransformPoint(matrix, Center());
    const Vec3 half = Size() / 2.0f;
    // Absolute columns give the farthest corner on each axis without visiting all eight: half
    // sizes (1, 2, 3) turned by 90 degrees about z reach (2, 1, 3).
    const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
    return {center - reach, center + reach};
}

bool Bounds::IsHitBy(const Ray& ray) const
{
    // The margin keeps rounding from losing a flat box.
    constexpr float Margin = 1e-3f;
    // Starting at 0 rules out boxes behind the origin, while a ray that starts inside still hits.
    float enter = 0;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = Min[axis] - Margin - ray.Origin[axis];
        const float high = Max[axis] + Margin - ray.Origin[axis];
        const float speed = ray.Direction[axis];
        // A ray that doesn't move along this axis can't be divided by its speed; it misses unless
        // it already lies between the two sides.
        if (speed != 0) {
            enter = std::max(enter, std::min(low / speed, high / speed));
            leave = std::min(leave, std::max(low / speed, high / speed));
        } else if (low > 0 || high < 0) {
            return false;
        }
    }
    return enter <= leave;
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    axis = Normalized(axis);
    if (axis == Vec3(0))
        return NoRotation;
    // A quaternion holds half the angle: 90 degrees about y gives w and y of about 0.707.
    const float half = degrees * RadiansPerDegree / 2;
    return {PortableMath::Cos(half), axis * PortableMath::Sin(half)};
}

Quat FromEuler(Vec3 degrees)
{
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // The length of the forward column's level part; near 0 the view is vertical.
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 angles{std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)};
    // Looking straight up or down, yaw and roll turn about one line: it all counts as yaw.
    if (level < 1e-4f)
        angles = {angles.x, std::atan2(-m[0].z, m[0].x), 0};
    angles /= RadiansPerDegree;
    // Negative angles wrap, so -90 becomes 270, but a tiny negative from rounding becomes 0
    // instead of almost 360.
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = angles[axis] < -1e-4f ? angles[axis] + 360 : std::max(0.0f, angles[axis]);
    return angles;
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    forward = Normalized(forward);
    if (forward == Vec3(0))
        return NoRotation;
    Vec3 right = Normalized(glm::cross(up, forward));
    // `up` is zero or parallel to `forward`. The z axis stands in, or y when `forward` itself lies
    // near z, so this product can't vanish.
    if (right == Vec3(0))
        right = Normalized(glm::cross(forward, std::abs(forward.z) < 0.9f ? -Axis::Forward : -Axis::Up));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat Slerp(Quat from, Quat to, float t)
{
    return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

Vec3 Normalized(Vec3 vector)
{
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : Vec3(0);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale)
{
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Scaling whole columns applies the scale before the rotation, along the object's own axes.
    return {Vec4(m[0] * scale.x, 0), Vec4(m[1] * scale.y, 0), Vec4(m[2] * scale.z, 0), Vec4(position, 1)};
}

Mat4 Inverse(const Mat4& matrix)
{
    return glm::inverse(matrix);
}

bool IsMirroring(const Mat4& matrix)
{
    // The sign of the determinant: a scale of (-1, 1, 1) gives -1 and mirrors, while two negative
    // axes cancel out.
    return glm::dot(glm::cross(Vec3(matrix[0]), Vec3(matrix[1])), Vec3(matrix[2])) < 0;
}

} // namespace ZEVO::Platform
