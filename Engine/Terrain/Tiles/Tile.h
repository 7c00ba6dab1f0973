#pragma once

// A tile map's control points (`ControlPoint`) and tiles (`Tile`), and how a tile's painted layers are packed into its
// vertex colour.

#include "Engine/Terrain/Geometry/MeshData.h"
#include "Engine/Terrain/Tiles/MeshPatch.h"

namespace ZEVO::Engine::Terrain {

inline constexpr int LayerCount = 4;

/// One value for each texture layer.
using LayerValues = std::array<int, LayerCount>;

struct ControlPoint {
    /// The normal is up except where a ramp has been edited.
    Vertex VertexData;
    bool IsBorder = false;
    bool IsRamp = false;
    int TileSetId = 0; ///< 0 for none; k for the k-th tile set.
    bool IsClamped = false;
    LayerValues TextureValue{}; ///< 1 where the layer is painted.
    LayerValues TextureVariation{};

    float Height() const { return VertexData.Position.y; }
};

enum class TileType { General, Flat, Border, Ramp };

/// The square between four neighbouring control points.
struct Tile {
    TileType Type = TileType::General;
    int TileSetId = 0;
    glm::vec3 Position{0}; ///< Of its centre, at the height of its lowest corner.
    int QuarterTurns = 0;  ///< Each turns the patch by -90 degrees about y.
    float TileSize = 1;
    std::shared_ptr<MeshPatch> Patch; ///< Shared by the tiles of one shape.
    bool Clamp = false;
    bool FacesDown = false;
    int MeshPatchVariation = 0; ///< 0 picks a tile-set variant at random; v forces variant v - 1.
    /// Bits 0 to 3 tell whether the layer is painted at the corners (1,0), (0,0), (1,1) and (0,1).
    LayerValues TextureMasks{};
    LayerValues TextureVariation{};

    float YRotation() const { return -90.0f * static_cast<float>(QuarterTurns); }
    /// From the patch's space to the tile map's.
    glm::vec3 Place(glm::vec3 point) const { return Position + Turn(point); }

    void UpdateTileTexture(int cornerBit, const LayerValues& values, const LayerValues& variations);

    /// Layer coordinates that stay aligned with the world however the tile is turned.
    std::vector<glm::vec2> CalculateUV() const;
    /// In the patch's space, with the layer codes as its vertex colour. Empty without a patch.
    MeshData GenerateMesh() const;

private:
    glm::vec3 Turn(glm::vec3 point) const;
};

/// `n` with bit `pos` set to bit 0 of `b`.
int ModifyBit(int n, int pos, int b);
/// Texture coordinates turned by `phase` quarter turns, as a tile turned by -90 degrees each would need them.
glm::vec2 RotateUV(glm::vec2 uv, int phase);

int MirrorTextureMask(int mask);
int RotateTextureMask(int mask, int phase);

/// One layer's byte: the corner mask, turned and mirrored as the variation says, and the variation itself.
int EncodeToColorChannel(int mask, int variation);
glm::vec4 TextureEncodeToColor(const LayerValues& masks, const LayerValues& variations);

inline constexpr int TileMaterialCount = 64;

/// Which parts of the tile shader a tile needs: bit 0 the base, bits 1 to 4 the layers, bit 5 the cliff.
int GetTileMatId(const Tile& tile);

} // namespace ZEVO::Engine::Terrain
