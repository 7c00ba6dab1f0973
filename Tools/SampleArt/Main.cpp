// The `zevo-art` program: which art each command writes.

#include "Platform/Core/Text.h"
#include "Tools/SampleArt/ArtFolder.h"
#include "Tools/SampleArt/HudArt.h"
#include "Tools/SampleArt/Music.h"
#include "Tools/SampleArt/Sounds.h"
#include "Tools/SampleArt/Terrain/TerrainArt.h"
#include "Tools/SampleArt/TowerMenuArt.h"
#include "Tools/SampleArt/Units/UnitArt.h"

#include <fmt/core.h>

using namespace ZEVO::Tools;

namespace {

// Picks a generator by the first argument and runs it on the folder named by the second. A wrong
// command or count of arguments prints the usage and exits with 2, an exception from a generator
// is printed and exits with 1, and success exits with 0.
constexpr std::string_view Usage = R"(Usage:
  zevo-art assets CONTENT   writes the sample models, textures, tile sets, music and sounds under CONTENT/Assets
  zevo-art island LEVEL     writes the sample island's Terrain.json and Waypoints.json into LEVEL
)";

void WriteAssets(const ArtFolder& folder)
{
    WriteTileSets(folder);
    WriteTerrainTextures(folder);
    WriteProps(folder);
    WriteMusic(folder);
    WriteSounds(folder);
    WriteUnitModels(folder);
    WriteEffectTextures(folder);
    // The two writers below draw on one sheet, and the atlas lists what the sheet holds when it is
    // written, so an image drawn after `WriteAtlas` would be left out of it.
    IconShapes::IconSheet icons(folder);
    WriteHudArt(folder, icons);
    WriteTowerMenuArt(icons);
    icons.WriteAtlas();
}

void WriteIsland(const ArtFolder& folder)
{
    const IslandFiles island = MakeSampleIsland();
    folder.WriteText("Terrain.json", island.Terrain);
    folder.WriteText("Waypoints.json", island.Waypoints);
}

} // namespace

int main(int argc, char** argv)
{
    // Without exactly two arguments the command becomes empty and fails the test below, so
    // `argv[2]` is read just when it is there.
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command != "assets" && command != "island") {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    try {
        (command == "assets" ? WriteAssets : WriteIsland)(ArtFolder(argv[2]));
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zevo-art: {}\n", ZEVO::Platform::Escaped(error.what()));
        return 1;
    }
}
