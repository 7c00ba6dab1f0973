#pragma once

// Operations on convex polygons.

#include "Platform/Navigation/Plane.h"

#include <span>

namespace ZEVO::Platform::Navigation {

/// Empty if the points enclose no area. Points outside the world are ignored.
Polygon ConvexHull(std::span<const Point> points);

/// The edge counts as inside.
bool Contains(const Polygon& polygon, FinePoint point);

/// The point itself if it lies inside.
FinePoint ClosestPoint(const Polygon& polygon, FinePoint point);

/// Appends convex pieces that cover what `cut` leaves of `polygon`.
void Subtract(const Polygon& polygon, const Polygon& cut, std::vector<Polygon>& pieces);

} // namespace ZEVO::Platform::Navigation
