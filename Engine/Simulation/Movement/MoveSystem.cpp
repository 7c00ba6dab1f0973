// Walks the full units to their targets, along their paths, as avoidance allows; see MoveSystem.h.

#include "Engine/Simulation/Movement/MoveSystem.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Movement/GroundPoints.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Ports/ActorEvents.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using Path = Platform::DynamicBuffer<PathfindingWayPoints>;

// Every kind of move ends here. `ReachDestination` also keeps `UpdateAvoidanceTarget`, later in
// the same update, from handing avoidance the target that was just reached.
void Arrive(MovementComponent& movement)
{
    movement.SetToIdle();
    movement.ReachDestination = true;
}

void NextPathPoint(MovementComponent& movement, PathfindingStateComponent& state, const Path& path, FP lastHeight)
{
    // The index moves on before it is compared: on a path of 3 points, leaving point 1 loads point
    // 2, and leaving point 2 ends the move.
    if (++state.NodeIndex < std::ssize(path)) {
        // The point being left becomes the start of the next leg, which the test for passing a
        // target in `UpdatePathTarget` needs.
        state.LastTargetPosition = {movement.TargetPosition.x, lastHeight, movement.TargetPosition.z};
        movement.TargetPosition = path[state.NodeIndex].Value;
    } else {
        Arrive(movement);
        state.WaypointsMoveState = WaypointsMoveState::Finished;
    }
}

void UpdatePathTarget(MovementComponent& movement, PathfindingStateComponent& state, const Path& path,
                      const FVector& position, const UnitStatsComponent& stats)
{
    if (state.WaypointsMoveState == WaypointsMoveState::StartMoving) {
        // `PathfindingTo` asks for this start. Point 0 is skipped and the unit's present position
        // stands in as the start of the first leg, so the path must have at least two points.
        state = {.WaypointsMoveState = WaypointsMoveState::Moving, .NodeIndex = 1, .LastTargetPosition = position};
        movement.TargetPosition = path[1].Value;
        movement.ReachDestination = false;
    } else if (state.WaypointsMoveState != WaypointsMoveState::Moving) {
        ReportMoveState("Pathfinding: ", state.WaypointsMoveState);
        return;
    }
    // A unit that is held keeps its current point, though a new path has already been taken up
    // above.
    if (!stats.CanMove() || movement.Blocked)
        return;

    // Avoidance may carry a unit past its target instead of onto it.
    const FVector2 target = movement.TargetPosition.xz();
    const FVector2 offset = position.xz() - target;
    // A negative product means that the unit is beyond the target as seen from the start of the
    // leg. For a leg from 0 to 10, a unit at 10.5 gives -10 * 0.5 = -5 and moves on, while one at
    // 9 gives 10 and does not.
    if (offset.sqrMagnitude() <= 0 || FVector2::Dot(state.LastTargetPosition.xz() - target, offset) < 0)
        NextPathPoint(movement, state, path, 0);
}

/// Moves the unit as far as its agent allows, and tells whether that puts it on its target.
bool Step(FVector& position, const MovementComponent& movement, TurningComponent& turning, const RvoComponent& rvo,
          float deltaTime)
{
    const GroundPoint from = ToGround(position);
    const GroundPoint way = ToGround(rvo.CalculatedTargetPoint) - from;
    const float remaining = Length(ToGround(movement.TargetPosition) - from);
    // The step is limited by the point that avoidance chose, by the distance its speed allows in
    // this frame, and by what is left to the target.
    const float length = std::min({Length(way), rvo.CalculatedSpeed * deltaTime, remaining});
    // The unit faces the way avoidance sends it, not its target. A tiny step leaves the facing
    // alone, as it has no dependable direction.
    if (length > 1e-5f)
        turning.SetTargetRotation(FQuaternion::LookRotation(FromGround(way / Length(way))));
    // The position is left as it was, because `Walk` then sets the unit exactly on the target.
    if (length >= remaining)
        return true;
    // A positive length also means that `way` is not zero, so the division is sound. The added
    // vector has height 0 and leaves the unit's height alone.
    if (length > 0)
        position += FromGround(way * (length / Length(way)));
    return false;
}

void Walk(MovementComponent& movement, FVector& position, TurningComponent& turning, PathfindingStateComponent& state,
          const Path& path, const RvoComponent& rvo, float deltaTime)
{
    movement.AnimationState = MoveAnimationState::Walk;
    const FVector target(movement.TargetPosition.x, movement.Height, movement.TargetPosition.z);
    // Only the ground distance counts. A unit on a path is just placed here, and
    // `UpdatePathTarget` finds its offset to be zero in the next update and takes the next point.
    if ((target - position).x0z().IsNearlyZero()) {
        position = target;
        if (movement.MoveType == MoveType::MoveToPosition) {
            Arrive(movement);
            movement.AnimationState = MoveAnimationState::Idle;
        }
    } else if (!rvo.Locked && !movement.BlockedByRVO && Step(position, movement, turning, rvo, deltaTime)) {
        position = target;
        // A path goes on to its next point at once. A `MoveToPosition` move stays open until the
        // next update, when the branch above ends it.
        if (movement.MoveType == MoveType::Pathfinding)
            NextPathPoint(movement, state, path, movement.Height);
    }
}

