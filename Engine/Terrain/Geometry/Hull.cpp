// The convex hull of points on the ground, from which a prop's footprint is taken (Props/PropItem.cpp); see Hull.h.

#include "Engine/Terrain/Geometry/Hull.h"

#include "Engine/Terrain/Geometry/Vectors.h"
#include "Platform/Core/PortableMath.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {
namespace Hull {

int Turn(glm::vec2 p, glm::vec2 q, glm::vec2 r)
{
    // The cross product of p to q and p to r. For (0, 0), (1, 0), (1, 1) it is 1, a left turn.
    const float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    if (cross > 0)
        return 1;
    return cross == 0 ? 0 : -1;
}

void KeepLeft(Contour& hull, glm::vec2 r)
{
    // Without a left turn the last point lies inside the hull or on its edge. After (0, 0) and (1,
    // 0), the point (2, 0) gives 0 and removes (1, 0). The first point is never dropped.
    while (hull.size() > 1 && Turn(hull[hull.size() - 2], hull.back(), r) != 1)
        hull.pop_back();
    if (hull.empty() || !NearlyEqual(hull.back(), r))
        hull.push_back(r);
}

double GetAngle(glm::vec2 p1, glm::vec2 p2)
{
    // The coordinates are widened to double before they are subtracted, so close points do not
    // lose their direction to float rounding.
    constexpr double DegreesPerRadian = 180 / 3.14159265358979323846;
    return Platform::PortableMath::Atan2(double{p2.y} - p1.y, double{p2.x} - p1.x) * DegreesPerRadian;
}

Contour MergeSort(glm::vec2 p0, std::span<const glm::vec2> points)
{
    if (points.size() <= 1)
        return Contour(points.begin(), points.end());
    const Contour first = MergeSort(p0, points.first(points.size() / 2));
    const Contour second = MergeSort(p0, points.subspan(points.size() / 2));
    Contour merged;
    merged.reserve(points.size());
    auto a = first.begin(), b = second.begin();
    // The strict comparison takes from the second half on a tie. This decides the order of points
    // in line with p0, and so which of them the scan keeps.
    while (a != first.end() && b != second.end())
        merged.push_back(GetAngle(p0, *a) < GetAngle(p0, *b) ? *a++ : *b++);
    merged.insert(merged.end(), a, first.end());
    merged.insert(merged.end(), b, second.end());
    return merged;
}

} // namespace Hull

Contour ConvexHull(std::span<const glm::vec2> points)
{
    glm::vec2 p0{0, 0};
    // Of several equally low points the first in the input wins, so the order of the input
    // matters.
    if (!points.empty())
        p0 = *std::ranges::min_element(points, {}, [](glm::vec2 p) { return p.y; });
    Contour others;
    // Copies of p0 have no direction from it and would upset the sort by angle.
    std::ranges::copy_if(points, std::back_inserter(others), [&](glm::vec2 p) { return !NearlyEqual(p, p0); });
    if (others.size() < 2)
        throw std::out_of_range("A convex hull needs at least two points apart from its lowest one.");

    // No other point is lower than p0, so the angles run from 0 to 180 degrees and sorting them
    // sweeps counter-clockwise without a jump from 180 to -180.
    const Contour sorted = Hull::MergeSort(p0, others);
    // The first two points around p0 join the hull without a turn test.
    Contour hull{p0, sorted[0], sorted[1]};
    for (auto r = sorted.begin() + 2; r != sorted.end(); ++r)
        Hull::KeepLeft(hull, *r);
    return hull;
}

std::vector<glm::vec2> GetMeshIntersectionPts(std::span<const MeshEdge> edges, std::span<const glm::vec3> vertices,
                                              float height)
{
    std::vector<glm::vec2> points;
    for (const auto& [from, to] : edges) {
        const glm::vec3 start = vertices[from];
        const glm::vec3 end = vertices[to];
        // Edges that only touch the plane pass. What remains spans the height, so the fraction
        // below lies between 0 and 1: from y = 0 to y = 4, a height of 1 gives 0.25.
        if (std::max(start.y, end.y) < height || std::min(start.y, end.y) > height)
            continue;
        if (start.y != end.y)
            points.push_back(ToGround(Lerp(start, end, (height - start.y) / (end.y - start.y))));
        else
            points.insert(points.end(), {ToGround(start), ToGround(end)});
    }
    return points;
}

std::vector<glm::vec2> SectionPoints(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> triangles,
                                     float bottom, float top)
{
    // The set only detects repeats; the vector keeps the order of first use, which ConvexHull
    // depends on. Pairs compare in order, so (1, 2) and (2, 1) count as two edges.
    std::set<MeshEdge> seen;
    std::vector<MeshEdge> edges;
    // An incomplete triangle at the end of the list is ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        for (const MeshEdge& edge : {MeshEdge(a, b), MeshEdge(a, c), MeshEdge(b, c)})
            if (seen.insert(edge).second)
                edges.push_back(edge);
    }

    std::vector<glm::vec2> points = GetMeshIntersectionPts(edges, vertices, bottom);
    for (const glm::vec2 point : GetMeshIntersectionPts(edges, vertices, top))
        points.push_back(point);
    // The cuts at both planes miss the corners between them, so these are added, including any on
    // the planes themselves.
    for (const glm::vec3 vertex : vertices)
        if (bottom <= vertex.y && vertex.y <= top)
            points.push_back(ToGround(vertex));
    return points;
}

} // namespace ZEVO::Engine::Terrain
