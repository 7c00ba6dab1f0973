// The routines of towers, the ship and troops. A troop follows its rally point, which is chosen when its tower is made
// (`InitRallyPoint` in Units/UnitCreation.cpp) and moved in Formations.cpp.

#include "Engine/Simulation/Ai/Towers.h"

#include "Engine/Common/Build.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Simulation/Ai/DefenseArea.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Heroes.h"
#include "Engine/Simulation/Ai/Orders.h"
#include "Engine/Simulation/Ai/Targeting.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Weapons look first, abilities only when they find nothing and the caller allows it. The weapon
// search has by then replaced the target already, so the ability result is written without a test:
// an empty find leaves the target null.
void SearchAround(const AiUnit& unit, TdBehaviorComponent& ai, bool withAbilities)
{
    if (!DependentWeaponsSearch(unit, ai) && withAbilities) {
        const FoundTarget found = AutoCastTargetAbilitiesSearch(unit, ai.ForceRescanParams);
        ai.TargetEntity = found.Target;
        ai.ValidAbilityId = found.FinderId;
    }
    // Set after a success as well, so that a target lost soon afterwards is not replaced before
    // the period is over.
    ai.SearchCoolDown = AiSearchPeriod;
}

// One decision a frame: look for a target, drop it, rescan, shoot or cast. A target found here is
// first used in the next frame.
void Guard(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (!unit.TargetIsAlive(ai.TargetEntity)) {
        if (ai.SearchCoolDown <= 0)
            SearchAround(unit, ai, true);
        return;
    }
    const bool canShoot = WeaponReach(unit, ai.TargetEntity) == Reach::InReach;
    // Asked only when no weapon reaches, so a shot is preferred to a cast; 0 with canShoot false
    // means that nothing reaches.
    const int abilityInRange = canShoot ? 0 : AutoCastAbilityInRange(unit, ai.TargetEntity);
    if (!canShoot && abilityInRange == 0) {
        // There is no chase: what has left both reaches is forgotten, and the next call takes the
        // search branch above.
        ai.TargetEntity = {};
    } else if (ForceRescan(ai.ForceRescanParams)) {
        // Only weapons look here, and they overwrite the target even when they see nothing.
        // SearchCoolDown is not asked, since the forced rescan has its own timer.
        SearchAround(unit, ai, false);
    } else if (canShoot) {
        TryInitiateAttack(unit, ai.TargetEntity, true);
    } else {
        // A target that a weapon found comes without an ability.
        ai.CastAbilityParams = {.CastingAbilityId = ai.ValidAbilityId != 0 ? ai.ValidAbilityId : abilityInRange,
                                .CastingAbilityTarget = Target::FromEntity(ai.TargetEntity)};
        CastAbilityUpdate(unit, ai.CastAbilityParams, ai.PathingParams);
    }
}

/// Whether the ordered move is over. One that stops short is finished by placing the unit.
bool CheckMoveToLocation(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    if (UnitReachedTargetPosition(unit, ai.TargetPosition, true))
        return true;
    if (unit.IsMoving())
        return false;
    if (Build::OutputDebugLog) {
        Platform::Log::Error(
            "Behavior state is <MoveToLocation> but movement state is Idle. Force set <{0}> from <{1}>.",
            NameOf(ai.TdBehaviorType), unit.Position().ToString());
    }
    // Done whether or not the message above is logged; without it a unit that stopped short would
    // be stuck in MoveToLocation.
    unit.Get<PositionComponent>() = PositionComponent(ai.TargetPosition.x0z());
    return true;
}

void UpdateTowerState(const AiUnit& unit, TdBehaviorComponent& ai)
{
    unit.CountDown(ai.SearchCoolDown);
    switch (ai.BehaviorState) {
    case BehaviorState::RandomAttack:
        // Only the state changes here; the lane is followed from the next frame on.
        if (HasUnfinishedLane(unit))
            ai.BehaviorState = BehaviorState::WaypointMove;
        else
            Guard(unit, ai);
        break;
    case BehaviorState::WaypointMove:
        FollowWaypoint(unit, ai);
        break;
    case BehaviorState::MoveToLocation:
        // A living target is given up for the ordered move. A dead one may stay, because Guard
        // tests it again before use.
        if (unit.TargetIsAlive(ai.TargetEntity))
            ai.TargetEntity = {};
        if (CheckMoveToLocation(unit, ai))
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    default:
        break;
    }
}

