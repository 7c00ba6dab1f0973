/*
 * Inline queries on the world that tell whether an entity is a living unit, whether a filter
 * admits a target and how far away something is on the ground. Distances leave out height and stay
 * squared, so they must be compared with a squared range: 3 along x and 4 along z give 25.
 */
#pragma once

// What weapons and abilities both ask about their targets.

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Platform/Entities/World.h"

namespace ZEVO::Engine::Simulation {

/// False for an entity that is no unit.
inline bool IsLivingUnit(const World& world, Entity entity)
{
    const auto* const stats = world.TryGet<UnitStatsComponent>(entity);
    return stats && stats->Alive();
}

inline bool FilterIncludes(const World& world, const Data::UnitFilter& filter, Entity unit, Entity target)
{
    // Both entities must be units, as their components are read without a test.
    return filter.Includes(world.Get<UnitComponent>(unit), world.Get<UnitComponent>(target),
                           world.Get<UnitStatsComponent>(target));
}

inline FP GroundDistanceSquared(const World& world, Entity unit, const FVector& point)
{
    return FVector2::DistanceSquared(world.Get<PositionComponent>(unit).xz(), point.xz());
}

inline FP GroundDistanceSquared(const World& world, Entity unit, Entity target)
{
    return GroundDistanceSquared(world, unit, world.Get<PositionComponent>(target).Value);
}

} // namespace ZEVO::Engine::Simulation
