#pragma once

// Orders to a unit. They wait, in the order of their coming, for its AI. One for an entity that is no unit is dropped.

#include "Engine/Components/Ai.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

void ProcessUnitCommand(SimContext& sim, Entity unit, const UnitCommandBufferElement& command);

void OrderMoveToLocation(SimContext& sim, Entity source, const FVector& location, bool fromInput);
void MoveAttackToLocation(SimContext& sim, Entity source, const FVector& location);
/// The unit attacks its target if it can, and else follows it.
void MoveToUnit(SimContext& sim, Entity source, Entity target, bool fromInput);
/// Also opens fire at once, if a weapon can.
void AttackUnit(SimContext& sim, Entity source, Entity target);
/// `source` must be a unit. True if a weapon has started an attack.
bool AttackImmediately(SimContext& sim, Entity source, Entity target);

void ApplyStartAbility(SimContext& sim, int abilityId, Entity caster, Target target);
/// Starts the ability, or else has the AI approach the target and try again.
void ApplyStartAbilityCommand(SimContext& sim, int abilityId, Entity caster, Target target, bool fromInput,
                              bool ignoreCost);

} // namespace ZEVO::Engine::Simulation
