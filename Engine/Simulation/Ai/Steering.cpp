// Decides where the AI sends a unit: to a point, to a target or back to its lane. The movement systems then move it.

#include "Engine/Simulation/Ai/Steering.h"

#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Ports/Host.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

constexpr FP RetryFailedOrderAfter = 3;
constexpr FP RepeatAcceptedOrderAfter = 1;

const Data::Waypoints& RouteOf(const AiUnit& unit)
{
    return unit.Sim.Data.WaypointsData.GetWaypoints(unit.Get<WaypointsMoveComponent>().WaypointsId);
}

/// The unit's place across the road at the node, or at the route's end for a node beyond it.
FVector NodePoint(const AiUnit& unit, int node)
{
    const Data::Waypoints& route = RouteOf(unit);
    const FP dispersal = unit.Get<WaypointsMoveComponent>().Dispersal;
    // With 5 nodes, node 7 gives the place at node 4, and a negative node gives node 0. The point
    // lies at height 0, so arrival there has to be judged in 2D.
    return route.CalculateWaypointLerpPosition(std::clamp(node, 0, route.NodeCount() - 1), dispersal).x0y();
}

void ReportNegativeNode(Host& host, int node)
{
    Platform::Json parameters = Platform::Json::Object();
    parameters["type"] = "ReturnToForwardWaypoint Negative Index";
    parameters["intValue"] = node;
    host.LogEvent("Application Error", parameters);
}

} // namespace

void GoToPosition(const AiUnit& unit, PathingParams& pathing, const FVector& targetPosition, bool pathFinding)
{
    const FP now = unit.Frame.ScaledGameTime;
    // Only an order to exactly the same point is held back. A new point goes through at once, even
    // right after a failure.
    if (pathing.LastPathingTarget == targetPosition) {
        if (now - pathing.LastFailedPathingTime < RetryFailedOrderAfter)
            return;
        // An order accepted at time 10 is not repeated at 10.5 while the unit moves, but it is if
        // the unit has stopped by then.
        if (now - pathing.LastSucessfulPathingTime < RepeatAcceptedOrderAfter && unit.IsMoving())
            return;
    }
    const bool accepted = MoveToLocation(unit.Sim, unit.Id, targetPosition, pathFinding);
    (accepted ? pathing.LastSucessfulPathingTime : pathing.LastFailedPathingTime) = now;
    pathing.LastPathingTarget = targetPosition;
}

void TravelTo(const AiUnit& unit, PathingParams& pathing, const FVector& targetPosition)
{
    GoToPosition(unit, pathing, targetPosition, !unit.Stats().IsAir());
}

void GoToTarget(const AiUnit& unit, PathingParams& pathing, Entity target)
{
    // Aims at where the target stands now, so a chase has to call this again as the target moves.
    TravelTo(unit, pathing, unit.Other(target).Position());
}

FVector DirectionalMove(const AiUnit& unit, FVector2 direction)
{
    auto& movement = unit.Get<MovementComponent>();
    movement.MoveType = MoveType::Directional;
    movement.Direction = direction.x0y();
    // With a speed of 4 and a frame of 0.05 this lies 0.2 ahead. The direction is normalized here,
    // so its length does not change the step.
    return unit.Position() +
           movement.Direction.normalized() * movement.ModifiedMoveSpeed() * unit.Frame.ScaledDeltaTime;
}

void StopMovement(const AiUnit& unit)
{
    unit.Get<MovementComponent>().SetToIdle();
}

void TurnTowardTargetPosition(const AiUnit& unit, const FVector& targetPosition)
{
    // Without the height difference the unit turns only about the vertical axis, and does not tilt
    // toward a target above or below it.
    const FVector direction = (targetPosition - unit.Position()).x0z();
    if (!direction.IsNearlyZero())
        unit.Get<TurningComponent>().SetTargetRotation(FQuaternion::LookRotation(direction.normalized()));
}

void TurnTowardTarget(const AiUnit& unit, Entity target)
{
    TurnTowardTargetPosition(unit, unit.Other(target).Position());
}

bool HasWaypoint(const AiUnit& unit)
{
    return unit.Get<WaypointsMoveComponent>().WaypointsId != 0;
}

bool IsWaypointFinished(const AiUnit& unit)
{
    // The state alone is not enough: `ReturnToForwardWaypoint` puts a unit back on its lane
    // without changing a Finished state, and such a unit is still walking.
    return unit.Get<WaypointsMoveComponent>().WaypointsMoveState == WaypointsMoveState::Finished &&
           unit.Get<MovementComponent>().MoveType != MoveType::Waypoints;
}

bool ApproachLane(const AiUnit& unit, PathingParams& pathing)
{
    const auto& lane = unit.Get<WaypointsMoveComponent>();
    if (lane.WaypointsMoveState != WaypointsMoveState::StartMoving)
        return false;
    const FVector start = NodePoint(unit, lane.WaypointsNodeIndex);
    // Called every frame until it gives false. The frame of arrival still gives true, as the unit
    // is only now set off.
    if (UnitReachedTargetPosition(unit, start, true))
        ResumeWaypointMovement(unit);
    else
        GoToPosition(unit, pathing, start, false);
    return true;
}

