// Reads the routes of `Waypoints.json`, refuses one that is too short, and answers where a point lies on them.
// Engine/Terrain/Roads/WayPoints.cpp writes that file. A route's orientation comes from its left edge, else its right
// where the left stands still, else +z with the re-bake error; an edge step counts when at least `FP::Epsilon` long.
// The closest road point is the nearest point of the open routes' middle lines (dispersal 0.5), ids from 1: a point
// before a segment's start gets its start, one at or past its end its end, the lower id winning a tie; a route is
// open unless switched off, or `DisableRally` when rally-disabled lanes are ignored.

#include "Engine/Data/Routes/WaypointsData.h"

#include "Engine/Common/Jcast.h"
#include "Engine/Data/Catalogue/Conversions.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <span>
#include <unordered_map>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;
using Platform::Json;

/// Costs one route, as does a value of the wrong shape; a value of the wrong kind costs only itself.
struct MissingKey : std::runtime_error {
    using runtime_error::runtime_error;
};

const Json& Member(const Json& object, std::string_view key)
{
    if (object.IsObject() && !object.Find(key))
        throw MissingKey(fmt::format("The key \"{}\" is missing.", key));
    return object.At(key);
}

FVector2 ReadNamedPoint(const Json& point)
{
    return {Jcast::FP(Member(point, "X")), Jcast::FP(Member(point, "Z"))};
}

/// None for a route of fewer than two nodes, whose points are then not read: it is too short, whatever they hold.
std::span<const Json> Nodes(const Json& json, std::string_view key)
{
    const Json& nodes = Member(json, key);
    if (nodes.IsArray() && nodes.Size() < 2)
        return {};
    return nodes.Items();
}

/// {"PointPairs": [{"LeftPoint": {"X": 0, "Z": 0}, "RightPoint": {...}}, ...], "DisableRally": true}

void ReadPointPairs(const Json& json, Waypoints& route)
{
    for (const Json& pair : Nodes(json, "PointPairs")) {
        route.RouteLeftEdge.push_back(ReadNamedPoint(Member(pair, "LeftPoint")));
        route.RouteRightEdge.push_back(ReadNamedPoint(Member(pair, "RightPoint")));
    }
    if (const Json* disableRally = json.Find("DisableRally"))
        route.DisableRally = Jcast::Bool(*disableRally);
}

/// {"Route": [[[x, y, z], [x, y, z]], ...]}
void ReadPlainRoute(const Json& json, Waypoints& route)
{
    for (const Json& pair : Nodes(json, "Route")) {
        route.RouteLeftEdge.push_back(Jcast::FVector(pair.At(std::size_t{0})).xz());
        route.RouteRightEdge.push_back(Jcast::FVector(pair.At(std::size_t{1})).xz());
    }
}

FVector2 OrientationAt(const Waypoints& route, int node)
{
    const FVector2 left = route.RouteLeftEdge[node + 1] - route.RouteLeftEdge[node];
    const FVector2 right = route.RouteRightEdge[node + 1] - route.RouteRightEdge[node];
    // The inner edge of a sharp bend may stand still.
    for (const FVector2 step : {left, right}) {
        if (step.magnitude() >= FP::Epsilon)
            return step.normalized();
    }
    Log::Error("Could not calculate orientation of waypoint <{}>. Node index is <{}>. "
               "Left edge length is <{}> and right edge length is <{}>. "
               "Please re-bake the entire lane to avoid potential bugs.",
               route.Name, node, left.magnitude().ToString(), right.magnitude().ToString());
    return FVector2::up;
}

void Measure(Waypoints& route)
{
    for (int node = 0; node + 1 < route.NodeCount(); ++node)
        route.Orientations.push_back(OrientationAt(route, node));
    route.Orientations.push_back(route.Orientations.back());
    route.RoadWidth = FVector2::Distance(route.RouteLeftEdge[0], route.RouteRightEdge[0]);
}

/// For a route or its record.
template <typename Route>
bool IsOpen(const Route& route, bool ignoreRallyDisabledLanes)
{
    return !route.Disabled && !(ignoreRallyDisabledLanes && route.DisableRally);
}

