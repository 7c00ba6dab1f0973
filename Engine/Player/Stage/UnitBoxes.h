#pragma once

#include "Engine/Simulation/GameWorld.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Player {

/// A box for every unit that has no model on screen, at its interpolated place: friends blue, foes red. It shows a
/// level whose units have no actors, and every unit while the level runs without model actors.
class UnitBoxes final : public Platform::Renderer {
public:
    UnitBoxes(Simulation::GameWorld& worlds, int playerId) : m_worlds(worlds), m_playerId(playerId) {}

    void Submit(Platform::Graphics& graphics, const Platform::Camera&) override;

private:
    Simulation::GameWorld& m_worlds;
    int m_playerId;
    std::shared_ptr<Platform::Mesh> m_cube = Platform::MakeCube();
};

} // namespace ZEVO::Engine::Player
