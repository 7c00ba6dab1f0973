// Script functions of routes and the navigation mesh: a unit's waypoints, the roads, mesh cuts and prop visibility.
// The road searches and a route's switch are decided in Engine/Data/Routes/WaypointsData.cpp
// (`WaypointsData::FindClosestPointOnRoad`, `WaypointsData::EnableRoute`), a unit's dispersal and its route in
// Engine/Simulation/Movement/Routes.cpp (`CalcDispersalFromPosition`, `ApplySetWaypoints`), the mesh's nearest point
// and its cuts in Engine/Simulation/Movement/PathfindingSystem.cpp.
#include "Engine/Simulation/Movement/Routes.h"

#include "Engine/Components/Transform.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

namespace ZEVO::Engine::Scripting {
namespace {

// The table that a script passes to the second form of `ApplyWaypoint`. The order of the fields
// counts: `ApplyWaypoint` fills the first two by position, so a field put before them would take
// the wrong argument.
struct WaypointOptions {
    std::string waypoint_name;
    // Used only while `use_natural_dispersal` is false; otherwise a computed value takes its
    // place.
    FP dispersal;
    /// The unit keeps the place across the road at which it stands.
    bool use_natural_dispersal = false;
    // The node of the route that goes into both the natural dispersal and the queued action, so
    // that the two agree. It is 0, the first node, unless the script sets it.
    std::int32_t node_index = 0;

