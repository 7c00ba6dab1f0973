#pragma once

#include "Engine/Components/SimpleUnit.h"
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Presentation/Actors/Models/AnimationManagers.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorComponents.h"
#include "Engine/Presentation/Actors/SimpleFlashingSystem.h"
#include "Engine/Simulation/Systems.h"

#include <map>
#include <unordered_map>

namespace ZEVO::Engine::Presentation {

/// Gives every simple unit one animator, chosen by its type's unit actor: a baked model or a sprite. Each interpolated
/// entity is looked at once, in the first update after it appears; an animator goes in the first update after its
/// interpolated entity has gone.
class SimpleAnimatorEntitySyncSystem final : public Simulation::PresentationSystem, public SimpleAnimatorAccess {
public:
    /// `managers` must outlive the system.
    SimpleAnimatorEntitySyncSystem(World& world, const World& simulationWorld, const AnimationManagers& managers);

    /// Takes the unit actors of the level, by unit type id; a later one replaces an earlier one of the same type.
    void LoadActorData(const Data::ActorData& actorData);

    const std::map<std::int32_t, const Data::ActorInfo*>& ActorInfos() const { return m_actorInfos; }
    /// Rebuilt in every update: every simple unit looked at, with its animator, or the null entity when it has none.
    const std::unordered_map<Entity, Entity>& SimulationEntitiesToAnimatorEntities() const
    {
        return m_simulationEntitiesToAnimatorEntities;
    }
    /// The null entity when the unit has no animator.
    Entity AnimatorOf(Entity simulationEntity) const override;
    bool SetTintColor(Entity animator, const Platform::Color& tint) override;
    /// The death clip, 1, once, and then the last frame held.
    bool PlayDeathClip(Entity animator) override;

    /// The shared values of the animators; the systems that advance and draw them read them here.
    const SimpleAnimatorTypes& Types() const { return m_types; }

private:
    void OnPresentationUpdate() override;
    Entity CreateSimpleAnimator(const SimpleUnitMetaComponent& meta, Entity interpolationEntity);
    Entity CreateSimpleGpuAnimator(const Data::ActorInfo& actorInfo);
    Entity CreateSimpleSpriteAnimator(const Data::ActorInfo& actorInfo);

    const AnimationManagers& m_managers;
    std::map<std::int32_t, const Data::ActorInfo*> m_actorInfos;
    SimpleAnimatorTypes m_types;
    std::unordered_map<Entity, Entity> m_simulationEntitiesToAnimatorEntities;
    std::vector<Entity> m_newEntities;
};

} // namespace ZEVO::Engine::Presentation
