#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Terrain {

using Contour = std::vector<glm::vec2>;

/// A scan of the points by their angle around the first lowest point: the corners counter-clockwise from that point.
/// A point in line with two corners stays when nothing after it in the scan straightens the line, so the result may
/// hold more than the corners. Throws `std::out_of_range` unless at least two points differ from the first lowest.
Contour ConvexHull(std::span<const glm::vec2> points);

// The steps of the scan.
namespace Hull {

/// 1 for a left turn from p over q to r, -1 for a right turn or a NaN, 0 for a straight line.
int Turn(glm::vec2 p, glm::vec2 q, glm::vec2 r);
/// Drops the hull's last points while they and `r` do not turn left, then appends `r` unless it repeats the last.
void KeepLeft(Contour& hull, glm::vec2 r);
/// The direction from p1 to p2 in degrees, from -180 to 180.
double GetAngle(glm::vec2 p1, glm::vec2 p2);
/// By ascending angle around `p0`. Stable but for equal angles, where the later half of each split comes first.
Contour MergeSort(glm::vec2 p0, std::span<const glm::vec2> points);

} // namespace Hull

/// Two indices into a vertex list.
using MeshEdge = std::pair<std::uint32_t, std::uint32_t>;

/// Where the edges cross a horizontal plane, as (x, z). An edge that lies in the plane gives both its ends.
std::vector<glm::vec2> GetMeshIntersectionPts(std::span<const MeshEdge> edges, std::span<const glm::vec3> vertices,
                                              float height);

/// The ground points that outline the part of a mesh between two heights: the input of its section's hull.
std::vector<glm::vec2> SectionPoints(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> triangles,
                                     float bottom, float top);

} // namespace ZEVO::Engine::Terrain
