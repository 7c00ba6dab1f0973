#pragma once

// A persistent effect is an entity that follows a unit or stays at a point, and applies an effect at the end of each
// period: for a number of periods, or for as long as a weapon channels it. `EffectSystem` runs them.

#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// `channelingWeaponId` is negative for an effect that no weapon channels.
ApplyEffectResult ApplyEffectPersistent(SimContext& sim, const EffectCall& call, int channelingWeaponId);

/// Advances the persistent effects. What they apply goes through the action queue, later in the same frame. It waits
/// for no entity: it draws from the game's generator in every frame, whether or not a persistent effect exists.
class EffectSystem final : public SimSystem {
public:
    explicit EffectSystem(SimContext& sim) : SimSystem(sim, "EffectSystem") {}

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
