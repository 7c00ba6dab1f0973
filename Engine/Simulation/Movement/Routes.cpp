// Decides how a unit follows a route's lane, forwards or back, and where it walks across the road.

#include "Engine/Simulation/Movement/Routes.h"

#include "Engine/Components/Ai.h"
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
    // Copied when the step is built, before an advance overwrites `Movement.TargetPosition`.
    // `Movement` must stay declared above it, since members are initialized in that order.
    FVector2 OldTarget = Movement.TargetPosition.xz();

    FVector2 Node(int index) const { return Route.CalculateWaypointLerpPosition(index, Progress.Dispersal); }
    // Needs a route with at least one node, which `UpdateRouteTargets` checks. The index itself
    // may be -1 just after a start at node 0, or equal to the node count at the end.
    int Clamped(int index) const { return std::clamp(index, 0, Route.NodeCount() - 1); }
    // The `y` of a ground point is the world's `z`.
    FVector AtHeight(FVector2 point) const { return {point.x, Movement.Height, point.y}; }

    void Run(FP deltaTime)
    {
        const FVector2 direction = (OldTarget - Position).normalized();
        // Squares are compared to spare the roots. At speed 3 and a frame of 0.1 the step is 0.3,
        // squared 0.09; a target 0.25 away gives 0.0625 and counts as reached.
        const FP stepSquared = (direction * Movement.ModifiedMoveSpeed() * deltaTime).sqrMagnitude();
        const int node = Progress.WaypointsNodeIndex;
        // Also catches a unit that has got past its node, for which the distance test alone would
        // send it back. Forward, the target must lie along the road's direction at that node;
        // backwards, against it.
        const bool overshot = Progress.Backwards ? FVector2::Dot(Route.Orientations[Clamped(node - 1)], direction) >= 0
                                                 : FVector2::Dot(Route.Orientations[Clamped(node)], direction) <= 0;
        if (overshot || stepSquared >= FVector2::DistanceSquared(OldTarget, Position)) {
            if (Progress.Backwards)
                AdvanceBackwards(stepSquared);
            else
                AdvanceForward(stepSquared);
        }
        Movement.Destination = Movement.TargetPosition;
        // Measured after any advance, so it refers to the new index, but from the position before
        // this frame's movement.
        Progress.DistanceToNextNode = FVector2::Distance(Position, Node(Clamped(Progress.WaypointsNodeIndex)));
    }

    /// Passes over the nodes that lie within this frame's step.
    void AdvanceForward(FP stepSquared)
    {
        // `node` is a reference into the component, so each increment is kept for the next frame.
        for (int& node = Progress.WaypointsNodeIndex; node < Route.NodeCount();) {
            // With 4 nodes, reaching node 3 raises the index to 4 and ends the walk. The index
            // then stays one past the last node.
            if (++node == Route.NodeCount()) {
                Movement.SetToIdle();
                Movement.ReachDestination = true;
                Progress.WaypointsMoveState = WaypointsMoveState::Finished;
                return;
            }
            // Node 0 has no segment before it. A start there raises the index from -1 to 0 and
            // takes nothing off.
            if (node > 0)
                Progress.RemainingNodeDistance -= FVector2::Distance(Node(node), Node(node - 1));
            // With a step of 0.3, nodes 0.1 and 0.2 away are passed over in one frame, and the
            // next one, 0.5 away, becomes the target.
            if (FVector2::DistanceSquared(Node(node), Position) >= stepSquared) {
                Movement.TargetPosition = AtHeight(Node(node));
                Progress.LastTargetPosition = AtHeight(OldTarget);
                return;
            }
        }
    }

    void AdvanceBackwards(FP stepSquared)
    {
        // At index 1 the unit already heads for node 0, the start of the route, so there is
        // nothing to advance to and the target stays.
        for (int& node = Progress.WaypointsNodeIndex; node >= 2;) {
            // The index may equal the node count, where no node exists to measure from. The limit
            // of 0.1 is a squared distance, about 0.32 in length.
            if (node < Route.NodeCount() && FVector2::DistanceSquared(Position, Node(node - 1)) <= FP::FromDouble(0.1))
                Progress.RemainingNodeDistance += FVector2::Distance(Node(node), Node(node - 1));
            // Lowered first, so that `node - 1` is the next node on the way back: from index 3,
            // heading for node 2, it goes to index 2 and node 1.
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
    // The exchange writes `Moving` before the old state is looked at, so `StartMoving` is handled
    // just once.
    switch (std::exchange(progress.WaypointsMoveState, WaypointsMoveState::Moving)) {
    case WaypointsMoveState::StartMoving:
        // Standing on its target, the unit goes on to its first node at once.
        movement.TargetPosition = progress.LastTargetPosition = position;
        // `AdvanceForward` raises the index before using it. A start at node 3 is stored as 2 here
        // and comes back to 3 there.
        --progress.WaypointsNodeIndex;
        return true;
    case WaypointsMoveState::Moving:
        return true;
    case WaypointsMoveState::Finished:
        return false;
    default:
        // The exchange has already written `Moving`, so `Paused` is put back. The error is
        // therefore logged again in each frame in which the unit is still set to walk a route.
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
    // The node count itself is allowed and means past the end. With 5 nodes, 9 becomes 5 and gives
    // false, while -2 becomes 0. A route without nodes always gives false.
    nodeIndex = std::clamp(nodeIndex, 0, route.NodeCount());
    const bool inside = nodeIndex < route.NodeCount();
    // The whole component is replaced, so fields not named here fall back to their defaults and
    // nothing carries over from an earlier route.
    sim.World.Get<WaypointsMoveComponent>(unit) = {
        .WaypointsMoveState = inside ? WaypointsMoveState::StartMoving : WaypointsMoveState::Finished,
        .WaypointsId = wayPointsId,
        .WaypointsNodeIndex = nodeIndex,
        .Dispersal = dispersal,
        .RemainingNodeDistance = CalculateRouteLength(dispersal, nodeIndex, route),
        .WayPointsCount = route.NodeCount()};
    return inside;
}

void ApplySetWaypoints(SimContext& sim, Entity unit, int waypointsId, int nodeIndex, FP dispersal)
{
    if (!UnitExists(sim.World, unit) || !sim.Data.WaypointsData.Exists(waypointsId))
        return;
    const bool started = MoveAlongWaypoints(sim, unit, waypointsId, nodeIndex, dispersal);
    // A start past the end leaves nothing to walk, so the AI is given its other behavior at once.
    sim.World.Get<TdBehaviorComponent>(unit).BehaviorState =
        started ? BehaviorState::WaypointMove : BehaviorState::RandomAttack;
}

FP CalcDispersalFromPosition(const SimContext& sim, int waypointId, int nodeIndex, const FVector& position,
                             bool clamp01)
{
    const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(waypointId);
    // Without nodes there is no segment to measure against, and the clamp below would have its
    // limits the wrong way round.
    if (route.NodeCount() == 0)
        return 0;
    // Node indices 0 and 1 both use segment 0, as no segment leads to the first node.
    const int node = std::clamp(nodeIndex, 1, route.NodeCount()) - 1;
    const FVector along = route.Orientations[node].x0y();
    const FVector offset = position - route.RouteLeftEdge[node].x0y();
    // Taking away the part along the road leaves the part across it. On a road 8 wide, a point 5
    // along and 2 to the right gives 2 / 8 = 0.25.
    FP dispersal = (offset - FVector::Project(offset, along)).xz().magnitude() / route.RoadWidth;
    // A magnitude has no sign. The cross product points to the road's right, so a negative dot
    // product means left of the edge: 2 to the left gives -0.25, or 0 when clamped.
    if (FVector::Dot(offset, FVector::Cross(FVector::up, along)) < 0)
        dispersal = -dispersal;
    return clamp01 ? FMath::Clamp01(dispersal) : dispersal;
}

FP CalculateRouteLength(FP dispersal, int startIndex, const Data::Waypoints& waypoints)
{
    FP length;
    // Sums the lane at this dispersal, so in bends the length differs from lane to lane. From node
    // 1 of 4 it adds 1 to 2 and 2 to 3; from the last node on it gives 0.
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
        // The move type is tested first because `Resume` changes the progress, which must not
        // happen to units that move in another way.
        if (movement.MoveType != MoveType::Waypoints || !Resume(progress, movement, position.Value))
            return;
        // Cleared before the step, which sets it again if the unit finishes in this frame.
        movement.ReachDestination = false;
        const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(progress.WaypointsId);
        // A unit that is held or blocked keeps its target and its node, and goes on from there
        // later.
        if (stats.CanMove() && !movement.Blocked && route.NodeCount() > 0)
            RouteStep{route, progress, movement, position.xz()}.Run(deltaTime);
    });
}

} // namespace ZEVO::Engine::Simulation
