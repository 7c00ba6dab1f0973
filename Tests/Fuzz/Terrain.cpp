// A level's Terrain.json: parsed, and then loaded into a scene without a window as the level loader loads it, which
// builds the tile map, cliffs, roads, water and props from it. One stage serves all inputs, as one scene serves the
// levels of a session: each load clears the terrain before it, and the tile sets and props stay in the catalogue.

#include "Engine/Terrain/File/TerrainFile.h"
#include "Tests/Engine/Terrain/Support/TerrainStage.h"

#include <stdexcept>

using namespace ZEVO;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string json(Platform::AsText(Platform::ByteSpan(data, size)));
    try {
        Engine::Terrain::File::ParseTerrain(json);
    } catch (const std::runtime_error&) {
        return 0;
    }
    static Testing::TerrainStage stage;
    try {
        stage.Load(json, false);
    } catch (const std::exception&) {
    }
    return 0;
}
