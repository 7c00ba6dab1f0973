#pragma once

// Making and configuring simple units: the light members of swarms, shots and pick-ups.

#include "Engine/Components/Collision.h"
#include "Engine/Simulation/SimContext.h"

#include <string>

namespace ZEVO::Engine::Simulation {

struct SimpleUnitOptions {
    std::string TypeName;
    float MaxHealth = 0;
    float DropRate = 0;
};

struct CollisionOptions {
    std::int32_t BelongsToLayerMask = 0;
    std::int32_t CollidesWithLayerMask = 0;
    float Radius = 0;
    bool UseRvoAgent = false;
    bool TakeDamage = false;
};

struct SimpleHealthOptions {
    float Max = 0;
    /// 0 or less is full health.
    float Value = 0;
};

struct CollisionDamageApplierOptions {
    float DealDamageValue = 0;
    CollisionTiming Timing{};
    /// In frames.
    std::int32_t Cooldown = 0;
};

struct CollisionForceApplierOptions {
    float Force = 0;
    float Factor = 0;
    float Duration = 0;
};

struct CollisionStatsApplierOptions {
    std::int32_t StatsId = 0;
    float DeltaValue = 0;
};

/// What a dying unit may drop.
struct SimpleLootComponent {
    std::int32_t LootId = 0;
    FP DropRate;
};

// These two act at once. A simple unit's team is its player's number.
Entity CreateSimpleUnit(SimContext& sim, int playerId, const SimpleUnitOptions& unitOptions,
                        const CollisionOptions& collisionOptions, const FVector& position, const FQuaternion& rotation,
                        const FVector& velocity);
void SetCollisionComponentData(SimContext& sim, Entity unit, const CollisionOptions& options);

// These take effect at the end of the frame.
void SetSimpleHealthComponentData(SimContext& sim, Entity unit, const SimpleHealthOptions& options);
void SetCollisionDamageApplierComponentData(SimContext& sim, Entity unit, const CollisionDamageApplierOptions& options);
void SetCollisionForceApplierComponentData(SimContext& sim, Entity unit, const CollisionForceApplierOptions& options);
void SetCollisionStatsApplierComponentData(SimContext& sim, Entity unit, const CollisionStatsApplierOptions& options);
void SetCollisionDestroySelfComponentData(SimContext& sim, Entity unit);
void SetUnitMass(SimContext& sim, Entity unit, FP massValue);
void SetSimpleUnitMoveTargetUnit(SimContext& sim, Entity unit, Entity targetUnit);
void SetSimpleUnitMoveTargetLocation(SimContext& sim, Entity unit, const FVector& location);
void SetSimpleUnitMoveTargetDirection(SimContext& sim, Entity unit, const FVector& direction);
void RemoveSimpleUnit(SimContext& sim, Entity unit);
void KillSimpleUnit(SimContext& sim, Entity unit);

/// Selects the entities that are neither dying nor being removed.
Query LivingSimpleUnits();

} // namespace ZEVO::Engine::Simulation
