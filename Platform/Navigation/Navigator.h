#pragma once

// A level's graph and its queries; the search itself is in PathSearch.cpp.

#include "Platform/Navigation/NavigationData.h"
#include "Platform/Navigation/PathSearch.h"

namespace ZEVO::Platform::Navigation {

enum class GraphKind { Mesh, Grid };

/// Answers path and point queries on one graph of a level. Equal calls give equal bits on every machine.
class Navigator {
public:
    /// An open plane, for a level without navigation data.
    Navigator();
    Navigator(NavigationData data, GraphKind kind);

    /// Replaces all cuts and rebuilds the graph at once. A cut is the convex hull of its points; on a grid it blocks
    /// the cells whose centres it covers.
    void SetCuts(std::span<const std::vector<Point>> cuts);

    /// A walkable point comes back unchanged.
    std::optional<Point> NearestWalkable(Point point, float maxDistance) const;

    /// Moves both ends to their nearest walkable points and replaces `path` with at least two points, from the one to
    /// the other. False, with `path` untouched, if an end is farther off than `snapDistance` or no way joins them.
    bool FindPath(Point start, Point end, float snapDistance, std::vector<Point>& path);

    /// Valid until the cuts change.
    std::span<const Border> Borders() const { return m_graph.Borders(); }

private:
    NavigationData m_data;
    GraphKind m_kind;
    PolygonGraph m_graph;
    PathSearch m_search;
};

} // namespace ZEVO::Platform::Navigation
