#pragma once

#include "Engine/Simulation/Ai/AiUnit.h"

// One frame of each kind of AI. `ai` is the unit's own component.
namespace ZEVO::Engine::Simulation {

/// Walks its lane, fights who blocks it, and turns on the ship when that is near. An aggressive one also picks fights.
void UpdateTdCreep(const AiUnit& unit, TdBehaviorComponent& ai, bool aggressive);
/// A creep without a lane.
void UpdateJungleCreep(const AiUnit& unit, TdBehaviorComponent& ai);

/// Strolls around its centre.
void UpdateWander(const AiUnit& unit, TdBehaviorComponent& ai);
void UpdateWander(const AiUnit& unit, WanderBehavior& ai);

/// Shoots what comes in reach, and keeps its troops' rally point and formation.
void UpdateTdTower(const AiUnit& unit, TdBehaviorComponent& ai);
/// A tower that scripts can move.
void UpdateTdShip(const AiUnit& unit, TdBehaviorComponent& ai);
/// Defends the area around the rally point that its parent sets, and dies with the parent. Pets too.
void UpdateTdTowerTroop(const AiUnit& unit, TdBehaviorComponent& ai);

/// Obeys orders, and defends an area between them. A hero searches that whole area, others what their weapons see.
void UpdateTdGenericControllable(const AiUnit& unit, TdBehaviorComponent& ai, bool isTdHero);
/// The step of `WaypointMove`, for towers too: walks the lane without a fight, and stays where it ends.
void FollowWaypoint(const AiUnit& unit, TdBehaviorComponent& ai);
/// Obeys orders, and fights on a leash between them.
void UpdateGenericControllable(const AiUnit& unit, GenericControllableUnitBehavior& ai);

} // namespace ZEVO::Engine::Simulation
