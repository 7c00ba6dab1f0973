// Decides a path: A* over the portals (`PathSearch::FindCorridor`) and the string pulled through the corridor
// (`PathSearch::PullString`).

#include "Platform/Navigation/PathSearch.h"

#include <algorithm>

namespace ZEVO::Platform::Navigation {
namespace {

using Portal = PolygonGraph::Portal;

/// Points this close are one point.
constexpr double Touching = 1e-6;

/// The point of the portal that makes the way from `from` to `goal` shortest. Searching over such points, and not
/// over midpoints, keeps corridors straight among polygons of very different sizes.
FinePoint BestCrossing(const Portal& portal, FinePoint from, FinePoint goal)
{
    const FinePoint span = portal.Left - portal.Right;
    const double fromSide = std::abs(Cross(span, from - portal.Right));
    const double goalSide = std::abs(Cross(span, goal - portal.Right));
    const FinePoint aim = fromSide > 0 ? from + (goal - from) * (fromSide / (fromSide + goalSide)) : from;
    return portal.Right + span * std::clamp(Dot(aim - portal.Right, span) / LengthSquared(span), 0.0, 1.0);
}

bool LiesOn(const Portal& portal, FinePoint point)
{
    return Length(BestCrossing(portal, point, point) - point) <= Touching;
}

} // namespace

bool PathSearch::Find(const PolygonGraph& graph, PolygonGraph::Place start, PolygonGraph::Place end,
                      std::vector<Point>& path)
{
    m_corridor.clear();
    if (start.Node != end.Node && !(graph.AreConnected(start.Node, end.Node) && FindCorridor(graph, start, end)))
        return false;
    PullString(start.Position, end.Position, path);
    return true;
}

bool PathSearch::FindCorridor(const PolygonGraph& graph, PolygonGraph::Place start, PolygonGraph::Place end)
{
    for (const int portal : m_touched)
        m_visits[portal] = {};
    m_touched.clear();
    m_open.clear();
    m_visits.resize(graph.Portals().size());

    Expand(graph, start.Node, -1, start.Position, 0, end.Position);
    while (!m_open.empty()) {
        std::ranges::pop_heap(m_open, std::greater());
        const int portal = m_open.back().second;
        m_open.pop_back();
        Visit& visit = m_visits[portal];
        if (visit.Closed)
            continue;
        visit.Closed = true;

        const int node = graph.Portals()[portal].To;
        if (node == end.Node) {
            for (int step = portal; step >= 0; step = m_visits[step].Previous)
                m_corridor.push_back(graph.Portals()[step]);
            std::ranges::reverse(m_corridor);
            return true;
        }
        Expand(graph, node, portal, visit.Crossing, visit.Cost, end.Position);
    }
    return false;
}

void PathSearch::Expand(const PolygonGraph& graph, int node, int entry, FinePoint position, double cost, FinePoint goal)
{
    // Each crossing costs a trifle, so that of equally long ways the one that never doubles back wins.
    constexpr double CrossingCost = 1e-7;
    for (int portal = graph.FirstPortal(node); portal < graph.FirstPortal(node + 1); ++portal) {
        Visit& visit = m_visits[portal];
        if (visit.Closed)
            continue;
        const FinePoint crossing = BestCrossing(graph.Portals()[portal], position, goal);
        const double reached = cost + Length(crossing - position) + CrossingCost;
        const double estimate = reached + Length(goal - crossing);
        if (visit.Seen && estimate >= visit.Cost + Length(goal - visit.Crossing))
            continue;
        if (!visit.Seen)
            m_touched.push_back(portal);
        visit = {crossing, reached, entry, true};
        m_open.emplace_back(estimate, portal);
        std::ranges::push_heap(m_open, std::greater());
    }
}

// The funnel is what can be seen from the last corner through all portals so far. When one side would cross the
// other, the other's end is the next corner.
void PathSearch::PullString(FinePoint start, FinePoint end, std::vector<Point>& path)
{
    m_corridor.push_back({end, end});
    path.assign(1, Point(start));
    FinePoint apex = start;
    for (std::size_t next = 0;;) {
        while (next + 1 < m_corridor.size() && LiesOn(m_corridor[next], apex))
            ++next;
        if (next + 1 >= m_corridor.size())
            break;

        std::size_t left = next;
        std::size_t right = next;
        std::optional<FinePoint> corner;
        for (std::size_t i = next + 1; i < m_corridor.size() && !corner; ++i) {
            const FinePoint leftSide = m_corridor[left].Left - apex;
            const FinePoint rightSide = m_corridor[right].Right - apex;
            const FinePoint newLeft = m_corridor[i].Left - apex;
            const FinePoint newRight = m_corridor[i].Right - apex;
            const bool narrowsRight = Cross(rightSide, newRight) >= 0;
            const bool narrowsLeft = Cross(leftSide, newLeft) <= 0;
            if (narrowsRight && Cross(leftSide, newRight) > 0) {
                corner = m_corridor[left].Left;
                next = left + 1;
            } else if (narrowsLeft && Cross(rightSide, newLeft) < 0) {
                corner = m_corridor[right].Right;
                next = right + 1;
            }
            left = narrowsLeft ? i : left;
            right = narrowsRight ? i : right;
        }
        if (!corner)
            break;
        apex = *corner;
        if (Point(apex) != path.back() && Point(apex) != Point(end))
            path.push_back(Point(apex));
    }
    path.push_back(Point(end));
}

} // namespace ZEVO::Platform::Navigation
