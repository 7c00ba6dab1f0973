#pragma once

// The ground as plain data (`TileMap`); loading and queries in TileMap.cpp, shapes in TileMapPatches.cpp, edits in
// TileMapEditing.cpp.

#include "Engine/Terrain/Geometry/GroundSurface.h"
#include "Engine/Terrain/Geometry/Noise.h"
#include "Engine/Terrain/Geometry/ProfileSpline.h"
#include "Engine/Terrain/Tiles/Tile.h"

#include <map>
#include <tuple>

namespace ZEVO::Engine::Terrain {

class TileSet;

/// A tile set's patches by shape.
using TileSetDictionary = std::map<TileInfo, MeshPatchCollection>;

/// The ground as plain data: a grid of control points, and between them tiles whose patches are flat, taken from a tile
/// set, or shaped from profile splines. Columns run east along x and rows north along z.
///
/// It needs no scene; `TileMapGenerator` shows it in one.
class TileMap {
public:
    /// Places in `SpList`.
    enum SplineId { OuterSplineId, InnerSplineId, RampSplineId, BorderOuterSplineId, BorderInnerSplineId };

    static constexpr int MaxPointCount = 1024 * 1024;
    /// Of one tile edge: its height difference times `SubdivLevel`.
    static constexpr int MaxEdgeSamples = 256;

    virtual ~TileMap() = default;

    // Settings. Loading sets them; an editor changes them and calls `OnSettingsEdited`.
    int RandomSeed = 20180103;
    float TileSize = 1;
    float MapYScale = 1;
    int SubdivLevel = 4;
    bool UseGridGraph = false;
    bool DisableBorder = false; ///< Every tile is flat, and border tiles are not drawn.
    std::vector<ProfileSpline> SpList;
    std::array<bool, LayerCount> LockTextureVariation{};

    /// The k-th set added serves the points whose `TileSetId` is k.
    void AddTileSet(const TileSet& tileSet);

    /// Builds the map of a file, or the default one of 32 by 32 points. Throws for data that makes no map.
    void UnWrapAndApplyData(const std::optional<File::TileMapDataContainer>& data);
    File::TileMapDataContainer WrapData() const;

    /// Frees all that only building and editing need. Points and queries stay.
    void ReleaseBuildData();

    /// In control points.
    int MapWidth() const { return m_width; }
    int MapHeight() const { return m_height; }
    bool HasPoint(int col, int row) const { return col >= 0 && row >= 0 && col < m_width && row < m_height; }
    bool HasTile(int col, int row) const { return col >= 0 && row >= 0 && col < m_width - 1 && row < m_height - 1; }
    int TileIndex(int col, int row) const { return row + col * (m_height - 1); }

    /// These throw `std::out_of_range` outside the map.
    const ControlPoint& PointAt(int col, int row) const { return m_ground.Points.at(CheckedPointIndex(col, row)); }
    const Tile& TileAt(int col, int row) const { return m_ground.Tiles.at(CheckedTileIndex(col, row)); }
    float UndersideHeightAt(int col, int row) const
    {
        return m_underside.Points.at(CheckedPointIndex(col, row)).Height();
    }

    const std::vector<Tile>& Tiles(bool underside = false) const { return (underside ? m_underside : m_ground).Tiles; }

    /// What can be stood on, in world space: every tile but those of the border.
    GroundSurface BuildSurface() const;

    // Queries. They take grid coordinates, whatever `TileSize` and `MapYScale` are, and answer for the nearest control
    // point, or 0 outside the map.

    glm::vec2 GetMapSize() const { return glm::vec2(m_width - 1, m_height - 1); }
    glm::vec2 GetMapCenter() const { return GetMapSize() * 0.5f; }
    float GetTerrainHeightAtPoint(float x, float z) const;
    /// 1 more than the highest painted layer.
    int GetTerrainTypeAtPoint(float x, float z) const;

    // Editing. Heights are in levels: terraces lie at whole numbers and ramp points half way between.

    /// Makes a new map, flat at 0 inside a ring of border points at -1.
    void Init(int width = 32, int height = 32);
    /// Leaves border and ramp points alone. A `tileSetId` of -1 keeps the point's tile set.
    void ModifyCpHeight(int col, int row, float height, int tileSetId);
    void ChangeCpAsBorder(int col, int row, bool changeToBorder);
    /// Only where the point and its four neighbours span more than nothing and at most one level.
    void ChangeCpAsRamp(int col, int row, bool changeToRamp);
    /// Painting a layer erases those above it.
    void ChangeCpTexture(int col, int row, int textureValue, int channel);
    void ChangeTileVariation(int col, int row, int value);
    void ModifyTileClamp(int col, int row);
    void ResetAllTileRotationLayer(int layer);
    void OnSettingsEdited() { m_isNeedRegenerate = !m_ground.Points.empty(); }
    void CheckAndPerformRegenerate();
    void ReGenerateRampData();

