#pragma once

// Tile sets (`TileSet`), their materials (`MatAndTileSetting`) and the looks that an editor offers (`TerrainPresets`).

#include "Engine/Terrain/Geometry/MeshData.h"
#include "Engine/Terrain/Tiles/MeshPatch.h"
#include "Platform/Scene/Assets/Asset.h"

#include <map>

namespace ZEVO::Engine::Terrain {

/// Hand-made patches for the tiles that climb one level, in one or more variants for each shape.
class TileSet : public Platform::DataAsset {
public:
    static constexpr Platform::AssetType Type = TypeOf<TileSet>("TileSet");

    std::vector<MeshPatchCollection> MeshPatchList;
    std::string TileSetName = " ";
    bool BorderTileMirror = true;
    int TileSetId = 0;
    // The patches added so far, by how many corners are high and how these lie.
    int CenterCount = 0;
    int CornerCount = 0;
    int EdgeCount = 0;
    int DiagnalCount = 0;
    int ConcaveCount = 0;
    bool IsValid = false; ///< It has all five shapes. Only a valid set yields patches.
    std::vector<TileInfo> Keys;

    /// `heights` are 0 or 1, for the corners (0,0), (1,0), (1,1) and (0,1). The mesh is centred on the origin, so it
    /// reaches from -0.5 to 0.5 in height too.
    void AddMeshPatch(const std::array<int, 4>& heights, const MeshData& sourceMesh, bool isReverse);
    void ClearData();
    /// Makes the added patches the stored ones, or none while the set is not valid.
    void SaveData();

    /// The text of its ".asset" file.
    std::string ToJson() const;
    void Describe(Platform::Fields& fields) override;

private:
    std::vector<MeshPatchCollection> m_tileSetData;
};

/// The stored patches and their mirror images by shape. Throws when a shape is stored twice.
std::map<TileInfo, MeshPatchCollection> GetTileSetDict(const TileSet& tileSet);

/// Material settings that go with a tile set.
struct MatAndTileSetting {
    std::shared_ptr<Platform::TextAsset> SourceMatSettingFile;
    std::string TileSetPath;

    void Describe(Platform::Fields& fields);
};

/// The looks that a terrain editor offers.
class TerrainPresets : public Platform::DataAsset {
public:
    static constexpr Platform::AssetType Type = TypeOf<TerrainPresets>("TerrainPresets");

    std::vector<MatAndTileSetting> MatAndTileSettings;

    void Describe(Platform::Fields& fields) override;
};

} // namespace ZEVO::Engine::Terrain
