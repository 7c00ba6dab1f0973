#pragma once

#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/Models/AnimationManagers.h"

#include <memory>

namespace ZEVO::Engine::Simulation {
class GameWorld;
}

namespace ZEVO::Engine::Presentation {

class ModelActorAnimationSystem;
class SimpleAnimatorEntitySyncSystem;
class SimpleAnimationStateUpdateSystem;
class SimpleAnimatorTransformSyncSystem;
class SimpleAnimatorRenderSystem;
class SimpleFlashingSystem;

/// The systems that show model actors and simple units in one level. Made before the actor systems, whose ports they
/// fill, and added to the presentation group after them:
///
///     ModelSystems models(worlds, managers, scene.Time(), &scene);
///     AddActorSystems(worlds, models.Ports(ports));
///     models.AddTo(worlds);
class ModelSystems {
public:
    /// The interpolation system must be in the local-player group already. Everything given must outlive this, and
    /// this must live until the worlds stop updating.
    ModelSystems(Simulation::GameWorld& worlds, const AnimationManagers& managers, const Platform::SceneTime& hostTime,
                 Platform::Scene* scene);
    ~ModelSystems();

    /// `ports` with the managers, the model controllers and the animator command sink filled in.
    ActorSystemPorts Ports(ActorSystemPorts ports) const;
    /// Adds, in their order: the model animation system, the simple animator sync, the simple flashing, the frame
    /// advance, the transform sync and the drawing.
    void AddTo(Simulation::GameWorld& worlds);

    ModelActorAnimationSystem& Animation() const { return *m_animation; }
    SimpleAnimatorEntitySyncSystem& SimpleAnimators() const { return *m_sync; }
    SimpleFlashingSystem& Flashing() const { return *m_flashing; }

private:
    const AnimationManagers& m_managers;
    const InterpolationSystem& m_interpolation;
    std::unique_ptr<ModelActorAnimationSystem> m_animation;
    std::unique_ptr<SimpleAnimatorEntitySyncSystem> m_sync;
    std::unique_ptr<SimpleFlashingSystem> m_flashing;
    std::unique_ptr<SimpleAnimationStateUpdateSystem> m_stateUpdate;
    std::unique_ptr<SimpleAnimatorTransformSyncSystem> m_transforms;
    std::unique_ptr<SimpleAnimatorRenderSystem> m_render;
};

} // namespace ZEVO::Engine::Presentation
