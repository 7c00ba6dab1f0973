#pragma once

#include "Engine/Simulation/Systems.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Engine::Presentation {

/// Places every simple animator at its unit's interpolated pose. Models are drawn at scale 1; sprites at their
/// definition's scale, facing the main camera unless their definition says otherwise.
class SimpleAnimatorTransformSyncSystem final : public Simulation::PresentationSystem {
public:
    /// Where the main camera is looked for in every update; null, or a scene without one, looks along z.
    SimpleAnimatorTransformSyncSystem(World& world, const World& simulationWorld, const Platform::Scene* scene);

    /// A sprite's rotation for a unit's rotation and the camera's.
    static Platform::Quat SpriteRotation(bool disableCameraFacing, bool enableXzRotation, Platform::Quat unit,
                                         Platform::Quat camera);

private:
    void OnPresentationUpdate() override;

    const Platform::Scene* m_scene;
};

} // namespace ZEVO::Engine::Presentation