FVector2 ClosestOnSegment(const FVector& position, FVector2 start, FVector2 end)
{
    const FVector2 direction = (end - start).normalized();
    if (FVector2::Dot(direction, (position.xz() - start).normalized()) <= 0)
        return start;
    if (FVector2::Dot(direction, (position.xz() - end).normalized()) >= 0)
        return end;
    return start + FVector::Project(position - start.x0y(), direction.x0y()).xz();
}

template <typename Route>
bool SegmentContains(const Route& route, int node, FVector2 point)
{
    const FVector2 left = route.RouteLeftEdge[node], nextLeft = route.RouteLeftEdge[node + 1];
    const FVector2 right = route.RouteRightEdge[node], nextRight = route.RouteRightEdge[node + 1];
    const auto behind = [=](FVector2 corner, FVector2 outward) { return FVector2::Dot(point - corner, outward) <= 0; };
    return behind(left, (nextLeft - left).PerpendicularCounterClockwise()) &&
           behind(right, (nextRight - right).PerpendicularClockwise()) &&
           behind(nextLeft, (nextRight - nextLeft).PerpendicularCounterClockwise()) &&
           behind(left, (right - left).PerpendicularClockwise());
}

/// Over the routes with ids from 1 below `count`, which `routeAt` gives.
template <typename RouteAt>
std::optional<RoadPoint> FindClosest(RouteAt routeAt, int count, const FVector& position, FP dispersal,
                                     std::span<const int> allowedRoutes, bool ignoreRallyDisabledLanes)
{
    std::optional<RoadPoint> closest;
    FP closestDistance = FP::MaxValue;
    for (int id = 1; id < count; ++id) {
        const auto& route = routeAt(id);
        const bool allowed = allowedRoutes.empty() || std::ranges::find(allowedRoutes, id) != allowedRoutes.end();
        if (!allowed || !IsOpen(route, ignoreRallyDisabledLanes))
            continue;
        for (int node = 0; node + 1 < route.NodeCount(); ++node) {
            const FVector2 point = ClosestOnSegment(position, route.CalculateWaypointLerpPosition(node, dispersal),
                                                    route.CalculateWaypointLerpPosition(node + 1, dispersal));
            if (const FP distance = FVector2::DistanceSquared(position.xz(), point); distance < closestDistance) {
                closestDistance = distance;
                closest = {point.x0y(), id, node};
            }
        }
    }
    return closest;
}

template <typename RouteAt>
bool IsOnAnyRoute(RouteAt routeAt, int count, FVector2 position, bool ignoreRallyDisabledLanes)
{
    for (int id = 1; id < count; ++id) {
        const auto& route = routeAt(id);
        if (!IsOpen(route, ignoreRallyDisabledLanes))
            continue;
        for (int node = 0; node + 1 < route.NodeCount(); ++node) {
            if (SegmentContains(route, node, position))
                return true;
        }
    }
    return false;
}

} // namespace

WaypointsData::WaypointsData() : GameData("Waypoints", std::make_shared<Waypoints>()) {}

void WaypointsData::Load(const Json& document)
{
    if (document.IsNull())
        return;
    const Json* pairedRoutes = document.Size() == 1 ? document.Find("RoutesData") : nullptr;
    const Json& routes = pairedRoutes ? *pairedRoutes : document;
    const auto read = pairedRoutes ? ReadPointPairs : ReadPlainRoute;

    // Each route is found by its name once: a search per name would make a file of many routes slow to load, its time
    // growing with the square of the routes (the benchmark `LoadManyRoutes` holds this).
    std::vector<std::string> names;
    std::unordered_map<std::string_view, const Json*> values;
    for (const Json::Member& member : routes.Members()) {
        names.push_back(member.Key);
        values.emplace(member.Key, &member.Value);
    }
    SortNames(names);

    for (const std::string& name : names) {
        try {
            auto route = std::make_shared<Waypoints>();
            read(*values.at(name), *route);
            if (route->NodeCount() < 2)
                Log::Error("Invalid route \"{}\" has less than 2 points.", name);
            else
                Measure(Add(name, std::move(route)));
        } catch (const MissingKey& error) {
            Log::Info("{}", error.what());
            Log::Error("Waypoint Data Error: Waypoint with name <{}> must have <Route> defined.", name);
        } catch (const Platform::JsonError& error) {
            // A list where a point belongs, or a pair without its two points: the route is lost, the level is not.
            Log::Error("Waypoint Data Error: Waypoint with name <{}> is malformed: {}", name, error.what());
        }
    }
}

