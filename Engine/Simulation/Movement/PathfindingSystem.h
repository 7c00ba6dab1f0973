#pragma once

#include "Engine/Components/Movement.h"
#include "Engine/Simulation/Movement/UnitAvoidance.h"
#include "Engine/Simulation/SimSystem.h"
#include "Platform/Core/LogBudget.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Navigation/Navigator.h"

namespace ZEVO::Engine::Simulation {

/// Answers path and point queries on the level's graph, and once a frame tells every unit how it may move among the
/// others. Results lie at height 0. Changes to the cuts take effect at the start of its next update.
class PathfindingSystem final : public SimSystem {
public:
    /// How far from the graph a point may lie and still be moved onto it.
    static constexpr float MaxNearestNodeDistanceForPointQuery = 10;
    static constexpr float MaxNearestNodeDistanceForPathQuery = 10;

    /// Throws if the level's navigation data is damaged.
    explicit PathfindingSystem(SimContext& sim);

    /// Replaces `path` with at least two points, or leaves it alone and gives false.
    bool PathQuery(const FVector& start, const FVector& end, Platform::DynamicBuffer<PathfindingWayPoints>& path);

    /// Where a path toward `end` ends; `start` if there is none.
    FVector PathQuery(const FVector& start, const FVector& end) { return QueryPathto(start, end).value_or(start); }
    std::optional<FVector> QueryPathto(const FVector& start, const FVector& end);

    /// The nearest walkable point.
    std::optional<FVector> PointQuery(const FVector& point) const;

    /// How many times each of the errors below is logged before the rest are not: a script may repeat its call in every
    /// frame.
    static constexpr int ReportedErrors = 10;

    // Cuts are named by the tag of the prop whose shape they have. An unknown tag or name is logged, and so is a cut
    // made twice, each `ReportedErrors` times.
    void SetPropVisibility(std::string_view tag, bool visible);
    void CreateNavmeshCutByPropTag(std::string_view tag);
    void EnableNavmeshCut(std::string_view name, bool enable);
    void SetNavmeshCutPosition(std::string_view name, Platform::Navigation::Point position);

private:
    struct NavmeshCut {
        Platform::Navigation::Point Position;
        /// Relative to the position.
        std::vector<Platform::Navigation::Point> Outline;
        bool Enabled = true;
    };

    void OnDeterministicUpdate() override;
    void ApplyCuts();
    bool FindPath(const FVector& start, const FVector& end);

    Platform::Navigation::Navigator m_navigator;
    std::vector<Platform::Navigation::Point> m_path;
    Platform::OrderedMap<std::string, NavmeshCut> m_cuts;
    bool m_cutsChanged = false;
    UnitAvoidance m_avoidance;
    Platform::LogBudget m_missingProps{
        ReportedErrors, Platform::LogLevel::Warning,
        fmt::format("More than {} props were not found by tag; the others are not reported.", ReportedErrors)};
    Platform::LogBudget m_cutsMadeTwice{
        ReportedErrors, Platform::LogLevel::Warning,
        fmt::format("More than {} navmesh cuts were made again; the others are not reported.", ReportedErrors)};
    Platform::LogBudget m_missingCuts{
        ReportedErrors, Platform::LogLevel::Warning,
        fmt::format("More than {} navmesh cuts that were asked for were missing; the others are not reported.",
                    ReportedErrors)};
};

} // namespace ZEVO::Engine::Simulation
