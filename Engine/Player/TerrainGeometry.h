#pragma once

// The simulation's port to the loaded terrain (`TerrainGeometry`): heights, tagged objects, props and the navigation
// grid.

#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Platform/Scene/Handle.h"

namespace ZEVO::Engine::Terrain {
class TerrainIo;
struct TaggedProp;
} // namespace ZEVO::Engine::Terrain

namespace ZEVO::Engine::Player {

/// Answers the simulation's questions from a loaded terrain. Without one, the ground is flat and bare.
class TerrainGeometry final : public Simulation::LevelGeometry {
public:
    explicit TerrainGeometry(Platform::Handle<Terrain::TerrainIo> terrain) : m_terrain(std::move(terrain)) {}

    bool UseGridGraph() const;

    float TerrainHeight(float x, float z) const override;
    std::optional<Simulation::PropShape> FindProp(std::string_view tag) const override;
    void SetPropVisibility(std::string_view tag, bool visible) override;

private:
    const Terrain::TaggedProp* FindTagged(std::string_view tag) const;

    Platform::Handle<Terrain::TerrainIo> m_terrain;
};

} // namespace ZEVO::Engine::Player
