// Turns every unit one step a frame toward the rotation that other rules have set; see TurningSystem.h.

#include "Engine/Simulation/Movement/TurningSystem.h"

#include "Engine/Components/Unit.h"

#include <optional>

namespace ZEVO::Engine::Simulation {
namespace {

// Gives nothing when the two points nearly coincide, since no direction can be had from a zero
// offset. In 2D the height is dropped before that test, so a point straight above counts as the
// same place.
std::optional<FQuaternion> LookToward(const FVector& from, const FVector& to, bool is2D)
{
    const FVector offset = is2D ? (to - from).x0z() : to - from;
    return offset.IsNearlyZero() ? std::nullopt : std::optional(FQuaternion::LookRotation(offset.normalized()));
}

} // namespace

TurningSystem::TurningSystem(SimContext& sim) : SimSystem(sim, "TurningSystem")
{
    AddQuery(Query().With<RotationComponent, TurningComponent, UnitStatsComponent>());
}

void TurningSystem::RunTurnJob(FP deltaTime)
{
    m_world.Each([&](Entity, RotationComponent& rotation, TurningComponent& turning, const UnitStatsComponent& stats) {
        // A unit that may not turn also keeps its `TurningDuration`, so a timed turn resumes with
        // the time it had left.
        if (!stats.CanTurn())
            return;
        const FQuaternion& target = turning.TargetRotation();
        // Without a duration the speed decides, and a speed below epsilon means no turn. At speed
        // 180 and a frame of 0.05 the rotation may change by 9 at most.
        if (turning.TurningDuration <= 0) {
            if (turning.TurningSpeed >= FP::Epsilon)
                rotation.SetValue(
                    FQuaternion::RotateTowards(rotation.Value(), target, turning.TurningSpeed * deltaTime));
        } else if (deltaTime < turning.TurningDuration) {
            // Dividing by the time that is left keeps the pace even. With 0.4 left and frames of
            // 0.1, the first covers 1/4 of the turn, the second 1/3 of the remaining 3/4, which is
            // again 1/4.
            rotation.SetValue(FQuaternion::Slerp(rotation.Value(), target, deltaTime / turning.TurningDuration));
            turning.TurningDuration -= deltaTime;
        } else {
            // The last step lands exactly on the target, and the zero hands later turns back to
            // the speed.
            rotation.SetValue(target);
            turning.TurningDuration = 0;
        }
    });
}

void TurnTowardTargetPosition(World& world, Entity unit, const FVector& targetPosition, bool is2D)
{
    // Sets only the goal; the rotation itself changes in `RunTurnJob`.
    if (const auto look = LookToward(world.Get<PositionComponent>(unit).Value, targetPosition, is2D))
        world.Get<TurningComponent>(unit).SetTargetRotation(*look);
}

void TurnTowardTarget(World& world, Entity unit, Entity target, bool is2D)
{
    // The target's position is read once, so following a moving target takes a new call each time.
    TurnTowardTargetPosition(world, unit, world.Get<PositionComponent>(target).Value, is2D);
}

bool IsUnitFacingTargetLocation(const PositionComponent& position, const RotationComponent& rotation,
                                const FVector& targetPosition, FP arc, bool is2D)
{
    // Must come before the angle test, where an arc of 0 would demand an exact match.
    if (arc == 0)
        return true;
    const auto look = LookToward(position.Value, targetPosition, is2D);
    // Half the arc lies on either side: an arc of 90 allows 45 to the left and 45 to the right,
    // limits included.
    return !look || FQuaternion::Angle(rotation.Value(), *look) <= arc / 2;
}

bool IsUnitInTargetTurning(const FQuaternion& curRotation, const FQuaternion& targetRotation, FP angleDegDelta)
{
    // Both are normalized first, because the angle between quaternions is meaningful only at unit
    // length.
    return FQuaternion::Angle(curRotation.normalized(), targetRotation.normalized()) <= angleDegDelta;
}

} // namespace ZEVO::Engine::Simulation
