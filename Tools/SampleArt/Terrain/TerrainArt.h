#pragma once

// The sample terrain's tile sets, textures, props and island.

#include "Engine/Terrain/Tiles/TileSet.h"

#include <string>

namespace ZEVO::Tools {

class ArtFolder;

inline constexpr std::string_view BeachTileSetPath = "Assets/Bundles/Terrain/Configs/BeachSet_01.asset";

/// The address of a prop's files, without an extension.
inline std::string PropAddress(std::string_view name)
{
    return "Assets/Bundles/Terrain/Props/" + std::string(name);
}

/// Sheer rock with a grassy lip. The simple set meets the same edges with fewer faces and no variants.
Engine::Terrain::TileSet MakeCliffSet(bool simple = false);
/// A gentle bank. Its edges do not meet the cliffs', so a level tile has to lie between the two.
Engine::Terrain::TileSet MakeBeachSet();

void WriteTileSets(const ArtFolder& folder);
void WriteTerrainTextures(const ArtFolder& folder);
void WriteProps(const ArtFolder& folder);

/// The "Terrain.json" and "Waypoints.json" of the sample level.
struct IslandFiles {
    std::string Terrain;
    std::string Waypoints;
};

IslandFiles MakeSampleIsland();

} // namespace ZEVO::Tools
