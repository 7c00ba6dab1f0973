// Decides the components that a new unit starts with, from the sections of its definition; see UnitDefaults.h. What an
// unset field reads (a radius of 0.2, a turning speed of 720, a start mana of -1) is its view_default in
// Engine/Definitions/Schema/unit_components.proto.

#include "Engine/Data/Units/UnitDefaults.h"

#include "Engine/Data/Catalogue/Conversions.h"

namespace ZEVO::Engine::Data {
namespace {

/// A start value below `lowestStart` means full.
template <typename Component, typename View>
Component Vital(View view, int maximum, int start, int lowestStart)
{
    // The start is compared with the limit and not with the maximum: with a maximum of 100 and a
    // limit of 1, a start of 40 stays 40, while 0 becomes 100.
    return {start >= lowestStart ? start : maximum, maximum, FP::FromDouble(view.Regeneration()), 0,
            FP::FromDouble(view.RegenerationDelay())};
}

} // namespace

UnitHealthComponent FromProto(Views::HealthComponent health)
{
    // The limit of 1 means that no unit can be defined to start with zero health; a start of 0
    // reads as full.
    return Vital<UnitHealthComponent>(health, health.MaxHealth(), health.StartHealth(), 1);
}

UnitManaComponent FromProto(Views::ManaComponent mana)
{
    // Here 0 is a real start, for a unit that must first gain its mana. The limit has to stay
    // above -1, which an unset field reads, so that leaving the field out still means full.
    return Vital<UnitManaComponent>(mana, mana.MaxMana(), mana.StartMana(), 0);
}

UnitShieldComponent FromProto(Views::ShieldComponent shield)
{
    // As with mana, a start of 0 is kept, and only a negative one fills the shield to its maximum.
    return Vital<UnitShieldComponent>(shield, shield.MaxShield(), shield.StartShield(), 0);
}

UnitStatsComponent FromProto(Views::UnitStatsComponent stats)
{
    UnitStatsComponent component{.TargetPriority = stats.TargetPriority(),
                                 .SelectionPriority = stats.SelectionPriority(),
                                 .OriginalRadius = FP::FromDouble(stats.Radius())};
    UnitState& state = component.UnitState;
    // Ground and air are two separate flags, so a definition can set both or neither.
    state.Set(UnitStateFlags::Ground, stats.Ground());
    state.Set(UnitStateFlags::Air, stats.Air());
    state.Set(UnitStateFlags::Selectable, stats.Selectable());
    // These three are held as counts and not as flags: true in the definition becomes a static
    // count of 1, and false a count of 0.
    state.Immortal.StaticCount = stats.Invulnerable();
    state.SuppressCollision.StaticCount = stats.IgnoreUnitCollision();
    state.IgnorePathing.StaticCount = stats.IgnorePathing();
    return component;
}

UnitValueComponent FromProto(Views::UnitValueComponent value)
{
    return {.UnitGoldCost = value.GoldCost()};
}

MovementComponent FromProto(Views::MovementComponent movement)
{
    return {.OriginalMoveSpeed = FP::FromDouble(movement.MoveSpeed()), .Height = FP::FromDouble(movement.UnitHeight())};
}

TurningComponent FromProto(Views::UnitTurningComponent turning)
{
    // A speed of -90 becomes 0 here without a word; `LoadComponents` in UnitTypeData.cpp reads the
    // definition itself to warn about it.
    return TurningComponent(FQuaternion::identity, FMath::Max(FP::FromDouble(turning.TurningSpeed()), 0));
}

RallyPointComponent FromProto(Views::RallyPointComponent rallyPoint)
{
    return {XyzOf(rallyPoint.Offset())};
}

TdBehaviorComponent FromProto(Views::BehaviorComponent::Types::BehaviorType type, Views::UnitBattleData battleData)
{
    // The type is carried over by its number, so the two enumerations must agree on their numbers.
    // The component is enabled whatever the type is, even for `DoNothing`; `PlainTdBehavior`
    // decides otherwise only when a unit has no battle data.
    return {.Enabled = true,
            .TdBehaviorType = static_cast<BehaviorType>(type),
            .ForceRescanParams = {.ForceRescanPeriod = FP::FromDouble(battleData.ForceRescanPeriod())},
            .DefenseRadius = FP::FromDouble(battleData.EnemySearchRange()),
            .EngageRadius = FP::FromDouble(battleData.EngageRadius()),
            .ResetRadius = FP::FromDouble(battleData.ResetRadius()),
            .ChaseInDefenseAreaOnly = battleData.ChaseInDefenseAreaOnly()};
}

GenericControllableUnitBehavior FromProto(Views::BehaviorComponent::Types::BehaviorGenericControllableUnit behavior)
{
    // Filling this component is what selects this AI: the other two AI components of the unit type
    // are left untouched, and so are not enabled.
    return {.Enabled = true,
            .LeashRadius = FP::FromDouble(behavior.LeashRadius()),
            .LeashResetRadius = FP::FromDouble(behavior.LeashResetRadius()),
            .ForceRescanParams = {.ForceRescanPeriod = FP::FromDouble(behavior.ForceRescan().Period())}};
}

WanderBehavior FromProto(Views::BehaviorComponent::Types::BehaviorWander behavior)
{
    return {.Enabled = true,
            .ChangeLocationPeriod = FP::FromDouble(behavior.ChangeLocationPeriod()),
            .WanderRadius = FP::FromDouble(behavior.WanderRadius())};
}

} // namespace ZEVO::Engine::Data