/// The ship does not attack on command: it sails to where the unit is.
void ProcessShipMoveCmd(const AiUnit& ship, TdBehaviorComponent& ai)
{
    for (const UnitCommandBufferElement& command : ship.Buffer<UnitCommandBufferElement>()) {
        const bool attacks =
            command.Type == UnitCommandType::AttackUnit && UnitExists(ship.Sim.World, command.TargetEntity);
        if (!attacks && command.Type != UnitCommandType::MoveToLocation)
            continue;
        // The target's position is read once, so the ship sails to where it stood and does not
        // follow it.
        const FVector destination = attacks ? ship.Other(command.TargetEntity).Position() : command.TargetLocation;
        StartWalk(ship, ai, BehaviorState::MoveToLocation, destination);
        DisEngageOrAttack(ship, ai);
        CancelWeaponsAttack(ship);
        EnqueueOnUnitMoveCommand(ship.Sim, ship.Id, destination);
    }
}

void UpdateTroopState(const AiUnit& unit, TdBehaviorComponent& ai)
{
    switch (ai.BehaviorState) {
    case BehaviorState::RandomAttack:
        DefendArea(unit, ai, true);
        break;
    case BehaviorState::TryMoveToLocation:
    case BehaviorState::TryMoveToLocationWithoutUpdatingDefenseArea:
        // Standing still counts as arrival: a troop that was stopped defends from where it is, and
        // is not placed on the goal as in CheckMoveToLocation.
        if (UnitReachedTargetPosition(unit, ai.TargetPosition, true) || !unit.IsMoving())
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    case BehaviorState::ResetPosition:
        ReturnToDefenseCenter(unit, ai, false);
        if (WithinResetRadius(unit, ai))
            ai.BehaviorState = BehaviorState::RandomAttack;
        break;
    default:
        RecoverFromUnhandledState(ai.BehaviorState);
    }
}

} // namespace

void UpdateTdTower(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (!RemoveIfDead(unit))
        UpdateTowerState(unit, ai);
    ProcessChangeRallyInputCmd(unit);
    const int troopCount = static_cast<int>(unit.Buffer<ChildrenEntityBufferElement>().size());
    // std::exchange stores the new count and returns the old one. With 3 stored and 2 troops left
    // it compares 3 with 2 and recalculates the formation; in the next frame 2 equals 2 and
    // nothing is done.
    if (std::exchange(ai.LastChildrenCount, troopCount) != troopCount)
        CalcChildrenFormation(unit);
}

void UpdateTdShip(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (unit.Sim.Host.Toggles().GodMode)
        unit.Get<UnitHealthComponent>().CurHealth = unit.Get<UnitHealthComponent>().MaxHealth;
    for (const UnitCommandBufferElement& command : unit.Buffer<UnitCommandBufferElement>()) {
        if (!command.FromInput)
            ProcessShipMoveCmd(unit, ai);
    }
    UpdateTdTower(unit, ai);
}

// The checks stand in order of rank: death, loss of the parent, a moved rally point, a target that
// no weapon can attack, and only then the state routine. The first that applies ends the frame's
// work.
void UpdateTdTowerTroop(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (RemoveIfDead(unit))
        return;
    World& world = unit.Sim.World;
    const auto& place = unit.Get<ChildrenComponent>();
    if (place.IsOrphan(world)) {
        // The troop is caster, source and target of its own killing. The kill is enqueued, and
        // nothing else is done for an orphan in this frame.
        return EnqueueKillAction(unit.Sim, EffectCaster::OtherCaster(unit.Id, world),
                                 EffectSource::UnitEffectSource(unit.Id, world), Target::FromEntity(unit.Id));
    }
    unit.CountDown(ai.ResetCoolDown);
    unit.CountDown(ai.SearchCoolDown);

    if (place.RallyPointChanged) {
        // Leaving for the rally point stops the weapons, whereas dropping an unsuitable target
        // below keeps them.
        if (IsEngaged(ai) || unit.TargetIsAlive(ai.TargetEntity))
            DisEngage(unit, ai, Weapons::Stop);
        GoToRallyPoint(unit, ai);
        ai.BehaviorState = BehaviorState::TryMoveToLocation;
    } else if (!ai.TargetEntity.IsNull() && !HasValidWeaponToAttack(unit, ai.TargetEntity)) {
        DisEngage(unit, ai, Weapons::Keep);
    } else {
        UpdateTroopState(unit, ai);
    }
}

} // namespace ZEVO::Engine::Simulation
