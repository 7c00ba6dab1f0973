// Script functions of a unit's health, mana, shield and bounty, at once or as queued actions, and their texts for a
// missing unit or a negative maximum. The values are held between 0 and the maximum by `SetCurHealthClamped` and its
// kin (Engine/Components/Vitals.h), and changed in Engine/Simulation/Units/UnitState.cpp.
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Platform/Core/NumberFormat.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Apply = void(Simulation::SimContext&, Entity, FP);

/// A function's name as a template argument, for its error messages.
template <std::size_t Size>
struct Name {
    // Not explicit, so that a string literal can stand directly in a template argument list. Size
    // includes the terminating zero, so "GetMana" gives 8, and copying all of it keeps Text usable
    // as an ordinary C string.
    constexpr Name(const char (&name)[Size]) { std::copy_n(name, Size, Text); }

    // Has to stay public: the language accepts a class as the type of a template argument only if
    // its members are public.
    char Text[Size];
};

// Gives the queued change the same signature as the immediate operations, so that either can be
// passed as the Operation of ChangeOrReport and SetMaximum. That makes a function and its Async
// twin differ only in this one argument.
template <ActionType Change>
void Queue(Simulation::SimContext& sim, Entity unit, FP amount)
{
    EnqueueVitalChange(sim, Change, unit, amount);
}

// The script function's name travels along as a template argument so that ResolveFor can name the
// function for a missing unit. The entity then goes into Read without a test of its own.
template <Name Function, typename Component, FP Component::*Field>
FP Get(ScriptingApi& side, const Unit& unit)
{
    return Read<Component>(side, ResolveFor(side, unit, Function.Text)).*Field;
}

// For a missing unit this writes a log error and changes nothing, where ChangeOrReport leaves the
// missing unit to ResolveFor. The immediate health and mana changes use this one. The value is
// passed on as given; its limits are the business of Operation.
template <Name Function, Apply Operation>
void ChangeOrLog(ScriptingApi& side, const Unit& unit, FP value)
{
    if (const auto entity = Resolve(side, unit))
        Operation(side.Sim, *entity, value);
    else
        side.LogError(fmt::format("{} called on invalid unit {}.", Function.Text, unit.ToString()));
}

// There is no else branch because ResolveFor has already been given the function's name to deal
// with a missing unit. The shield functions use this form for both immediate and queued changes.
template <Name Function, Apply Operation>
void ChangeOrReport(ScriptingApi& side, const Unit& unit, FP value)
{
    if (const auto entity = ResolveFor(side, unit, Function.Text))
        Operation(side.Sim, *entity, value);
}

// Takes a float where the other setters take FP, so the sign is tested, and the number printed, as
// the script gave it; the conversion to FP comes last. Zero is accepted. The Async versions run
// the same check at the call, so a negative maximum never reaches the queue.
template <Name Function, Apply Operation>
void SetMaximum(ScriptingApi& side, const Unit& unit, float value)
{
    const auto entity = ResolveFor(side, unit, Function.Text);
    // The entity is part of this test so that a missing unit given -5 doesn't also raise the error
    // about negative numbers.
    if (entity && value < 0)
        side.ReportError(fmt::format("{} error: value <{}> cannot be negative number.", Function.Text,
                                     Platform::FormatNumber(value)));
    else if (entity)
        Operation(side.Sim, *entity, FP::FromFloat(value));
}

// Brings the component's clamped setter into the Apply form, so that SetShield can go through
// ChangeOrReport like its neighbours. Setting 80 on a unit whose maximum is 50 leaves it at 50.
void WriteShield(Simulation::SimContext& sim, Entity unit, FP value)
{
    sim.World.Get<UnitShieldComponent>(unit).SetCurShieldClamped(value);
}

// Writes the component at once and throws for a missing unit. The unit is resolved before
// World.Get runs, so Get never sees an empty entity.
void SetGoldBounty(ScriptingApi& side, const Unit& unit, FP amount)
{
    side.Sim.World.Get<UnitValueComponent>(ResolveOrThrow(side, unit, "SetGoldBounty called on non-exist unit {0}."))
        .Bounty = amount;
}

