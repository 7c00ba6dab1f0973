#pragma once

// How simple units move, in frame order. Only those with an avoidance agent steer; the rest keep their first velocity.
// A push that a hit gives a unit (knock-back) is moved by `SimpleForcedMovementSystem`; an effect gives it
// (Movers/PlacementEffects.h), or a contact (CollisionSystem.h). Movers/ForceSystem.h moves what stands inside a
// force's area.

#include "Engine/Simulation/SimSystem.h"
#include "Platform/Navigation/Avoidance/RvoSimulator.h"

namespace ZEVO::Engine::Simulation {

/// Turns a unit to follow, or else a direction, into the point to steer to.
class SimpleMovementTargetingSystem final : public SimSystem {
public:
    explicit SimpleMovementTargetingSystem(SimContext& sim) : SimSystem(sim, "SimpleMovementTargetingSystem") {}

private:
    void OnDeterministicUpdate() override;
};

/// Applies and ages the timed changes of speed.
class SimpleModifierSystem final : public SimSystem {
public:
    explicit SimpleModifierSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Turns that point and speed into a velocity that keeps clear of the other agents.
class SimpleLocalAvoidanceSystem final : public SimSystem {
public:
    explicit SimpleLocalAvoidanceSystem(SimContext& sim) : SimSystem(sim, "SimpleLocalAvoidanceSystem") {}

private:
    void OnDeterministicUpdate() override;
    void UpdateAgents();

    Platform::Navigation::RvoSimulator m_rvoSimulator;
    /// By agent index.
    std::vector<Entity> m_agentEntities;
};

/// Turns units toward their velocity.
class SimpleTurningSystem final : public SimSystem {
public:
    explicit SimpleTurningSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Pushes units, dying ones too, away from a point.
class SimpleForcedMovementSystem final : public SimSystem {
public:
    explicit SimpleForcedMovementSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Lifts dying units.
class SimpleForcedVerticalMovementSystem final : public SimSystem {
public:
    explicit SimpleForcedVerticalMovementSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Moves units by their velocity, and removes those that leave the bounds.
class SimpleMoveSystem final : public SimSystem {
public:
    explicit SimpleMoveSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
