#pragma once

// What the simulation posts for the presentation's actors to show (`ActorEvent`; `LaunchEffectContext` names the launch
// whose impact is shown): `ActorSystem::ProcessActorEvents` in Engine/Presentation/Actors/ActorSystem.cpp routes each
// event to the actors that show it; the simulation posts them by `Outbox::EnqueueActorEvent` (Ports/Outbox.h).

#include "Engine/Components/EffectCaster.h"
#include "Engine/Components/Unit.h"

#include <array>
#include <string_view>

namespace ZEVO::Engine::Components {

enum class ActorEventType : std::int32_t {
    Invalid,
    UnitSpawn,
    UnitMorph,
    UnitStand,
    UnitWalk,
    UnitWeaponStart,
    UnitWeaponStop,
    UnitWeaponDamagePoint,
    UnitAbilityStart,
    UnitAbilityStop,
    UnitDeath,
    UnitRemove,
    UnitAbilityTargetingOn,
    UnitAbilityTargetingOff,
    UnitChildrenSelectionOn,
    UnitChildrenSelectionOff,
    UnitMoveCommandReceived,
    UnitAttackCommandReceived,
    PreAbilityTargetedOn,
    PreAbilityTargetedOff,
    PreAbilityCastTargeted,
    SelectionOn,
    SelectionOff,
    BehaviorOn,
    BehaviorOff,
    BehaviorStackIncrease,
    BehaviorStackDecrease,
    PersistentEffectOn,
    PersistentEffectOff,
    ActionCreate,
    ActorCreate,
    ActorDestroy,
    ActorOrphan,
    AnimationFinish,
    OnTimer,
    OnCustomEvent,
    CreateActorForPresentationEntity,
    DestroyActorForPresentationEntity,
    CompiledActorAction,
    BeamLostTarget,
    BeamLostLaunch,
    UnitRemoveImmediately,
};

enum class SelectionType : std::int32_t { Selection, PreSelection };

/// The effect that launched the missile whose impact is being shown.
struct LaunchEffectContext {
    std::int32_t LaunchEffectId = 0;
    Components::EffectSource EffectSource;
};

struct ActorEventContext {
    FP AreaSearchRadius;
    bool IsCriticalHit = false;
    std::int32_t BehaviorStackCountDelta = 0;
    bool UseChildFacing = false;
};

/// Something that can be seen or heard has happened. Each type uses a few of the fields and leaves the rest zero.
struct ActorEvent {
    ActorEventType Type{};
    /// Whose actors hear it: a unit, a missile, a persistent effect or a presentation entity.
    Entity SourceEntity;
    /// A copy, since the unit may be gone when the event is shown.
    UnitComponent SourceUnit;
    Target ActionLaunch;
    Target ActionTarget;
    std::int32_t EffectId = 0;
    ActorEventContext EventContext;
    Components::SelectionType SelectionType{};
    std::int32_t ClipId = 0;
    std::int32_t MorphTargetUnitType = 0;
    FP UnitWalkSpeed;
    std::int32_t BehaviorId = 0;
    std::int32_t WeaponId = 0;
    std::int32_t AbilityId = 0;
    /// Seconds that a weapon's or an ability's animation is to last.
    FP AnimationDuration;
    /// The type of the children that are selected.
    std::int32_t UnitTypeId = 0;
    FP AnimationSpeedMultiplierFactor;
    std::int32_t TimerId = 0;
    std::int32_t EventId = 0;
    FVector Direction;
    /// An actor definition, or a compiled actor action.
    std::int32_t ActorId = 0;
    /// The actor that a compiled action is meant for; ends with a zero byte.
    std::array<char, 32> TargetActorName{};
    Components::LaunchEffectContext LaunchEffectContext;
};

// Builders of the events that both the simulation's outbox and the actor system queue, so that both queue the same
// record. Each sets the fields that it names and leaves the rest zero. `unit` is a copy of the unit's identity.

/// An event that names only its unit: stand, death, removal, commands received.
ActorEvent UnitEvent(ActorEventType type, Entity source, const UnitComponent& unit);
ActorEvent UnitSpawnEvent(Entity source, const UnitComponent& unit);
/// The unit's type has already changed: the event names the type it becomes.
ActorEvent UnitMorphEvent(Entity source, const UnitComponent& unit);
ActorEvent UnitStandEvent(Entity source, const UnitComponent& unit);
ActorEvent UnitWalkEvent(Entity source, const UnitComponent& unit, FP walkSpeed);
ActorEvent UnitRemoveEvent(Entity source, const UnitComponent& unit);
ActorEvent UnitRemoveImmediatelyEvent(Entity source, const UnitComponent& unit);
ActorEvent UnitMoveCommandReceived(Entity source, const UnitComponent& unit);
ActorEvent UnitAttackCommandReceived(Entity source, const UnitComponent& unit);
/// `duration` is in seconds; the animation is stretched to last it.
ActorEvent UnitAbilityStartEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit, const Target& target,
                                 const FVector& direction, FP duration);