// Differs from SetGoldBounty in more than timing: a missing unit is reported and nothing is
// queued, while the immediate version throws. A script that moves from one to the other has to
// expect that.
void SetGoldBountyAsync(ScriptingApi& side, const Unit& unit, FP amount)
{
    if (const auto entity = ResolveOrReport(side, unit, "SetGoldBounty error: setting bounty of non-existing unit {0}"))
        EnqueueSetUnitBounty(side.Sim, *entity, amount);
}

// The immediate functions act within the call. The Async ones only queue an action, so a GetHealth
// right after one of them may still return the old value.
void DeclareHealth(Api api)
{
    api.Add("GetHealth", ReadField<UnitHealthComponent, &UnitHealthComponent::CurHealth>, {"unit"})
        .Editor("Unit", "Get Unit Health", "Health of %1");
    api.Add("AddHealth", ChangeOrLog<"AddHealth", Simulation::ApplyAddHealth>, {"unit", "value"})
        .Editor("Unit", "Add Unit Health", "Add %2 health to %1");
    // OnUnit turns Queue, which works on an entity, into a function that takes a script's Unit; FP
    // is the type of the argument that follows the unit. No function name is passed here, unlike
    // in the other helpers.
    api.Add("AddHealthAsync", OnUnit<Queue<ActionType::AddHealth>, FP>, {"unit", "value"})
        .Editor("Unit", "Add Unit Health", "Add %2 health to %1")
        .HideInWiki();
    api.Add("SetHealth", ChangeOrLog<"SetHealth", Simulation::ApplySetHealth>, {"unit", "value"})
        .Editor("Unit", "Set Unit Health", "Set %1 health to %2");
    // The script name carries the word Value, which the immediate SetHealth lacks, and the
    // argument is called amount. Mana and shield follow the same pattern, so the Async name can't
    // be formed by just adding a suffix.
    api.Add("SetHealthValueAsync", OnUnit<Queue<ActionType::SetHealth>, FP>, {"unit", "amount"})
        .Editor("Unit", "Set Unit Health", "Set %1 health to %2")
        .HideInWiki();
    api.Add("GetMaxHealth", Get<"GetMaxHealth", UnitHealthComponent, &UnitHealthComponent::MaxHealth>, {"unit"})
        .Editor("Unit", "Get Unit Max Health", "Max health of %1");
    api.Add("SetMaxHealth", SetMaximum<"SetMaxHealth", Simulation::ApplySetMaxHealth>, {"unit", "value"})
        .Editor("Unit", "Set Max Health", "Set %1 max health to %2");
    // Has its own name in the template arguments, so an error tells the script which of the two
    // functions it called.
    api.Add("SetMaxHealthAsync", SetMaximum<"SetMaxHealthAsync", Queue<ActionType::SetMaxHealth>>, {"unit", "value"})
        .Editor("Unit", "Set Max Health Async", "Set %1 max health to %2")
        .HideInWiki();
}

