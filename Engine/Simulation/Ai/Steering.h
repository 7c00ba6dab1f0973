#pragma once

// The AI neither moves nor turns a unit: it tells the movement systems where to go. Arrival and areas are judged on the
// ground plane.

#include "Engine/Simulation/Ai/AiUnit.h"

#include <optional>

namespace ZEVO::Engine::Simulation {

/// Orders a move, along a path or straight. An order to the same point is not repeated for 3 s after it failed, nor
/// for 1 s while the unit is under way.
void GoToPosition(const AiUnit& unit, PathingParams& pathing, const FVector& targetPosition, bool pathFinding);
/// Along a path unless the unit flies.
void TravelTo(const AiUnit& unit, PathingParams& pathing, const FVector& targetPosition);
void GoToTarget(const AiUnit& unit, PathingParams& pathing, Entity target);
/// Starts a joystick move, and gives where its first step ends.
FVector DirectionalMove(const AiUnit& unit, FVector2 direction);
void StopMovement(const AiUnit& unit);

/// Does nothing for the unit's own position.
void TurnTowardTargetPosition(const AiUnit& unit, const FVector& targetPosition);
void TurnTowardTarget(const AiUnit& unit, Entity target);

inline FP GroundDistanceSquared(const FVector& a, const FVector& b)
{
    return FVector2::DistanceSquared(a.xz(), b.xz());
}

inline bool IsUnitInArea(const AiUnit& unit, const FVector& center, FP radius)
{
    return GroundDistanceSquared(unit.Position(), center) <= radius * radius;
}

/// With `is2D` heights are ignored. The tolerance is on the squared distance, so about 0.03 in distance.
inline bool UnitReachedTargetPosition(World& world, Entity unit, const FVector& targetPosition, bool is2D)
{
    const FVector& position = world.Get<PositionComponent>(unit).Value;
    const FP distanceSquared =
        is2D ? GroundDistanceSquared(position, targetPosition) : FVector::DistanceSquared(position, targetPosition);
    return distanceSquared <= FP::Epsilon;
}

inline bool UnitReachedTargetPosition(const AiUnit& unit, const FVector& targetPosition, bool is2D)
{
    return UnitReachedTargetPosition(unit.Sim.World, unit.Id, targetPosition, is2D);
}

// Lanes.

bool HasWaypoint(const AiUnit& unit);
bool IsWaypointFinished(const AiUnit& unit);

inline bool HasUnfinishedLane(const AiUnit& unit)
{
    return HasWaypoint(unit) && !IsWaypointFinished(unit);
}

/// While a unit has yet to start its lane, walks it straight to its first node and sets it off from there. False once
/// it has started.
bool ApproachLane(const AiUnit& unit, PathingParams& pathing);
void PauseWaypointMovement(const AiUnit& unit);
void ResumeWaypointMovement(const AiUnit& unit);
/// Leaves the lane for good.
void AbandonWaypoint(const AiUnit& unit);
/// Heads for the first node that still lies ahead, if there is one.
void ReturnToForwardWaypoint(const AiUnit& unit);
/// Runs back the way it came.
void RevertWaypointMovement(const AiUnit& unit);
/// A random walkable point close to the unit's line along its lane.
std::optional<FVector> FindRandomWalkableLocation(const AiUnit& unit);

} // namespace ZEVO::Engine::Simulation
