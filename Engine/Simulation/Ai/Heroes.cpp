// The routine of heroes, summoned troops and generic controllable units: their orders first, then the area that they
// guard; see Heroes.h.

#include "Engine/Simulation/Ai/Heroes.h"

#include "Engine/Simulation/Ai/DefenseArea.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Orders.h"
#include "Engine/Simulation/Ai/Targeting.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// The unit's defence area goes ahead to the destination.
void Relocate(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& destination)
{
    StartWalk(unit, ai, BehaviorState::TryMoveToLocation, destination);
    DisEngageOrAttack(unit, ai);
    SetDefenseAreaCenter(unit, ai, destination);
    // DisEngageOrAttack stops the unit's own swings only if it was engaged, so they are cancelled
    // here for the other case too.
    CancelWeaponsAttack(unit);
}

void MoveTo(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& destination)
{
    // Has to be tested before Relocate moves the centre. A far destination ends the engagement
    // here and leaves its mark on the unit, while for a near one Relocate ends it and wipes the
    // status.
    if (GroundDistanceSquared(destination, ai.DefenseAreaCenter) > ai.ResetRadius * ai.ResetRadius)
        DisEngage(unit, ai, Weapons::Stop);
    Relocate(unit, ai, destination);
    ResetTroopFormationByHero(unit);
}

/// Beside a unit that cannot be attacked, or in the middle of its formation if it is a troop.
void WalkUpTo(const AiUnit& unit, TdBehaviorComponent& ai, const AiUnit& other)
{
    const auto& otherAi = other.Get<TdBehaviorComponent>();
    FVector destination = PointBeside(unit, other.Id);
    if (otherAi.TdBehaviorType != BehaviorType::TdTowerTroop)
        ResetTroopFormationByHero(unit);
    else if (TryJoinFormation(unit, other))
        destination = otherAi.DefenseAreaCenter.x0z();
    Relocate(unit, ai, destination);
}

void Attack(const AiUnit& unit, TdBehaviorComponent& ai, const UnitCommandBufferElement& command)
{
    const AiUnit target = unit.Other(command.TargetEntity);
    // An attack order on a dead target becomes a move to where it lies, and still carries whether
    // it came from input.
    if (target.Stats().Dead()) {
        const UnitCommandBufferElement move{.Type = UnitCommandType::MoveToLocation,
                                            .TargetLocation = target.Position(),
                                            .FromInput = command.FromInput};
        ObeyMove(unit, ai, move, MoveTo);
    } else if (HasValidWeaponToAttack(unit, target.Id)) {
        ResetTroopFormationByHero(unit);
        // Has to come before the new target is set, since it clears TargetEntity.
        DisEngage(unit, ai, Weapons::Keep);
        ai.BehaviorState = BehaviorState::AttackTarget;
        ai.TargetEntity = target.Id;
        Acknowledge(unit, command, ActorEventType::UnitAttackCommandReceived);
    } else {
        // With no weapon that can hit the target, the order is treated, and acknowledged, as a
        // move.
        WalkUpTo(unit, ai, target);
        Acknowledge(unit, command, ActorEventType::UnitMoveCommandReceived);
    }
}

void Cast(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (ContinueOrderedCast(unit, ai) == CastProgress::Approaching) {
        DisEngageOrAttack(unit, ai);
        // The area moves along during the approach, so the unit is not drawn back to its old
        // ground after the cast.
        SetDefenseAreaCenter(unit, ai, unit.Position());
    }
}

void AttackOrderedTarget(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (CanFight(unit, ai.TargetEntity)) {
        // The centre follows the unit on every frame of an ordered attack, so the engage radius is
        // measured from the unit itself and the pursuit is not cut short by the reset radius.
        SetDefenseAreaCenter(unit, ai, unit.Position());
        EngageAndChase(unit, ai, ai.DefenseAreaCenter);
        return;
    }
    ai.BehaviorState = BehaviorState::RandomAttack;
    StopMovement(unit);
    DisEngage(unit, ai, Weapons::Keep);
}

void MoveAttackUpdate(const AiUnit& unit, TdBehaviorComponent& ai, bool isTdHero)
{
    // The branches are in order of priority: a cast, then a fight, then a search, and only then
    // the walk.
    if (ai.CastAbilityParams.CastingAbilityId != 0) {
        if (CastAbilityUpdate(unit, ai.CastAbilityParams, ai.PathingParams) == CastProgress::Approaching)
            DisEngageOrAttack(unit, ai);
    } else if (CanFight(unit, ai.TargetEntity)) {
        EngageAndChase(unit, ai, isTdHero ? ai.DefenseAreaCenter : unit.Position());
    } else if (ai.SearchCoolDown <= 0) {
        // If nothing is found the walk goes on; a target that is found is fought from the next
        // frame. The cooldown restarts in both cases, and arrival is tested on the frames between
        // searches.
        if (!DependentWeaponsSearch(unit, ai))
            TravelTo(unit, ai.PathingParams, ai.TargetPosition);
        ai.SearchCoolDown = AiSearchPeriod;
    } else if (UnitReachedTargetPosition(unit, ai.TargetPosition, true)) {
        SetDefenseAreaCenter(unit, ai, ai.TargetPosition);
        ai.BehaviorState = BehaviorState::RandomAttack;
    } else {
        TravelTo(unit, ai.PathingParams, ai.TargetPosition);
    }
}

