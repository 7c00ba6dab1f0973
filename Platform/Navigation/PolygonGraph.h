#pragma once

// The graph of convex polygons and portals that a search walks.

#include "Platform/Navigation/BoxTree.h"

#include <optional>

namespace ZEVO::Platform::Navigation {

/// Convex polygons, the portals between them and the borders around them. Never changes once it is made.
class PolygonGraph {
public:
    /// A way out of a polygon; its ends are named as seen when leaving.
    struct Portal {
        FinePoint Left;
        FinePoint Right;
        int To = 0;
    };

    struct Place {
        int Node = 0;
        FinePoint Position;
    };

    PolygonGraph() = default;
    explicit PolygonGraph(std::vector<Polygon> polygons);

    /// Of equally near polygons the first is taken.
    std::optional<Place> Nearest(FinePoint point, double maxDistance) const;

    bool AreConnected(int nodeA, int nodeB) const { return m_islands[nodeA] == m_islands[nodeB]; }

    /// Those that lead out of node n lie from `FirstPortal(n)` up to `FirstPortal(n + 1)`.
    std::span<const Portal> Portals() const { return m_portals; }
    int FirstPortal(int node) const { return m_firstPortals[node]; }

    std::span<const Border> Borders() const { return m_borders; }

private:
    void LinkEdge(int node, FinePoint from, FinePoint to);
    void FindIslands();

    std::vector<Polygon> m_polygons;
    BoxTree m_tree;
    std::vector<Portal> m_portals;
    std::vector<int> m_firstPortals;
    std::vector<Border> m_borders;
    std::vector<int> m_islands;
};

} // namespace ZEVO::Platform::Navigation
