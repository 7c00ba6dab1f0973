#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// The units' AI. It runs after the action queue, so it sees this frame's orders, and before movement, so what it
/// decides starts in the same frame.
class BehaviorSystem final : public SimSystem {
public:
    explicit BehaviorSystem(SimContext& sim);

    void FindShip();

    /// The player's ship as the AI last found it, or null. Of several it is the last.
    Entity ShipEntity;

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
