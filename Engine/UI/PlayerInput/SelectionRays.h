#pragma once

#include "Engine/Common/FVector.h"
#include "Platform/Scene/Math.h"

#include <optional>

// The ray tests of picking: against planes, boxes and spheres.
namespace ZEVO::Engine::UI {

/// In lengths of `direction`: nothing when the ray starts within `epsilon` of the plane of the points p with
/// dot(plane.xyz, p) = plane.w, runs along it (|dot(normal, direction)| at most 0.001) or points away from it.
std::optional<float> RayPlane(Platform::Vec3 start, Platform::Vec3 direction, Platform::Vec4 plane, float epsilon);

struct PlaneHit {
    /// In the plane's own frame.
    Platform::Vec3 Point{};
    float Distance = 0;
};
/// Against the local y = 0 plane of a frame at `center` turned by `rotation`, seen from its +y side only.
std::optional<PlaneHit> RayPlane(Platform::Vec3 start, Platform::Vec3 direction, Platform::Vec3 center,
                                 Platform::Quat rotation);

/// The distance to the first outward face of an oriented box that the ray meets from outside.
std::optional<float> RayCube(Platform::Vec3 start, Platform::Vec3 direction, Platform::Vec3 center, Platform::Vec3 size,
                             Platform::Quat rotation);

struct SphereHit {
    /// Along the ray; 0 when it starts inside.
    FP Distance;
    FVector Point;
};
/// `direction` must be of unit length.
std::optional<SphereHit> CheckRaySphereIntersection(const FVector& start, const FVector& direction,
                                                    const FVector& center, FP radius);

} // namespace ZEVO::Engine::UI
