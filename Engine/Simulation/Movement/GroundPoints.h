#pragma once

// Paths and avoidance work in floats on the ground plane. These are the crossings.

#include "Engine/Components/Movement.h"
#include "Platform/Navigation/Plane.h"

namespace ZEVO::Engine::Simulation {

using GroundPoint = Platform::Navigation::Point;

inline GroundPoint ToGround(const FVector& position)
{
    return {position.x.AsFloat(), position.z.AsFloat()};
}

inline GroundPoint ToGround(FloatPair pair)
{
    return {pair.x, pair.y};
}

inline FloatPair ToPair(GroundPoint point)
{
    return {point.X, point.Y};
}

/// At height 0.
inline FVector FromGround(GroundPoint point)
{
    return {FP::FromFloat(point.X), 0, FP::FromFloat(point.Y)};
}

} // namespace ZEVO::Engine::Simulation
