// Answers path and point queries on the level's graph, and applies the cuts that props make in it. The search itself is
// `PathSearch::FindCorridor` (Platform/Navigation/PathSearch.cpp), the cuts taken out by `Navigator::SetCuts`. Who
// avoids whom, and the lock of a unit that has not turned yet, are in UnitAvoidance.cpp. An unknown cut's reports,
// whether it was switched or moved, share one budget.

#include "Engine/Simulation/Movement/PathfindingSystem.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Movement/GroundPoints.h"
#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using namespace Platform::Navigation;
using Platform::LogBudget;
namespace Log = Platform::Log;

// Runs in the constructor's initializer list, before the system's own members can be used, so it
// takes `sim` as an argument. A level without navigation data gets a default-built navigator.
Navigator LoadGraph(const SimContext& sim)
{
    if (sim.Data.PathFindingData.empty())
        return {};
    return {NavigationData::Parse(sim.Data.PathFindingData),
            sim.Options.UseGridGraph ? GraphKind::Grid : GraphKind::Mesh};
}

// The budget is passed in and asked only after a miss, so props that are found never use it up.
std::optional<PropShape> GetPropInstanceByTag(const SimContext& sim, std::string_view tag, LogBudget& misses)
{
    std::optional<PropShape> prop = sim.Geometry.FindProp(tag);
    if (!prop && misses.Take())
        Log::Error("No prop found by Tag \"{}\"", Log::Name(tag));
    return prop;
}

} // namespace

PathfindingSystem::PathfindingSystem(SimContext& sim) : SimSystem(sim, "PathfindingSystem"), m_navigator(LoadGraph(sim))
{
    // While no unit is there to steer, changed cuts wait for the first one.
    AddQuery(Query().With<RvoComponent>());
    // Units need the borders from the first frame on. Later on `ApplyCuts` hands them over again,
    // after each change of the cuts.
    if (!sim.Options.DisableNavmeshObstaclesInRvo && !sim.Data.PathFindingData.empty())
        m_avoidance.SetObstacles(m_navigator.Borders());
}

void PathfindingSystem::OnDeterministicUpdate()
{
    // Changes only raise the flag, so many of them in one frame cost one rebuild. Cuts go in
    // before the avoidance update, which then already steers by the new borders.
    if (std::exchange(m_cutsChanged, false))
        ApplyCuts();
    m_avoidance.Update(m_world, m_clock.ScaledDeltaTime.AsFloat());

    SnapshotCollector& checkPoint = m_sim.Input->CreateSnapshotCollector("RVOCalculated");
    checkPoint.Add("ObstacleCount", m_avoidance.ObstacleCount());
    checkPoint.Add("AgentCount", m_avoidance.AgentCount());
    checkPoint.Finish();
}

// The result lands in `m_path`, which each search shares. Read it before the next call to
// `FindPath`, or it belongs to another query.
bool PathfindingSystem::FindPath(const FVector& start, const FVector& end)
{
    return m_navigator.FindPath(ToGround(start), ToGround(end), MaxNearestNodeDistanceForPathQuery, m_path);
}

bool PathfindingSystem::PathQuery(const FVector& start, const FVector& end,
                                  Platform::DynamicBuffer<PathfindingWayPoints>& path)
{
    if (!FindPath(start, end)) {
        if (Build::OutputDebugLog)
            Log::Warning("Pathfinding: Can not find path from {} to {}", start.ToString(), end.ToString());
        return false;
    }
    // Cleared only after the search has succeeded, so that a failed query leaves the caller's old
    // path whole.
    path.clear();
    for (const Point point : m_path)
        path.push_back({FromGround(point)});
    return true;
}

std::optional<FVector> PathfindingSystem::QueryPathto(const FVector& start, const FVector& end)
{
    // The last point is taken from the path, not from `end`, because an end off the graph is first
    // moved onto it.
    return FindPath(start, end) ? std::optional(FromGround(m_path.back())) : std::nullopt;
}

