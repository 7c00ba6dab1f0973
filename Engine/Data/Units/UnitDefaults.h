#pragma once

// The components of a new unit, from the sections of its definition.

#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Definitions/unit_components.view.h"

namespace ZEVO::Engine::Data {

UnitHealthComponent FromProto(Views::HealthComponent health);
UnitManaComponent FromProto(Views::ManaComponent mana);
UnitShieldComponent FromProto(Views::ShieldComponent shield);
/// Its state is `Uninitialized`.
UnitStatsComponent FromProto(Views::UnitStatsComponent stats);
UnitValueComponent FromProto(Views::UnitValueComponent value);
MovementComponent FromProto(Views::MovementComponent movement);
/// A negative speed counts as 0.
TurningComponent FromProto(Views::UnitTurningComponent turning);
RallyPointComponent FromProto(Views::RallyPointComponent rallyPoint);

// These are `Enabled`.
TdBehaviorComponent FromProto(Views::BehaviorComponent::Types::BehaviorType type, Views::UnitBattleData battleData);
GenericControllableUnitBehavior FromProto(Views::BehaviorComponent::Types::BehaviorGenericControllableUnit behavior);
WanderBehavior FromProto(Views::BehaviorComponent::Types::BehaviorWander behavior);

} // namespace ZEVO::Engine::Data
