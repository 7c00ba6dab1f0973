#pragma once

// A tile's geometry (`MeshPatch`), and the shape under which its patch is looked up (`TileInfo`).

#include "Engine/Terrain/Geometry/Vectors.h"

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZEVO::Engine::Terrain {

/// A point of the surface while it is being shaped.
struct Vertex {
    glm::vec3 Position{0};
    glm::vec3 Normal = Up;

    /// `t` is clamped, and the normal comes out normalised.
    static Vertex Lerp(const Vertex& from, const Vertex& to, float t);
};

/// The shape of a tile, under which its patch is looked up. Corners run (0,0), (1,0), (1,1), (0,1); edge i runs from
/// corner i to corner i + 1.
struct TileInfo {
    std::array<float, 4> Heights{}; ///< Above the lowest corner.
    std::array<int, 4> Splines{};
    int InnerSpline = 0;
    bool ReverseInner = false;

    /// The same shape turned by 0 to 3 quarter turns. Any other `phase` gives the all-zero key.
    TileInfo Rotation(int phase) const;

    auto operator<=>(const TileInfo&) const = default;
};

/// A tile's geometry. The origin is the tile's centre, at the height of its lowest corner.
struct MeshPatch {
    std::vector<glm::vec3> Points;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;  ///< Layer coordinates; when empty, the tile computes them.
    std::vector<glm::vec2> Uv2s; ///< The patch's own coordinates, if it has any.
    std::vector<std::uint32_t> Tris;
};

/// The variants of one shape.
struct MeshPatchCollection {
    TileInfo Key;
    std::vector<std::shared_ptr<MeshPatch>> MeshPatches;
};

} // namespace ZEVO::Engine::Terrain