// This runs after the walk, so what it sets can affect `Step` in the next update at the earliest.
// A unit that is idle, has arrived or is held keeps its former avoidance target.
void UpdateAvoidanceTarget(const MovementComponent& movement, RvoComponent& rvo)
{
    if (movement.MoveType == MoveType::Idle || movement.ReachDestination || rvo.Locked || movement.BlockedByRVO)
        return;
    rvo.Target = ToPair(ToGround(movement.TargetPosition));
    rvo.DesiredSpeed = movement.ModifiedMoveSpeed().AsFloat();
    rvo.MaxSpeed = rvo.DesiredSpeed * 1.01f;
    rvo.UpdatedTargetOrSpeed = true;
}

void EndDirectionalMove(MovementComponent& movement)
{
    Arrive(movement);
    movement.Direction = {};
}

} // namespace

MoveSystem::MoveSystem(SimContext& sim) : SimSystem(sim, "MoveSystem")
{
    AddQuery(Query().With<MovementComponent, PositionComponent>());
    AddQuery(Query().With<MovementComponent, RvoComponent>());
}

void MoveSystem::OnDeterministicUpdate()
{
    UpdateRouteTargets(m_sim, m_clock.ScaledDeltaTime);
    const float deltaTime = m_clock.ScaledDeltaTime.AsFloat();
    m_world.Each([&](Entity, MovementComponent& movement, PositionComponent& position, TurningComponent& turning,
                     PathfindingStateComponent& state, const Path& path, RvoComponent& rvo,
                     const UnitStatsComponent& stats) {
        // These units also skip `UpdateAvoidanceTarget`; `MoveDirectionally` handles them below.
        if (movement.MoveType == MoveType::Directional)
            return;
        if (movement.MoveType == MoveType::Pathfinding)
            UpdatePathTarget(movement, state, path, position.Value, stats);
        // The move type is read again because `UpdatePathTarget` may just have ended the move.
        if (movement.MoveType == MoveType::Idle || !stats.CanMove() || movement.Blocked)
            movement.AnimationState = MoveAnimationState::Idle;
        else
            Walk(movement, position.Value, turning, state, path, rvo, deltaTime);
        UpdateAvoidanceTarget(movement, rvo);
    });
    // The others have walked by now, so directional movers are pushed away from this frame's
    // positions. The report comes last because both kinds of move set animation states.
    MoveDirectionally();
    ReportAnimations();
}

// A directional move lasts one frame and passes avoidance by; the AI orders it again while the stick is held.
void MoveSystem::MoveDirectionally()
{
    m_adjustments.clear();
    m_world.Each([&](Entity unit, MovementComponent& movement, TurningComponent& turning,
                     const PositionComponent& position, const UnitStatsComponent& stats) {
        if (movement.MoveType != MoveType::Directional)
            return;
        if (!stats.CanMove()) {
            EndDirectionalMove(movement);
            movement.AnimationState = MoveAnimationState::Idle;
            return;
        }
        movement.AnimationState = MoveAnimationState::Walk;
        // Clamping keeps a half pushed stick slow: direction 0.5, speed 4 and a frame of 0.05 give
        // a step of 0.1, while a longer vector than 1 gains nothing.
        const FVector direction = FVector::ClampMagnitude(movement.Direction, 1);
        turning.SetTargetRotation(FQuaternion::LookRotation(direction));
        const FP distance = m_clock.ScaledDeltaTime * movement.ModifiedMoveSpeed();
        // The goal is only noted here. Positions are written after `PushOutOfUnits` has corrected
        // all the goals.
        m_adjustments.push_back({unit, position.Value + direction.x0z() * distance});
    });
    if (m_adjustments.empty())
        return;

    PushOutOfUnits();
    // The path query has the last word, since a push may have moved the goal somewhere else. If it
    // gives no result, the pushed goal is used as it is.
    for (const DirectionalAdjustment& adjustment : m_adjustments) {
        FVector& position = m_world.Get<PositionComponent>(adjustment.Unit).Value;
        // The graph is flat, so it has no say in the height.
        position.SetXz(
            m_sim.Pathfinding->QueryPathto(position, adjustment.Position).value_or(adjustment.Position).xz());
        EndDirectionalMove(m_world.Get<MovementComponent>(adjustment.Unit));
    }
}

