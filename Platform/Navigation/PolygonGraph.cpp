// Decides where polygons are joined (`PolygonGraph::LinkEdge`), their islands, and the polygon nearest a point.

#include "Platform/Navigation/PolygonGraph.h"

#include "Platform/Navigation/Polygons.h"

#include <algorithm>
#include <array>

namespace ZEVO::Platform::Navigation {
namespace {

/// Edges this close run together, and shorter stretches are no stretches. Well above the rounding of a baked float.
constexpr double Tolerance = 1e-3;

struct Edge {
    FinePoint From;
    FinePoint To;

    double Size() const { return Length(To - From); }
    double Along(FinePoint point) const { return Dot(To - From, point - From) / Size(); }
    double Beside(FinePoint point) const { return std::abs(Cross(To - From, point - From)) / Size(); }
    FinePoint At(double along) const { return along >= Size() ? To : From + (To - From) * (along / Size()); }
};

bool FaceEachOther(const Edge& a, const Edge& b)
{
    // The shorter is measured against the longer, whose direction is the more exact.
    const auto& [shorter, longer] = a.Size() < b.Size() ? std::pair(a, b) : std::pair(b, a);
    return Dot(a.To - a.From, b.To - b.From) < 0 && longer.Beside(shorter.From) <= Tolerance &&
           longer.Beside(shorter.To) <= Tolerance;
}

} // namespace

PolygonGraph::PolygonGraph(std::vector<Polygon> polygons) : m_polygons(std::move(polygons))
{
    std::vector<Box> boxes;
    for (const Polygon& polygon : m_polygons)
        boxes.push_back(Box::Around(polygon));
    m_tree = BoxTree(boxes);

    m_firstPortals.push_back(0);
    for (int node = 0; node < std::ssize(m_polygons); ++node) {
        const Polygon& polygon = m_polygons[node];
        for (std::size_t i = 0; i < polygon.size(); ++i)
            LinkEdge(node, polygon[i], polygon[(i + 1) % polygon.size()]);
        m_firstPortals.push_back(static_cast<int>(m_portals.size()));
    }
    FindIslands();
}

// Neighbours are found by geometry and not by shared corners, because cuts and merged grid cells leave corners in the
// middle of other polygons' edges.
void PolygonGraph::LinkEdge(int node, FinePoint from, FinePoint to)
{
    const Edge edge{from, to};
    std::vector<std::pair<double, double>> shared;
    m_tree.ForEachOverlap(Box::Around(std::array{from, to}, Tolerance), [&](int neighbour) {
        const Polygon& polygon = m_polygons[neighbour];
        for (std::size_t i = 0; neighbour != node && i < polygon.size(); ++i) {
            const Edge other{polygon[i], polygon[(i + 1) % polygon.size()]};
            if (!FaceEachOther(edge, other))
                continue;
            const double start = std::max(0.0, edge.Along(other.To));
            const double end = std::min(edge.Size(), edge.Along(other.From));
            if (end - start > Tolerance) {
                m_portals.push_back({edge.At(end), edge.At(start), neighbour});
                shared.emplace_back(start, end);
            }
        }
    });

    std::ranges::sort(shared);
    shared.emplace_back(edge.Size(), edge.Size());
    double reached = 0;
    for (const auto& [start, end] : shared) {
        if (start - reached > Tolerance)
            m_borders.push_back({Point(edge.At(reached)), Point(edge.At(start))});
        reached = std::max(reached, end);
    }
}

void PolygonGraph::FindIslands()
{
    m_islands.assign(m_polygons.size(), -1);
    std::vector<int> open;
    for (int seed = 0; seed < std::ssize(m_polygons); ++seed) {
        open.push_back(seed);
        while (!open.empty()) {
            const int node = open.back();
            open.pop_back();
            if (m_islands[node] >= 0)
                continue;
            m_islands[node] = seed;
            for (int portal = FirstPortal(node); portal < FirstPortal(node + 1); ++portal)
                open.push_back(m_portals[portal].To);
        }
    }
}

std::optional<PolygonGraph::Place> PolygonGraph::Nearest(FinePoint point, double maxDistance) const
{
    // Most points lie on the graph or just beside it, so a small search comes first.
    for (const double radius : {std::min(Tolerance, maxDistance), maxDistance}) {
        std::optional<Place> best;
        double bestDistance = radius * radius;
        m_tree.ForEachOverlap(Box::Around(std::array{point}, radius), [&](int node) {
            const FinePoint closest = ClosestPoint(m_polygons[node], point);
            const double distance = LengthSquared(closest - point);
            if (distance < bestDistance || (distance == bestDistance && (!best || node < best->Node))) {
                best = Place{node, closest};
                bestDistance = distance;
            }
        });
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace ZEVO::Platform::Navigation
