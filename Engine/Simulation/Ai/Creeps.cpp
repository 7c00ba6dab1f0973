// The routines of creeps: the lane, the blocker, the ship, and the fear and polymorph that take a creep over; see
// Creeps.h.

#include "Engine/Simulation/Ai/Creeps.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Ai/Attacking.h"
#include "Engine/Simulation/Ai/DefenseArea.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Ai/Targeting.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// Gives the creep a home from which the ship is just in its area; without a ship the area is what it can see.
void MakeHome(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& position)
{
    // With a null ship this only wraps the null id. Nothing may be read from it before hasShip has
    // been tested.
    const AiUnit ship = unit.Other(unit.Frame.Ship);
    const bool hasShip = !ship.Id.IsNull();
    SetDefenseAreaCenter(unit, ai, position);
    // With the ship 30 away and a radius of 2, ResetRadius is 30 and the other two are 32, so the
    // ship's far side does not matter but its near edge is covered. Without a ship all three equal
    // the scan range, and the target below is null.
    ai.ResetRadius = hasShip ? FVector::Distance(unit.Position(), ship.Position()) : LongestDepWeaponScanRange(unit);
    ai.EngageRadius = ai.DefenseRadius = ai.ResetRadius + (hasShip ? ship.Stats().Radius() : FP());
    ai.BehaviorState = BehaviorState::RandomAttack;
    ai.TargetEntity = ship.Id;
}

void ToJungleCreep(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Logged before the type changes, so that the message names the old type.
    Platform::Log::Warning("Unit <{}> has no waypoint assigned as <{}>. Converted to TdJungleCreep.",
                           unit.Sim.Data.UnitTypeData.Get(unit.Get<UnitComponent>().TypeId())->Name,
                           NameOf(ai.TdBehaviorType));
    MakeHome(unit, ai, unit.Position());
    // The switch in RunRoutine has already been taken, so UpdateJungleCreep gets this creep from
    // the next frame on.
    ai.TdBehaviorType = BehaviorType::TdJungleCreep;
}

/// One step of the fight. True if the creep should go home instead.
bool JungleCreepAttack(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (!IsUnitInArea(unit, ai.DefenseAreaCenter, ai.DefenseRadius))
        return true;
    if (CanFight(unit, ai.TargetEntity)) {
        // A target given up here is replaced in the next frame by the ship, if there is one and no
        // other target has been set by then.
        if (!AttackOrApproach(unit, ai.PathingParams, ai.TargetEntity))
            ai.TargetEntity = {};
    } else if (!unit.Frame.Ship.IsNull()) {
        ai.TargetEntity = unit.Frame.Ship;
    } else if (ai.ResetCoolDown <= 0 && UnitIsIdle(unit, ai.TargetEntity)) {
        // With no ship and nothing to do, the timer lets the creep be sent home at most once per
        // AiResetPeriod.
        ai.ResetCoolDown = AiResetPeriod;
        return true;
    }
    return false;
}

void LeaveFight(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Stays set until HandleTagBehavior sees that the tag is gone and clears it.
    ai.NoEngaged = true;
    DisEngage(unit, ai, Weapons::Stop);
    ClearEngage(ai);
}

void UpdatePolymorph(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Taken off directly and not through CountDown, so the timer may fall below zero. With frames
    // of 0.25 seconds, a period of 1 gives a new point every fourth frame.
    ai.WanderChangeLocationCd -= unit.Frame.ScaledDeltaTime;
    // The first frame leaves the fight and picks a point at once, whatever the timer says; only
    // later frames wait for it.
    if (!std::exchange(ai.Polymorph, true)) {
        LeaveFight(unit, ai);
        StopMovement(unit);
    } else if (ai.WanderChangeLocationCd > 0) {
        return;
    } else {
        ai.WanderChangeLocationCd = AiResetPeriod;
    }
    // If no point is found the creep gets no new path, and the next try waits for the timer.
    if (const std::optional<FVector> point = FindRandomWalkableLocation(unit))
        GoToPosition(unit, ai.PathingParams, *point, false);
}

/// Polymorph and fear. True if either has taken the creep's turn, as it also does in the frame in which it ends.
bool HandleTagBehavior(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Polymorph is tested before fear, so a creep with both tags wanders and does not flee.
    if (unit.HasGlobalTag(unit.Frame.PolymorphTagId)) {
        UpdatePolymorph(unit, ai);
    } else if (ai.Polymorph) {
        ReturnToForwardWaypoint(unit);
        // Fear is cleared too, although its tag may still be there. The next frame then enters the
        // fear branch as if for the first time and turns the creep back along its lane; with Fear
        // left set, it would keep walking forward.
        ai.NoEngaged = ai.Fear = ai.Polymorph = false;
        ai.WanderChangeLocationCd = AiResetPeriod;
    } else if (unit.HasGlobalTag(unit.Frame.FearTagId)) {
        // The exchange lets the lane be reverted once, at the start of the fear, and not in every
        // frame of it.
        if (!std::exchange(ai.Fear, true)) {
            RevertWaypointMovement(unit);
            LeaveFight(unit, ai);
        }
    } else if (ai.Fear) {
        ReturnToForwardWaypoint(unit);
        ai.NoEngaged = ai.Fear = false;
    } else {
        return false;
    }
    return true;
}

