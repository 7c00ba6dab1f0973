#pragma once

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

/// The longest target actor name of a compiled actor action, in UTF-16 code units as scripts count characters.
inline constexpr std::size_t MaxTargetActorNameLength = 31;

/// The event that runs a script's compiled actor action on the actors of `entity`: on the one that bears the named host
/// site, or on the root. Throws for a name longer than `MaxTargetActorNameLength`. A name within the limit whose UTF-8
/// form does not fit the field keeps the whole characters that fit.
ActorEvent CompiledActorActionEvent(Entity entity, std::int32_t compiledActorActionId,
                                    std::string_view targetActorName);

} // namespace ZEVO::Engine::Components
