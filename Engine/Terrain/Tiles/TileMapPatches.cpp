// How each tile gets its patch. A tile set's tile takes one of its candidates, its shape turned 0..3 and every patch
// of each in list order (none gives the flat patch): `MeshPatchVariation` v above 0 picks candidate (v - 1) mod n and
// is rewritten to that plus 1, 0 or below a random one; a border tile with `BorderTileMirror` is reflected at 0.5 with
// bottom scale 2, made once per shape, tile set and variant. A generated patch is cached by its `TileInfo` shape and
// reused turned by 0..3 quarter turns (the first found), a `Ramp` tile's only unturned with its four corner normals
// copied in; border tiles have their own cache, cut at 0.5 and mirrored with bottom scale 1. An edge gets
// ceiling(height difference x `SubdivLevel`) inner samples at i / (n + 1), none between equal heights or without
// splines. A sloped tile's inner profile is reversed never with a fractional corner; by the corners' sum mod 4, 1 yes
// and 3 no; when even, both diagonals equal yes, one when the two highest corners differ, none when the Perlin noise
// at (col x 10 / W, row x 10 / H) is at least 0.5.

#include "Engine/Terrain/Tiles/GeneratedPatch.h"
#include "Engine/Terrain/Tiles/MeshDataGenerator.h"
#include "Engine/Terrain/Tiles/TileMap.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {
namespace {

/// Border tiles are cut here and mirrored below, so that the map ends in a rounded lip.
constexpr float BorderMirrorHeight = 0.5f;

TileType Classify(const std::array<const ControlPoint*, 4>& corners)
{
    if (std::ranges::any_of(corners, &ControlPoint::IsBorder))
        return TileType::Border;
    return std::ranges::any_of(corners, &ControlPoint::IsRamp) ? TileType::Ramp : TileType::General;
}

} // namespace

const ProfileSpline& TileMap::Spline(int id) const
{
    if (id >= std::ssize(SpList))
        throw std::runtime_error(fmt::format(
            "A sloped tile without a tile set needs profile spline {}, but SpListData holds {}.", id, SpList.size()));
    return SpList[id];
}

float TileMap::NoiseAt(int col, int row) const
{
    const glm::vec2 place = glm::vec2(col, row) * 10.0f / glm::vec2(m_width, m_height);
    return PerlinNoise(place.x, place.y);
}

void TileMap::ReGenerateEdge(Sheet& sheet, int col, int row, bool toEast)
{
    const int endCol = col + toEast, endRow = row + !toEast;
    if (SpList.empty() || !HasPoint(col, row) || !HasPoint(endCol, endRow))
        return;
    const Vertex& start = sheet.Points[PointIndex(col, row)].VertexData;
    const Vertex& end = sheet.Points[PointIndex(endCol, endRow)].VertexData;
    const float samples = std::ceil(std::abs(start.Position.y - end.Position.y) * static_cast<float>(SubdivLevel));
    if (!(samples <= MaxEdgeSamples))
        throw std::runtime_error(
            fmt::format("The slope at control point ({}, {}) is too high for SubdivLevel {}.", col, row, SubdivLevel));

    EdgeData& edge = (toEast ? sheet.EastEdges : sheet.NorthEdges)[PointIndex(col, row)];
    edge.Vertices.clear();
    for (float i = 1; i <= samples; ++i)
        edge.Vertices.push_back(MeshDataGenerator::GetVertexFromSpline(start, end, i / (samples + 1),
                                                                       Spline(edge.Profile), TileSize, false));
}

void TileMap::RegenerateEdges(Sheet& sheet)
{
    ForEachPoint([&](int col, int row) {
        ReGenerateEdge(sheet, col, row, true);
        ReGenerateEdge(sheet, col, row, false);
    });
}

void TileMap::GetMeshPatchData(Sheet& sheet, int col, int row, int inSplineId)
{
    const std::array<const ControlPoint*, 4> corners = Corners(sheet, col, row);
    Tile& tile = sheet.Tiles[TileIndex(col, row)];
    tile.Type = Classify(corners);
    tile.TileSetId = std::max(0, std::ranges::max(corners, {}, &ControlPoint::TileSetId)->TileSetId);
    tile.Position.y = std::ranges::min(corners, {}, &ControlPoint::Height)->Height();
    tile.QuarterTurns = 0;

    TileInfo shape;
    for (int i = 0; i < 4 && !DisableBorder; ++i)
        shape.Heights[i] = corners[i]->Height() - tile.Position.y;

    if (shape == TileInfo{} && tile.Type == TileType::Border) {
        tile.Patch = std::make_shared<MeshPatch>();
    } else if (shape == TileInfo{}) {
        tile.Type = TileType::Flat;
        tile.Patch = GetFlatMeshPatch();
    } else if (tile.TileSetId < 1) {
        shape.InnerSpline = inSplineId;
        UseGeneratedPatch(tile, sheet, col, row, shape);
    } else {
        UseTileSetPatch(tile, shape);
    }
}