// Mirrors the health functions one for one, with the same helpers and therefore the same handling
// of missing units and negative maximums. A change to one set usually belongs in the other too.
void DeclareMana(Api api)
{
    api.Add("GetMana", ReadField<UnitManaComponent, &UnitManaComponent::CurMana>, {"unit"})
        .Editor("Unit", "Get Unit Mana", "Mana of %1");
    api.Add("AddMana", ChangeOrLog<"AddMana", Simulation::ApplyAddMana>, {"unit", "value"})
        .Editor("Unit", "Add Unit Mana", "Add mana %2 to %1");
    api.Add("AddManaAsync", OnUnit<Queue<ActionType::AddMana>, FP>, {"unit", "value"})
        .Editor("Unit", "Add Unit Mana", "Add mana %2 to %1")
        .HideInWiki();
    api.Add("SetMana", ChangeOrLog<"SetMana", Simulation::ApplySetMana>, {"unit", "value"})
        .Editor("Unit", "Set Unit Mana", "Set %1 mana to %2");
    api.Add("SetManaValueAsync", OnUnit<Queue<ActionType::SetMana>, FP>, {"unit", "amount"})
        .Editor("Unit", "Set Unit Mana", "Set %1 mana to %2")
        .HideInWiki();
    api.Add("GetMaxMana", Get<"GetMaxMana", UnitManaComponent, &UnitManaComponent::MaxMana>, {"unit"})
        .Editor("Unit", "Get Unit Max Mana", "Max mana of %1");
    api.Add("SetMaxMana", SetMaximum<"SetMaxMana", Simulation::ApplySetMaxMana>, {"unit", "value"})
        .Editor("Unit", "Set Max Mana", "Set %1 max mana to %2");
    api.Add("SetMaxManaAsync", SetMaximum<"SetMaxManaAsync", Queue<ActionType::SetMaxMana>>, {"unit", "value"})
        .Editor("Unit", "Set Max Mana Async", "Set %1 max mana to %2")
        .HideInWiki();
}

// Goes through Get and ChangeOrReport throughout, so each shield function passes its own name to
// ResolveFor, the Async ones included.
void DeclareShield(Api api)
{
    api.Add("GetShield", Get<"GetShield", UnitShieldComponent, &UnitShieldComponent::CurShield>, {"unit"})
        .Editor("Unit", "Get Unit Shield", "Shield of %1");
    api.Add("AddShield", ChangeOrReport<"AddShield", Simulation::ApplyAddShield>, {"unit", "value"})
        .Editor("Unit", "Add Unit Shield", "Add shield %2 to %1");
    api.Add("AddShieldAsync", ChangeOrReport<"AddShieldAsync", Queue<ActionType::AddShield>>, {"unit", "value"})
        .Editor("Unit", "Add Unit Shield Async", "Add %2 shield to %1")
        .HideInWiki();
    api.Add("SetShield", ChangeOrReport<"SetShield", WriteShield>, {"unit", "value"})
        .Editor("Unit", "Set Unit Shield", "Set %1 shield to %2");
    api.Add("SetShieldValueAsync", ChangeOrReport<"SetShieldValueAsync", Queue<ActionType::SetShield>>,
            {"unit", "amount"})
        .Editor("Unit", "Set Unit Shield Async", "Set %1 shield to %2")
        .HideInWiki();
    api.Add("GetMaxShield", Get<"GetMaxShield", UnitShieldComponent, &UnitShieldComponent::MaxShield>, {"unit"})
        .Editor("Unit", "Get Unit Max Shield", "Max shield of %1");
    api.Add("SetMaxShield", ChangeOrReport<"SetMaxShield", Simulation::ApplySetMaxShield>, {"unit", "value"})
        .Editor("Unit", "Set Unit Max Shield", "Set %1 max shield to %2");
    api.Add("SetMaxShieldAsync", ChangeOrReport<"SetMaxShieldAsync", Queue<ActionType::SetMaxShield>>,
            {"unit", "value"})
        .Editor("Unit", "Set Unit Max Shield Async", "Set %1 max shield to %2")
        .HideInWiki();
}

} // namespace

void DeclareVitals(Api api)
{
    DeclareHealth(api);
    DeclareMana(api);
    DeclareShield(api);
    // The bounty is registered directly, without the templates above, because its two functions
    // treat a missing unit differently from each other.
    api.Add("SetGoldBounty", SetGoldBounty, {"unit", "amount"})
        .Editor("Unit", "Set Gold Bounty", "Set %1 gold bounty to %2");
    api.Add("SetGoldBountyAsync", SetGoldBountyAsync, {"unit", "amount"})
        .Editor("Unit", "Set Gold Bounty", "Set %1 gold bounty to %2")
        .HideInWiki();
}

} // namespace ZEVO::Engine::Scripting
