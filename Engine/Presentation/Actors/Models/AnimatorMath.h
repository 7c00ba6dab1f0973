#pragma once

#include "Engine/Common/FloatVectors.h"
#include "Platform/Scene/Math.h"

#include <glm/gtc/quaternion.hpp>

// The hand-over of fixed-point poses to the renderers, which work in floats.
namespace ZEVO::Engine::Presentation {

/// The shortest turn that takes the direction `from` onto `to`; none for a zero vector, a half turn about an axis
/// square to `from` for opposite directions.
inline Platform::Quat FromToRotation(Platform::Vec3 from, Platform::Vec3 to)
{
    if (glm::dot(from, from) == 0 || glm::dot(to, to) == 0)
        return Platform::NoRotation;
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float cosine = glm::dot(from, to);
    if (cosine < -0.999999f) {
        Platform::Vec3 axis = glm::cross(Platform::Axis::Right, from);
        if (glm::dot(axis, axis) < 1e-6f)
            axis = glm::cross(Platform::Axis::Up, from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Platform::Vec3 axis = glm::cross(from, to);
    return glm::normalize(Platform::Quat(1 + cosine, axis.x, axis.y, axis.z));
}

/// The translation, rotation and scale of a fixed-point transform, in floats.
inline Platform::Mat4 ComposeMatrix(const FVector& position, const FQuaternion& rotation, const FVector& scale)
{
    return Platform::Compose(Common::ToVector(position), Common::ToQuaternion(rotation), Common::ToVector(scale));
}

} // namespace ZEVO::Engine::Presentation
