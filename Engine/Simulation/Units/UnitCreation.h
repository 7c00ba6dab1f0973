#pragma once

// A unit is made in two steps. Spawning gives an entity its identity and place; it counts as dead until initialising
// fills in the rest from its type and announces it.

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Who a unit of this type and owner is. Throws for a type that the level does not use.
UnitComponent UnitIdentity(const SimContext& sim, int unitTypeId, int playerId, int teamId);

/// The point above or below `ground` at which units of the type stand.
FVector SpawnPosition(const SimContext& sim, int unitTypeId, FVector2 ground);

/// Throws `LevelLimitError` if the game holds `MaxUnits` units of every kind already (LevelLimits.h). Every way of
/// making a unit asks this first.
void RequireRoomForUnit(const SimContext& sim);

/// The first step alone.
Entity SpawnUnit(SimContext& sim, const UnitComponent& unit, const FVector& position,
                 const FQuaternion& rotation = FQuaternion::identity);

/// The second step; it runs scripts. `reInit` is for a unit that has just changed its type, and keeps what belongs to
/// the unit rather than to the type. Does nothing for an entity that is no unit.
void InitializeUnit(SimContext& sim, Entity unit, bool reInit);

/// Links an initialised unit to its parent, whose rally point it takes. Does nothing if either has vanished.
void InitializeTroop(SimContext& sim, Entity troop, Entity parent);

/// Both steps at once. The type sets the height; it must be one that the level uses.
Entity CreateUnit(SimContext& sim, std::string_view unitTypeName, int playerId, int teamId, const FVector& position,
                  const FQuaternion& rotation);
Entity CreateChildUnit(SimContext& sim, Entity parent, std::string_view unitTypeName, const FVector& position,
                       const FQuaternion& rotation);

/// The first step at once and the second through the action queue.
Entity EnqueueSpawnUnitAction(SimContext& sim, const UnitComponent& unit, FVector2 position,
                              const FQuaternion& rotation = FQuaternion::identity);
Entity EnqueueSpawnChildUnitAction(SimContext& sim, Entity parent, const UnitComponent& unit, FVector2 position);

void EnqueueInitUnitAction(SimContext& sim, Entity unit);
void EnqueueInitChildUnitAction(SimContext& sim, Entity troop, Entity parent);

/// Replaces the stats but for the unit's `EntityState` and radius modifier.
void InitUnitStatsComponentData(SimContext& sim, Entity unit, const UnitStatsComponent& stats);

/// Takes a unit out of the game without a death. It stays readable, as `Removing`, until the action barrier.
/// `immediately` has its actors vanish at once too. A unit that is being removed is left alone.
void ApplyRemove(SimContext& sim, Entity unit, bool immediately);

} // namespace ZEVO::Engine::Simulation
