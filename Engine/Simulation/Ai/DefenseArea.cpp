// Decides what a unit that guards ground fights, and when it goes back to the centre; see DefenseArea.h.

#include "Engine/Simulation/Ai/DefenseArea.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/Ai/Attacking.h"
#include "Engine/Simulation/Ai/Engagement.h"
#include "Engine/Simulation/Ai/Loadouts.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Ai/Targeting.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Each frame Decide compares the unit, its target and two countdown timers with circles around
// DefenseAreaCenter and returns one of three outcomes, and DefendArea turns that outcome into a
// change of behaviour state. With a target, the choice passes to one of two fighting routines,
// depending on whether the search is bound to the area. Going home ends the fight and restarts the
// reset timer, while staying leaves the state alone, so the same questions are asked again next
// frame. The centre is shared state: moving it also moves the centre of the unit's troops.
enum class Decision { Stay, GoHome, GoToAttackPosition };

FVector HomeOf(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    return ai.DefenseAreaCenter + unit.Get<ChildrenComponent>().LocalPositionOffset;
}

const Data::WeaponInfo& SearchWeaponOf(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    // The result is dereferenced directly, so a caller first has to rule out a SearchWeaponId of
    // 0, as both callers do.
    return *unit.Sim.Data.WeaponData.GetWeaponInfo(ai.SearchWeaponId);
}

/// Measured as the weapon that last found a target measures; without one, nothing is inside.
bool IsTargetInDefenseArea(const AiUnit& unit, const TdBehaviorComponent& ai, Entity target)
{
    if (ai.SearchWeaponId == 0)
        return false;
    const FP radius =
        Data::ExtendedRange(ai.DefenseRadius, unit.Id, target, unit.Sim.World,
                            SearchWeaponOf(unit, ai).DistanceCheckMode, Views::DistanceExtendModes::NoExtend);
    return IsUnitInArea(unit.Other(target), ai.DefenseAreaCenter, radius);
}

bool IsInSearchWeaponRange(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    if (ai.SearchWeaponId == 0)
        return false;
    const Data::WeaponInfo& weapon = SearchWeaponOf(unit, ai);
    // Measured from where the unit stands, not from the centre, and with the weapon's base range.
    return IsUnitInArea(unit.Other(ai.TargetEntity), unit.Position(),
                        ExtendedRange(unit, weapon, weapon.Stats.Range, ai.TargetEntity));
}

Decision Chase(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Only an engaged unit walking to its attack position yields GoToAttackPosition. Approaching a
    // target without an engagement yields Stay, so the area checks run again next frame.
    return ChaseAttackTarget(unit, ai) ? Decision::GoToAttackPosition : Decision::Stay;
}

/// A defender that is not engaged keeps looking for a better target, and for the chance to engage.
Decision FightInArea(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Two units locked in melee are exempt from the area check, so a fight that drifts over the
    // edge goes on.
    const bool targetLeft = !IsEngagedWithTarget(unit, ai) && !IsTargetInDefenseArea(unit, ai, ai.TargetEntity);
    if (targetLeft)
        DisEngageIfEngaged(unit, ai, Weapons::Keep);
    // A target that left leads to a search whatever the cooldown says. Otherwise only an unengaged
    // unit whose cooldown has run out looks again.
    if (targetLeft || (!IsEngaged(ai) && ai.SearchCoolDown <= 0)) {
        if (!SearchWithCooldown(unit, ai, true))
            return targetLeft ? Decision::GoHome : Decision::Stay;
        // False only for a dead target. One that cannot be engaged is kept, and is chased below.
        if (!EngageOrAttackTarget(unit, ai, ai.DefenseAreaCenter))
            return Decision::Stay;
    }
    return Chase(unit, ai);
}

Decision FightNearArea(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // The unit passes itself as the target here, to ask whether it has left its own area.
    const bool strayed = ai.ChaseInDefenseAreaOnly && !IsTargetInDefenseArea(unit, ai, unit.Id);
    // A target is given up only when it is both outside the area and out of the search weapon's
    // range. With a SearchWeaponId of 0 both tests answer false, so the unit goes home.
    if (strayed || (!IsTargetInDefenseArea(unit, ai, ai.TargetEntity) && !IsInSearchWeaponRange(unit, ai)))
        return Decision::GoHome;
    return Chase(unit, ai);
}

Decision Decide(const AiUnit& unit, TdBehaviorComponent& ai, bool searchInDefArea)
{
    // Comes before any look at the target, so even a living one is abandoned beyond this radius.
    if (!IsUnitInArea(unit, ai.DefenseAreaCenter, ai.ResetRadius))
        return Decision::GoHome;

    const bool hasTarget = CanFight(unit, ai.TargetEntity);
    // The search takes up the whole frame: a target found now is fought from the next one.
    if (hasTarget ? ForceRescan(ai.ForceRescanParams) : ai.SearchCoolDown <= 0) {
        SearchWithCooldown(unit, ai, searchInDefArea);
        return Decision::Stay;
    }
    if (hasTarget) {
        // Restarted on each frame with a target, so the wait before going home runs from the last
        // such frame.
        ai.ResetCoolDown = AiResetPeriod;
        return searchInDefArea ? FightInArea(unit, ai) : FightNearArea(unit, ai);
    }
    const bool stays =
        ai.TdBehaviorType == BehaviorType::TdHeroPet || ai.ResetCoolDown > 0 || !UnitIsIdle(unit, ai.TargetEntity);
    return stays ? Decision::Stay : Decision::GoHome;
}

} // namespace

void SetDefenseAreaCenter(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& position)
{
    ai.DefenseAreaCenter = position.x0z();
    for (const ChildrenEntityBufferElement& troop : unit.Buffer<ChildrenEntityBufferElement>()) {
        if (auto* troopAi = unit.Sim.World.TryGet<TdBehaviorComponent>(troop.ChildUnit))
            troopAi->DefenseAreaCenter = ai.DefenseAreaCenter;
    }
}

bool WithinResetRadius(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    // Measured from the unit's place in the formation, whereas Decide measures from the bare
    // centre. The small slack is added to the squared radius.
    return GroundDistanceSquared(unit.Position(), HomeOf(unit, ai)) <= ai.ResetRadius * ai.ResetRadius + FP::EN2;
}

void ReturnToDefenseCenter(const AiUnit& unit, TdBehaviorComponent& ai, bool pathFinding)
{
    GoToPosition(unit, ai.PathingParams, HomeOf(unit, ai), pathFinding);
    DisEngageOrAttack(unit, ai);
}

void DefendArea(const AiUnit& unit, TdBehaviorComponent& ai, bool searchInDefArea)
{
    const Decision decision = Decide(unit, ai, searchInDefArea);
    if (decision == Decision::GoHome) {
        DisEngageIfEngaged(unit, ai, Weapons::Stop);
        ai.TargetEntity = {};
        ai.ResetCoolDown = AiResetPeriod;
        ai.BehaviorState = BehaviorState::ResetPosition;
    } else if (decision == Decision::GoToAttackPosition) {
        // In this state DefendArea does not run until the unit stops moving, and the centre stays
        // where it is.
        ai.BehaviorState = BehaviorState::TryMoveToLocationWithoutUpdatingDefenseArea;
    }
}

} // namespace ZEVO::Engine::Simulation
