#pragma once

// Direct changes of one unit, outside any effect. Each ignores an entity that is no unit.

#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

// Adding and setting keep the value between 0 and its maximum, and never kill. A new maximum leaves the value alone.
void ApplyAddHealth(SimContext& sim, Entity unit, FP amount);
void ApplySetHealth(SimContext& sim, Entity unit, FP amount);
void ApplySetMaxHealth(SimContext& sim, Entity unit, FP amount);
void ApplyAddMana(SimContext& sim, Entity unit, FP amount);
void ApplySetMana(SimContext& sim, Entity unit, FP amount);
void ApplySetMaxMana(SimContext& sim, Entity unit, FP amount);
void ApplyAddShield(SimContext& sim, Entity unit, FP amount);
void ApplySetShield(SimContext& sim, Entity unit, FP amount);
void ApplySetMaxShield(SimContext& sim, Entity unit, FP amount);

void ApplySetUnitPosition(SimContext& sim, Entity unit, const FVector& position, bool interpolate);
void ApplySetUnitBounty(SimContext& sim, Entity unit, FP bounty);
void ApplySetUnitOwner(SimContext& sim, Entity unit, int playerId);
void ApplySetUnitTeamId(SimContext& sim, Entity unit, int teamId);

/// Leaves the tower-defence AI blank but for its type, and so switched off.
void ApplySetBehavior(SimContext& sim, Entity unit, BehaviorType type);

/// The reward for calling a wave early: half the ship's mana, even beyond the maximum, and the skipped seconds off its
/// cooldowns.
void ApplyRestoreShip(SimContext& sim, Entity ship, FP timeRemaining);

/// Makes or undoes a passive behaviour's change of owner and AI. `unit` must be a unit.
void SetUnitModification(SimContext& sim, bool toEnable, Entity unit,
                         const PassiveBehaviorBufferElement::UnitModification& modification);

/// Ends the engagement of the unit with this AI, on both sides.
void ApplyDisEngage(World& world, TdBehaviorComponent& ai);

void OnSetSelectable(SimContext& sim, Entity unit, bool selectable);
/// A troop is selected, and deselected, with all its parent's troops.
void ApplySelect(SimContext& sim, Entity unit);
void ApplyDeselect(SimContext& sim, Entity unit);

} // namespace ZEVO::Engine::Simulation
