// Loading, saving and queries. TileMapPatches.cpp gives tiles their shape; TileMapEditing.cpp changes them.

#include "Engine/Terrain/Tiles/TileMap.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Terrain/Tiles/TileSet.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Terrain {
namespace {

// Moves a map between its stored form and the live grid, and answers questions about the result.
// Loading sizes the grid first, then lays stored points and per-tile overrides over it, and builds
// edges and tiles last; saving collects the same data back from points and tiles. Points and tiles
// sit in flat arrays, column by column, and stored tile indices rely on that order. Patches are
// shared between the caches and the tiles, so releasing them means clearing both. The height and
// type queries read only control points and therefore still work after a release.
LayerValues ReadLayers(const std::vector<int>& stored, std::size_t point, std::string_view field)
{
    if (stored.size() < LayerCount)
        throw std::runtime_error(fmt::format("Control point {} needs {} values in {}.", point, LayerCount, field));
    return {stored[0], stored[1], stored[2], stored[3]};
}

} // namespace

void TileMap::AddTileSet(const TileSet& tileSet)
{
    m_tileSets.push_back({GetTileSetDict(tileSet), tileSet.BorderTileMirror});
}

void TileMap::UnWrapAndApplyData(const std::optional<File::TileMapDataContainer>& stored)
{
    static const File::TileMapDataContainer Default{
        .MapWidth = 32, .MapHeight = 32, .TileSize = 1, .MapYScale = 1, .SubdivLevel = 3};
    const File::TileMapDataContainer& data = stored ? *stored : Default;
    // The settings come first because the steps below read them: Resize, for one, places points
    // and tiles by TileSize.
    TileSize = data.TileSize;
    MapYScale = data.MapYScale;
    SubdivLevel = data.SubdivLevel;
    UseGridGraph = data.UseGridGraph;
    DisableBorder = data.DisableBorder;
    SpList = std::vector<ProfileSpline>(data.SpListData.begin(), data.SpListData.end());

    Common::EngineUtil::LogTiming("Start to generate terrain");
    Resize(data.MapWidth, data.MapHeight);
    ApplyPoints(data.CtrlPtsData);
    ApplyTileOverrides(data);
    RegenerateEdges(m_ground);
    Common::EngineUtil::LogTiming("FinishGenerate splines");
    Regenerate();
    Common::EngineUtil::LogTiming("Regenerateded all tiles");
}

/// Starts over with a flat map inside a border ring.
void TileMap::Resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The product is taken in 64 bits, since 65536 by 65536 would overflow an int. The check comes
    // before any member changes, so a refused size leaves the old map in place.
    if (std::int64_t{width} * height > MaxPointCount)
        throw std::runtime_error(fmt::format("A map of {} by {} points is too large; the limit is {} points.", width,
                                             height, MaxPointCount));
    m_width = width;
    m_height = height;
    // Patches cached for the previous map must not be found by the new one, whose settings may
    // differ.
    ReleaseBuildData();
    m_underside = {};
    m_ground = MakeSheet(OuterSplineId);
    ForEachPoint([&](int col, int row) {
        ControlPoint& point = m_ground.Points[PointIndex(col, row)];
        point.IsBorder = IsOnOuterRing(col, row);
        point.VertexData.Position.y = point.IsBorder ? -1 : 0;
    });
    OnTilesRebuilt(true);
}

TileMap::Sheet TileMap::MakeSheet(int profile) const
{
    Sheet sheet;
    ForEachPoint([&](int col, int row) {
        const glm::vec3 position(col, 0, row);
        // The push order has to match PointIndex and TileIndex. With a height of 32, point (1, 0)
        // lands at 32 but tile (1, 0) at 31, as a column has one tile fewer than points.
        sheet.Points.push_back({.VertexData = {position * TileSize}});
        if (HasTile(col, row))
            sheet.Tiles.push_back({.Position = (position + glm::vec3(0.5f, 0, 0.5f)) * TileSize, .TileSize = TileSize});
    });
    // Every point gets both edges, even in the last column and row where no neighbour follows, so
    // that PointIndex serves for edges as well.
    sheet.EastEdges.assign(sheet.Points.size(), {.Profile = profile});
    sheet.NorthEdges = sheet.EastEdges;
    return sheet;
}

