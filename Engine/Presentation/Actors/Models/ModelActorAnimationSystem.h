#pragma once

// The model animation system: placement in ModelActorAnimationSystem.cpp and TieredPlacement.cpp, animators and
// one-frame commands in ModelAnimatorCommands.cpp.

#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Presentation/Actors/Models/AnimationManagers.h"
#include "Engine/Simulation/Systems.h"

#include <deque>
#include <map>
#include <span>

namespace ZEVO::Engine::Presentation {

class InterpolationSystem;

/// Every component a model actor entity has.
Query ModelActorQuery();

/// Turns the model actors into what the renderer managers draw, once per rendered frame. Actors are placed, given
/// animators, played and commanded tier by tier, so that a host and its sites are ready before what hangs on it is
/// placed; the finished transforms are handed to the managers at the end. Only changes reach a manager: a new clip, a
/// new speed, a new time scale. It runs only while model actors exist.
class ModelActorAnimationSystem final : public Simulation::PresentationSystem, public AnimatorCommandSink {
public:
    /// A walk or idle clip for a GPU-animated actor, applied at the end of the frame.
    struct AnimationCmd {
        enum class AnimationCmdType : std::int32_t { SetWalkAnimationClipId, SetIdleAnimationClipId };

        AnimationCmdType Type{};
        std::int32_t ClipId = 0;
    };

    /// `interpolation` and `managers` must outlive the system.
    ModelActorAnimationSystem(World& world, const World& simulationWorld, const InterpolationSystem& interpolation,
                              const AnimationManagers& managers);

    /// A model replacement, applied at the end of the frame.
    void AddAnimatorCommand(Entity actor, AnimatorCommand command) override
    {
        m_animatorCommands.emplace_back(actor, std::move(command));
    }
    void AddAnimationCmd(Entity actor, AnimationCmd command) { m_animationCmdDic[actor].push_back(command); }

    /// Null for None and Sound, and for a manager that the level does without.
    IAnimationManager* GetAnimationManager(ActorResourceType type) const { return m_managers.Find(type); }

private:
    void OnPresentationUpdate() override;
    void UpdateAnimation(std::span<const Entity> tier);

    // Animators, clips and commands.
    void CreateAnimation(std::span<const Entity> tier);
    void Spawn(Entity actor, IAnimationManager& manager, bool sprite);
    void UpdateAnimationState(std::span<const Entity> tier);
    void UpdateAnimationState(IAnimationManager* manager, bool newAnimation,
                              ModelActorAnimationCommandComponent& command, ModelActorAnimationStateComponent& state,
                              ActorResourceType type);
    void UpdateSound(bool newAnimation, float volume, ModelActorAnimationStateComponent& state,
                     const ActorComponent& actor, ModelActorAnimationCommandComponent& command);
    void UpdateMiscCommands(std::span<const Entity> tier);
    void ProcessMiscCommands(IAnimationManager* manager, ModelActorMiscCommandComponent& command,
                             const ModelActorAnimationStateComponent& state, const ActorComponent& actor);

    // Host sites and the hand-over.
    void UpdateHostSites(std::span<const Entity> tier);
    void ApplyAnimationCommands();
    void SetAnimatorModel(Entity actor, Data::ActorResourceType modelType, const std::string& modelName);
    void UpdateSceneObjectBasedAnimatorTransforms();
    void UpdateMatrixBasedAnimatorTransforms();

    const InterpolationSystem& m_interpolationSystem;
    const AnimationManagers& m_managers;
    /// This frame's actors by tier, ascending.
    std::map<std::int32_t, std::vector<Entity>> m_tiers;
    std::map<Entity, std::vector<AnimationCmd>> m_animationCmdDic;
    std::deque<std::pair<Entity, AnimatorCommand>> m_animatorCommands;
    bool m_firstUpdateFrame = true;
};

} // namespace ZEVO::Engine::Presentation
