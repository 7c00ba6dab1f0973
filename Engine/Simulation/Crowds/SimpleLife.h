#pragma once

// The health, death and removal of simple units, in frame order: `SimpleDamageCleanupSystem`, `SimpleHealthSystem`,
// `SimpleHealthSyncSystem`, `SimpleAnimationCommandIssueSystem` and `SimpleEntityCleanupSystem`.

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Forgets last frame's hits.
class SimpleDamageCleanupSystem final : public SimSystem {
public:
    explicit SimpleDamageCleanupSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Sums the frame's hits. A kill goes to one of the players who hit, by chance in proportion to their damage. It waits
/// for no entity, since its draw from the game's generator comes in every frame.
class SimpleHealthSystem final : public SimSystem {
public:
    explicit SimpleHealthSystem(SimContext& sim) : SimSystem(sim, "SimpleHealthSystem") {}

private:
    void OnDeterministicUpdate() override;
};

/// Copies simple health to the full units that a script gave it, and kills them at 0.
class SimpleHealthSyncSystem final : public SimSystem {
public:
    explicit SimpleHealthSyncSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Tells the presentation of deaths, removals and hits.
class SimpleAnimationCommandIssueSystem final : public SimSystem {
public:
    explicit SimpleAnimationCommandIssueSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

/// Destroys removed units at once, and dying ones when their death has had time to play.
class SimpleEntityCleanupSystem final : public SimSystem {
public:
    explicit SimpleEntityCleanupSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
};

} // namespace ZEVO::Engine::Simulation
