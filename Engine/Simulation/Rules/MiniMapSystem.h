#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Keeps a dot on the mini-map for each living unit whose type asks for one.
class MiniMapSystem final : public SimSystem {
public:
    explicit MiniMapSystem(SimContext& sim);

    /// The game leaves it off, as it costs a message for every dot in every frame. The system's mark on a unit is
    /// hashed, so all machines of a match must agree on this.
    bool Enabled = false;

private:
    void OnDeterministicUpdate() override;
    void AddNewUnits();
    /// False if the dot has gone.
    bool Follow(Entity unit);

    std::vector<Entity> m_unitsWithDots;
};

} // namespace ZEVO::Engine::Simulation
