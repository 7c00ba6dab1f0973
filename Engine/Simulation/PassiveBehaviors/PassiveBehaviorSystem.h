#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Ages every passive behaviour and asks its validators. What follows from that goes through the action queue, later in
/// the frame. A locked passive behaviour is never touched.
class PassiveBehaviorSystem final : public SimSystem {
public:
    explicit PassiveBehaviorSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
