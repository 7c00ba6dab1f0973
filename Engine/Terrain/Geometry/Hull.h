#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Terrain {

using Contour = std::vector<glm::vec2>;

/// The corners of the smallest convex polygon around the points, counter-clockwise from the first lowest point.
/// Throws `std::out_of_range` unless at least two points differ from that one.
Contour ConvexHull(std::span<const glm::vec2> points);

/// Two indices into a vertex list.
using MeshEdge = std::pair<std::uint32_t, std::uint32_t>;

/// Where the edges cross a horizontal plane, as (x, z). An edge that lies in the plane gives both its ends.
std::vector<glm::vec2> GetMeshIntersectionPts(std::span<const MeshEdge> edges, std::span<const glm::vec3> vertices,
                                              float height);

/// The ground points that outline the part of a mesh between two heights: the input of its section's hull.
std::vector<glm::vec2> SectionPoints(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> triangles,
                                     float bottom, float top);

} // namespace ZEVO::Engine::Terrain
