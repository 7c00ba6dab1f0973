/*
 * Holds the state by which units are steered: plain records with hardly any logic of their own.
 * Orders come in as `UnitCommandBufferElement`, and the behaviour components keep what the AI has
 * to remember between updates, such as its state, target and cooldowns. They share small parameter
 * blocks, so pathing and idling are recorded alike in each behaviour. A troop and its parent are
 * linked from both sides, by `ChildrenComponent` and by the parent's list of
 * `ChildrenEntityBufferElement`. Gaps are filled by explicit `Padding`, so whoever adds, removes
 * or moves a field has to work the padding out again.
 */
#pragma once

#include "Engine/Components/Target.h"

// A unit's AI: of its `TdBehaviorComponent`, `GenericControllableUnitBehavior` and `WanderBehavior`, the `Enabled` one
// steers it, in `BehaviorSystem::OnDeterministicUpdate` (Engine/Simulation/Ai/BehaviorSystem.cpp). `InitRallyPoint` in
// Engine/Simulation/Units/UnitCreation.cpp picks the `RallyPointComponent`; `UpdateTdTowerTroop` (Towers.cpp) uses it.
namespace ZEVO::Engine::Components {

// The order matters: `IsTdEnemyType` tests a range, so a new creep type belongs between `TdCreep`
// and `TdJungleCreep` and other types outside it.
enum class BehaviorType : std::int32_t {
    DoNothing,
    GenericControllableUnit,
    TdHero,
    TdHeroPet,
    TdTower,
    TdTowerTroop,
    TdCreep,
    TdCreepAggressive,
    TdCreepNoEngage,
    TdJungleCreep,
    TdShip,
    TdSummonedTroop,
    Wander,
};

// `RandomAttack` is zero, so it is the state in which a default behaviour component starts.
enum class BehaviorState : std::int32_t {
    RandomAttack,
    WaypointMove,
    MoveToLocation,
    TryMoveToLocation,
    TryMoveToLocationWithoutUpdatingDefenseArea,
    AttackTarget,
    MoveAttack,
    ResetPosition,
    ProcessCastAbilityCmd,
    Follow,
};

enum class EngageStatus : std::int32_t { None, Engaged, DisEngaged };

struct ForceRescanParams {
    FP ForceRescanCooldown;
    FP ForceRescanPeriod;
};

struct CastAbilityParams {
    std::int32_t CastingAbilityId = 0;
    Padding<4> Pad;
    Target CastingAbilityTarget;
};

// Inside this struct the name `Target` means the followed entity and hides the type `Target`.
struct FollowUnitParams {
    Entity Target;
    FP MaxFollowDistanceSqr;
    FVector OffSet;
};

struct PathingParams {
    FVector LastPathingTarget;
    FP LastFailedPathingTime;
    FP LastSucessfulPathingTime;
};

struct IdleParams {
    bool CheckIdle = false;
    bool UnitIsIdleLastFrame = false;
};

/// Tower-defence units: heroes, towers, troops, creeps and the ship.
struct TdBehaviorComponent {
    // False by default, so adding the component does not by itself hand the unit over to it.
    bool Enabled = false;
    Padding<3> Pad0;
    BehaviorType TdBehaviorType{};
    // The type is qualified because the field bears the same name, which would otherwise change
    // its meaning within the struct.
    Components::BehaviorState BehaviorState{};
    // Brings the bytes so far to 1 + 3 + 4 + 4 + 4 = 16, so that the `FP` after it starts without
    // a hidden gap.
    Padding<4> Pad1;
    FP SearchCoolDown;
    FP ResetCoolDown;
    FP WanderChangeLocationCd;
    Components::ForceRescanParams ForceRescanParams;
    Entity TargetEntity;
    FVector TargetPosition;
    std::int32_t ValidAbilityId = 0;
    Padding<4> Pad2;
    Components::CastAbilityParams CastAbilityParams;
    FVector AttackPosition;
    bool AttackPositionObsolete = false;
    Padding<7> Pad3;
    FVector DefenseAreaCenter;
    FP DefenseRadius;
    FP EngageRadius;
    FP ResetRadius;
    bool ChaseInDefenseAreaOnly = false;
    Padding<3> Pad4;
    Components::EngageStatus EngageStatus{};
    bool EngagedAsTarget = false;
    bool Fear = false;
    bool Polymorph = false;
    bool NoEngaged = false;
    std::int32_t LastChildrenCount = 0;
    std::int32_t SearchWeaponId = 0;
    Entity FormationPartner;
    Padding<4> Pad5;
    Components::FollowUnitParams FollowUnitParams;
    Components::PathingParams PathingParams;
    Components::IdleParams IdleParams;
    // `IdleParams` is two bytes long and has no padding of its own, so each component that holds
    // it adds the other six.
    Padding<6> Pad6;

