#pragma once

#include "Engine/Components/BehaviorModifier.h"

// How a full unit walks: `MoveSystem::OnDeterministicUpdate` in Engine/Simulation/Movement/MoveSystem.cpp moves it on
// its planned path (`PathfindingWayPoints`, from `PathfindingTo`) or a level's route (`WaypointsMoveComponent`, stepped
// by `UpdateRouteTargets` in Routes.cpp), and `UnitAvoidance::Update` in UnitAvoidance.cpp answers its `RvoComponent`.
namespace ZEVO::Engine::Components {

enum class MoveType : std::uint8_t { Idle, MoveToPosition, Waypoints, Pathfinding, Directional };
enum class WaypointsMoveState : std::uint8_t { Paused, StartMoving, Moving, Finished };
enum class MoveAnimationState : std::int32_t { Idle, Walk };

constexpr bool IsMoving(MoveType type)
{
    return type != MoveType::Idle;
}

constexpr bool IsMoving(MoveAnimationState state)
{
    return state == MoveAnimationState::Walk;
}

struct MovementComponent {
    /// Set while an ability holds the unit still.
    bool Blocked = false;
    Components::MoveType MoveType{};
    Padding<6> Pad0;
    /// World units per second.
    FP OriginalMoveSpeed;
    /// The y that the unit takes when it reaches a point.
    FP Height;
    BehaviorModifier MoveSpeedModifier;
    /// The point it heads for now.
    FVector TargetPosition;
    /// Where the whole move ends.
    FVector Destination;
    /// What the presentation was last told.
    MoveAnimationState LastAnimationState{};
    Padding<4> Pad1;
    FP LastMoveSpeed;
    MoveAnimationState AnimationState{};
    bool ReachDestination = false;
    /// Others stand where it wants to go, and it has given up.
    bool BlockedByRVO = false;
    Padding<2> Pad2;
    /// Of a `Directional` move.
    FVector Direction;

    FP ModifiedMoveSpeed() const { return MoveSpeedModifier.Apply(OriginalMoveSpeed); }
    void SetToIdle() { MoveType = Components::MoveType::Idle; }
};

/// Progress along the unit's `PathfindingWayPoints`.
struct PathfindingStateComponent {
    Components::WaypointsMoveState WaypointsMoveState{};
    Padding<3> Pad;
    /// The point it heads for.
    std::int32_t NodeIndex = 0;
    FVector LastTargetPosition;
};

/// One point of a planned path, which runs from its start to its end.
struct PathfindingWayPoints {
    FVector Value;
};

/// Progress along one of the level's routes.
struct WaypointsMoveComponent {
    Components::WaypointsMoveState WaypointsMoveState{};
    Padding<3> Pad0;
    std::int32_t WaypointsId = 0;
    /// The node it heads for.
    std::int32_t WaypointsNodeIndex = 0;
    Padding<4> Pad1;
    /// From 0 at the road's left edge to 1 at its right.
    FP Dispersal;
    bool Backwards = false;
    Padding<7> Pad2;
    /// The length of the route beyond the next node.
    FP RemainingNodeDistance;
    FP DistanceToNextNode;
    std::int32_t WayPointsCount = 0;
    Padding<4> Pad3;
    FVector LastTargetPosition;

    FP RemainingDistance() const { return RemainingNodeDistance + DistanceToNextNode; }
    bool MovingAndNotReachLastPart() const { return RemainingDistance() > 3; }
};

/// The masks of `RvoComponent::Layer` and `CollidesWith`.
namespace RVOLayer {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Ground = 1 << 0;
inline constexpr std::int32_t Air = 1 << 1;
inline constexpr std::int32_t TdTower = 1 << 28;
inline constexpr std::int32_t TdHero = 1 << 29;
inline constexpr std::int32_t Obstacle = 1 << 30;
} // namespace RVOLayer

/// A point on the ground in floats; `y` holds the world's z.
struct FloatPair {
    float x = 0;
    float y = 0;
};

/// What the unit tells its avoidance agent, and the agent's answer.
struct RvoComponent {
    float Radius = 0;
    std::int32_t Layer = 0;
    std::int32_t CollidesWith = 0;
    FloatPair Position;
    /// Others avoid the agent, but it does not move.
    bool Locked = false;
    Padding<3> Pad0;
    float FlowFollowingStrength = 0;
    /// How strongly others yield to it.
    float Priority = 0;
    FloatPair Target;
    float DesiredSpeed = 0;
    float MaxSpeed = 0;
    bool UpdatedTargetOrSpeed = false;
    Padding<3> Pad1;
    FloatPair CalculatedTargetPoint;
    float CalculatedSpeed = 0;
};

} // namespace ZEVO::Engine::Components
