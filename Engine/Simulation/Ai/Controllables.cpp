// The routine of the controllable component: it obeys orders, and fights on a leash between them; see Controllables.h.

#include "Engine/Simulation/Ai/Controllables.h"

#include "Engine/Simulation/Ai/Loadouts.h"
#include "Engine/Simulation/Ai/Orders.h"
#include "Engine/Simulation/Ai/Targeting.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Controllable = GenericControllableUnitBehavior;

// Fighting.

void ChaseWithWeapons(const AiUnit& unit, Controllable& ai)
{
    // While the weapons cannot fire, the unit neither attacks nor approaches, but it keeps its
    // target. The target is dropped only when AttackOrApproach finds it out of arc.
    if (unit.Get<WeaponComponent>().CanFire() && !AttackOrApproach(unit, ai.PathingParams, ai.TargetEntity))
        ai.TargetEntity = {};
}

void ChaseWithAbility(const AiUnit& unit, Controllable& ai)
{
    if (AutoCastAbilityInRange(unit, ai.TargetEntity) == 0)
        return GoToTarget(unit, ai.PathingParams, ai.TargetEntity);
    StopMovement(unit);
    // The cast is written anew from the current target and ValidAbilityId, which
    // HasValidAbilityToCast or CanCastBesideLeader must have set before. If it is not done it
    // stays in the component, where MoveAttackUpdate finds it in the next frame and goes on with
    // it.
    ai.CastAbilityParams = {.CastingAbilityId = ai.ValidAbilityId,
                            .CastingAbilityTarget = Target::FromEntity(ai.TargetEntity)};
    if (!IsDone(CastAbilityUpdate(unit, ai.CastAbilityParams, ai.PathingParams)))
        TurnTowardTarget(unit, ai.TargetEntity);
}

/// False if it has no target that it can fight.
bool TryWeaponAttackOrAutoCastTargetAbility(const AiUnit& unit, Controllable& ai)
{
    const bool withWeapons = CanFight(unit, ai.TargetEntity);
    // Weapons take precedence: abilities are considered only if no weapon fits. This call also
    // stores the ability that ChaseWithAbility will cast.
    if (!withWeapons && !HasValidAbilityToCast(unit, ai.TargetEntity, ai.ValidAbilityId))
        return false;
    // A due rescan uses up the frame's turn with a search instead of a blow. The result is still
    // true, so callers do not take it for the end of the fight.
    if (ForceRescan(ai.ForceRescanParams))
        SearchWithCooldown(unit, ai);
    else if (withWeapons)
        ChaseWithWeapons(unit, ai);
    else
        ChaseWithAbility(unit, ai);
    return true;
}

// Following.

/// Spares a new path to a follower that already walks roughly the right way.
bool NeedAdjustDirection(FVector2 oldDir, FVector2 newDir)
{
    constexpr FP MaxDegreesOff = 20;
    // Squared lengths: within 2 units of the new place, or within 1 of the old path's end, a new
    // path is always wanted. Otherwise the angle decides: 15 degrees off keeps the old path, 20 or
    // more replaces it.
    return newDir.sqrMagnitude() < 4 || oldDir.sqrMagnitude() < 1 || FVector2::Angle(oldDir, newDir) >= MaxDegreesOff;
}

/// Whether the follower could hit its target over this range without leaving its leader's side.
bool IsNearLeader(const AiUnit& unit, const Controllable& ai, FP range)
{
    // A follower at its offset can stand that much closer to the target than its leader does. With
    // a range of 6 and an offset of length 2 the reach is 8: a target 7 from the leader passes,
    // one at exactly 8 does not. Both units must exist, as their positions are read.
    const FP reach = range + ai.FollowUnitParams.OffSet.magnitude();
    return GroundDistanceSquared(unit.Other(ai.TargetEntity).Position(),
                                 unit.Other(ai.FollowUnitParams.Target).Position()) < reach * reach;
}

bool CanShootBesideLeader(const AiUnit& unit, const Controllable& ai)
{
    FP longest;
    AnyDependentWeapon(unit, [&](int, const WeaponBufferElement&, const Data::WeaponInfo& info) {
        if (Accepts(unit, info, ai.TargetEntity))
            longest = FMath::Max(longest, info.Stats.Range);
        // Never stops early, since the longest range among the accepting weapons is wanted.
        return false;
    });
    return IsNearLeader(unit, ai, longest);
}