    // True for the values 6 to 9, from `TdCreep` to `TdJungleCreep`, both ends included.
    // `TdTowerTroop` (5) and `TdShip` (10) fall outside. `Enabled` is not looked at.
    bool IsTdEnemyType() const
    {
        return TdBehaviorType >= BehaviorType::TdCreep && TdBehaviorType <= BehaviorType::TdJungleCreep;
    }
};

/// A unit that follows orders, and fights on a leash between them.
struct GenericControllableUnitBehavior {
    bool Enabled = false;
    Padding<3> Pad0;
    Components::BehaviorState BehaviorState{};
    Entity TargetEntity;
    std::int32_t ValidAbilityId = 0;
    Padding<4> Pad1;
    FVector TargetPosition;
    FVector LeashCenter;
    FP LeashRadius;
    FP LeashResetRadius;
    Components::IdleParams IdleParams;
    Padding<6> Pad2;
    Components::ForceRescanParams ForceRescanParams;
    Components::PathingParams PathingParams;
    Components::CastAbilityParams CastAbilityParams;
    Components::FollowUnitParams FollowUnitParams;
    FP SearchCoolDown;
};

// Has no target entity and no ability to cast, unlike the other two behaviours.
struct WanderBehavior {
    bool Enabled = false;
    Padding<3> Pad0;
    Components::BehaviorState BehaviorState{};
    FVector TargetPosition;
    FVector WanderCenter;
    FP ChangeLocationPeriod;
    FP ChangeLocationCd;
    FP WanderRadius;
    Components::IdleParams IdleParams;
    Padding<6> Pad1;
    Components::PathingParams PathingParams;
};

struct RallyPointComponent {
    /// Where the unit's troops gather, relative to it.
    FVector RallyPointLocalPosition;
};

/// A troop's link to the unit that made it.
struct ChildrenComponent {
    FVector RallyPoint;
    FVector LocalPositionOffset;
    FVector LocalPositionOffsetOrigin;
    Entity Parent;
    Entity RallyPointUnit;
    bool RallyPointChanged = false;
    Padding<7> Pad;

    ChildrenComponent() = default;
    // Marks the rally point as changed unless told otherwise, whereas a default component starts
    // with false. The flag comes before `rallyPointUnit`, so a caller that names a unit has to
    // give the flag as well. Both local offsets keep their defaults.
    ChildrenComponent(const FVector& rallyPoint, Entity parent, bool rallyPointChanged = true,
                      Entity rallyPointUnit = {})
        : RallyPoint(rallyPoint), Parent(parent), RallyPointUnit(rallyPointUnit), RallyPointChanged(rallyPointChanged)
    {}

    // Asks the world on each call and stores nothing; only `Parent` counts, not `RallyPointUnit`.
    bool IsOrphan(const World& world) const;
};

/// One troop in its parent's list.
struct ChildrenEntityBufferElement {
    Entity ChildUnit;
};

// `None` is zero, so the command inside an `Action` that does not use it reads as no order.
enum class UnitCommandType : std::int32_t { None, MoveToLocation, AttackUnit, MoveAttack, CastAbility, Rally };

/// An order that waits for the unit's AI.
struct UnitCommandBufferElement {
    UnitCommandType Type{};
    Entity TargetEntity;
    Padding<4> Pad0;
    FVector TargetLocation;
    Target CastingAbilityTarget;
    std::int32_t CastingAbilityId = 0;
    bool FromInput = false;
    bool IgnoreAbilityCost = false;
    Padding<2> Pad1;
    FVector2 Direction;
};

} // namespace ZEVO::Engine::Components
