#pragma once

#include "Engine/Components/BehaviorModifier.h"

// Simple units, light members of a crowd: no weapons, abilities or passive behaviours; check points do not hash them.
// Times in seconds, speeds in world units a second. `CreateSimpleUnit` (Engine/Simulation/Crowds/SimpleUnits.cpp) makes
// one, `SimpleMoveSystem` (SimpleMovement.cpp) moves it and `SimpleHealthSystem` (SimpleLife.cpp) takes its hits.
namespace ZEVO::Engine::Components {

/// Whether the entity has the simple model of health, which a script can give a full unit too.
bool SimpleUnitExists(const World& world, Entity entity);

/// Marks an entity as a simple unit.
struct SimpleUnitMetaComponent {
    std::int32_t PlayerId = 0;
    std::int32_t TeamId = 0;
    std::int32_t TypeId = 0;
};

namespace SimpleComponents {

struct Movement {
    FP MaxSpeed;
    /// After this frame's modifiers.
    FP ModifiedMaxSpeed;
    FVector CalculatedVelocity;
};

struct UnitTarget {
    Entity UnitEntity;
};

struct DirectionTarget {
    FVector Direction;
};

/// The point that the unit's avoidance agent steers to.
struct LocationTarget {
    FVector Location;
};

/// A buffer element.
struct MovementSpeedModifier {
    BehaviorModifier Modifier;
    FP Duration;
};

/// A push away from `Center`.
struct ForcedMovement {
    FVector Center;
    /// A speed, divided by the unit's `Mass` if it has one.
    FP Force;
    /// The change of `Force` per second.
    FP Factor;
    FP Duration;
};

struct Mass {
    FP Value;
};

struct ForcedVerticalMovement {
    FP Speed;
    FP Acceleration;
    FP Duration;
    bool OnlyTriggerWhenKilled = false;
};

struct Health {
    FP Value;
    FP Max;
};

/// A buffer element: one hit of this frame. A negative value heals.
struct ReceivedDamage {
    FP Value;
    std::int32_t SourcePlayerId = 0;
};

/// One increment of a player's statistics, on an entity of its own.
struct PlayerStatsUpdate {
    std::int32_t PlayerId = 0;
    std::int32_t StatsId = 0;
    FP Delta;
};

struct DestroyTimer {
    FP RemainingSeconds;
};

} // namespace SimpleComponents

namespace SimpleTags {

/// Killed; it is destroyed when its death has played.
struct Dying {};
/// To be destroyed without dying.
struct Removing {};
struct NeedRvoAgent {};
struct HasRvoAgent {};

} // namespace SimpleTags

} // namespace ZEVO::Engine::Components