/// Chooses the ability too.
bool CanCastBesideLeader(const AiUnit& unit, Controllable& ai)
{
    // Must be zeroed first: HasValidAbilityToCast has just filled it, and a leftover id would end
    // the loop at its first ability, whether or not that one reaches.
    ai.ValidAbilityId = 0;
    return AnyAutoCastTargetAbility(unit, [&](int, const Data::AbilityInfo& info) {
        if (Accepts(unit, info, ai.TargetEntity) && IsNearLeader(unit, ai, info.Range))
            ai.ValidAbilityId = info.Id;
        return ai.ValidAbilityId != 0;
    });
}

void CatchUp(const AiUnit& unit, Controllable& ai, const FVector& place)
{
    // After a leader's teleport the old path is useless, whatever its direction. A follower that
    // stands still needs a path in any case.
    const bool leaderJumped = unit.Other(ai.FollowUnitParams.Target).Get<PositionComponent>().Teleport == 1;
    const FVector2 position = unit.Position().xz();
    if (leaderJumped || !unit.IsMoving() ||
        NeedAdjustDirection(ai.PathingParams.LastPathingTarget.xz() - position, place.xz() - position))
        GoToPosition(unit, ai.PathingParams, place, true);
}

void FollowStateUpdate(const AiUnit& unit, Controllable& ai)
{
    const std::optional<FVector> place = PlaceBesideLeader(unit, ai);
    if (!place)
        return;
    // Keeping up goes before fighting: beyond the follow distance the unit only walks. Below,
    // CanFight and HasValidAbilityToCast must come before the distance tests, which read the
    // target's position and so need it to exist.
    if (GroundDistanceSquared(unit.Position(), *place) > ai.FollowUnitParams.MaxFollowDistanceSqr)
        CatchUp(unit, ai, *place);
    else if (CanFight(unit, ai.TargetEntity) && CanShootBesideLeader(unit, ai))
        ChaseWithWeapons(unit, ai);
    else if (HasValidAbilityToCast(unit, ai.TargetEntity, ai.ValidAbilityId) && CanCastBesideLeader(unit, ai))
        ChaseWithAbility(unit, ai);
    else
        SearchWithCooldown(unit, ai);
}

// Orders.

void MoveTo(const AiUnit& unit, Controllable& ai, const FVector& destination)
{
    StartWalk(unit, ai, BehaviorState::TryMoveToLocation, destination);
    ai.LeashCenter = destination;
    // Without this, GuardLeash would take up the old fight again as soon as the walk is over.
    ai.TargetEntity = {};
    CancelWeaponsAttack(unit);
}

void Attack(const AiUnit& unit, Controllable& ai, const UnitCommandBufferElement& command)
{
    const Entity target = command.TargetEntity;
    // An order against a dead target is ignored: the unit keeps its state and nothing is
    // acknowledged.
    if (!unit.TargetIsAlive(target))
        return;
    if (HasValidWeaponToAttack(unit, target) || HasValidAbilityToCast(unit, target, ai.ValidAbilityId)) {
        ai.TargetEntity = target;
        ai.BehaviorState = BehaviorState::AttackTarget;
        Acknowledge(unit, command, ActorEventType::UnitAttackCommandReceived);
    } else {
        // The unit cannot harm this target, so the order becomes a walk to its side and is
        // acknowledged as a move.
        MoveTo(unit, ai, PointBeside(unit, target));
        Acknowledge(unit, command, ActorEventType::UnitMoveCommandReceived);
    }
}

void Cast(const AiUnit& unit, Controllable& ai)
{
    ContinueOrderedCast(unit, ai);
}

// States.

void GuardLeash(const AiUnit& unit, Controllable& ai)
{
    // The tests stand in order of rank: an unfinished lane, then the leash, then the fight, then
    // the search. As the leash is tested before the fight, a chase ends once the unit has left the
    // radius, even with a living target.
    if (HasUnfinishedLane(unit)) {
        ai.BehaviorState = BehaviorState::WaypointMove;
    } else if (!IsUnitInArea(unit, ai.LeashCenter, ai.LeashRadius)) {
        ai.TargetEntity = {};
        ai.BehaviorState = BehaviorState::ResetPosition;
    } else if (!TryWeaponAttackOrAutoCastTargetAbility(unit, ai)) {
        SearchWithCooldown(unit, ai);
    }
}

void WaypointMoveUpdate(const AiUnit& unit, Controllable& ai)
{
    if (ApproachLane(unit, ai.PathingParams))
        return;
    // A living target takes up one frame, in which it is dropped; the lane is resumed in a later
    // one. At the lane's end the leash is tied to where the unit stands, so it guards that spot.
    if (unit.TargetIsAlive(ai.TargetEntity)) {
        ai.TargetEntity = {};
    } else if (IsWaypointFinished(unit)) {
        ai.LeashCenter = unit.Position();
        ai.BehaviorState = BehaviorState::RandomAttack;
    } else {
        ResumeWaypointMovement(unit);
    }
}

