#pragma once

#include "Engine/Terrain/TerrainIo.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {

/// A stage with a terrain loader, and a main camera that sees the whole of a default map.
class TerrainStage : public TestStage {
public:
    explicit TerrainStage(Backend backend = Backend::Null, int width = 320, int height = 180);

    /// Runs frames until the load has ended and its shadows are drawn. Throws what ended it.
    void Load(std::string json, bool loadMat = true);

    Platform::Camera& Camera = AddMainCamera({16, 60, 0}, {16, 0, 16});
    Engine::Terrain::TerrainIo& Terrain = Scene.Create("Terrain").Add<Engine::Terrain::TerrainIo>();
    /// What the last load reported.
    std::vector<float> Progress;
};

} // namespace ZEVO::Testing
