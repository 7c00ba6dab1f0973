// Convex hulls, clipping and the subtraction of cuts from polygons.

#include "Platform/Navigation/Polygons.h"

#include <algorithm>
#include <limits>

namespace ZEVO::Platform::Navigation {
namespace {

/// Corners this close to a cutting line count as lying on it, which keeps slivers from arising.
constexpr double OnLine = 1e-6;

/// The part of the polygon to the left of the line from `from` through `to`.
Polygon ClipLeft(const Polygon& polygon, FinePoint from, FinePoint to)
{
    const FinePoint direction = (to - from) / Length(to - from);
    Polygon part;
    bool hasArea = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const FinePoint a = polygon[i];
        const FinePoint b = polygon[(i + 1) % polygon.size()];
        const double sideA = Cross(direction, a - from);
        const double sideB = Cross(direction, b - from);
        hasArea |= sideA > OnLine;
        if (sideA >= -OnLine)
            part.push_back(a);
        if (std::min(sideA, sideB) < -OnLine && std::max(sideA, sideB) > OnLine)
            part.push_back(a + (b - a) * (sideA / (sideA - sideB)));
    }
    return hasArea && part.size() >= 3 ? part : Polygon();
}

} // namespace

Polygon ConvexHull(std::span<const Point> points)
{
    Polygon sorted;
    for (const Point point : points) {
        if (IsInWorld(point))
            sorted.push_back(FinePoint(point));
    }
    if (sorted.empty())
        return {};
    std::ranges::stable_sort(sorted, [](FinePoint a, FinePoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });

    // The lower chain from left to right, then the upper one back; each ends where the other starts.
    Polygon hull;
    for (int chain = 0; chain < 2; ++chain) {
        const std::size_t start = hull.size();
        for (const FinePoint point : sorted) {
            while (hull.size() >= start + 2 && Cross(hull.back() - hull[hull.size() - 2], point - hull.back()) <= 0)
                hull.pop_back();
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(sorted);
    }
    return hull.size() >= 3 ? hull : Polygon();
}

bool Contains(const Polygon& polygon, FinePoint point)
{
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (Cross(polygon[(i + 1) % polygon.size()] - polygon[i], point - polygon[i]) < 0)
            return false;
    }
    return !polygon.empty();
}

FinePoint ClosestPoint(const Polygon& polygon, FinePoint point)
{
    if (Contains(polygon, point))
        return point;
    FinePoint best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const FinePoint from = polygon[i];
        const FinePoint edge = polygon[(i + 1) % polygon.size()] - from;
        const FinePoint candidate = from + edge * std::clamp(Dot(point - from, edge) / LengthSquared(edge), 0.0, 1.0);
        if (const double distance = LengthSquared(candidate - point); distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void Subtract(const Polygon& polygon, const Polygon& cut, std::vector<Polygon>& pieces)
{
    const std::size_t start = pieces.size();
    Polygon covered = polygon;
    for (std::size_t i = 0; i < cut.size() && !covered.empty(); ++i) {
        const FinePoint from = cut[i];
        const FinePoint to = cut[(i + 1) % cut.size()];
        if (Polygon outside = ClipLeft(covered, to, from); !outside.empty())
            pieces.push_back(std::move(outside));
        covered = ClipLeft(covered, from, to);
    }
    // A polygon that the cut misses stays in one piece.
    if (covered.empty() || cut.empty()) {
        pieces.resize(start);
        pieces.push_back(polygon);
    }
}

} // namespace ZEVO::Platform::Navigation
