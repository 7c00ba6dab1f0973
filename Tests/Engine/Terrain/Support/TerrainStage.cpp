/*
 * Registers the terrain asset types, then drives a load by alternating its steps with frames, so
 * work that waits for a frame can finish.
 */
#include "Tests/Engine/Terrain/Support/TerrainStage.h"

namespace ZEVO::Testing {

TerrainStage::TerrainStage(Backend backend, int width, int height) : TestStage(backend, width, height)
{
    Engine::Terrain::AddTerrainAssetTypes(Assets);
}

void TerrainStage::Load(std::string json, bool loadMat)
{
    // Cleared first, so the list holds the shares of one load.
    Progress.clear();
    Platform::Routine load =
        Terrain.LoadFileFromJsonAsync(std::move(json), loadMat, [this](float share) { Progress.push_back(share); });
    while (load.Step())
        RunFrames();
    RunFrames(3);
}

} // namespace ZEVO::Testing