void TileMap::ApplyPoints(const std::vector<File::CtrlPtData>& stored)
{
    for (std::size_t i = 0; i < m_ground.Points.size(); ++i) {
        if (i >= stored.size()) {
            // Points that the file lacks keep the flat or border state from Resize and use the
            // first tile set. The default map stores no points, so this covers all of it.
            m_ground.Points[i].TileSetId = 1;
            continue;
        }
        m_ground.Points[i] = {.VertexData = {stored[i].Position.ToVector3()},
                              .IsBorder = stored[i].IsBorder,
                              .IsRamp = stored[i].IsRamp,
                              .TileSetId = stored[i].TileSetId,
                              .IsClamped = stored[i].IsClamped,
                              .TextureValue = ReadLayers(stored[i].TextureValue, i, "TextureValue"),
                              .TextureVariation = ReadLayers(stored[i].TextureVariation, i, "TextureVariation")};
    }
}

void TileMap::ApplyTileOverrides(const File::TileMapDataContainer& data)
{
    // This pass assigns Clamp outright, so it has to run before the stored list below, which only
    // switches clamps on.
    ForEachPoint([&](int col, int row) {
        if (HasTile(col, row))
            m_ground.Tiles[TileIndex(col, row)].Clamp =
                std::ranges::any_of(Corners(m_ground, col, row), &ControlPoint::IsClamped);
    });
    const auto tile = [&](int index, std::string_view field) -> Tile& {
        if (index < 0 || index >= std::ssize(m_ground.Tiles))
            throw std::out_of_range(
                fmt::format("{} names tile {}, but the map has {} tiles.", field, index, m_ground.Tiles.size()));
        return m_ground.Tiles[index];
    };
    for (const int index : data.ClampTileId)
        tile(index, "ClampTileId").Clamp = true;
    for (const auto [index, variation] : data.SpecialTileVariations)
        tile(index, "SpecialTileVariations").MeshPatchVariation = variation;
}

void TileMap::Regenerate()
{
    // Restarting from the seed makes the same draws come up each time, provided the tiles are
    // visited in the same order.
    m_random = RandomSequence(RandomSeed);
    ForEachPoint([&](int col, int row) {
        if (HasTile(col, row))
            GetMeshPatchData(m_ground, col, row, 0);
        // A tile's (0,0) corner is the first of its corners visited, so its patch is chosen before
        // any paint arrives. Its (1,1) corner comes last and decides the variation.
        UpdateAllTiles(col, row);
    });
    OnTilesRebuilt(false);
}

/// Hands a point's paint to the tiles that it is a corner of.
void TileMap::UpdateAllTiles(int col, int row)
{
    const ControlPoint& point = m_ground.Points[PointIndex(col, row)];
    // Point (2, 2), for example, sets bit 1 of tile (2, 2), bit 0 of (1, 2), bit 3 of (2, 1) and
    // bit 2 of (1, 1).
    ForEachTileAround(col, row, [&](int tileCol, int tileRow, int bit) {
        m_ground.Tiles[TileIndex(tileCol, tileRow)].UpdateTileTexture(bit, point.TextureValue, point.TextureVariation);
    });
}

File::TileMapDataContainer TileMap::WrapData() const
{
    File::TileMapDataContainer data{.MapWidth = m_width,
                                    .MapHeight = m_height,
                                    .TileSize = TileSize,
                                    .MapYScale = MapYScale,
                                    .SubdivLevel = SubdivLevel,
                                    .UseGridGraph = UseGridGraph,
                                    .DisableBorder = DisableBorder};
    for (const ProfileSpline& spline : SpList)
        data.SpListData.push_back(spline.Data());
    // Clamps are saved by tile, which can say all that the points' flags can.
    for (const ControlPoint& point : m_ground.Points)
        data.CtrlPtsData.push_back(
            {.Position = File::FVector3::From(point.VertexData.Position),
             .IsBorder = point.IsBorder,
             .IsRamp = point.IsRamp,
             .TileSetId = point.TileSetId,
             .TextureValue = {point.TextureValue.begin(), point.TextureValue.end()},
             .TextureVariation = {point.TextureVariation.begin(), point.TextureVariation.end()}});
    for (int index = 0; index < std::ssize(m_ground.Tiles); ++index) {
        const Tile& tile = m_ground.Tiles[index];
        if (tile.Clamp)
            data.ClampTileId.push_back(index);
        // Zero is what a fresh tile already has, so leaving it out loses nothing on loading.
        if (tile.MeshPatchVariation > 0)
            data.SpecialTileVariations.push_back({index, tile.MeshPatchVariation});
    }
    return data;
}