void FightBlocker(const AiUnit& unit, TdBehaviorComponent& ai)
{
    PauseWaypointMovement(unit);
    // UpdateTdCreep has already dealt with a target that is set but dead, so what is caught here
    // is an engaged creep whose target is null.
    if (!unit.TargetIsAlive(ai.TargetEntity))
        return DisEngage(unit, ai, Weapons::Keep);
    AttackOrFace(unit, ai.TargetEntity);
    StopMovement(unit);
}

void FightFromLane(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // The creep does not leave its lane to chase: a target that is too far or out of arc is let
    // go. A due rescan lets go of it as well, to make room for a better one.
    if (WeaponReach(unit, ai.TargetEntity) != Reach::InReach || ForceRescan(ai.ForceRescanParams))
        DisEngage(unit, ai, Weapons::Keep);
    else
        AttackOrFace(unit, ai.TargetEntity);
}

void ReturnToLane(const AiUnit& unit, TdBehaviorComponent& ai)
{
    ClearEngage(ai);
    // At the end of the lane there is nothing to walk back to; such a creep is left to
    // AssaultShip.
    if (!IsWaypointFinished(unit)) {
        ReturnToForwardWaypoint(unit);
        ResumeWaypointMovement(unit);
    }
}

/// The creep's home moves ahead of it, so that it never leaves its area on the way to the ship.
void AssaultShip(const AiUnit& unit, TdBehaviorComponent& ai)
{
    constexpr FP HomeLead = FP::FromDouble(0.3);
    const Entity ship = unit.Frame.Ship;
    const FVector position = unit.Position();
    // With the ship 30 away, the home lies 9 ahead of the creep and 21 short of the ship. Since
    // MakeHome takes the radius from the creep's full distance, both are well inside the area.
    MakeHome(unit, ai, ship.IsNull() ? position : FVector::Lerp(position, unit.Other(ship).Position(), HomeLead));
    // The result can be ignored, as the home is made anew in the next frame that comes here.
    JungleCreepAttack(unit, ai);
}

bool SeesShip(const AiUnit& unit)
{
    const AiUnit ship = unit.Other(unit.Frame.Ship);
    // The null test must come first, because the rest reads the ship's components. Distance runs
    // on the ground to the ship's edge: with centres 12 apart, a radius of 3 and a scan range of
    // 9, the ship is just seen.
    return !ship.Id.IsNull() &&
           FVector2::Distance(unit.Position().xz(), ship.Position().xz()) - ship.Stats().Radius() <=
               LongestDepWeaponScanRange(unit);
}

void WalkLane(const AiUnit& unit, TdBehaviorComponent& ai, bool aggressive)
{
    // Read once, so that the look for the ship and the search for targets below fall in the same
    // frame.
    const bool mayLook = ai.SearchCoolDown <= 0;
    if (mayLook && SeesShip(unit)) {
        AbandonWaypoint(unit);
        ai.SearchCoolDown = AiSearchPeriod;
        return;
    }
    // Resumed before the search, so that the pause after a find has the last word.
    ResumeWaypointMovement(unit);
    if (mayLook && aggressive) {
        if (DependentWeaponsSearch(unit, ai))
            PauseWaypointMovement(unit);
        ai.SearchCoolDown = AiSearchPeriod;
    }
}

} // namespace

void UpdateTdCreep(const AiUnit& unit, TdBehaviorComponent& ai, bool aggressive)
{
    if (RemoveIfDead(unit))
        return;
    if (!HasWaypoint(unit))
        return ToJungleCreep(unit, ai);
    unit.CountDown(ai.SearchCoolDown);
    // Fear and polymorph take the whole turn, so none of the fighting or lane steps below may run
    // for such a creep.
    if (HandleTagBehavior(unit, ai))
        return;

    const bool hasTarget = !ai.TargetEntity.IsNull();
    // The order of this chain matters. A dead target is dropped before a branch can fight it, and
    // an engaged creep goes to its blocker first, since with a target it would also match the
    // branch for fighting from the lane.
    if (hasTarget && !unit.TargetIsAlive(ai.TargetEntity))
        DisEngage(unit, ai, Weapons::Keep);
    else if (IsEngaged(ai))
        FightBlocker(unit, ai);
    else if (aggressive && hasTarget)
        FightFromLane(unit, ai);
    else if (ai.EngageStatus == EngageStatus::DisEngaged)
        ReturnToLane(unit, ai);
    else if (IsWaypointFinished(unit))
        AssaultShip(unit, ai);
    else
        WalkLane(unit, ai, aggressive);
}

void UpdateJungleCreep(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (RemoveIfDead(unit))
        return;
    unit.CountDown(ai.ResetCoolDown);
    unit.CountDown(ai.SearchCoolDown);

    switch (ai.BehaviorState) {
    case BehaviorState::RandomAttack:
        if (JungleCreepAttack(unit, ai)) {
            ai.TargetEntity = {};
            ai.BehaviorState = BehaviorState::ResetPosition;
        }
        break;
    case BehaviorState::ResetPosition:
        ReturnToDefenseCenter(unit, ai, false);
        // The creep need not reach the centre: with a ship on the map it fights again as soon as
        // it is within ResetRadius. Without one, this test does not end the return.
        if (WithinResetRadius(unit, ai) && !unit.Frame.Ship.IsNull())
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    default:
        RecoverFromUnhandledState(ai.BehaviorState, " for Jungle Creep");
    }
}

} // namespace ZEVO::Engine::Simulation