bool WaypointsData::Validate() const
{
    return CheckIds("Waypoints Data Validation Failed. Id <{0}> does not match with list index <{1}>");
}

int WaypointsData::GetWaypointsId(std::string_view name) const
{
    return IdOrLog(name, "Waypoints Data Error: Invalid name <", "> to get waypoints id.");
}

void WaypointsBlob::Create(Native::NativeArena& arena, const Waypoints& waypoints, WaypointsBlob& blob)
{
    blob.Id = waypoints.Id;
    blob.RouteLeftEdge = CopyToNative<FVector2>(arena, waypoints.RouteLeftEdge);
    blob.RouteRightEdge = CopyToNative<FVector2>(arena, waypoints.RouteRightEdge);
    blob.Orientations = CopyToNative<FVector2>(arena, waypoints.Orientations);
    blob.RoadWidth = waypoints.RoadWidth;
    blob.DisableRally = waypoints.DisableRally;
    blob.Disabled = waypoints.Disabled;
}

void WaypointsData::BuildBlobData()
{
    NativeData = UnsafeListHandle<WaypointsBlob>(Count());
    for (const Waypoints* route : Items())
        WaypointsBlob::Create(m_nativeContainer, *route, NativeData[route->Id]);
}

bool WaypointsData::EnableRoute(std::string_view routeName, bool enable)
{
    if (!Exists(routeName))
        return false;
    Waypoints& route = *Get(routeName);
    route.Disabled = !enable;
    for (int index = 1; index < NativeData.Length(); ++index) {
        if (NativeData[index].Id == route.Id) {
            NativeData[index].Disabled = !enable;
            return true;
        }
    }
    return false;
}

FVector WaypointsData::FindClosestPointOnRoad(const FVector& position, bool ignoreRallyDisabledLanes) const
{
    const std::optional<RoadPoint> point = FindClosestPointOnRoad(position, FP::Half, {}, ignoreRallyDisabledLanes);
    return point ? point->Position : position;
}

std::optional<RoadPoint> WaypointsData::FindClosestPointOnRoad(const FVector& position, FP dispersal,
                                                               std::span<const int> allowedRoutes,
                                                               bool ignoreRallyDisabledLanes) const
{
    return FindClosest([this](int id) -> const Waypoints& { return GetWaypoints(id); }, Count(), position, dispersal,
                       allowedRoutes, ignoreRallyDisabledLanes);
}

bool WaypointsData::IsInWaypoint(FVector2 position, bool ignoreRallyDisabledLanes) const
{
    return IsOnAnyRoute([this](int id) -> const Waypoints& { return GetWaypoints(id); }, Count(), position,
                        ignoreRallyDisabledLanes);
}

FVector WaypointsData::FindClosestPointOnRoad(const FVector& position, bool ignoreRallyDisabledLanes,
                                              UnsafeListWrapper<WaypointsBlob> blobData)
{
    const std::optional<RoadPoint> point =
        FindClosest([&](int id) -> const WaypointsBlob& { return blobData[id]; }, blobData.Length(), position, FP::Half,
                    {}, ignoreRallyDisabledLanes);
    return point ? point->Position : position;
}

bool WaypointsData::IsInWaypoint(FVector2 position, bool ignoreRallyDisabledLanes,
                                 UnsafeListWrapper<WaypointsBlob> blobData)
{
    return IsOnAnyRoute([&](int id) -> const WaypointsBlob& { return blobData[id]; }, blobData.Length(), position,
                        ignoreRallyDisabledLanes);
}

} // namespace ZEVO::Engine::Data
