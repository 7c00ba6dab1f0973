#pragma once

// Units that walk a route's lane, node by node, forwards or back. The routes themselves are read in
// Engine/Data/Routes/WaypointsData.h.

#include "Engine/Components/Movement.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
struct Waypoints;
}

// Walking the level's routes, at a fixed fraction across the road: the dispersal.
namespace ZEVO::Engine::Simulation {

/// Puts the unit on a route, heading for a node. False if that lies past the end. The move type is the caller's to set.
bool MoveAlongWaypoints(SimContext& sim, Entity unit, int wayPointsId, int nodeIndex, FP dispersal);

/// Sends the unit's AI down a route. Does nothing for an unknown route or an entity that is no unit.
void ApplySetWaypoints(SimContext& sim, Entity unit, int waypointsId, int nodeIndex, FP dispersal);

/// Where across the road a point lies, judged at the segment that leads to the node: 0 on the left edge, 1 a road's
/// width to the right of it.
FP CalcDispersalFromPosition(const SimContext& sim, int waypointId, int nodeIndex, const FVector& position,
                             bool clamp01);

/// From a node to the end.
FP CalculateRouteLength(FP dispersal, int startIndex, const Data::Waypoints& waypoints);

/// Picks this frame's target for every unit that walks a route.
void UpdateRouteTargets(SimContext& sim, FP deltaTime);

/// Logs `prefix` and that a route or path is in a state in which it cannot be walked.
void ReportMoveState(std::string_view prefix, WaypointsMoveState state);

} // namespace ZEVO::Engine::Simulation
