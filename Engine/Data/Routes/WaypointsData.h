#pragma once

// The routes of a level (`Waypoints`, `WaypointsData`) read from `Waypoints.json`, which
// Engine/Terrain/Roads/WayPoints.h samples from the roads.

#include "Engine/Common/FVector.h"
#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/Native/Views/NativeListView.h"

#include <optional>
#include <span>
#include <vector>

namespace ZEVO::Platform {
class Json;
}

namespace ZEVO::Engine::Data {

/// What a route and its table record both are: a strip of road on the ground plane, whose node i is the pair of the
/// two edges' points i. `Points` is the kind of list that holds them.
template <typename Points>
struct RouteStrip {
    int NodeCount() const
    {
        if constexpr (requires { RouteLeftEdge.Count(); })
            return RouteLeftEdge.Count();
        else
            return static_cast<int>(RouteLeftEdge.size());
    }

    /// The point across the road at a node, from the left edge at 0 to the right at 1. Throws for a node out of range.
    FVector2 CalculateWaypointLerpPosition(int nodeIndex, FP dispersal) const
    {
        return FVector2::Lerp(Node(RouteLeftEdge, nodeIndex), Node(RouteRightEdge, nodeIndex), dispersal);
    }

    /// These three have one entry for each node, and a route has at least two.
    Points RouteLeftEdge;
    Points RouteRightEdge;
    /// Unit vectors toward the next node.
    Points Orientations;
    /// At the first node.
    FP RoadWidth;
    bool DisableRally = false;
    /// Searches and lane tests pass it over.
    bool Disabled = false;

private:
    /// The lists of the arena check their index themselves.
    static FVector2 Node(const Points& points, int index)
    {
        if constexpr (requires { points.at(index); })
            return points.at(index);
        else
            return points[index];
    }
};

/// A route, as the catalogue holds it.
struct Waypoints : DataObject, RouteStrip<std::vector<FVector2>> {};

/// A route as the tables for per-frame work hold it: a plain value whose point lists live in the catalogue's arena.
struct WaypointsBlob : RouteStrip<Native::NativeListView<FVector2>> {
    /// Copies the route's lists into `arena`, which must outlive the record.
    static void Create(Native::NativeArena& arena, const Waypoints& waypoints, WaypointsBlob& blob);

    int Id = 0;
};

struct RoadPoint {
    /// At height 0.
    FVector Position;
    int WaypointsId = 0;
    /// The node at which its segment starts.
    int Index = 0;
};

class WaypointsData : public GameData<Waypoints> {
public:
    WaypointsData();

    /// Reads "Waypoints.json"; a null document holds no routes. A route that lacks a key or has one node is logged and
    /// takes no id. Throws for a document of the wrong shape.
    void Load(const Platform::Json& document);
    bool Validate() const;

    /// Id 0 is a route without nodes. Throws for an id out of range.
    const Waypoints& GetWaypoints(int id) const { return *At(id); }
    /// An unknown name is logged and gives 0.
    int GetWaypointsId(std::string_view name) const;

    /// Fills `NativeData`, once the routes are loaded.
    void BuildBlobData();

    /// Switches the route and its record. False for an unknown name, and for a route without a record (before
    /// `BuildBlobData`), which is switched all the same.
    bool EnableRoute(std::string_view routeName, bool enable);

    /// In the middle of a road. Gives `position` itself if no route qualifies.
    FVector FindClosestPointOnRoad(const FVector& position, bool ignoreRallyDisabledLanes) const;
    /// An empty `allowedRoutes` allows all. Of equally close points, the first by route and then by node is taken.
    std::optional<RoadPoint> FindClosestPointOnRoad(const FVector& position, FP dispersal,
                                                    std::span<const int> allowedRoutes,
                                                    bool ignoreRallyDisabledLanes) const;

    /// Whether the point lies on a road, edges included.
    bool IsInWaypoint(FVector2 position, bool ignoreRallyDisabledLanes) const;

    // The same on the records, for work that has only the table. Routes that scripts switch off stay off.
    static FVector FindClosestPointOnRoad(const FVector& position, bool ignoreRallyDisabledLanes,
                                          UnsafeListWrapper<WaypointsBlob> blobData);
    static bool IsInWaypoint(FVector2 position, bool ignoreRallyDisabledLanes,
                             UnsafeListWrapper<WaypointsBlob> blobData);

    /// A record at each route's id; id 0 holds an empty one.
    UnsafeListHandle<WaypointsBlob> NativeData;

private:
    /// Holds the records' point lists for the rest of the game.
    Native::NativeArena m_nativeContainer;
};

} // namespace ZEVO::Engine::Data
