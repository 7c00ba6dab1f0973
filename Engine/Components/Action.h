#pragma once

// The record of a change that waits in the action queue; `ActionSystem::ExecuteAction`
// (Engine/Simulation/Actions/ActionSystem.cpp) and `DispatchAction` (Dispatch.cpp) carry it out.

#include "Engine/Components/Ai.h"
#include "Engine/Components/EffectCaster.h"

namespace ZEVO::Engine::Components {

enum class ActionType : std::int32_t {
    InitializeUnit = 0,
    ApplyEffect = 1,
    ApplyEffectWithParameter = 2,
    StartAbility = 3,
    StartAbilityCommand = 4,
    OnStartAbility = 5,
    ExecuteAbility = 6,
    RemoveUnit = 7,
    KillUnit = 8,
    SelectUnit = 9,
    DeselectUnit = 10,
    SetWaypoints = 11,
    InitializeTriggerScript = 12,
    MoveToLocation = 13,
    MoveToLocationCommand = 14,
    AttackUnit = 15,
    MoveAttackCommand = 16,
    MoveToUnitCommand = 17,
    InitChildren = 18,
    ApplyPassiveBehavior = 19,
    ApplyPassiveBehaviorWithDuration = 20,
    ApplyPassiveBehaviorInternal = 21,
    RemovePassiveBehavior = 22,
    ExpirePassiveBehavior = 23,
    EnablePassiveBehavior = 24,
    DisablePassiveBehavior = 25,
    SetUnitBounty = 26,
    StartWaves = 27,
    OnJoystick = 28,
    OnJoystickRelease = 29,
    OnJoystickSwipe = 30,
    OnJoystickTap = 31,
    OnJoystickButtonDown = 32,
    OnJoystickButtonUp = 33,
    OnMouseButtonDown = 34,
    OnMouseButtonUp = 35,
    OnSwipeTouchDown = 36,
    OnSwipeTouchUp = 37,
    OnTouchUp = 38,
    OnTouchDown = 39,
    RunTimeTrigger = 40,
    AddGold = 41,
    SetGold = 42,
    SetUnitPosition = 43,
    AddHealth = 44,
    SetHealth = 45,
    SetMaxHealth = 46,
    AddMana = 47,
    SetMana = 48,
    SetMaxMana = 49,
    AddShield = 50,
    SetShield = 51,
    SetMaxShield = 52,
    RestoreShip = 53,
    SetBehavior = 54,
    WaveStatusChange = 55,
    ActivateAbility = 56,
    AbilityOnOff = 57,
    DeactivateAbility = 58,
    SetSelectable = 59,
    GenerateNextWave = 61,
    GameEnd = 62,
    TextCommand = 63,
    MaybeRunTriggerCallback = 64,
    UnitCommand = 65,
    OnGoldChanged = 66,
    UiAction = 67,
    OnUnitMoveCommand = 68,
    OnUnitEnterLeaveRegion = 69,
    AddRegion = 70,
    RemoveRegion = 71,
    KeyMappedEvent = 72,
    ApplyLaunchMissileImpactEffect = 73,
    OnUnitIdle = 74,
    OnUnitUseWeapon = 75,
    OnSetFastForward = 76,
    ApplyLaunchMissileSearchEffect = 77,
    RemoveUnitImmediately = 78,
    SpawnUnit = 79,
    OnMouseTracking = 80,
    SimulationCommand = 81,
    ApplyLaunchMissileSimpleSearchEffect = 82,
};

enum class SpawnStatus : std::int32_t { None, NotStarted, Delay, CountDown, Spawning, Finished };

/// A change of the game that waits in the action queue. Each type uses a few of the fields and leaves the rest zero.
struct Action {
    ActionType Type{};
    EffectCaster Caster;
    Components::EffectSource EffectSource;
    Components::Target Target;
    /// The unit that acts or is acted on; a region or a timer for their actions.
    Platform::Entity Entity;
    Platform::Entity ParentEntity;
    FVector Position;
    FQuaternion Rotation;
    /// Whatever the type needs named: a player, passive behaviour, wave, weapon, button or callback. 1 or 0 for a flag.
    std::int32_t Id = 0;
    FP Amount;
    /// What was left of a wave's countdown.
    FP TimeRemaining;
    std::int32_t EffectId = 0;
    std::int32_t AbilityId = 0;
    bool IgnoreAbilityCost = false;
    bool FromInput = false;
    std::int32_t WaypointsId = 0;
    std::int32_t StepCount = 0;
    FP WaypointsDispersal;
    std::int32_t WaypointNodeIndex = 0;
    FP Bounty;
    std::int32_t ChanneledWeaponId = 0;
    std::int32_t Player = 0;
    SpawnStatus WaveStatus{};
    Components::BehaviorType BehaviorType{};
    bool Selectable = false;
    std::int32_t StackCount = 0;
    FP Duration;
    bool ExtendDuration = false;
    /// A joystick's horizontal and vertical.
    FVector2 Axes;
    UnitCommandBufferElement UnitCommand;
    Platform::Entity Region;
    /// True for entering.
    bool EnterOrLeaveRegion = false;
    FP RegionWidth;
    FP RegionHeight;
    /// False makes a change of position a teleport.
    bool Interpolate = false;
    bool IsSet = false;
    std::int32_t LaunchMissileEffectId = 0;
    bool PersistThroughMorph = false;
    bool RetainCaster = false;
    bool HasDuration = false;
};

} // namespace ZEVO::Engine::Components
