// Script functions that give units orders: attack, move in a direction, follow, and whether a unit may be selected.
// Following is decided here (`ChangeFollower`); selecting a unit's whole group in Engine/Simulation/Units/UnitState.cpp
// (`SetGroupSelected`).
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Movers/PlacementEffects.h"
#include "Engine/Simulation/Units/UnitQueries.h"
#include "Engine/Simulation/Units/UnitState.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Resolves the attacker first and the target after it, so a call with two missing units reports
// the attacker alone. The attack is enqueued as an action and not carried out in this function.
void Attack(ScriptingApi& side, const Unit& unit, const Unit& target)
{
    const auto attacker = ResolveOrReport(side, unit, "Attack called on non-exist unit <{0}>");
    if (!attacker)
        return;
    if (const auto victim = ResolveOrReport(side, target, "Attack called to attack non-exist unit <{0}>"))
        EnqueueAttackUnitAction(side.Sim, *attacker, *victim);
}

void DirectionalMove(ScriptingApi& side, const Unit& target, FP right, FP up)
{
    // The direction is passed on as given, with no scaling here: (3, 4) arrives with length 5, not
    // 1. OnUnit resolves the unit and supplies it to the command.
    OnUnit<Simulation::EnqueueMoveToDirectionCmd>(side, target, FVector2(right, up));
}

/// Hands `change` the unit's AI, if that is of a kind that can follow.
template <typename Change>
void ChangeFollower(ScriptingApi& side, Entity unit, Change change)
{
    using Simulation::AiKind;
    // The two kinds of AI keep their follow data in different component types, so `change` must
    // accept either one; callers pass a lambda with an auto& parameter.
    const AiKind kind = AiKindOf(side.Sim, unit);
    // A unit of kind None takes the same branch as TdTypes. For other kinds `change` is not called
    // and nothing is reported, so FollowUnit has no effect on them.
    if (kind == AiKind::GenericControllableUnit)
        change(side.Sim.World.Get<GenericControllableUnitBehavior>(unit));
    else if (kind == AiKind::TdTypes || kind == AiKind::None)
        change(side.Sim.World.Get<TdBehaviorComponent>(unit));
}

void FollowUnit(ScriptingApi& side, const Unit& unit, const Unit& targetUnit, FP offsetX, FP offsetY, float distanceMax)
{
    const auto follower = ResolveFor(side, unit, "FollowUnit");
    // The target is resolved only once the follower is found; otherwise nullopt stands in for it.
    // A missing follower thus brings no second message about the target, and the one test below
    // covers both failures.
    const auto target = follower
                            ? ResolveOrReport(side, targetUnit, "FollowUnit error: targetUnit <{0}> does not exist.")
                            : std::nullopt;
    if (!target)
        return;
    ChangeFollower(side, *follower, [&](auto& ai) {
        // decltype picks the Follow value of whichever enum this component uses, which lets one
        // lambda serve both AI types.
        ai.BehaviorState = decltype(ai.BehaviorState)::Follow;
        // The distance is stored squared: a distanceMax of 5 becomes 25, and -5 would too. The
        // product is formed in float before the conversion to FP.
        ai.FollowUnitParams = {*target, FP::FromFloat(distanceMax * distanceMax), Ground(offsetX, offsetY)};
    });
}

void ClearFollowUnit(ScriptingApi& side, const Unit& unit)
{
    // Empties the target alone; BehaviorState and the stored distance and offset keep their
    // values. A later FollowUnit writes all of them again.
    if (const auto follower = ResolveFor(side, unit, "ClearFollowUnit"))
        ChangeFollower(side, *follower, [](auto& ai) { ai.FollowUnitParams.Target = {}; });
}

// The flag is a template argument so that enabling and disabling become two functions taking just
// the unit, as their script names require.
template <bool Selectable>
void SetSelectable(ScriptingApi& side, const Unit& target)
{
    OnUnit<Simulation::OnSetSelectable>(side, target, Selectable);
}

} // namespace

void DeclareOrders(Api api)
{
    // OnUnitAt adapts an action that takes a unit and a ground point, so Move and MoveAttack need
    // no function of their own here.
    api.Add("Move", OnUnitAt<Simulation::EnqueueMoveToLocationAction>, {"unit", "x", "z"})
        .Editor("Unit", "Move Unit To Position", "Move %1 to (%2, %3)");
    api.Add("MoveAttack", OnUnitAt<Simulation::EnqueueMoveAttackToLocationAction>, {"target", "x", "z"})
        .Editor("Unit", "Attack Move to Position", "Command %1 to move attack to (%2, %3)");
    api.Add("Attack", Attack, {"unit", "target"}).Editor("Unit", "Attack Target Unit", "Command %1 to attack %2");
    api.Add("DirectionalMove", DirectionalMove, {"target", "right", "up"})
        .Editor("Unit", "Move Unit To Direction", "Move %1 in direction (%2, %3)");
    api.Add("FollowUnit", FollowUnit, {"unit", "targetUnit", "offsetX", "offsetY", "distanceMax"})
        .Editor("Unit", "Follow Unit", "Command %1 to follow %2 with offset (%3, %4) and max distance %5");
    api.Add("ClearFollowUnit", ClearFollowUnit, {"unit"})
        .Editor("Unit", "Clear Follow Unit", "Cancel follow command of %1");

    api.Add("EnableUnitSelection", SetSelectable<true>, {"target"})
        .Editor("Unit", "Make Unit Selectable", "Make %1 selectable");
    api.Add("DisableUnitSelection", SetSelectable<false>, {"target"})
        .Editor("Unit", "Make Unit Not Selectable", "Make %1 not selectable");
    api.Add("SelectUnit", OnUnit<Simulation::ApplySelect>, {"unit"}).Editor("Unit", "Select Unit", "Select %1");
    api.Add("DeselectUnit", OnUnit<Simulation::ApplyDeselect>, {"unit"}).Editor("Unit", "Deselect Unit", "Deselect %1");
    // Reads the entity straight from the handle without resolving it, so this query reports no
    // error of its own for a unit that is gone.
    api.Add("IsUnitSelected",
            [](ScriptingApi& side, const Unit& unit) { return IsUnitSelected(side.Sim, unit.UnsafeEntity); }, {"unit"})
        .Editor("Unit", "Is Unit Selected", "%1 is selected");
}

} // namespace ZEVO::Engine::Scripting
