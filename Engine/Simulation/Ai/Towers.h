#pragma once

// One frame of the AI of a tower, the ship and a tower's troops. `ai` is the unit's own component. A troop follows its
// rally point, which is chosen when its tower is made (`InitRallyPoint` in Units/UnitCreation.cpp) and moved by a rally
// order or effect (Formations.h, Movers/PlacementEffects.h).

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Shoots what comes in reach, and keeps its troops' rally point and formation.
void UpdateTdTower(const AiUnit& unit, TdBehaviorComponent& ai);
/// A tower that scripts can move.
void UpdateTdShip(const AiUnit& unit, TdBehaviorComponent& ai);
/// Defends the area around the rally point that its parent sets, and dies with the parent. Pets too.
void UpdateTdTowerTroop(const AiUnit& unit, TdBehaviorComponent& ai);

} // namespace ZEVO::Engine::Simulation