void MoveSystem::PushOutOfUnits()
{
    m_world.Each([&](Entity, const PositionComponent& position, const UnitStatsComponent& stats,
                     const MovementComponent& movement) {
        // Directional movers do not push each other, as their stored positions are still those
        // from before the move.
        if (movement.MoveType == MoveType::Directional || stats.Radius() <= 0 || stats.UnitState.SuppressCollision)
            return;
        // Each push starts from where the earlier ones left the goal, so the order of the units
        // affects the result.
        for (DirectionalAdjustment& adjustment : m_adjustments) {
            const auto& mover = m_world.Get<UnitStatsComponent>(adjustment.Unit);
            const FVector offset = (adjustment.Position - position.Value).x0z();
            const FP reach = mover.Radius() + stats.Radius();
            const FP squared = offset.sqrMagnitude();
            // Two units on the same spot have no direction to push in, and the division below
            // would be by almost zero.
            if (mover.UnitState.SuppressCollision || squared > reach * reach || squared <= FP::Epsilon)
                continue;
            const FP distance = FP::Sqrt(squared);
            // The goal moves straight outwards until the circles just touch: with a reach of 2 and
            // a distance of 1.5, it moves by 0.5.
            adjustment.Position += offset * (reach - distance) / distance;
        }
    });
}

// All who stop are reported before all who start or change their pace. Every unit notes its state and pace, reported
// or not: they are part of the hashed state.
void MoveSystem::ReportAnimations()
{
    m_walkers.clear();
    m_world.Each([&](Entity unit, MovementComponent& movement, const UnitComponent&) {
        const bool walking = IsMoving(movement.AnimationState);
        // A change of speed counts only while walking, so a standing unit whose speed changes
        // sends no event.
        const bool changed = movement.LastAnimationState != movement.AnimationState ||
                             (walking && movement.ModifiedMoveSpeed() != movement.LastMoveSpeed);
        movement.LastAnimationState = movement.AnimationState;
        movement.LastMoveSpeed = movement.ModifiedMoveSpeed();
        if (!changed)
            return;
        // Standing events go out during the loop, while walkers wait in the list. That gives the
        // order of the two groups.
        if (walking)
            m_walkers.push_back(unit);
        else
            m_sim.Outbox.EnqueueActorEvent(UnitStandEvent(unit, m_world.Get<UnitComponent>(unit)));
    });
    for (const Entity unit : m_walkers) {
        m_sim.Outbox.EnqueueActorEvent(
            UnitWalkEvent(unit, m_world.Get<UnitComponent>(unit), m_world.Get<MovementComponent>(unit).LastMoveSpeed));
    }
}

bool MoveToLocation(SimContext& sim, Entity unit, const FVector& targetPos, bool pathFinding)
{
    // A unit that ignores pathing goes straight to the target even when a path is asked for. The
    // result is false only if the path query fails.
    if (pathFinding && !sim.World.Get<UnitStatsComponent>(unit).UnitState.IgnorePathing)
        return PathfindingTo(sim, unit, targetPos);
    auto& movement = sim.World.Get<MovementComponent>(unit);
    movement.TargetPosition = movement.Destination = targetPos;
    movement.MoveType = MoveType::MoveToPosition;
    movement.ReachDestination = false;
    return true;
}

bool PathfindingTo(SimContext& sim, Entity unit, const FVector& targetPos)
{
    Path& path = sim.World.Get<Path>(unit);
    // On failure the movement component has not been touched, so an order that is already running
    // goes on.
    if (!sim.Pathfinding->PathQuery(sim.World.Get<PositionComponent>(unit).Value.x0z(), targetPos.x0z(), path))
        return false;
    auto& movement = sim.World.Get<MovementComponent>(unit);
    movement.MoveType = MoveType::Pathfinding;
    // The destination is the end of the path found, which need not be `targetPos`.
    movement.Destination = path.back().Value;
    movement.ReachDestination = false;
    // `TargetPosition` still holds its old value here. `UpdatePathTarget` sets it from the path
    // when it sees this state.
    sim.World.Get<PathfindingStateComponent>(unit).WaypointsMoveState = WaypointsMoveState::StartMoving;
    return true;
}

// This only asks and moves nothing. Units that ignore pathing get their target back unchanged; for
// others the result may be empty, which callers must handle.
std::optional<FVector> QueryPathto(SimContext& sim, Entity unit, const FVector& targetPos)
{
    if (sim.World.Get<UnitStatsComponent>(unit).UnitState.IgnorePathing)
        return targetPos;
    return sim.Pathfinding->QueryPathto(sim.World.Get<PositionComponent>(unit).Value, targetPos);
}

} // namespace ZEVO::Engine::Simulation