void GoHome(const AiUnit& unit, TdBehaviorComponent& ai, bool isTdHero)
{
    // Beyond the reset radius no search is made, so the unit ignores enemies until it is close
    // enough to home.
    if (WithinResetRadius(unit, ai) && SearchWithCooldown(unit, ai, isTdHero)) {
        EngageAndChase(unit, ai, ai.DefenseAreaCenter);
        ai.BehaviorState = BehaviorState::RandomAttack;
    } else if (UnitReachedTargetPosition(unit, ai.DefenseAreaCenter, true)) {
        ai.BehaviorState = BehaviorState::RandomAttack;
        // It has no reason to go home again before its next fight.
        ai.ResetCoolDown = FP::MaxValue;
    } else {
        ReturnToDefenseCenter(unit, ai, true);
    }
}

void Follow(const AiUnit& unit, TdBehaviorComponent& ai)
{
    const std::optional<FVector> place = PlaceBesideLeader(unit, ai);
    // Compared with a squared limit, so the unit stays put while its place beside the leader is
    // near enough. Without such a place it does nothing.
    if (place && GroundDistanceSquared(unit.Position(), *place) > ai.FollowUnitParams.MaxFollowDistanceSqr)
        GoToPosition(unit, ai.PathingParams, *place, true);
}

} // namespace

void FollowWaypoint(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (ApproachLane(unit, ai.PathingParams))
        return;
    if (unit.TargetIsAlive(ai.TargetEntity)) {
        // A living target is dropped, not fought, and the lane is taken up again on a later frame.
        DisEngage(unit, ai, Weapons::Stop);
    } else if (IsWaypointFinished(unit)) {
        // At the end of the lane the unit settles down and guards the spot it has reached.
        SetDefenseAreaCenter(unit, ai, unit.Position());
        ai.BehaviorState = BehaviorState::RandomAttack;
    } else {
        ResumeWaypointMovement(unit);
    }
}

void UpdateTdGenericControllable(const AiUnit& unit, TdBehaviorComponent& ai, bool isTdHero)
{
    if (RemoveIfDead(unit))
        return;
    unit.CountDown(ai.ResetCoolDown);
    unit.CountDown(ai.SearchCoolDown);
    // Runs before the state is read, so a new order takes effect in the same frame.
    ProcessOrders(unit, ai, {MoveTo, Attack, Cast});

    const auto state = static_cast<std::size_t>(ai.BehaviorState);
    // The state serves as an index into StateMarkers just below, so a value out of range has to be
    // caught first.
    if (state >= unit.Frame.StateMarkers.size())
        return RecoverFromUnhandledState(ai.BehaviorState);
    const auto slice = unit.Frame.StateMarkers[state].Auto();

    switch (ai.BehaviorState) {
    case BehaviorState::RandomAttack:
        // A unit other than a hero goes back to an unfinished lane before it guards anything. The
        // walk begins on the next frame.
        if (!isTdHero && HasUnfinishedLane(unit))
            ai.BehaviorState = BehaviorState::WaypointMove;
        else
            DefendArea(unit, ai, isTdHero);
        break;
    case BehaviorState::WaypointMove:
        FollowWaypoint(unit, ai);
        break;
    case BehaviorState::TryMoveToLocation:
        // The centre travels with the unit, so wherever the walk ends, that is the ground it
        // guards.
        SetDefenseAreaCenter(unit, ai, unit.Position());
        [[fallthrough]];
    case BehaviorState::TryMoveToLocationWithoutUpdatingDefenseArea:
        // The walk is over once the unit stops, whether or not it got to its destination.
        if (!unit.IsMoving())
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    case BehaviorState::AttackTarget:
        AttackOrderedTarget(unit, ai);
        break;
    case BehaviorState::MoveAttack:
        MoveAttackUpdate(unit, ai, isTdHero);
        break;
    case BehaviorState::ResetPosition:
        GoHome(unit, ai, isTdHero);
        break;
    case BehaviorState::ProcessCastAbilityCmd:
        Cast(unit, ai);
        break;
    case BehaviorState::Follow:
        Follow(unit, ai);
        break;
    case BehaviorState::MoveToLocation:
        // This state has no routine here, so it is handled like a value out of range.
        RecoverFromUnhandledState(ai.BehaviorState);
        break;
    }
}

} // namespace ZEVO::Engine::Simulation