void AttackOrderedTarget(const AiUnit& unit, Controllable& ai)
{
    if (TryWeaponAttackOrAutoCastTargetAbility(unit, ai)) {
        // The leash centre goes along with the fight. When the target is gone, GuardLeash measures
        // from here and does not send the unit back to where the order was given.
        ai.LeashCenter = unit.Position().x0z();
        return;
    }
    ai.BehaviorState = BehaviorState::RandomAttack;
    StopMovement(unit);
    ai.TargetEntity = {};
}

void MoveAttackUpdate(const AiUnit& unit, Controllable& ai)
{
    // A cast left pending by ChaseWithAbility is finished before anything else, so neither a
    // search nor the walk interrupts it.
    if (ai.CastAbilityParams.CastingAbilityId != 0) {
        CastAbilityUpdate(unit, ai.CastAbilityParams, ai.PathingParams);
        return;
    }
    // The attack runs before the leash is tested, so a unit outside its leash may still act once
    // and then falls through to search or walk on.
    if (TryWeaponAttackOrAutoCastTargetAbility(unit, ai) && IsUnitInArea(unit, ai.LeashCenter, ai.LeashRadius))
        return;

    if (ai.SearchCoolDown <= 0) {
        if (SearchWithCooldown(unit, ai))
            ai.LeashCenter = unit.Position();
        else
            TravelTo(unit, ai.PathingParams, ai.TargetPosition);
        // Set whether or not a target was found. Arrival is tested only while this timer runs.
        // With frames of 0.125 seconds, the half second is used up in the fourth frame from now,
        // which searches again.
        ai.SearchCoolDown = AiSearchPeriod;
    } else if (UnitReachedTargetPosition(unit, ai.TargetPosition, true)) {
        ai.LeashCenter = ai.TargetPosition.x0z();
        ai.BehaviorState = BehaviorState::RandomAttack;
    } else {
        TravelTo(unit, ai.PathingParams, ai.TargetPosition);
        // The leash centre travels with the walking unit and stays put once it fights. With a
        // LeashRadius of 10, a target met 30 along the way is fought within 10 of that spot, not
        // of the start.
        ai.LeashCenter = unit.Position();
    }
}

void GoHome(const AiUnit& unit, Controllable& ai)
{
    // The search runs only inside LeashResetRadius, as the first test guards the second. A target
    // found there ends the return early; otherwise the unit walks until it reaches the centre.
    if ((IsUnitInArea(unit, ai.LeashCenter, ai.LeashResetRadius) && SearchWithCooldown(unit, ai)) ||
        UnitReachedTargetPosition(unit, ai.LeashCenter, true)) {
        ai.BehaviorState = BehaviorState::RandomAttack;
        return;
    }
    GoToPosition(unit, ai.PathingParams, ai.LeashCenter + unit.Get<ChildrenComponent>().LocalPositionOffset, true);
    ai.TargetEntity = {};
}

} // namespace

void UpdateGenericControllable(const AiUnit& unit, Controllable& ai)
{
    if (RemoveIfDead(unit))
        return;
    unit.CountDown(ai.SearchCoolDown);
    // Orders are handled before the switch, so the state that an order sets is already run in this
    // frame.
    ProcessOrders(unit, ai, {MoveTo, Attack, Cast});

    switch (ai.BehaviorState) {
    case BehaviorState::RandomAttack:
        GuardLeash(unit, ai);
        break;
    case BehaviorState::WaypointMove:
        WaypointMoveUpdate(unit, ai);
        break;
    case BehaviorState::TryMoveToLocation:
        ai.LeashCenter = unit.Position().x0z();
        // The walk counts as over when the unit no longer moves, whether it has arrived or was
        // stopped on the way.
        if (!unit.IsMoving())
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    case BehaviorState::AttackTarget:
        AttackOrderedTarget(unit, ai);
        break;
    case BehaviorState::MoveAttack:
        MoveAttackUpdate(unit, ai);
        break;
    case BehaviorState::ResetPosition:
        GoHome(unit, ai);
        break;
    case BehaviorState::ProcessCastAbilityCmd:
        // While it walks into range the unit keeps no target; busy or turning, it does.
        if (ContinueOrderedCast(unit, ai) == CastProgress::Approaching)
            ai.TargetEntity = {};
        break;
    case BehaviorState::Follow:
        FollowStateUpdate(unit, ai);
        break;
    default:
        break;
    }
}

} // namespace ZEVO::Engine::Simulation
