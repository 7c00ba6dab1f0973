// The routine of a wanderer: it rests, then walks to a random point around its centre.

#include "Engine/Simulation/Ai/Wanderers.h"

#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// Rests until the timer has run out, then sets off for a random walkable point in the circle.
template <typename Ai>
void RestThenSetOff(const AiUnit& unit, Ai& ai, FP& timer, const FVector& center, FP radius)
{
    unit.CountDown(timer);
    if (timer > 0)
        return;
    const FP x = unit.Sim.Random.Next(-radius, radius);
    const FP z = unit.Sim.Random.Next(-radius, radius);
    if (const auto point = unit.Sim.Pathfinding->PointQuery(center + FVector::ClampMagnitude({x, 0, z}, radius))) {
        ai.TargetPosition = *point;
        ai.BehaviorState = BehaviorState::TryMoveToLocation;
    }
}

/// False once the unit has arrived, and rests.
template <typename Ai>
bool WalkOn(const AiUnit& unit, Ai& ai)
{
    const bool arrived = UnitReachedTargetPosition(unit, ai.TargetPosition, true);
    if (arrived)
        ai.BehaviorState = BehaviorState::RandomAttack;
    else
        GoToPosition(unit, ai.PathingParams, ai.TargetPosition, true);
    return !arrived;
}

} // namespace

void UpdateWander(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (RemoveIfDead(unit))
        return;
    if (ai.BehaviorState == BehaviorState::RandomAttack) {
        if (UnitIsIdle(unit, ai.TargetEntity))
            RestThenSetOff(unit, ai, ai.WanderChangeLocationCd, ai.DefenseAreaCenter, ai.DefenseRadius);
    } else if (ai.BehaviorState != BehaviorState::TryMoveToLocation) {
        RecoverFromUnhandledState(ai.BehaviorState);
    } else if (WalkOn(unit, ai)) {
        ai.Polymorph = ai.NoEngaged = true;
    } else {
        ai.WanderChangeLocationCd = AiResetPeriod;
    }
}

void UpdateWander(const AiUnit& unit, WanderBehavior& ai)
{
    if (RemoveIfDead(unit))
        return;
    if (ai.BehaviorState == BehaviorState::RandomAttack && UnitIsIdle(unit, {}))
        RestThenSetOff(unit, ai, ai.ChangeLocationCd, ai.WanderCenter, ai.WanderRadius);
    else if (ai.BehaviorState == BehaviorState::TryMoveToLocation && !WalkOn(unit, ai))
        ai.ChangeLocationCd = ai.ChangeLocationPeriod;
}

} // namespace ZEVO::Engine::Simulation