std::optional<FVector> PathfindingSystem::PointQuery(const FVector& point) const
{
    // The equality below is tested on converted ground points: it asks whether the navigator gave
    // back the very point it was handed.
    const std::optional<Point> nearest =
        m_navigator.NearestWalkable(ToGround(point), MaxNearestNodeDistanceForPointQuery);
    if (!nearest)
        return std::nullopt;
    // A walkable point keeps its bits, which the trip through floats would round.
    return *nearest == ToGround(point) ? point.x0z() : FromGround(*nearest);
}

void PathfindingSystem::SetPropVisibility(std::string_view tag, bool visible)
{
    // The lookup serves only as a check that the tag exists, and reports it if not. The shape it
    // returns is not used.
    if (GetPropInstanceByTag(m_sim, tag, m_missingProps))
        m_sim.Geometry.SetPropVisibility(tag, visible);
}

void PathfindingSystem::CreateNavmeshCutByPropTag(std::string_view tag)
{
    const std::optional<PropShape> prop = GetPropInstanceByTag(m_sim, tag, m_missingProps);
    if (!prop)
        return;
    // A second call must not touch the first cut, which may have been moved or switched off since
    // it was made.
    if (m_cuts.Contains(tag)) {
        if (m_cutsMadeTwice.Take())
            Log::Error("Create NavmeshCut failed! NavmeshCut \"{}\" is already exists!", Log::Name(tag));
        return;
    }
    // The entry has to be in the map before `SetNavmeshCutPosition` runs, which finds it by name
    // and would otherwise report it as missing. It starts out enabled.
    NavmeshCut& cut = m_cuts[tag];
    for (const PropShape::Point vertex : prop->Vertices)
        cut.Outline.push_back({vertex.x, vertex.z});
    SetNavmeshCutPosition(tag, {prop->Position.x, prop->Position.z});
}

void PathfindingSystem::SetNavmeshCutPosition(std::string_view name, Point position)
{
    NavmeshCut* const cut = m_cuts.Find(name);
    if (!cut) {
        if (m_missingCuts.Take())
            Log::Error("SetNavmeshCutPosition failed! NavmeshCut \"{}\" doesn't exist!", Log::Name(name));
        return;
    }
    // Outline corners stay relative, so moving a cut means changing this one value. The graph
    // itself is not touched until the next update.
    cut->Position = position;
    m_cutsChanged = true;
}

void PathfindingSystem::EnableNavmeshCut(std::string_view name, bool enable)
{
    // Setting the state a cut already has asks for no rebuild. The `|=` keeps a change that is
    // already pending from being forgotten.
    if (NavmeshCut* const cut = m_cuts.Find(name))
        m_cutsChanged |= std::exchange(cut->Enabled, enable) != enable;
    else if (m_missingCuts.Take())
        Log::Error("EnableNavmeshCut failed! NavmeshCut \"{}\" doesn't exist!", Log::Name(name));
}

// Builds the full list of outlines anew each time. A disabled cut is simply left out of it, while
// its entry keeps its shape and position for later.
void PathfindingSystem::ApplyCuts()
{
    std::vector<std::vector<Point>> outlines;
    for (const auto& [name, cut] : m_cuts) {
        if (!cut.Enabled)
            continue;
        // `emplace_back` copies the outline, and only the copy is shifted; the stored one stays
        // relative. A corner at (1, 2) of a cut at (10, 5) goes out as (11, 7).
        for (Point& corner : outlines.emplace_back(cut.Outline))
            corner = corner + cut.Position;
    }
    m_navigator.SetCuts(outlines);
    // The borders are read after `SetCuts`, so that they include the new cuts.
    if (!m_sim.Options.DisableNavmeshObstaclesInRvo)
        m_avoidance.SetObstacles(m_navigator.Borders());
}

} // namespace ZEVO::Engine::Simulation
