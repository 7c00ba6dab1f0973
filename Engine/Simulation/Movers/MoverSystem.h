#pragma once

#include "Engine/Components/Mover.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Flies missiles and thrown units. Their searches, impacts and deaths are queued, and so happen in the next frame.
class MoverSystem final : public SimSystem {
public:
    explicit MoverSystem(SimContext& sim);

private:
    class MoverJob;

    enum class PendingEffectType { Impact, Kill };

    struct PendingEffect {
        PendingEffectType Type;
        /// The flying unit.
        Entity Source;
    };

    void OnDeterministicUpdate() override;
    void UpdatePosition(MoverComponent& mover, FVector& position) const;
    void EnqueueSearches();
    void Impact(Entity missile);

    std::vector<PendingEffect> m_pendingEffects;
};

/// A unit in flight cannot walk, turn or fire.
void Freeze(World& world, Entity unit);
void Unfreeze(World& world, Entity unit);

} // namespace ZEVO::Engine::Simulation
