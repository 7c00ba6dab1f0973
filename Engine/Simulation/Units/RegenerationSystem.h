#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Regenerates every unit's health, mana and shield, each once its own delay has run down.
class RegenerationSystem final : public SimSystem {
public:
    explicit RegenerationSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
