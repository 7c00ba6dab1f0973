// Decides whether a target is in reach of a unit's weapons or abilities, and whether the unit attacks, approaches or
// casts; see Attacking.h.

#include "Engine/Simulation/Ai/Attacking.h"

#include "Engine/Simulation/Ai/Loadouts.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Units/Elements.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

bool HasWeaponWithArc(const AiUnit& unit)
{
    // One weapon with an arc above zero is enough, and the buffer holds the unit's weapons of
    // every kind, not just the dependent ones.
    return std::ranges::any_of(unit.Buffer<WeaponBufferElement>(), [&](const WeaponBufferElement& weapon) {
        return InfoOf(unit.Sim, weapon).Proto.Stats().Arc() > 0;
    });
}

} // namespace

bool HasValidWeaponToAttack(const AiUnit& unit, Entity target)
{
    // Existence is tested first, so the weapons are not asked about a unit that is gone. A dead
    // unit that still lies there passes this test; CanFight adds the test for life.
    return UnitExists(unit.Sim.World, target) &&
           ValidWeaponCount(unit.Sim, unit.Frame.ValidatorJob, unit.Id, target, true) > 0;
}

bool CanFight(const AiUnit& unit, Entity target)
{
    return unit.TargetIsAlive(target) && HasValidWeaponToAttack(unit, target);
}

bool HasValidAbilityToCast(const AiUnit& unit, Entity target, int& validAbilityId)
{
    if (!unit.TargetIsAlive(target))
        return false;
    validAbilityId = GetValidAbility(unit.Sim, unit.Frame.ValidatorJob, unit.Id, Target::FromEntity(target), true);
    return validAbilityId > 0;
}

Reach WeaponReach(const AiUnit& unit, Entity target)
{
    bool canFace = false;
    bool inRange = false;
    AnyDependentWeapon(unit, [&](int index, const WeaponBufferElement&, const Data::WeaponInfo& info) {
        if (Accepts(unit, info, target)) {
            // A weapon with NoTurnOutsideOfArc counts only while the target is inside its arc. Any
            // other accepting weapon can be brought to bear by turning, so it sets canFace at
            // once.
            canFace = canFace || !info.NoTurnOutsideOfArc || TargetIsInsideWeaponArc(unit.Sim, unit.Id, target, index);
            inRange = inRange || !TargetIsOutOfWeaponRange(unit.Sim, unit.Id, target, index);
        }
        // Returning false keeps the loop going, so both flags cover all the dependent weapons.
        return false;
    });
    // OutOfArc goes first: if no weapon accepts the target, both flags stay false and the answer
    // must not be TooFar, which would send the unit walking.
    return !canFace ? Reach::OutOfArc : inRange ? Reach::InReach : Reach::TooFar;
}

int AutoCastAbilityInRange(const AiUnit& unit, Entity target)
{
    int abilityId = 0;
    AnyAutoCastTargetAbility(unit, [&](int index, const Data::AbilityInfo& info) {
        if (Accepts(unit, info, target) && TargetUnitIsInTargetAbilityRange(unit.Sim, unit.Id, target, index))
            abilityId = info.Id;
        return abilityId != 0;
    });
    return abilityId;
}

bool TryInitiateAttack(const AiUnit& unit, Entity target, bool ignoreArc)
{
    // The loop ends at the first weapon whose attack succeeds, so one call starts at most one
    // attack.
    return AnyDependentWeapon(unit, [&](int index, const WeaponBufferElement&, const Data::WeaponInfo&) {
        return TryWeaponAttack(unit.Sim, unit.Frame.ValidatorJob, unit.Id, target, index, false, ignoreArc) ==
               InitiateAttackResult::Success;
    });
}

void AttackOrFace(const AiUnit& unit, Entity target)
{
    if (!TryInitiateAttack(unit, target, false) && !HasWeaponWithArc(unit))
        TurnTowardTarget(unit, target);
}

bool AttackOrApproach(const AiUnit& unit, PathingParams& pathing, Entity target)
{
    const Reach reach = WeaponReach(unit, target);
    if (reach == Reach::InReach) {
        StopMovement(unit);
        AttackOrFace(unit, target);
    } else if (reach == Reach::TooFar) {
        // The unit does not stop or turn for OutOfArc; it only returns false, and the caller
        // decides what to do with the target.
        GoToTarget(unit, pathing, target);
    }
    return reach != Reach::OutOfArc;
}

void CancelWeaponsAttack(const AiUnit& unit)
{
    CancelWeaponAttack(unit.Sim, unit.Id, false, true);
}

CastProgress CastAbilityUpdate(const AiUnit& unit, CastAbilityParams& cast, PathingParams& pathing)
{
    // The attempt itself tells what stands in the way. Busy, suppressed, out of range and out of
    // arc leave `cast` untouched, so the next call tries the same cast again.
    const CheckAbilityResult result =
        TryStartAbility(unit.Sim, cast.CastingAbilityId, unit.Id, cast.CastingAbilityTarget, false, false);
    const FVector location = cast.CastingAbilityTarget.GetLocation(unit.Sim.World);
    switch (result) {
    case CheckAbilityResult::AbilityIsBusy:
    case CheckAbilityResult::AbilitySuppressed:
        return CastProgress::Waiting;
    case CheckAbilityResult::OutOfRange:
        TravelTo(unit, pathing, location);
        return CastProgress::Approaching;
    case CheckAbilityResult::OutOfArc:
        StopMovement(unit);
        TurnTowardTargetPosition(unit, location);
        return CastProgress::Waiting;
    default:
        break;
    }
    // The ability is looked up before `cast` is cleared, because the lookup needs its id. It may
    // be null, and then the unit does not count as walking on.
    const AbilityBufferElement* ability = GetAbilityById(unit.Sim.World, unit.Id, cast.CastingAbilityId);
    const bool walksOn = unit.IsMoving() && ability && ability->CanCastWhileMoving && unit.Stats().CanMove();
    // Every other result, success or failure, ends here. Clearing the id to zero is what tells
    // callers such as MoveAttackUpdate that no cast is pending.
    cast = {};
    return walksOn ? CastProgress::DoneOnTheMove : CastProgress::Done;
}

} // namespace ZEVO::Engine::Simulation