void PauseWaypointMovement(const AiUnit& unit)
{
    // A chase or a joystick move under way is left alone.
    if (unit.Get<MovementComponent>().MoveType == MoveType::Waypoints)
        StopMovement(unit);
}

void ResumeWaypointMovement(const AiUnit& unit)
{
    // Sets the move type and tests the old one in one step. A unit already on its lane keeps its
    // state.
    if (std::exchange(unit.Get<MovementComponent>().MoveType, MoveType::Waypoints) == MoveType::Waypoints)
        return;
    WaypointsMoveState& state = unit.Get<WaypointsMoveComponent>().WaypointsMoveState;
    // Only a pause is lifted. StartMoving and Finished stay as they are.
    if (state == WaypointsMoveState::Paused)
        state = WaypointsMoveState::Moving;
}

void AbandonWaypoint(const AiUnit& unit)
{
    StopMovement(unit);
    unit.Get<MovementComponent>().ReachDestination = true;
    // The route id stays, so `HasWaypoint` still gives true; it is this state that marks the lane
    // as over.
    unit.Get<WaypointsMoveComponent>().WaypointsMoveState = WaypointsMoveState::Finished;
}

void ReturnToForwardWaypoint(const AiUnit& unit)
{
    auto& lane = unit.Get<WaypointsMoveComponent>();
    if (lane.WaypointsId == 0)
        return;
    // Reports the bad index, sets it to 0 and leaves the unit as it is. The next call then
    // searches from the first node.
    if (lane.WaypointsNodeIndex < 0)
        return ReportNegativeNode(unit.Sim.Host, std::exchange(lane.WaypointsNodeIndex, 0));

    const Data::Waypoints& route = RouteOf(unit);
    for (int node = lane.WaypointsNodeIndex; node < route.NodeCount(); ++node) {
        const FVector point = NodePoint(unit, node);
        // Skips nodes beside or behind the unit, seen along the road. On a road toward +x with the
        // unit at x = 10, a node at 5 gives -1 and is passed over, and one at 15 gives 1 and is
        // taken. If none is ahead, nothing changes.
        if (FVector2::Dot((point - unit.Position()).xz().normalized(), route.Orientations[std::max(0, node - 1)]) <= 0)
            continue;
        auto& movement = unit.Get<MovementComponent>();
        movement.MoveType = MoveType::Waypoints;
        movement.TargetPosition = point;
        lane.WaypointsNodeIndex = node;
        // Ends a run back that `RevertWaypointMovement` may have started.
        lane.Backwards = false;
        // Nodes may have been skipped, so the rest of the route is measured anew from the chosen
        // one.
        lane.RemainingNodeDistance = CalculateRouteLength(lane.Dispersal, node, route);
        return;
    }
}

void RevertWaypointMovement(const AiUnit& unit)
{
    // Comes before the check of the index, so a unit with no node behind it is still put back on
    // its lane, and goes on forward.
    ResumeWaypointMovement(unit);
    auto& lane = unit.Get<WaypointsMoveComponent>();
    if (lane.WaypointsNodeIndex < 1)
        return;
    lane.Backwards = true;
    auto& movement = unit.Get<MovementComponent>();
    // A unit heading for node 3 now runs to node 2. The index itself is not lowered here.
    movement.TargetPosition = movement.Destination = NodePoint(unit, lane.WaypointsNodeIndex - 1);
    movement.ReachDestination = false;
}

std::optional<FVector> FindRandomWalkableLocation(const AiUnit& unit)
{
    constexpr int Attempts = 10;
    constexpr float Spread = 0.5f;

    FVector base = unit.Position().x0z();
    const auto& lane = unit.Get<WaypointsMoveComponent>();
    // Without a lane under way, or before its first node is passed, there is no stretch of road to
    // go by, and the unit's own place is the base.
    if (lane.WaypointsMoveState != WaypointsMoveState::Finished && lane.WaypointsNodeIndex > 0) {
        const Data::Waypoints& route = RouteOf(unit);
        // An index at or past the end is brought back first: with 5 nodes, index 5 gives node 4,
        // and index 3 gives node 2.
        const int behind = std::min(lane.WaypointsNodeIndex, route.NodeCount()) - 1;
        const FVector point = NodePoint(unit, behind);
        // Keeps how far the unit has come along the road and drops how far it strayed sideways.
        // With the node at the origin and the road toward +x, a unit at (4, 0, 3) gets the base
        // (4, 0, 0).
        base = point + FVector::Project(base - point, route.Orientations[behind].x0y());
    }
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const FP x = unit.Sim.Random.Next(-Spread, Spread);
        const FP z = unit.Sim.Random.Next(-Spread, Spread);
        const FVector candidate = base + FVector(x, 0, z);
        // A path from the point to itself only tells whether the point can be stood on, not
        // whether the unit can get there. The height, left out of the base, is added back to the
        // result.
        if (unit.Sim.Pathfinding->PathQuery(candidate, candidate, unit.Buffer<PathfindingWayPoints>()))
            return candidate + FVector(0, unit.Get<MovementComponent>().Height, 0);
    }
    // Ten misses in a row end the search, so callers must be ready for no point at all.
    return std::nullopt;
}

} // namespace ZEVO::Engine::Simulation
