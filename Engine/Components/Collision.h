#pragma once

#include "Engine/Components/SimpleUnit.h"

// Collision among simple units, and what a unit does to those it touches: `CollisionSystem::OnDeterministicUpdate` in
// Engine/Simulation/Crowds/CollisionSystem.cpp finds the overlaps, and `CollisionStateManageSystem::ApplyEffects` there
// runs the appliers (`CollisionDamageApplier`, `CollisionForceApplier`, ..., `CollisionDestroySelf`) at their timing.
namespace ZEVO::Engine::Components {

/// Masks of 31 layers.
struct CollisionFilter {
    std::uint32_t BelongsTo = 0;
    std::uint32_t CollidesWith = 0;

    bool ActsOn(CollisionFilter other) const { return (CollidesWith & other.BelongsTo) != 0; }
    bool Match(CollisionFilter other) const { return ActsOn(other) || other.ActsOn(*this); }
};

/// A sphere around the entity's position.
struct CollisionComponent {
    FP Radius;
    CollisionFilter Filter;
};

/// Flags.
enum class CollisionTiming : std::uint32_t { None = 0, OnStart = 1, OnContinue = 2, OnStop = 4 };

constexpr bool Includes(CollisionTiming timings, CollisionTiming timing)
{
    return (static_cast<std::uint32_t>(timings) & static_cast<std::uint32_t>(timing)) != 0;
}

namespace SimpleComponents {

/// Flags of the effects that act on a contact as it starts, goes on and stops. A unit's collision data clears them:
/// the appliers that it carries, each with its own timing, decide what its contacts do.
struct CollisionEffects {
    std::uint32_t EffectsOnStart = 0;
    std::uint32_t EffectsOnContinue = 0;
    std::uint32_t EffectsOnStop = 0;
};

struct CollisionDamageApplier {
    FP Damage;
    CollisionTiming TriggerTiming{};
    /// Hurts only when the contact's age is a multiple of this; 0 is every frame.
    std::int32_t CooldownFrames = 0;
};

struct CollisionForceApplier {
    ForcedMovement ForcedMove;
    CollisionTiming TriggerTiming{};
};

struct CollisionVerticalForceApplier {
    ForcedVerticalMovement ForcedMove;
    CollisionTiming TriggerTiming{};
};

/// A `PlayerId` of 0 stands for the player of the touched unit.
struct CollisionStatsApplier {
    PlayerStatsUpdate Update;
    CollisionTiming TriggerTiming{};
};

/// The unit is removed at its first contact.
struct CollisionDestroySelf {};

} // namespace SimpleComponents
} // namespace ZEVO::Engine::Components
