#pragma once

#include "Engine/Presentation/Actors/ActorSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Player {

/// A box for every unit whose type has no unit actor, at its interpolated place: friends blue, foes red. So a level
/// whose units have no look is still seen.
class UnitBoxes final : public Platform::Renderer {
public:
    UnitBoxes(Simulation::GameWorld& worlds, int playerId, const Presentation::ActorSystem& actors)
        : m_worlds(worlds), m_playerId(playerId), m_actors(actors)
    {}

    void Submit(Platform::Graphics& graphics, const Platform::Camera&) override;

private:
    Simulation::GameWorld& m_worlds;
    int m_playerId;
    const Presentation::ActorSystem& m_actors;
    std::shared_ptr<Platform::Mesh> m_cube = Platform::MakeCube();
};

} // namespace ZEVO::Engine::Player
