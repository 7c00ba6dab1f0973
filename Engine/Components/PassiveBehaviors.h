#pragma once

#include "Engine/Components/Ai.h"
#include "Engine/Components/EffectCaster.h"

// The passive behaviours on a unit (`PassiveBehaviorBufferElement`) and their stacks. `ApplyPassiveBehavior` in
// Engine/Simulation/PassiveBehaviors/PassiveBehaviors.cpp adds them, `PassiveBehaviorSystem::OnDeterministicUpdate`
// (PassiveBehaviorSystem.cpp) runs and ends them, and `Hit::DealDamageResponse` in Effects/Damage.cpp fires a response.
namespace ZEVO::Engine::Components {

enum class PassiveBehaviorRemoveState : std::int32_t { None, Remove };

struct DamageResponseStatus {
    FP RemainingCooldown;
    FP Cooldown;
};

/// One passive behaviour of a unit. Times are in seconds.
struct PassiveBehaviorBufferElement {
    /// The change of owner and AI that the passive behaviour made, kept so that it can be undone.
    struct UnitModification {
        std::int32_t TargetPlayerId = 0;
        std::int32_t TargetTeamId = 0;
        BehaviorType TargetBehaviorType{};
        std::int32_t OriginalPlayerId = 0;
        std::int32_t OriginalTeamId = 0;
        BehaviorType OriginalBehaviorType{};
    };

    std::int32_t BehaviorId = 0;
    /// `Remove` once its removal is queued.
    PassiveBehaviorRemoveState RemoveState{};
    std::int32_t StackCount = 0;
    Padding<4> Pad0;
    /// 0 or less is for ever.
    FP Duration;
    FP PeriodicInterval;
    std::int32_t StacksRemovedOnExpire = 0;
    std::int32_t PeriodicEffect = 0;
    /// Periodic effects left; a negative count never runs out.
    std::int32_t PeriodicEffectCount = 0;
    std::int32_t ExpireEffect = 0;
    FP Progress;
    FP PeriodicProgress;
    /// For independent stacks, the entity with their buffer of `PassiveBehaviorStackProgressBufferElement`.
    Entity StackBufferEntity;
    bool Enabled = false;
    bool PersistThroughMorph = false;
    bool UpdateDurationWhileDisabled = false;
    Padding<1> Pad1;
    /// The bundle of tags that came with the passive behaviour.
    std::int32_t AppliedTagInstanceId = 0;
    Components::DamageResponseStatus DamageResponseStatus;
    UnitModification UnitModificationData;
    EffectCasterOrNull RetainedCaster;

    /// Returns how many stacks were added. A `maxCount` of 0 is no limit.
    int AddStackCount(World& world, bool isStackIndependent, int addCount, int maxCount);
    /// Independent stacks leave oldest first.
    void RemoveStackCount(World& world, bool isStackIndependent, int count);

    bool CanUseDamageResponse() const { return DamageResponseStatus.RemainingCooldown <= 0; }
    /// Starts the cooldown; false if there is none.
    bool UseDamageResponse();

    /// The retained caster, or else `unit` itself in a new effect tree.
    EffectCaster GetCaster(Entity unit, World& world) const;
};

/// Stacks that were added together and expire together.
struct PassiveBehaviorStackProgressBufferElement {
    FP Progress;
    std::int32_t StackCount = 0;
};

} // namespace ZEVO::Engine::Components
