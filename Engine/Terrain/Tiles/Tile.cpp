// Decides a tile's mesh, its UVs, and its painted layers as vertex colour; see Tile.h.

#include "Engine/Terrain/Tiles/Tile.h"

namespace ZEVO::Engine::Terrain {
namespace {

// Turns a tile's shared patch and its corner paint into a drawable mesh. Painting sets one bit per
// corner in each layer's mask; meshing later packs masks and variations into one colour that the
// tile's vertices share. The mesh takes copies of the patch's arrays, because other tiles may hold
// the same patch. Mask turns and mirrors are bit shuffles, so they depend on the corner numbering
// in Tile.h.
constexpr int FullMask = 15;

/// New bit i is the old bit `sources[i]`.
int PermuteBits(int mask, std::array<int, 4> sources)
{
    int result = 0;
    for (int bit = 0; bit < 4; ++bit)
        result |= (mask >> sources[bit] & 1) << bit;
    return result;
}

void ReverseMesh(MeshData& mesh)
{
    // Swapping two indices of a triangle flips its winding; the normals have to flip too, to stay
    // on the visible side.
    for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        std::swap(mesh.Indices[i + 1], mesh.Indices[i + 2]);
    for (glm::vec3& normal : mesh.Normals)
        normal = -normal;
}

} // namespace

glm::vec3 Tile::Turn(glm::vec3 point) const
{
    for (int turn = 0; turn < QuarterTurns; ++turn)
        point = {-point.z, point.y, point.x};
    return point;
}

void Tile::UpdateTileTexture(int cornerBit, const LayerValues& values, const LayerValues& variations)
{
    for (int layer = 0; layer < LayerCount; ++layer)
        TextureMasks[layer] = ModifyBit(TextureMasks[layer], cornerBit, values[layer]);
    // Replaced whole rather than kept per corner, so the tile ends up with the variation of the
    // last corner applied.
    TextureVariation = variations;
}

std::vector<glm::vec2> Tile::CalculateUV() const
{
    // The margin keeps a filtered texture from bleeding into the next cell of its atlas.
    constexpr float Span = 0.9375f;
    std::vector<glm::vec2> uvs;
    // An offset of half a tile becomes 0.5 * 0.9375 + 0.5 = 0.96875, and the opposite one 0.03125.
    for (const glm::vec3 point : Patch->Points)
        uvs.push_back(RotateUV(ToGround(point) / TileSize * Span + 0.5f, QuarterTurns));
    return uvs;
}

MeshData Tile::GenerateMesh() const
{
    if (!Patch)
        return {};
    MeshData mesh{.Positions = Patch->Points,
                  .Normals = Patch->Normals,
                  .Uvs = Patch->Uvs.empty() ? CalculateUV() : Patch->Uvs,
                  .Uv2s = Patch->Uv2s,
                  .Indices = Patch->Tris};
    mesh.Colors.assign(mesh.Positions.size(), TextureEncodeToColor(TextureMasks, TextureVariation));
    if (FacesDown)
        ReverseMesh(mesh);
    return mesh;
}

int ModifyBit(int n, int pos, int b)
{
    return (n & ~(1 << pos)) | (b & 1) << pos;
}

glm::vec2 RotateUV(glm::vec2 uv, int phase)
{
    switch (phase) {
    case 1:
        return {1 - uv.y, uv.x};
    case 2:
        return {1 - uv.x, 1 - uv.y};
    case 3:
        return {uv.y, 1 - uv.x};
    default:
        return uv;
    }
}

int MirrorTextureMask(int mask)
{
    return PermuteBits(mask, {1, 0, 3, 2});
}

int RotateTextureMask(int mask, int phase)
{
    // One turn moves a lone bit through 1, 4, 8, 2 and back to 1. A phase outside 1 to 3 leaves
    // the mask alone.
    for (int turn = 0; phase <= 3 && turn < phase; ++turn)
        mask = PermuteBits(mask, {1, 3, 0, 2});
    return mask;
}

int EncodeToColorChannel(int mask, int variation)
{
    if (mask == 0)
        return 0;
    if (mask == FullMask)
        return variation < -3 || variation > 15 ? 0 : variation / 4 == 2 ? 31 : 15;
    // Mask 1 with variation 5 is mirrored to 2, then turned once to cell 1, giving 0 + 4 + 16 + 32
    // = 52. The 64-bit term keeps the sum from overflowing for huge variations.
    const int cell = RotateTextureMask(variation / 4 == 1 ? MirrorTextureMask(mask) : mask, variation % 4);
    return static_cast<int>(cell / 4 + 4 * (cell % 4) + std::int64_t{16} * (variation / 4) + 32 * (variation % 4));
}

glm::vec4 TextureEncodeToColor(const LayerValues& masks, const LayerValues& variations)
{
    glm::vec4 color;
    for (int layer = 0; layer < LayerCount; ++layer)
        color[layer] = static_cast<float>(EncodeToColorChannel(masks[layer], variations[layer])) / 256;
    return color;
}

int GetTileMatId(const Tile& tile)
{
    int id = tile.Type != TileType::Flat ? 1 << 5 : 0;
    // Runs from the top down, so a filled layer ends the search before hidden layers and the base
    // are added. Flat with masks {3, 15, 0, 0} gives 4.
    for (int layer = LayerCount - 1; layer >= 0; --layer) {
        if (tile.TextureMasks[layer] != 0)
            id |= 2 << layer;
        // The top layer is an overlay: even where it fills the tile, those below show through.
        if (tile.TextureMasks[layer] == FullMask && layer != LayerCount - 1)
            return id;
    }
    return id | 1;
}

} // namespace ZEVO::Engine::Terrain
