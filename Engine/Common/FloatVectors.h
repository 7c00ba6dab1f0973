/*
 * Copies vectors and rotations component by component between fixed point and glm's single
 * precision, where a round trip can lose low bits.
 */
#pragma once

#include "Engine/Common/FQuaternion.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Between the simulation's vectors and the presentation's.
namespace ZEVO::Engine::Common {

inline glm::vec2 ToVector2(FVector2 v)
{
    return {v.x.AsFloat(), v.y.AsFloat()};
}
inline glm::vec3 ToVector(const FVector& v)
{
    return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()};
}
inline glm::quat ToQuaternion(const FQuaternion& q)
{
    // glm's constructor takes w first, while `FQuaternion` keeps it last.
    return {q.w.AsFloat(), ToVector({q.x, q.y, q.z})};
}

inline FVector ToFVector(const glm::vec3& v)
{
    return {FP::FromFloat(v.x), FP::FromFloat(v.y), FP::FromFloat(v.z)};
}

/// Does not normalise.
inline FQuaternion ToFQuaternion(const glm::quat& q)
{
    return {FP::FromFloat(q.x), FP::FromFloat(q.y), FP::FromFloat(q.z), FP::FromFloat(q.w)};
}

} // namespace ZEVO::Engine::Common
