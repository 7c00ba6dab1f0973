#pragma once

#include "Engine/Terrain/Tiles/MeshPatch.h"

#include <span>

namespace ZEVO::Engine::Terrain {

class ProfileSpline;

/// What a sloped tile without a tile set is shaped from. Positions are the tile map's.
struct PatchOutline {
    Vertex SouthWest, NorthWest, NorthEast, SouthEast;
    /// The samples strictly between the corners, running south to north or west to east.
    std::span<const Vertex> West, North, East, South;
    glm::vec3 Origin; ///< Becomes the patch's origin.
};

struct PatchStyle {
    const ProfileSpline& Outer; ///< Dominates near the tile's edges.
    const ProfileSpline& Inner; ///< Dominates in its middle.
    int SubdivLevel;
    float TileSize;
};

/// Points come in this order: the four corners as in the outline, the west, north, east and south samples, and a square
/// inner grid whose rows run from east to west, southmost first.
MeshPatch GenerateMeshPatchData(const PatchOutline& outline, const TileInfo& shape, const PatchStyle& style);

/// Stitches two rows of point indices whose first points, and last points, face each other. `dir` picks the winding.
std::vector<std::uint32_t> TrisFromTwoEdge(std::span<const std::uint32_t> inner, std::span<const std::uint32_t> outer,
                                           bool dir);

} // namespace ZEVO::Engine::Terrain
