#pragma once

#include <cstdint>
#include <string_view>

namespace ZEVO::Engine::Data {

/// The kinds of effect. The numbers are stored in actions; they are not the field numbers of the schema.
enum class EffectType : std::int32_t {
    None,
    Set,
    LaunchMissile,
    Damage,
    AreaSearch,
    Persistent,
    Kill,
    Spawn,
    SpawnTroop,
    Morph,
    MorphTroop,
    ApplyBehavior,
    RemoveBehavior,
    ApplyTag,
    RemoveTag,
    SwitchEffect,
    SetWaypoints,
    Disengage,
    Sell,
    Heal,
    AddGold,
    Teleport,
    TeleportAlongWaypoint,
    SetRallyPoint,
    EnumerateUnitList,
    SetBounty,
    ModifyUnit,
    Remove,
    Stop,
    IssueAbility,
    ConsumeMana,
    IssueCommand,
    Force,
    AttachUnit,
    DetachUnit,
    ModifyUpgradeLevel,
    SimpleDamage,
    SimpleForce,
    SimpleAreaSearch,
    SimpleMovementSpeedModifier,
};

inline constexpr int EffectTypeCount = static_cast<int>(EffectType::SimpleMovementSpeedModifier) + 1;

std::string_view ToString(EffectType type);

enum class EffectTargetType : std::int32_t { None, Unit, Location, UnitOrLocation };

} // namespace ZEVO::Engine::Data
