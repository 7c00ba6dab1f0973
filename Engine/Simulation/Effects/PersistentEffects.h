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
    /// The periods that one effect ends in an update at most. Periods far shorter than a frame, or that take no time,
    /// would all end in one update, however many the count asks for, and each queues its effect: those past this
    /// many wait for the next update, their time kept, so that such an effect goes on at this pace until its count is
    /// done. A tenth of the action queue's limit of a frame (`ActionSystem::ActionLimitPerFrame`), so that one such
    /// effect cannot on its own make the frame's actions reach that limit; an effect of periods of a millisecond ends
    /// about 60 in a frame of 16 a second, as the clock has it.
    static constexpr int MaxPeriodsPerUpdate = 100;
    /// The periods that all effects end in an update together, past which each of the others ends only its first one
    /// that is due, and the rest wait as above. The effects that the world may hold at once (`MaxEntities`) could
    /// otherwise queue a hundred times as many effects in each frame; with this an update queues at most this many
    /// and one for each effect.
    static constexpr int MaxPeriodsOfAllPerUpdate = 10'000;

    explicit EffectSystem(SimContext& sim) : SimSystem(sim, "EffectSystem") {}

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