void TileMap::UseGeneratedPatch(Tile& tile, const Sheet& sheet, int col, int row, TileInfo shape)
{
    const EdgeData& south = sheet.EastEdges[PointIndex(col, row)];
    const EdgeData& east = sheet.NorthEdges[PointIndex(col + 1, row)];
    const EdgeData& north = sheet.EastEdges[PointIndex(col, row + 1)];
    const EdgeData& west = sheet.NorthEdges[PointIndex(col, row)];
    shape.Splines = {south.SplineId, east.SplineId, north.SplineId, west.SplineId};
    shape.ReverseInner = CheckTileReverse(shape.Heights, col, row);

    const bool isBorder = tile.Type == TileType::Border, isRamp = tile.Type == TileType::Ramp;
    auto& cache = isBorder ? m_borderMeshPatchDict : m_terrainMeshPatchDict;
    const std::array<const ControlPoint*, 4> corners = Corners(sheet, col, row);
    const PatchOutline outline{corners[0]->VertexData, corners[3]->VertexData, corners[2]->VertexData,
                               corners[1]->VertexData, west.Vertices,          north.Vertices,
                               east.Vertices,          south.Vertices,         tile.Position};

    // A ramp's corner normals depend on its surroundings, so a turned patch will not do for it.
    auto cached = cache.end();
    for (int turns = 0; turns < (isRamp ? 1 : 4) && cached == cache.end(); ++turns) {
        cached = cache.find(shape.Rotation(turns));
        tile.QuarterTurns = cached == cache.end() ? 0 : turns;
    }
    if (cached == cache.end()) {
        const PatchStyle style{Spline(isBorder ? BorderOuterSplineId
                                      : isRamp ? RampSplineId
                                               : OuterSplineId),
                               Spline(isBorder ? BorderInnerSplineId
                                      : isRamp ? RampSplineId
                                               : InnerSplineId),
                               std::max(SubdivLevel, 0), TileSize};
        MeshPatch patch = GenerateMeshPatchData(outline, shape, style);
        if (isBorder)
            patch = MeshDataGenerator::ReflectMeshAtHight(patch, BorderMirrorHeight, 1);
        cached = cache.emplace(shape, std::make_shared<MeshPatch>(std::move(patch))).first;
    }
    tile.Patch = cached->second;

    if (isRamp)
        std::ranges::copy(std::array{outline.SouthWest.Normal, outline.NorthWest.Normal, outline.NorthEast.Normal,
                                     outline.SouthEast.Normal},
                          tile.Patch->Normals.begin());
}

void TileMap::UseTileSetPatch(Tile& tile, const TileInfo& shape)
{
    if (tile.TileSetId > std::ssize(m_tileSets))
        throw std::runtime_error(
            fmt::format("A control point uses tile set {}, but {} are loaded.", tile.TileSetId, m_tileSets.size()));
    const LoadedTileSet& tileSet = m_tileSets[tile.TileSetId - 1];

    struct Candidate {
        const MeshPatchCollection* Collection;
        int Variant;
        int QuarterTurns;
    };
    std::vector<Candidate> candidates;
    for (int turns = 0; turns < 4; ++turns)
        if (const auto found = tileSet.Patches.find(shape.Rotation(turns)); found != tileSet.Patches.end())
            for (int variant = 0; variant < std::ssize(found->second.MeshPatches); ++variant)
                candidates.push_back({&found->second, variant, turns});

    TileInfo key;
    int variant = -1;
    tile.Patch = GetFlatMeshPatch();
    if (const int count = static_cast<int>(candidates.size()); count > 0) {
        if (tile.MeshPatchVariation > 0)
            tile.MeshPatchVariation = (tile.MeshPatchVariation - 1) % count + 1;
        const Candidate& pick =
            candidates[tile.MeshPatchVariation > 0 ? tile.MeshPatchVariation - 1 : m_random.Below(count)];
        key = pick.Collection->Key;
        variant = pick.Variant;
        tile.Patch = pick.Collection->MeshPatches[variant];
        tile.QuarterTurns = pick.QuarterTurns;
    }

    if (tile.Type == TileType::Border && tileSet.BorderTileMirror) {
        std::shared_ptr<MeshPatch>& reflected = m_borderTilesetMeshPatchDict[{key, tile.TileSetId, variant}];
        if (!reflected)
            reflected =
                std::make_shared<MeshPatch>(MeshDataGenerator::ReflectMeshAtHight(*tile.Patch, BorderMirrorHeight, 2));
        tile.Patch = reflected;
    }
    if (tile.Clamp)
        tile.Patch = std::make_shared<MeshPatch>(MeshDataGenerator::ClampMesh(*tile.Patch));
}

/// Whether the inner profile runs backwards, which makes outer corners bulge and straight cliffs wander.
bool TileMap::CheckTileReverse(const std::array<float, 4>& heights, int col, int row) const
{
    if (std::ranges::any_of(heights, [](float height) { return height != std::trunc(height); }))
        return false;
    const int remainder = ToIndex(heights[0] + heights[1] + heights[2] + heights[3]) % 4;
    if (remainder % 2 == 1)
        return remainder == 1;

    const int equalDiagonals = (heights[0] == heights[2]) + (heights[1] == heights[3]);
    if (equalDiagonals == 0)
        return NoiseAt(col, row) >= 0.5f;
    std::array<float, 4> sorted = heights;
    std::ranges::sort(sorted);
    return equalDiagonals == 2 || sorted[2] != sorted[3];
}

std::shared_ptr<MeshPatch> TileMap::GetFlatMeshPatch()
{
    if (!m_flatMeshPatch) {
        const float half = TileSize / 2;
        m_flatMeshPatch = std::make_shared<MeshPatch>(
            MeshPatch{.Points = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
                      .Normals = {Up, Up, Up, Up},
                      .Tris = {0, 2, 1, 3, 2, 0}});
    }
    return m_flatMeshPatch;
}

} // namespace ZEVO::Engine::Terrain
