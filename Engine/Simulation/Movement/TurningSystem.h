#pragma once

#include "Engine/Components/Transform.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Turns every unit one step toward the rotation that other rules have set for it.
class TurningSystem final : public SimSystem {
public:
    explicit TurningSystem(SimContext& sim);

    void RunTurnJob(FP deltaTime);

private:
    void OnDeterministicUpdate() override { RunTurnJob(m_clock.ScaledDeltaTime); }
};

/// Starts a turn at the unit's own speed. With `is2D` heights are ignored. A point where the unit stands changes
/// nothing.
void TurnTowardTargetPosition(World& world, Entity unit, const FVector& targetPosition, bool is2D);
void TurnTowardTarget(World& world, Entity unit, Entity target, bool is2D);

/// `arc` is the whole opening in degrees, and 0 means all round. A point where the unit stands is always faced.
bool IsUnitFacingTargetLocation(const PositionComponent& position, const RotationComponent& rotation,
                                const FVector& targetPosition, FP arc, bool is2D);

bool IsUnitInTargetTurning(const FQuaternion& curRotation, const FQuaternion& targetRotation, FP angleDegDelta);

} // namespace ZEVO::Engine::Simulation
