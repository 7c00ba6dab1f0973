// Decides where each wave comes into the camera's area, for the HUD's indicators.

#include "Engine/Simulation/Waves/WaveIndicators.h"

#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

// Both the search for a crossing and the middle of a road's two edges use this, so everything
// stays in fixed point once the camera's floats are converted.
FVector2 Midpoint(FVector2 a, FVector2 b)
{
    return (a + b) / 2;
}

// The camera's area in the simulation's fixed point. The area's Z becomes a point's y, and Top is
// the larger y: a CenterZ of 10 with a Height of 6 gives Top 13 and Bottom 7.
struct VisibleRect {
    explicit VisibleRect(const VisibleArea& area)
        : Left(FP::FromFloat(area.CenterX - area.Width / 2)), Right(FP::FromFloat(area.CenterX + area.Width / 2)),
          Top(FP::FromFloat(area.CenterZ + area.Height / 2)), Bottom(FP::FromFloat(area.CenterZ - area.Height / 2))
    {}

    // The comparisons are strict, so a point exactly on an edge counts as inside.
    bool IsOutside(FVector2 point) const
    {
        return point.x < Left || point.x > Right || point.y < Bottom || point.y > Top;
    }

    /// Roughly where the line between the two crosses the edge.
    FVector2 Cross(FVector2 outside, FVector2 inside) const
    {
        constexpr FP SquaredTolerance = FP::FromRaw(429496729); // 0.1
        // Halves the stretch until it is no longer than about 0.32, the root of the tolerance. One
        // end always stays outside and the other inside, so the edge remains between them; this
        // holds only if the caller passes them in that order. A stretch of 8 shrinks to 4, 2, 1,
        // 0.5 and 0.25, and stops there because 0.0625 is below 0.1.
        while (FVector2::DistanceSquared(outside, inside) > SquaredTolerance) {
            const FVector2 middle = Midpoint(outside, inside);
            (IsOutside(middle) ? outside : inside) = middle;
        }
        return Midpoint(outside, inside);
    }

    FP Left, Right, Top, Bottom;
};

// Needs at least one node and edges of equal length, which `FindWaveIndicators` checks first. Only
// nodes are tested against the view, not the stretches between them; if none is inside, the start
// of the route serves.
FVector2 EntryPoint(const Data::Waypoints& route, const std::optional<VisibleArea>& area)
{
    const auto middleOf = [&](int node) { return Midpoint(route.RouteLeftEdge[node], route.RouteRightEdge[node]); };
    if (area) {
        const VisibleRect rect(*area);
        for (int node = 0; node < route.NodeCount(); ++node) {
            // The first node inside ends the search, so the node before it is known to be outside,
            // as `Cross` requires. Node 0 has none before it and is used as it is.
            if (!rect.IsOutside(middleOf(node)))
                return node == 0 ? middleOf(0) : rect.Cross(middleOf(node - 1), middleOf(node));
        }
    }
    return middleOf(0);
}

// One flying unit is enough. An entry without a unit is passed over before its reference is
// followed, and an empty group gives false.
bool HasFlyer(const Data::SharedData& data, const Data::SubWave& subWave)
{
    return std::ranges::any_of(data.SpawnGroupPatternData.GetGroup(subWave.GroupRef.Id()).Units,
                               [](const Data::SpawnGroupUnit& unit) {
                                   return unit.UnitRef && unit.UnitRef->GetComponent<UnitStatsComponent>().IsAir();
                               });
}

// The indicator's position is not set until `FindWaveIndicators` works it out, once per route.
struct RouteIndicator {
    int RouteId = 0;
    WaveIndicator Indicator;
};

/// What comes along each route, in the order in which the wave first uses them.
std::vector<RouteIndicator> GroupByRoute(const Data::SharedData& data, const Data::Wave& wave)
{
    std::vector<RouteIndicator> routes;
    for (const Data::SubWave& subWave : wave.SubWaves) {
        // Skipped before the route is recorded, so a route used only by hidden subwaves gets no
        // indicator at all.
        if (subWave.HideWaveIndicator)
            continue;
        const WaveIndicator indicator{.HasFlyer = HasFlyer(data, subWave), .Affinity = subWave.Affinity};
        // Subwaves on routes 3, 1 and 3 give two entries, 3 and then 1, with the last subwave
        // merged into the first entry.
        const auto known = std::ranges::find(routes, subWave.WaypointsRef.Id(), &RouteIndicator::RouteId);
        if (known == routes.end())
            routes.push_back({subWave.WaypointsRef.Id(), indicator});
        else
            known->Indicator.Merge(indicator);
    }
    return routes;
}

void AddOrMerge(std::vector<WaveIndicator>& indicators, const WaveIndicator& added)
{
    // Less than one unit apart counts as near; exactly one unit does not. The earlier indicator
    // keeps its place, so the order matters: with x at 0, 0.8 and 1.6, the second joins the first
    // at 0 and the third stands alone.
    const auto near = std::ranges::find_if(indicators, [&](const WaveIndicator& other) {
        return FVector2::DistanceSquared(other.Position, added.Position) < 1;
    });
    if (near == indicators.end())
        indicators.push_back(added);
    else
        near->Merge(added);
}

} // namespace

void WaveIndicator::Merge(const WaveIndicator& other)
{
    HasFlyer = HasFlyer || other.HasFlyer;
    // The first affinity other than None wins, so merging in another order can give another
    // result.
    if (Affinity == Views::SpawnLane::Types::Affinity::None)
        Affinity = other.Affinity;
}

std::vector<WaveIndicator> FindWaveIndicators(const SimContext& sim, const Data::Wave& wave)
{
    std::vector<WaveIndicator> indicators;
    for (auto [routeId, indicator] : GroupByRoute(sim.Data, wave)) {
        const Data::Waypoints& route = sim.Data.WaypointsData.GetWaypoints(routeId);
        // `EntryPoint` reads both edges with one index, so empty or uneven edges would be read
        // past their end. Such a route is logged and left out, and the others still get their
        // indicators.
        if (route.RouteLeftEdge.empty() || route.RouteLeftEdge.size() != route.RouteRightEdge.size()) {
            Platform::Log::Error("Invalid waypoints data {}", route.Name);
            continue;
        }
        indicator.Position = EntryPoint(route, sim.Host.CameraArea());
        AddOrMerge(indicators, indicator);
    }
    return indicators;
}

} // namespace ZEVO::Engine::Simulation
