#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// The units' AI. It runs after the action queue, so it sees this frame's orders, and before movement, so what it
/// decides starts in the same frame. Tower-defence units go first, then controllable units, then wanderers. A unit
/// whose AI is disabled keeps its orders.
class BehaviorSystem final : public SimSystem {
public:
    explicit BehaviorSystem(SimContext& sim);

    /// The player's ship as the AI last found it, or null. Of several it is the last.
    Entity ShipEntity;

private:
    void OnDeterministicUpdate() override;
    void FindShip();

    /// By behaviour type, and by state.
    std::vector<Perfetto::PerfettoSimulationMarker> m_behaviorMarkers;
    std::vector<Perfetto::PerfettoSimulationMarker> m_behaviorStateMarkers;
};

/// Whether the unit walks into range when it is told to cast at something too far away.
bool TurnMoveToUseAbility(const SimContext& sim, Entity unit);

} // namespace ZEVO::Engine::Simulation
