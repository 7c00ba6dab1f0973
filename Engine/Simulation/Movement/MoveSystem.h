#pragma once

#include "Engine/Components/Movement.h"
#include "Engine/Simulation/SimSystem.h"

#include <optional>

namespace ZEVO::Engine::Simulation {

/// Walks the full units. Each picks a target, steps as avoidance allows, and leaves its wish for the next frame's
/// avoidance, which therefore lags by one frame.
class MoveSystem final : public SimSystem {
public:
    explicit MoveSystem(SimContext& sim);

private:
    /// Where a joystick step would put a unit.
    struct DirectionalAdjustment {
        Entity Unit;
        FVector Position;
    };

    void OnDeterministicUpdate() override;
    void MoveDirectionally();
    void PushOutOfUnits();
    void ReportAnimations();

    std::vector<DirectionalAdjustment> m_adjustments;
    std::vector<Entity> m_walkers;
};

/// Orders a move, along a path or straight. False, with nothing changed, if a path is needed and there is none.
bool MoveToLocation(SimContext& sim, Entity unit, const FVector& targetPos, bool pathFinding);
bool PathfindingTo(SimContext& sim, Entity unit, const FVector& targetPos);

/// Where such a move would end.
std::optional<FVector> QueryPathto(SimContext& sim, Entity unit, const FVector& targetPos);

} // namespace ZEVO::Engine::Simulation