ActorEvent UnitAbilityStopEvent(Entity source, std::int32_t abilityId, const UnitComponent& unit);
/// A weapon aims at a unit, never at a point.
ActorEvent UnitWeaponStartEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit, Entity target,
                                const FVector& direction, FP duration, bool isCriticalHit);
ActorEvent UnitWeaponStopEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit);
ActorEvent UnitWeaponDamagePointEvent(Entity source, std::int32_t weaponId, const UnitComponent& unit);
ActorEvent PassiveBehaviorOnEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit);
ActorEvent PassiveBehaviorOffEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit);
/// `count` is the change in stacks, kept as given.
ActorEvent PassiveBehaviorStackIncreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                             std::int32_t count);
ActorEvent PassiveBehaviorStackDecreaseEvent(std::int32_t behaviorId, Entity source, const UnitComponent& unit,
                                             std::int32_t count);
/// A persistent effect's entity comes and goes; it has a scope of actors of its own.
ActorEvent PersistentEffectOnEvent(std::int32_t effectId, Entity effect);
ActorEvent PersistentEffectOffEvent(std::int32_t effectId, Entity effect);

/// An `ActionCreate` event: an effect goes from `launch` to `target`. `launchEffect` names the missile launch whose
/// impact this is, if any. It concerns no entity's actors: the action actors watching the effect make their own.
ActorEvent ActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch, const Target& target,
                       const FVector& direction, const LaunchEffectContext& launchEffect);
/// An area search, whose actors are sized by its radius.
ActorEvent AreaSearchActionEvent(std::int32_t effectId, const EffectCaster& caster, const Target& launch,
                                 const Target& target, FP radius, const FVector& direction,
                                 const LaunchEffectContext& launchEffect);
/// A missile leaves; its actors go with the missile.
ActorEvent LaunchMissileEvent(std::int32_t effectId, Entity missile, const EffectCaster& caster, const Target& launch,
                              const Target& target, const FVector& direction,
                              const LaunchEffectContext& launchMissileEffect);
/// A persistent effect starts; its actors go with the persistent-effect entity.
ActorEvent PersistentEvent(std::int32_t effectId, Entity persistent, const EffectCaster& caster, const Target& launch,
                           const Target& target, const FVector& direction, const LaunchEffectContext& launchEffect);
/// One unit is attached to another: `launch` is the parent, `target` the child, `targetUnit` the parent's identity.
ActorEvent UnitAttachEvent(std::int32_t effectId, const UnitComponent& targetUnit, const Target& launch,
                           const Target& target, bool useChildFacing);
ActorEvent UnitDetachEvent(std::int32_t effectId, const Target& target);

/// The longest target actor name of a compiled actor action, in UTF-16 code units as scripts count characters.
inline constexpr std::size_t MaxTargetActorNameLength = 31;

/// The event that runs a script's compiled actor action on the actors of `entity`: on the one that bears the named host
/// site, or on the root. Throws for a name longer than `MaxTargetActorNameLength`. A name within the limit whose UTF-8
/// form does not fit the field keeps the whole characters that fit.
ActorEvent CompiledActorActionEvent(Entity entity, std::int32_t compiledActorActionId,
                                    std::string_view targetActorName);

} // namespace ZEVO::Engine::Components
