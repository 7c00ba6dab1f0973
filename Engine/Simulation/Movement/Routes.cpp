#include "Engine/Simulation/Movement/Routes.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

/// One walker in one frame. Walking backwards it heads for the node before `WaypointsNodeIndex`.
struct RouteStep {
    const Data::Waypoints& Route;
    WaypointsMoveComponent& Progress;
    MovementComponent& Movement;
    FVector2 Position;
    FVector2 OldTarget = Movement.TargetPosition.xz();

    FVector2 Node(int index) const { return Route.CalculateWaypointLerpPosition(index, Progress.Dispersal); }
    int Clamped(int index) const { return std::clamp(index, 0, Route.NodeCount() - 1); }
    FVector AtHeight(FVector2 point) const { return {point.x, Movement.Height, point.y}; }

    void Run(FP deltaTime)
    {
        const FVector2 direction = (OldTarget - Position).normalized();
        const FP stepSquared = (direction * Movement.ModifiedMoveSpeed() * deltaTime).sqrMagnitude();
        const int node = Progress.WaypointsNodeIndex;
        const bool overshot = Progress.Backwards ? FVector2::Dot(Route.Orientations[Clamped(node - 1)], direction) >= 0
                                                 : FVector2::Dot(Route.Orientations[Clamped(node)], direction) <= 0;
        if (overshot || stepSquared >= FVector2::DistanceSquared(OldTarget, Position)) {
            if (Progress.Backwards)
                AdvanceBackwards(stepSquared);
            else
                AdvanceForward(stepSquared);
        }
        Movement.Destination = Movement.TargetPosition;
        Progress.DistanceToNextNode = FVector2::Distance(Position, Node(Clamped(Progress.WaypointsNodeIndex)));
    }

    /// Passes over the nodes that lie within this frame's step.
    void AdvanceForward(FP stepSquared)
    {
        for (int& node = Progress.WaypointsNodeIndex; node < Route.NodeCount();) {
            if (++node == Route.NodeCount()) {
                Movement.SetToIdle();
                Movement.ReachDestination = true;
                Progress.WaypointsMoveState = WaypointsMoveState::Finished;
                return;
            }
            if (node > 0)
                Progress.RemainingNodeDistance -= FVector2::Distance(Node(node), Node(node - 1));
            if (FVector2::DistanceSquared(Node(node), Position) >= stepSquared) {
                Movement.TargetPosition = AtHeight(Node(node));
                Progress.LastTargetPosition = AtHeight(OldTarget);
                return;
            }
        }
    }

    void AdvanceBackwards(FP stepSquared)
    {
        for (int& node = Progress.WaypointsNodeIndex; node >= 2;) {
            if (node < Route.NodeCount() && FVector2::DistanceSquared(Position, Node(node - 1)) <= FP::FromDouble(0.1))
                Progress.RemainingNodeDistance += FVector2::Distance(Node(node), Node(node - 1));
            --node;
            Progress.LastTargetPosition = AtHeight(OldTarget);
            if (FVector2::DistanceSquared(Node(node - 1), Position) >= stepSquared) {
                Movement.TargetPosition = AtHeight(Node(node - 1));
                return;
            }
        }
    }
};

/// Whether the route can be walked in this frame.
bool Resume(WaypointsMoveComponent& progress, MovementComponent& movement, const FVector& position)
{
    switch (std::exchange(progress.WaypointsMoveState, WaypointsMoveState::Moving)) {
    case WaypointsMoveState::StartMoving:
        // Standing on its target, the unit goes on to its first node at once.
        movement.TargetPosition = progress.LastTargetPosition = position;
        --progress.WaypointsNodeIndex;
        return true;
    case WaypointsMoveState::Moving:
        return true;
    case WaypointsMoveState::Finished:
        return false;
    default:
        ReportMoveState("", progress.WaypointsMoveState = WaypointsMoveState::Paused);
        return false;
    }
}

} // namespace

void ReportMoveState(std::string_view prefix, WaypointsMoveState state)
{
    Platform::Log::Error("{}Unknown waypoints move state. Enum Index: <{}>", prefix,
                         state == WaypointsMoveState::Finished ? "Finished" : "Paused");
}

bool MoveAlongWaypoints(SimContext& sim, Entity unit, int wayPointsId, int nodeIndex, FP dispersal)
{
    const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(wayPointsId);
    nodeIndex = std::clamp(nodeIndex, 0, route.NodeCount());
    const bool inside = nodeIndex < route.NodeCount();
    sim.World.Get<WaypointsMoveComponent>(unit) = {
        .WaypointsMoveState = inside ? WaypointsMoveState::StartMoving : WaypointsMoveState::Finished,
        .WaypointsId = wayPointsId,
        .WaypointsNodeIndex = nodeIndex,
        .Dispersal = dispersal,
        .RemainingNodeDistance = CalculateRouteLength(dispersal, nodeIndex, route),
        .WayPointsCount = route.NodeCount()};
    return inside;
}

FP CalculateRouteLength(FP dispersal, int startIndex, const Data::Waypoints& waypoints)
{
    FP length;
    for (int node = std::max(startIndex, 0); node < waypoints.NodeCount() - 1; ++node) {
        length += FVector2::Distance(waypoints.CalculateWaypointLerpPosition(node + 1, dispersal),
                                     waypoints.CalculateWaypointLerpPosition(node, dispersal));
    }
    return length;
}

void UpdateRouteTargets(SimContext& sim, FP deltaTime)
{
    sim.World.Each([&](Entity, MovementComponent& movement, WaypointsMoveComponent& progress,
                       const PositionComponent& position, const UnitStatsComponent& stats) {
        if (movement.MoveType != MoveType::Waypoints || !Resume(progress, movement, position.Value))
            return;
        movement.ReachDestination = false;
        const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(progress.WaypointsId);
        if (stats.CanMove() && !movement.Blocked && route.NodeCount() > 0)
            RouteStep{route, progress, movement, position.xz()}.Run(deltaTime);
    });
}

} // namespace ZEVO::Engine::Simulation