void TileMap::ReleaseBuildData()
{
    for (Sheet* sheet : {&m_ground, &m_underside}) {
        // NorthEdges takes over the empty temporary and drops its storage, but EastEdges is then
        // copy-assigned and may keep its capacity, hence the shrink.
        sheet->EastEdges = sheet->NorthEdges = std::vector<EdgeData>();
        sheet->EastEdges.shrink_to_fit();
        for (Tile& tile : sheet->Tiles)
            tile.Patch = nullptr;
    }
    // The loaded tile sets stay, because Resize also runs this and the load that follows still
    // needs them.
    m_flatMeshPatch = nullptr;
    m_terrainMeshPatchDict.clear();
    m_borderMeshPatchDict.clear();
    m_borderTilesetMeshPatchDict.clear();
}

GroundSurface TileMap::BuildSurface() const
{
    std::vector<Triangle> triangles;
    for (const Tile& tile : m_ground.Tiles) {
        // Tiles lose their patches in ReleaseBuildData, so a surface has to be built before that
        // call or it comes out empty.
        if (tile.Type == TileType::Border || !tile.Patch)
            continue;
        const auto corner = [&](std::size_t slot) {
            // Scaling after placing stretches the tile's base height too: a base of 2 and a patch
            // height of 0.5 at scale 2 give 5.
            return tile.Place(tile.Patch->Points[tile.Patch->Tris[slot]]) * glm::vec3(1, MapYScale, 1);
        };
        for (std::size_t i = 0; i + 2 < tile.Patch->Tris.size(); i += 3)
            triangles.push_back({corner(i), corner(i + 1), corner(i + 2)});
    }
    return GroundSurface(std::move(triangles));
}

int TileMap::CheckedPointIndex(int col, int row) const
{
    // A bounds check on the index alone would not do: with a height of 32, (0, 32) gives 32, which
    // is point (1, 0).
    if (!HasPoint(col, row))
        throw std::out_of_range(fmt::format("The map has no control point ({}, {}).", col, row));
    return PointIndex(col, row);
}

int TileMap::CheckedTileIndex(int col, int row) const
{
    if (!HasTile(col, row))
        throw std::out_of_range(fmt::format("The map has no tile ({}, {}).", col, row));
    return TileIndex(col, row);
}

std::array<const ControlPoint*, 4> TileMap::Corners(const Sheet& sheet, int col, int row) const
{
    const ControlPoint* first = &sheet.Points[PointIndex(col, row)];
    // Stepping by m_height moves one column east, and by 1 one row north, which gives the corner
    // order of TileInfo. The caller must pass a column and row that have a tile.
    return {first, first + m_height, first + m_height + 1, first + 1};
}

const ControlPoint* TileMap::NearestPoint(float x, float z) const
{
    const int col = ToIndex(std::nearbyint(x)), row = ToIndex(std::nearbyint(z));
    // Width and height start at 32 before any points exist, so the range test alone would let an
    // empty map be indexed.
    return HasPoint(col, row) && !m_ground.Points.empty() ? &m_ground.Points[PointIndex(col, row)] : nullptr;
}

float TileMap::GetTerrainHeightAtPoint(float x, float z) const
{
    const ControlPoint* point = NearestPoint(x, z);
    return point ? point->Height() : 0;
}

int TileMap::GetTerrainTypeAtPoint(float x, float z) const
{
    // Values {1, 0, 1, 0} give 3, as the search starts at the top layer. An unpainted point gives
    // 0, just like one outside the map.
    if (const ControlPoint* point = NearestPoint(x, z))
        for (int layer = LayerCount - 1; layer >= 0; --layer)
            if (point->TextureValue[layer] == 1)
                return layer + 1;
    return 0;
}

} // namespace ZEVO::Engine::Terrain
