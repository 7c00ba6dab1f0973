// Decides the ray tests of picking against planes, boxes and spheres.

#include "Engine/UI/PlayerInput/SelectionRays.h"

#include <array>
#include <limits>

namespace ZEVO::Engine::UI {

using Platform::Quat;
using Platform::Vec3;

// Turns a ray into the distance, and where needed the point, at which it meets a plane, a box or a
// sphere; an empty optional means a miss. The box test runs the oriented plane test on its six
// faces and takes a hit that falls within the face's edges. The sphere test stands apart: it
// computes in FP and solves a quadratic.
std::optional<float> RayPlane(Vec3 start, Vec3 direction, Platform::Vec4 plane, float epsilon)
{
    const Vec3 normal(plane);
    const float gap = plane.w - glm::dot(normal, start);
    const float approach = glm::dot(normal, direction);
    if (std::abs(gap) <= epsilon || std::abs(approach) <= 0.001f)
        return std::nullopt;
    const float distance = gap / approach;
    return distance > 0 ? std::optional(distance) : std::nullopt;
}

std::optional<PlaneHit> RayPlane(Vec3 start, Vec3 direction, Vec3 center, Quat rotation)
{
    const Quat back = glm::inverse(rotation);
    const Vec3 local = back * Platform::Normalized(direction);
    // Only a ray that runs against the plane's normal meets its front.
    if (local.y > -std::numeric_limits<float>::denorm_min())
        return std::nullopt;
    // Start and direction are both brought into the plane's frame, where the plane is y = 0:
    // from.y = 6 and local.y = -0.5 give a distance of 12.
    const Vec3 from = back * (start - center);
    const float distance = -from.y / local.y;
    // A plane behind the ray is not in its way.
    if (distance < 0)
        return std::nullopt;
    return PlaneHit{from + local * distance, distance};
}

std::optional<float> RayCube(Vec3 start, Vec3 direction, Vec3 center, Vec3 size, Quat rotation)
{
    const Vec3 right = rotation * Platform::Axis::Right, up = rotation * Platform::Axis::Up,
               forward = rotation * Platform::Axis::Forward;
    struct Face {
        Vec3 Center, Look, Up;
        float ExtentX, ExtentZ;
    };
    // Up becomes the plane's local y and points outward; Look becomes its local z, so ExtentX and
    // ExtentZ measure the edges along local x and z.
    const std::array<Face, 6> faces{{
        {center + up * size.y / 2.0f, forward, up, size.x, size.z},
        {center - up * size.y / 2.0f, -forward, -up, size.x, size.z},
        {center - forward * size.z / 2.0f, up, -forward, size.x, size.y},
        {center + forward * size.z / 2.0f, -up, forward, size.x, size.y},
        {center + right * size.x / 2.0f, forward, right, size.y, size.z},
        {center - right * size.x / 2.0f, forward, -right, size.y, size.z},
    }};
    for (const Face& face : faces) {
        const std::optional<PlaneHit> hit =
            RayPlane(start, direction, face.Center, Platform::LookRotation(face.Look, face.Up));
        // Point is relative to the face's center, hence twice its offset against the full extent.
        // From inside the box, the faces that the ray runs against lie behind it, so nothing is
        // hit.
        if (hit && 2 * std::abs(hit->Point.x) <= face.ExtentX && 2 * std::abs(hit->Point.z) <= face.ExtentZ)
            return hit->Distance;
    }
    return std::nullopt;
}

std::optional<SphereHit> CheckRaySphereIntersection(const FVector& start, const FVector& direction,
                                                    const FVector& center, FP radius)
{
    const FVector offset = start - center;
    const FP b = FVector::Dot(offset, direction);
    const FP c = FVector::Dot(offset, offset) - radius * radius;
    if (c > 0 && b > 0)
        return std::nullopt;
    const FP discriminant = b * b - c;
    if (discriminant < 0)
        return std::nullopt;
    // The nearer root, with the squared term's factor taken as 1 because the direction has unit
    // length. A center 10 ahead and radius 2 give b = -10, c = 96, discriminant 4 and distance 8.
    FP distance = -b - FP::Sqrt(discriminant);
    if (distance < 0)
        distance = 0;
    return SphereHit{distance, start + direction * distance};
}

} // namespace ZEVO::Engine::UI