    /// Builds the underside of a floating map, which steps down from the border to the middle. Throws for a map
    /// without border points.
    void GenerateFI();

protected:
    /// All tiles of the ground or the underside are new.
    virtual void OnTilesRebuilt(bool /*underside*/) {}
    virtual void OnTileEdited(int /*index*/) {}

private:
    /// The samples strictly between an edge's ends, from west to east or from south to north.
    struct EdgeData {
        int SplineId = 0; ///< Tells patches apart in the caches.
        int Profile = OuterSplineId;
        std::vector<Vertex> Vertices;
    };

    /// The ground or the underside. Each point owns the edges to its east and north.
    struct Sheet {
        std::vector<ControlPoint> Points;
        std::vector<Tile> Tiles;
        std::vector<EdgeData> EastEdges;
        std::vector<EdgeData> NorthEdges;
    };

    struct LoadedTileSet {
        TileSetDictionary Patches;
        bool BorderTileMirror = true;
    };

    int PointIndex(int col, int row) const { return row + col * m_height; }
    int CheckedPointIndex(int col, int row) const;
    int CheckedTileIndex(int col, int row) const;
    bool IsOnOuterRing(int col, int row) const { return !HasTile(col, row) || col == 0 || row == 0; }
    const ControlPoint* NearestPoint(float x, float z) const;
    std::array<const ControlPoint*, 4> Corners(const Sheet& sheet, int col, int row) const;
    const ProfileSpline& Spline(int id) const;
    float NoiseAt(int col, int row) const;

    template <typename Visit>
    void ForEachPoint(Visit visit) const
    {
        for (int col = 0; col < m_width; ++col)
            for (int row = 0; row < m_height; ++row)
                visit(col, row);
    }

    /// `visit` also gets the tile's mask bit for the corner at this point.
    template <typename Visit>
    void ForEachTileAround(int col, int row, Visit visit) const
    {
        for (const auto [west, south, bit] : {std::array{0, 0, 1}, {1, 0, 0}, {0, 1, 3}, {1, 1, 2}})
            if (HasTile(col - west, row - south))
                visit(col - west, row - south, bit);
    }

    void Resize(int width, int height);
    Sheet MakeSheet(int profile) const;
    void ApplyPoints(const std::vector<File::CtrlPtData>& stored);
    void ApplyTileOverrides(const File::TileMapDataContainer& data);
    void Regenerate();
    void UpdateAllTiles(int col, int row);

    void ReGenerateEdge(Sheet& sheet, int col, int row, bool toEast);
    void RegenerateEdges(Sheet& sheet);
    void GetMeshPatchData(Sheet& sheet, int col, int row, int inSplineId);
    void UseGeneratedPatch(Tile& tile, const Sheet& sheet, int col, int row, TileInfo shape);
    void UseTileSetPatch(Tile& tile, const TileInfo& shape);
    bool CheckTileReverse(const std::array<float, 4>& heights, int col, int row) const;
    std::shared_ptr<MeshPatch> GetFlatMeshPatch();

    ControlPoint& EditPoint(int col, int row);
    Tile& EditTile(int col, int row);
    void RequireEditable() const;
    void UpdateCtrlPtHight(int col, int row, float height, int tileSetId = -1);
    void UpdateCtrlPtNormalAsRamp(int col, int row);
    void ApplyRampState(int col, int row);
    void RefreshTilesAround(int col, int row);
    void GenerateAllFIHights(Sheet& underside) const;

    int m_width = 32;
    int m_height = 32;
    Sheet m_ground;
    Sheet m_underside;
    bool m_isNeedRegenerate = false;
    RandomSequence m_random;
    std::vector<LoadedTileSet> m_tileSets;

    std::shared_ptr<MeshPatch> m_flatMeshPatch;
    std::map<TileInfo, std::shared_ptr<MeshPatch>> m_terrainMeshPatchDict;
    std::map<TileInfo, std::shared_ptr<MeshPatch>> m_borderMeshPatchDict;
    /// By shape, tile set and variant.
    std::map<std::tuple<TileInfo, int, int>, std::shared_ptr<MeshPatch>> m_borderTilesetMeshPatchDict;
};

} // namespace ZEVO::Engine::Terrain