    // Ties the script's key names to the fields. A new option has to be added here too, or scripts
    // cannot set it.
    void Describe(Lua::Fields& fields)
    {
        fields.Of("WaypointOptions")("waypoint_name", waypoint_name)("dispersal", dispersal);
        fields("use_natural_dispersal", use_natural_dispersal)("node_index", node_index);
    }
};

// Both forms of `ApplyWaypoint` end here. The unit is checked first, then the route; either
// failure is reported and leaves the unit's route as it was.
void ApplyWaypointWithOptions(ScriptingApi& side, const Unit& unit, const WaypointOptions& option)
{
    const auto entity = ResolveOrReport(side, unit, "ApplyWaypoint error: calling on non-existing unit {0}");
    if (!entity)
        return;
    // `IdOf` gives 0 for a name that it does not know, so 0 cannot serve as the id of a real
    // route.
    const int route = side.Sim.Data.WaypointsData.IdOf(option.waypoint_name);
    if (route == 0)
        return side.ReportError("ApplyWaypoint error: calling on non-existing waypoint " +
                                Platform::Log::Name(option.waypoint_name));
    // With `use_natural_dispersal`, the dispersal comes from where the unit stands now in relation
    // to the route at `node_index`, and the script's number is ignored: a given 0.5 has no effect
    // then. Without it, the 0.5 is used as it is.
    const FP dispersal = option.use_natural_dispersal
                             ? CalcDispersalFromPosition(side.Sim, route, option.node_index,
                                                         Read<PositionComponent>(side, entity).Value, true)
                             : option.dispersal;
    // The action is queued, not carried out here. A natural dispersal is therefore that of the
    // unit's position at the time of this call, even if the unit moves before the action runs.
    EnqueueSetUnitWaypointsAction(side.Sim, *entity, route, dispersal, option.node_index);
}

void ApplyWaypoint(ScriptingApi& side, const Unit& unit, const std::string& waypointName, FP waypointDispersal)
{
    // Fills `waypoint_name` and `dispersal` by position. The other fields keep their defaults, so
    // this form starts at node 0 and uses the given dispersal.
    ApplyWaypointWithOptions(side, unit, {waypointName, waypointDispersal});
}

std::vector<std::string> GetWaypointPaths(ScriptingApi& side, bool includeRallyDisabledLanes)
{
    std::vector<std::string> names;
    for (const Waypoints* route : side.Sim.Data.WaypointsData.Items()) {
        // With the flag set, no route is left out; without it, those with `DisableRally` are
        // skipped. The names keep the order of `Items()`.
        if (includeRallyDisabledLanes || !route->DisableRally)
            names.push_back(route->Name);
    }
    return names;
}

Float2 GetWaypointPathStartPosition(ScriptingApi& side, std::string_view name, FP dispersal)
{
    const Waypoints* route = side.Sim.Data.WaypointsData.TryGet(name);
    // The null test has to come first, as `NodeCount` is called on the route. A route without
    // nodes is refused too, because the position below is taken at node 0. Unlike `ApplyWaypoint`,
    // which reports an unknown route and returns, this throws: there is no position to give back.
    if (!route || route->NodeCount() == 0) {
        throw std::invalid_argument(fmt::format("GetWaypointPathStartPosition: waypoint with name \"{}\"{}",
                                                Platform::Log::Name(name),
                                                route ? " have no point." : " cannot be found."));
    }
    // Node 0 is the start of the route, and the dispersal picks the place there. Scripts that
    // leave it out get 0.5, the default set in `DeclareRoutes`.
    return Float2::From(route->CalculateWaypointLerpPosition(0, dispersal));
}

// The flag is worded the opposite way round from `includeRallyDisabledLanes` of
// `GetWaypointPaths`, so the same value should not be handed to both. The height of the found
// point is dropped.
Float2 FindClosestPointOnRoad(ScriptingApi& side, FP x, FP z, bool ignoreRallyDisabledLanes)
{
    return Float2::From(
        side.Sim.Data.WaypointsData.FindClosestPointOnRoad(Ground(x, z), ignoreRallyDisabledLanes).xz());
}

void EnableRoute(ScriptingApi& side, std::string_view routeName, bool enable)
{
    // `EnableRoute` of the data returns false for a name that it cannot use; the script gets an
    // error report and continues.
    if (!side.Sim.Data.WaypointsData.EnableRoute(routeName, enable))
        side.ReportError(fmt::format("Script: {} is not a valid route name.", Platform::Log::Name(routeName)));
}

bool IsPointOnNavMesh(ScriptingApi& side, FP x, FP z)
{
    const auto nearest = side.Sim.Pathfinding->PointQuery(Ground(x, z));
    // The point counts as on the mesh if the nearest mesh point practically coincides with it.
    // Heights are left out, since the script gives none. Epsilon bounds the squared distance, not
    // the distance itself. If the query finds no point, the answer is false.
    return nearest && FVector2::DistanceSquared(nearest->xz(), {x, z}) < FP::Epsilon;
}

// Takes floats, unlike `IsPointOnNavMesh`, and converts them for the query; the error text prints
// the numbers as the script gave them.
Float2 GetClosestPointOnNavMesh(ScriptingApi& side, float x, float z)
{
    if (const auto nearest = side.Sim.Pathfinding->PointQuery(Ground(FP::FromFloat(x), FP::FromFloat(z))))
        return Float2::From(nearest->xz());
    // The first argument is the same for all such points, while the message carries the
    // coordinates, so that failures at different points count as the same kind of error.
    side.ReportRepeatedError("points far from the navmesh",
                             fmt::format("Cannot find a valid point close to point ({0}, {1}) on navmesh.",
                                         Platform::FormatNumber(x), Platform::FormatNumber(z)));
    // After the report the script gets a default `Float2`, which by itself cannot be told from a
    // found point.
    return {};
}

// Cuts are addressed by the prop's tag, not by a handle: a script passes the same tag to
// `EnableNavmeshCut` to switch the cut off or on again.
void AddNavmeshCut(ScriptingApi& side, std::string_view propTag)
{
    side.Sim.Pathfinding->CreateNavmeshCutByPropTag(propTag);
}

void EnableNavmeshCut(ScriptingApi& side, std::string_view propTag, bool enable)
{
    side.Sim.Pathfinding->EnableNavmeshCut(propTag, enable);
}

// Takes the same kind of tag as the cut functions but is a separate call: this function itself
// asks for no change to a cut.
void SetPropVisibility(ScriptingApi& side, std::string_view propTag, bool visibility)
{
    side.Sim.Pathfinding->SetPropVisibility(propTag, visibility);
}

} // namespace

void DeclareRoutes(Api api)
{
    api.AddType<WaypointOptions>({.NeedCheck = true, .HideInWiki = true});

    // `ApplyWaypoint` is declared twice, with three arguments here and with a unit and an option
    // table below. Both must stay under this one name for scripts to be able to use either form.
    api.Add("ApplyWaypoint", ApplyWaypoint, {"unit", "waypointName", "waypointDispersal"})
        .Editor("Unit", "Apply Waypoint", "Apply waypoint %2 with dispersal %3 to %1")
        .HideInWiki();
    api.Add("ApplyWaypoint", ApplyWaypointWithOptions, {"unit", "option"}).Doc("Unit").HideInWiki();
    api.Add("GetWaypointPaths", GetWaypointPaths, {"includeRallyDisabledLanes"}).Doc("Unit").HideInWiki();
    api.Add("GetWaypointPathStartPosition", GetWaypointPathStartPosition, {"name", Arg("dispersal") = 0.5})
        .Editor("Unit", "Get Waypoint Path Start Position", "Get start position of waypoint %1 (dispersal = %2)")
        .HideInWiki();
    api.Add("FindClosestPointOnRoad", FindClosestPointOnRoad, {"x", "z", "ignoreRallyDisabledLanes"})
        .Doc("Tower Defense");
    api.Add("EnableRoute", EnableRoute, {"routeName", "enable"})
        .Editor("Terrain", "Enable/Disable Route", "Set route %1 enable state to %2");

    api.Add("IsPointOnNavMesh", IsPointOnNavMesh, {"x", "z"})
        .Editor("General", "Is Point On Nav Mesh", "Point (%1, %2) is on nav-mesh");
    api.Add("GetClosestPointOnNavMesh", GetClosestPointOnNavMesh, {"x", "z"})
        .Editor("General", "Get Closest Point On Nav Mesh", "Closest point on mav-mesh from (%1, %2)");
    api.Add("AddNavmeshCut", AddNavmeshCut, {"prop_tag"})
        .Editor("General", "Add a cut On Nav Mesh to a prop by it's tag",
                "Create a cut on mav-mesh for a prop whose tag is (%1)");
    // `enable` defaults to true, so a call with just the tag switches the cut on; switching it off
    // takes an explicit false.
    api.Add("EnableNavmeshCut", EnableNavmeshCut, {"prop_tag", Arg("enable") = true})
        .Editor("General", "Set a cut On Nav Mesh enable status",
                "Set navmesh cut of prop tag (%1) enable status to (%2)");
    api.Add("SetPropVisibility", SetPropVisibility, {"prop_tag", "visibility"})
        .Editor("General", "Set a prop visible status", "Set prop tag (%1) visible status to (%2)");
}

} // namespace ZEVO::Engine::Scripting
