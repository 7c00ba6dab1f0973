#pragma once

#include "Engine/Terrain/Geometry/MeshData.h"

namespace ZEVO::Engine::Terrain {

class GroundSurface;
class TileMap;

/// The part of a map that one body of water covers.
class FloodedArea {
public:
    /// Floods the connected control points that lie below `level`, starting at the grid position `pick`.
    FloodedArea(const TileMap& map, float level, glm::vec2 pick);

    float Level() const { return m_level; }
    /// Whether the tile touches a flooded point.
    bool UsesTile(int col, int row) const;
    /// Whether a position lies in or on the edge of such a tile.
    bool Covers(glm::vec2 position) const;

    /// A box around the area, in grid units.
    glm::ivec2 Low, High;

private:
    float m_level;
    glm::ivec2 m_tileCount;
    std::vector<bool> m_usedTiles;
};

/// One quad for each tile of open water, split down to eighths of a tile where the shore crosses.
MeshData GenerateWaterMesh(const FloodedArea& area, const GroundSurface& ground);

/// The vertex colour for ground that lies `depth` above the surface (negative under water): its grey grows with the
/// depth, and its alpha fades out at the shore.
glm::vec4 CalculateColor(float depth);

} // namespace ZEVO::Engine::Terrain
