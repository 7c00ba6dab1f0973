#pragma once

// Finds units for scripts. Results come in the order of a walk; "none" is the null entity.

#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

Entity FindUnitByName(const SimContext& sim, std::string_view unitTypeName);
std::vector<Entity> FindUnitsByName(const SimContext& sim, std::string_view unitTypeName);
/// The nearest on the ground; of equals, the first.
Entity FindUnitAtPositionByName(const SimContext& sim, std::string_view unitTypeName, float x, float z);
std::vector<Entity> FindUnitsByPlayerId(const SimContext& sim, int playerId, bool includeMissileUnits);
/// Leaves missiles out.
std::vector<Entity> FindUnitsByTeamId(const SimContext& sim, int teamId);

std::vector<Entity> FindSimpleUnitsByName(const SimContext& sim, std::string_view unitTypeName);
std::vector<Entity> FindSimpleUnitsByPlayerId(const SimContext& sim, int playerId);

int GetUnitCount(const SimContext& sim);
/// Both are false for an entity that is no unit.
bool IsUnitSelected(const SimContext& sim, Entity unit);
bool IsUnitMoving(const SimContext& sim, Entity unit);

/// Whether the unit could stand at `targetPosition` without touching another.
bool UnitCollisionTestCircleCircle(const SimContext& sim, Entity unit, const FVector& targetPosition);

} // namespace ZEVO::Engine::Simulation
