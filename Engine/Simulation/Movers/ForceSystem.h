#pragma once

// Forces: areas that push or pull the units inside them (`ForceComponent`, `ForceSystem`). The push that a hit gives a
// unit (knock-back) moves it in Crowds/SimpleMovement.h (`SimpleForcedMovementSystem`).

#include "Engine/Components/EffectCaster.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Data {
class Evaluator;
}

namespace ZEVO::Engine::Simulation {

struct EffectCall;

struct ForceArea {
    enum class Type : std::int32_t { None, Circle, Rectangle };

    Type SearchType{};
    FP Radius;
    /// A rectangle's extent across the force's facing, and along it.
    FP Width;
    FP Length;
    Data::UnitFilter SearchFilter;
};

/// An area that moves the units in it, one way or relative to its centre.
struct ForceComponent {
    std::int32_t EffectId = 0;
    /// The anchor. It becomes a point when its unit is gone.
    Target Location;
    Simulation::ForceArea ForceArea;
    enum class Kind { None, Direction, Center } ForceType{};
    /// In degrees. For a `Center` force 0 pulls in, 180 pushes out, and what lies between circles.
    FP DirectionOffset;
    /// Without one the force never ends.
    FP Duration;
    FP Elapsed;
    FVector LastPosition;
    FQuaternion LastRotation;
    /// The facing relative to the anchor unit.
    FQuaternion RotationOffset;
    EffectCaster Caster;
    EffectSource Source;
    bool DebugDraw = false;

    /// Moves a unit one step along the ground.
    void ApplyForce(FP deltaTime, FVector& position, FP speed) const;
};

class ForceSystem final : public SimSystem {
public:
    explicit ForceSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
    void FollowAnchor(ForceComponent& force) const;
    void SearchForUnits(const ForceComponent& force);
    void MoveUnits(const ForceComponent& force, Data::Evaluator& job);

    std::vector<Entity> m_units;
    std::vector<Entity> m_finished;
};

/// The force acts from this frame on.
ApplyEffectResult ApplyEffectForce(SimContext& sim, const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
