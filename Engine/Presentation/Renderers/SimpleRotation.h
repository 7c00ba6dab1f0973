#pragma once

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

/// Spins its object about one of the object's own directions.
class SimpleRotation : public Platform::Component {
public:
    Platform::Vec3 Axis{0, 0, -1};
    float Speed = -10; ///< Degrees per scaled second.

    void Describe(Platform::Fields& fields) override
    {
        fields.Add("Axis", Axis);
        fields.Add("Speed", Speed);
    }

protected:
    void OnUpdate() override
    {
        const Platform::Vec3 worldAxis = Platform::TransformVector(Object().LocalToWorld(), Axis);
        const Platform::Quat turn = Platform::AngleAxis(Speed * GetScene().Time().Delta, worldAxis);
        Object().SetRotation(glm::normalize(turn * Object().Rotation()));
    }
};

} // namespace ZEVO::Engine::Presentation
