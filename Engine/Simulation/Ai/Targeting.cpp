// Decides what a unit fights: its searches and their cooldown, chance between equal targets, and whether it keeps its
// target.

#include "Engine/Simulation/Ai/Targeting.h"

#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/Ai/DefenseArea.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Loadouts.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/ScratchList.h"

namespace ZEVO::Engine::Simulation {
namespace {

// The circle that one search covers: around the unit for what a weapon or ability sees, or around
// the defence centre.
struct SearchArea {
    FVector Center;
    FP Radius;
    /// A defence area is a piece of ground: no unit's size changes its bounds.
    bool IsDefenseArea = false;
};

/// The first by the filter's order of those that `keep` accepts; chance decides between equals.
template <typename Definition, typename Keep>
Entity BestInArea(const AiUnit& unit, Definition definition, const Data::UnitFilter& filter, const SearchArea& area,
                  Keep keep)
{
    const auto extendMode = area.IsDefenseArea ? Views::DistanceExtendModes::NoExtend : definition.DistanceExtendMode();
    // No target is known yet, so none is passed, and the radius cannot take a target's size into
    // account.
    const FP radius =
        Data::ExtendedRange(area.Radius, unit.Id, {}, unit.Sim.World, definition.DistanceCheckMode(), extendMode);
    ScratchList candidates(unit.Sim);
    unit.Sim.Grid->View().GetUnitsInCircle(area.Center, radius, definition.DistanceCheckMode(), candidates);
    // Existence is tested first, because `keep` looks into the candidate's components.
    std::erase_if(candidates, [&](Entity other) { return !UnitExists(unit.Sim.World, other) || !keep(other); });
    if (candidates.empty())
        return {};
    // Has to come before the sort. Shuffled afterwards, the filter's order would be lost; not
    // shuffled, equals would come in the order in which the grid lists them.
    Data::Shuffle(candidates, unit.Frame.Random);
    filter.Sort(candidates, unit.Sim.World, unit.Position(), unit.Position());
    return candidates.front();
}

bool IsTooClose(const AiUnit& unit, const Data::WeaponInfo& weapon, Entity target, bool extended)
{
    FP range = weapon.Stats.MinimalRange;
    // Zero means no minimum. It is tested before the range is extended, or the radii could give
    // such a weapon a minimum after all.
    if (range == 0)
        return false;
    if (extended)
        range = ExtendedMinRange(range, target, unit.Sim.World, weapon.DistanceCheckMode);
    // A target exactly at the minimum may be shot: with a range of 3, a distance of 3 passes and
    // 2.9 is too close.
    return GroundDistanceSquared(unit.Position(), unit.Other(target).Position()) < range * range;
}

Entity WeaponSearchForTarget(const AiUnit& unit, const Data::WeaponInfo& weapon, const SearchArea& area)
{
    // The unit itself is never taken, whatever the filter says. The arc matters only to a weapon
    // that may not turn beyond it; for others a target behind the unit will do. In a defence area
    // the minimal range stays unextended, like the area's own radius.
    return BestInArea(unit, weapon.Proto, weapon.TargetFilter, area, [&](Entity other) {
        return other != unit.Id && Accepts(unit, weapon, other) &&
               !IsTooClose(unit, weapon, other, !area.IsDefenseArea) &&
               (!weapon.NoTurnOutsideOfArc ||
                TargetIsInsideWeaponArc(unit.Sim, unit.Id, other, FP::FromDouble(weapon.Proto.Stats().Arc())));
    });
}

SearchArea ScanArea(const AiUnit& unit, const WeaponBufferElement& weapon, const Data::WeaponInfo& info)
{
    return {unit.Position().x0z(), ModifiedScanRange(info.Stats, weapon)};
}

void SetForceRescanTimer(ForceRescanParams& rescan)
{
    // A period of zero or less turns forced rescans off, and the cooldown is then left alone.
    if (rescan.ForceRescanPeriod > 0)
        rescan.ForceRescanCooldown = rescan.ForceRescanPeriod;
}

/// Each weapon searches the defence area if one is given, and else as far as it sees.
FoundTarget SearchWithWeapons(const AiUnit& unit, ForceRescanParams& rescan, const SearchArea* defenseArea)
{
    FoundTarget found;
    const auto search = [&](int, const WeaponBufferElement& weapon, const Data::WeaponInfo& info) {
        // The first weapon in the list that finds something decides, even if a later one would
        // find a better target. `found` is overwritten on each try, and after a miss still holds
        // that weapon's id.
        found = {WeaponSearchForTarget(unit, info, defenseArea ? *defenseArea : ScanArea(unit, weapon, info)), info.Id};
        return bool(found);
    };
    // Gives an empty result rather than `found`, which may carry the id of the last weapon that
    // missed.
    if (unit.Stats().UnitState.SuppressWeapon || !AnyDependentWeapon(unit, search))
        return {};
    SetForceRescanTimer(rescan);
    return found;
}

bool ReplaceTarget(const AiUnit& unit, TdBehaviorComponent& ai, const SearchArea* defenseArea)
{
    // Happens before the search and whatever its outcome, so the old engagement is over even if no
    // new target turns up.
    DisEngageIfEngaged(unit, ai, Weapons::Keep);
    // A defender that cannot search keeps the target it has.
    if (defenseArea &&
        (unit.Stats().UnitState.SuppressWeapon || !AnyDependentWeapon(unit, [](auto&&...) { return true; })))
        return false;
    // From here on the old target is given up: a search that finds nothing clears it. Without a
    // defence area this also happens while weapons are suppressed.
    const FoundTarget found = SearchWithWeapons(unit, ai.ForceRescanParams, defenseArea);
    ai.TargetEntity = found.Target;
    ai.SearchWeaponId = found.FinderId;
    return bool(found);
}

bool KeepsItsTarget(const AiUnit& unit, int index, const Data::WeaponInfo& info, Entity target)
{
    // Life is tested first, as the later tests look at the target itself. The target must be
    // neither too far nor too close, and inside the weapon's arc.
    return unit.TargetIsAlive(target) && Accepts(unit, info, target) &&
           !TargetIsOutOfWeaponRange(unit.Sim, unit.Id, target, index) && !IsTooClose(unit, info, target, true) &&
           TargetIsInsideWeaponArc(unit.Sim, unit.Id, target, index);
}

void UpdateIndependentWeapon(const AiUnit& unit, int index, const Data::WeaponInfo& info, ForceRescanParams& rescan)
{
    WeaponBufferElement& weapon = unit.Buffer<WeaponBufferElement>()[index];
    // A target that no longer serves leads to a search at once; the rescan timer is asked only
    // about one that still does.
    if (!KeepsItsTarget(unit, index, info, weapon.Target) || ForceRescan(rescan)) {
        const Entity found = WeaponSearchForTarget(unit, info, ScanArea(unit, weapon, info));
        // The weapon holds its fire this frame. Its old target stays stored, and is tested again
        // in the next frame.
        if (found.IsNull())
            return;
        weapon.Target = found;
        SetForceRescanTimer(rescan);
    }
    // A weapon that cannot fire on the move has still searched above, so it has a target ready
    // when the unit stops.
    if (info.CanFireWhileMoving || !IsMoving(unit.Get<MovementComponent>().AnimationState))
        TryWeaponAttack(unit.Sim, unit.Frame.ValidatorJob, unit.Id, weapon.Target, index, false, true);
}

} // namespace

bool Accepts(const AiUnit& unit, const Data::WeaponInfo& weapon, Entity target)
{
    return TargetIsValidForWeapon(unit.Sim, unit.Frame.ValidatorJob, weapon, unit.Id, target);
}

bool Accepts(const AiUnit& unit, const Data::AbilityInfo& ability, Entity target)
{
    return FilterIncludes(unit.Sim.World, ability.TargetFilter, unit.Id, target) &&
           CheckAbilityValidators(unit.Sim, unit.Frame.ValidatorJob, unit.Id, Target::FromEntity(target), ability);
}

FP ExtendedRange(const AiUnit& unit, const Data::WeaponInfo& weapon, FP range, Entity target)
{
    return Data::ExtendedRange(range, unit.Id, target, unit.Sim.World, weapon.DistanceCheckMode,
                               weapon.DistanceExtendMode);
}

FoundTarget DependentWeaponsSearch(const AiUnit& unit, ForceRescanParams& rescan)
{
    // Leaves the unit's target and engagement alone and only hands back the find; the overload for
    // `TdBehaviorComponent` replaces the target itself.
    return SearchWithWeapons(unit, rescan, nullptr);
}

bool DependentWeaponsSearch(const AiUnit& unit, TdBehaviorComponent& ai)
{
    return ReplaceTarget(unit, ai, nullptr);
}

FoundTarget AutoCastTargetAbilitiesSearch(const AiUnit& unit, ForceRescanParams& rescan)
{
    FoundTarget found;
    const auto search = [&](int, const Data::AbilityInfo& info) {
        const SearchArea area{unit.Position().x0z(), FP::FromDouble(info.Proto.Stats().ScanRange())};
        // Unlike the weapon search, this does not rule out the unit itself, so the filter and
        // validators decide whether it may be its own target. Nor is there a minimal range or an
        // arc to respect.
        const auto accepted = [&](Entity other) { return Accepts(unit, info, other); };
        found = {BestInArea(unit, info.Proto, info.TargetFilter, area, accepted), info.Id};
        return bool(found);
    };
    // Suppressed weapons do not matter here, so a unit that cannot shoot may still find a target
    // for an ability.
    if (unit.Stats().UnitState.SuppressAbility || !AnyAutoCastTargetAbility(unit, search))
        return {};
    SetForceRescanTimer(rescan);
    return found;
}

bool SearchWithCooldown(const AiUnit& unit, TdBehaviorComponent& ai, bool searchInDefenseArea)
{
    // While the cooldown runs nothing is touched: false then means no search, and the unit keeps
    // its target.
    if (ai.SearchCoolDown > 0)
        return false;
    const SearchArea defenseArea{ai.DefenseAreaCenter, ai.DefenseRadius, true};
    const bool found = ReplaceTarget(unit, ai, searchInDefenseArea ? &defenseArea : nullptr);
    // Only a miss starts the cooldown. After a find outside a defence search, the area is centred
    // on where the unit now stands; a find within the area leaves the centre, which would
    // otherwise drift with each fight.
    if (!found)
        ai.SearchCoolDown = AiSearchPeriod;
    else if (!searchInDefenseArea)
        SetDefenseAreaCenter(unit, ai, unit.Position());
    return found;
}

bool SearchWithCooldown(const AiUnit& unit, GenericControllableUnitBehavior& ai)
{
    if (ai.SearchCoolDown > 0)
        return false;
    // Weapons come first; abilities are searched only if no weapon found anything, so an ability's
    // target never displaces a weapon's.
    FoundTarget found = DependentWeaponsSearch(unit, ai.ForceRescanParams);
    if (!found)
        found = AutoCastTargetAbilitiesSearch(unit, ai.ForceRescanParams);
    if (!found)
        ai.SearchCoolDown = AiSearchPeriod;
    // Written after a miss too, which clears the old target.
    ai.TargetEntity = found.Target;
    return bool(found);
}

FP LongestDepWeaponScanRange(const AiUnit& unit)
{
    FP longest;
    AnyDependentWeapon(unit, [&](int, const WeaponBufferElement& weapon, const Data::WeaponInfo& info) {
        longest = FMath::Max(longest, ExtendedRange(unit, info, ModifiedScanRange(info.Stats, weapon), {}));
        // False keeps the walk going, so that each enabled dependent weapon is compared: with
        // extended ranges of 6 and 9 the result is 9.
        return false;
    });
    return longest;
}

void UpdateForceRescanTimer(const AiUnit& unit, ForceRescanParams& rescan)
{
    // Meant for one call a frame, since each call takes time off the cooldown.
    if (rescan.ForceRescanPeriod > 0)
        unit.CountDown(rescan.ForceRescanCooldown);
}

void HandleAllIndependentWeapons(const AiUnit& unit, ForceRescanParams& rescan)
{
    if (!unit.Stats().Alive() || unit.Stats().UnitState.SuppressWeapon)
        return;
    const auto& weapons = unit.Buffer<WeaponBufferElement>();
    for (int index = 0; index < static_cast<int>(weapons.size()); ++index) {
        const Data::WeaponInfo& info = InfoOf(unit.Sim, weapons[index]);
        // The weapons share one rescan timer, so a weapon that finds a target restarts it for
        // those after it in the list.
        if (weapons[index].Enabled && info.IndependentTargetAcquisition)
            UpdateIndependentWeapon(unit, index, info, rescan);
    }
}

} // namespace ZEVO::Engine::Simulation
