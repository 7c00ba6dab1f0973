#pragma once

// The path search and its working memory.

#include "Platform/Navigation/PolygonGraph.h"

namespace ZEVO::Platform::Navigation {

/// Finds a corridor of polygons with A* and pulls a string through it. Keeps its working memory between searches.
class PathSearch {
public:
    /// Replaces `path` with the start, the corners to walk round and the end; leaves it alone if there is no way.
    bool Find(const PolygonGraph& graph, PolygonGraph::Place start, PolygonGraph::Place end, std::vector<Point>& path);

private:
    /// The best known way to one portal.
    struct Visit {
        FinePoint Crossing;
        double Cost = 0;
        int Previous = -1;
        bool Seen = false;
        bool Closed = false;
    };

    bool FindCorridor(const PolygonGraph& graph, PolygonGraph::Place start, PolygonGraph::Place end);
    void Expand(const PolygonGraph& graph, int node, int entry, FinePoint position, double cost, FinePoint goal);
    void PullString(FinePoint start, FinePoint end, std::vector<Point>& path);

    std::vector<Visit> m_visits;
    std::vector<int> m_touched;
    /// A heap of (estimated length, portal); the portal's number settles ties.
    std::vector<std::pair<double, int>> m_open;
    std::vector<PolygonGraph::Portal> m_corridor;
};

} // namespace ZEVO::Platform::Navigation
