#pragma once

// Where a ray meets a plane.

#include "Engine/Common/FVector.h"

#include <optional>

namespace ZEVO::Engine::Common {

/// Where the ray meets the plane of the points p with `Dot(plane.xyz(), p) == plane.w`, in lengths of `direction`.
/// Nothing if the ray starts within `epsilon` of the plane, runs along it or points away from it.
constexpr std::optional<FP> RayPlane(const FVector& start, const FVector& direction, const FVector4& plane, FP epsilon)
{
    const FP gap = plane.w - FVector::Dot(plane.xyz(), start);
    const FP approach = FVector::Dot(plane.xyz(), direction);
    if (FP::Abs(gap) <= epsilon || FP::Abs(approach) <= FP::EN3)
        return std::nullopt;
    const FP distance = gap / approach;
    return distance > 0 ? std::optional(distance) : std::nullopt;
}

} // namespace ZEVO::Engine::Common
