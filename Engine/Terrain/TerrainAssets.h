#pragma once

#include "Engine/Terrain/File/TerrainFile.h"

#include <array>
#include <string_view>

/// The addresses of the assets that a terrain uses unless its file names others.
namespace ZEVO::Engine::Terrain::TerrainAssets {

inline constexpr std::string_view PathRemapTable = "Assets/Bundles/Terrain/Configs/PathChangeDict.json";

inline constexpr std::string_view CliffSet = "Assets/Bundles/Terrain/Configs/CliffSet_01.asset";
/// Takes the place of `CliffSet` on machines with little memory.
inline constexpr std::string_view SimpleCliffSet = "Assets/Bundles/Terrain/Configs/CliffSet_01_simple.asset";

inline constexpr std::string_view TileMaterial =
    "Assets/Bundles/Terrain/Materials/Forestworld/terrain_springforest.mat";
inline constexpr std::string_view RoadMaterial = "Assets/Bundles/Terrain/Materials/Forestworld/path.mat";
inline constexpr std::string_view RoadBorderMaterial = "Assets/Bundles/Terrain/Materials/Forestworld/border.mat";
inline constexpr std::string_view WaterMaterial = "Assets/Bundles/Terrain/Materials/water.mat";

inline constexpr std::array<std::string_view, 4> LayerTextures = {
    "Assets/Bundles/Terrain/Textures/spring forest/tile_1.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tile_2.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tile_3.png",
    "Assets/Bundles/Terrain/Textures/spring forest/tile_4.png"};

/// The tile sets that a terrain uses, in the order of their ids.
inline std::vector<std::string> TileSetPathsOf(const File::TerrainDataContainer& terrain)
{
    if (terrain.TileSetSetting && !terrain.TileSetSetting->TileSetPaths.empty())
        return terrain.TileSetSetting->TileSetPaths;
    return {std::string(CliffSet)};
}

} // namespace ZEVO::Engine::Terrain::TerrainAssets
