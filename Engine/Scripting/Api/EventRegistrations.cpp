// Script functions that register triggers on the game's events, timers and `OnMapStart`, with their filters; damage and
// heal triggers are always simple. The events are raised in Events/GameEvents.cpp.
#include "Engine/Components/Ai.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Movers/PlacementEffects.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Scripting {
namespace {

using T = TriggerTables;

// The common path of the unit events. Manager points to a table in TriggerTables and is fixed at
// compile time, so an instantiation is a plain function that `api.Add` can bind under a script
// name. Its parameters after `side` line up one for one with the names given to `api.Add`: unit,
// trigger, simple, filter. The callback is moved into a Trigger, which is registered together with
// the unit and the filter.
template <auto Manager, typename Filter>
void OnFiltered(ScriptingApi& side, const Unit& unit, Lua::Value callback, bool simple, Filter filter)
{
    TriggerTables& triggers = side.Owner.Triggers;
    triggers.Register(triggers.*Manager, unit, MakeTrigger(std::move(callback), simple), std::move(filter));
}

// For events without a filter: it puts `NoFilter()` in the last place, so the script passes unit,
// trigger and simple.
template <auto Manager>
void OnUnitMaybeSimple(ScriptingApi& side, const Unit& unit, Lua::Value callback, bool simple)
{
    OnFiltered<Manager>(side, unit, std::move(callback), simple, NoFilter());
}

// Fixes `simple` at compile time, which takes it out of the script's argument list. The default is
// false; the critical damage and heal events instantiate it with true.
template <auto Manager, bool Simple = false>
void OnUnit(ScriptingApi& side, const Unit& unit, Lua::Value callback)
{
    OnUnitMaybeSimple<Manager>(side, unit, std::move(callback), Simple);
}

// For events that belong to no unit. Registration still expects one, so a default-constructed Unit
// takes its place and the script passes the callback alone.
template <auto Manager>
void OnGlobal(ScriptingApi& side, Lua::Value callback)
{
    OnUnit<Manager>(side, Unit(), std::move(callback));
}

// Takes a filter but no `simple` argument, so a script cannot ask for a damage trigger that is not
// simple.
void OnDamage(ScriptingApi& side, const Unit& unit, Lua::Value callback, CriticalFilter filter)
{
    OnFiltered<&T::UnitDamage>(side, unit, std::move(callback), /*simple=*/true, filter);
}

/// A unit's AI reports idleness only once it is asked to.
void CheckIdle(Simulation::SimContext& sim, Entity unit)
{
    using Simulation::AiKind;
    // The flag sits in a different component depending on the kind of AI, so the kind has to be
    // known before a component is fetched. None and TdTypes share TdBehaviorComponent. A kind that
    // matches no branch gets no flag, and `OnIdle` registers its trigger all the same.
    const AiKind kind = Simulation::AiKindOf(sim, unit);
    if (kind == AiKind::None || kind == AiKind::TdTypes)
        sim.World.Get<TdBehaviorComponent>(unit).IdleParams.CheckIdle = true;
    else if (kind == AiKind::Wander)
        sim.World.Get<WanderBehavior>(unit).IdleParams.CheckIdle = true;
    else if (kind == AiKind::GenericControllableUnit)
        sim.World.Get<GenericControllableUnitBehavior>(unit).IdleParams.CheckIdle = true;
}

// Unlike `OnUnit`, this resolves the unit at registration, because the idle flag is written to a
// component of the entity. A unit that does not resolve throws before a trigger is made or a flag
// is set, so that failure leaves nothing behind.
void OnIdle(ScriptingApi& side, const Unit& unit, Lua::Value callback)
{
    const std::optional<Entity> entity = unit.GetEntity(side.Sim.World);
    if (!entity)
        throw std::invalid_argument(
            fmt::format("TriggerAddOnUnitIdleEvent called on an invalid unit {0}.", unit.ToString()));
    Trigger trigger = MakeTrigger(std::move(callback));
    CheckIdle(side.Sim, *entity);
    side.Owner.Triggers.Register(side.Owner.Triggers.UnitIdle, unit, std::move(trigger));
}

// The other timer functions end here and differ in the values they fill in. The braces build the
// timer's settings by position: period, indefinite, lifeCount, useRealTime. Keep that order, as
// swapping the two flags would still compile.
void OnTimer(ScriptingApi& side, Lua::Value callback, FP period, bool indefinite, int lifeCount, bool useRealTime,
             bool simple)
{
    side.Owner.StartTimer(MakeTrigger(std::move(callback), simple), {period, indefinite, lifeCount, useRealTime});
}

// A delay is a periodic timer with one life: a time of 3 becomes {3, false, 1, useRealTime}.
void OnElapsed(ScriptingApi& side, Lua::Value callback, FP time, bool useRealTime, bool simple)
{
    OnTimer(side, std::move(callback), time, false, 1, useRealTime, simple);
}

// Runs a set number of times: period 2 with lifeCount 5 becomes {2, false, 5, useRealTime}.
void OnPeriodic(ScriptingApi& side, Lua::Value callback, FP period, int lifeCount, bool useRealTime, bool simple)
{
    OnTimer(side, std::move(callback), period, false, lifeCount, useRealTime, simple);
}

// Without an end there is no count to give, so lifeCount is -1 and `indefinite` is true: period 2
// becomes {2, true, -1, useRealTime}.
void OnPeriodicIndefinite(ScriptingApi& side, Lua::Value callback, FP period, bool useRealTime, bool simple)
{
    OnTimer(side, std::move(callback), period, true, -1, useRealTime, simple);
}

// Map start is handled as a timer and not as a game event: a delay of 0 ends up as {0, false, 1,
// false}, a single run that does not use real time.
void OnMapStart(ScriptingApi& side, Lua::Value callback)
{
    OnElapsed(side, std::move(callback), 0, false, false);
}

// Keyed by effect and not by unit. The name is turned into an id once, at registration. The
// trigger then goes straight to the table's own `RegisterTrigger`, with no unit and no filter.
template <auto Manager>
void OnEffect(ScriptingApi& side, std::string_view effectName, Lua::Value callback, bool simple)
{
    const int effectId = side.EffectNamed(effectName).Id;
    (side.Owner.Triggers.*Manager).RegisterTrigger(effectId, MakeTrigger(std::move(callback), simple));
}

// The script gives unit, then region, but registration takes them the other way round: the
// region's entity comes first, where `OnFiltered` passes the unit.
template <auto Manager>
void OnRegion(ScriptingApi& side, const Unit& unit, Region region, Lua::Value callback)
{
    TriggerTables& triggers = side.Owner.Triggers;
    triggers.Register(triggers.*Manager, region.UnsafeEntity, unit.UnsafeEntity, MakeTrigger(std::move(callback)));
}

// The second `=` is Arg's own assignment: it gives the argument a default and yields the Arg that
// initialises the constant. A script that leaves `simple` out gets false.
constexpr Arg Simple = Arg("simple") = false;
constexpr Arg RealTime = Arg("useRealTime") = false;
constexpr Arg Filter = Arg("filter") = nullptr;

// Adds what the unit events share: the editor's entry and the global `ZEVO.TriggeringUnit`. It
// returns the marks so that callers can chain more. In the sentence, %1, %2 and so on count the
// script arguments with the trigger left out: for unit, trigger, simple, filter they are unit,
// simple and filter.
FunctionMarks UnitEvent(FunctionMarks marks, const char* category, const char* name, const char* sentence)
{
    return marks.Event(category, name, sentence).Global<Unit>("triggering_unit", "ZEVO.TriggeringUnit");
}

// Fits tables that are filtered by AbilityFilter, and adds the ability's id and name as globals
// beside the unit. The `.template` is needed because the chain's type depends on Manager while the
// template is parsed.
template <auto Manager>
FunctionMarks AbilityEvent(Api api, const char* function, const char* name, const char* sentence)
{
    return UnitEvent(api.Add(function, OnFiltered<Manager, AbilityFilter>, {"unit", "trigger", Simple, Filter}),
                     "Ability", name, sentence)
        .template Global<int>("triggering_ability_id", "ZEVO.TriggeringAbilityId")
        .template Global<std::string>("triggering_ability_name", "ZEVO.TriggeringAbilityName");
}

// The same arrangement for behaviors. The filter type is spelled out because `OnFiltered` is
// passed as a function here and not called, which leaves no argument to deduce it from.
template <auto Manager>
FunctionMarks BehaviorEvent(Api api, const char* function, const char* name, const char* sentence)
{
    return UnitEvent(api.Add(function, OnFiltered<Manager, BehaviorFilter>, {"unit", "trigger", Simple, Filter}),
                     "Behavior", name, sentence)
        .template Global<int>("triggering_behavior_id", "ZEVO.TriggeringBehaviorId")
        .template Global<std::string>("triggering_behavior_name", "ZEVO.TriggeringBehaviorName");
}

// Declares what the callback is given: the amount, then the target unit. It returns nothing, so it
// has to wrap the rest of the chain as the last step.
void PassesAmount(FunctionMarks marks)
{
    marks.Passes<float>("amount").Passes<Unit>("target_unit");
}

// The pair for events that are aimed at something: a unit, then a position. Like `PassesAmount`,
// it ends the chain.
void PassesTarget(FunctionMarks marks)
{
    marks.Passes<Unit>("target_unit").Passes<Float2>("target_position");
}

// The bound helper decides what a script may pass: `OnUnit` takes unit and trigger,
// `OnUnitMaybeSimple` adds simple, and `OnDamage` adds a filter instead. The list of names has to
// agree with that helper in number and order.
void DeclareUnitEvents(Api api)
{
    UnitEvent(api.Add("TriggerAddUnitSelectedEvent", OnUnit<&T::UnitSelected>, {"unit", "trigger"}), "Unit",
              "Unit Selected", "When %1 is selected");
    UnitEvent(api.Add("TriggerAddUnitDeselectedEvent", OnUnit<&T::UnitDeselected>, {"unit", "trigger"}), "Unit",
              "Unit Deselected", "When %1 is deselected");
    PassesAmount(UnitEvent(api.Add("TriggerAddUnitDamageEvent", OnDamage, {"unit", "trigger", Filter}), "Unit",
                           "Unit Damaged", "When %1 is damaged (filter = %2)"));
    PassesAmount(UnitEvent(
        api.Add("TriggerAddUnitCriticalDamageEvent", OnUnit<&T::UnitCriticalDamage, true>, {"unit", "trigger"}), "Unit",
        "Unit Damaged By Critical Hit", "When %1 is critically damaged"));
    PassesAmount(UnitEvent(api.Add("TriggerAddUnitHealEvent", OnUnit<&T::UnitHeal, true>, {"unit", "trigger"}), "Unit",
                           "Unit Healed", "When %1 is healed"));
    UnitEvent(api.Add("TriggerAddUnitSpawnEvent", OnUnitMaybeSimple<&T::UnitSpawn>, {"unit", "trigger", Simple}),
              "Unit", "Unit Spawn", "When %1 is spawned (simple = %2)");
    // The callback is passed the killer, while the unit that died is read from
    // `ZEVO.TriggeringUnit`.
    UnitEvent(api.Add("TriggerAddUnitDiedEvent", OnUnitMaybeSimple<&T::UnitDied>, {"unit", "trigger", Simple}), "Unit",
              "Unit Dead", "When %1 is dead (simple = %2)")
        .Passes<Unit>("killing_unit");
    UnitEvent(api.Add("TriggerAddUnitMoveCommandEvent", OnUnit<&T::UnitMoveCommand>, {"unit", "trigger"}), "Unit",
              "Unit Move", "When %1 moves")
        .Passes<Float2>("target_position");
    // The editor lists this one event without a display name.
    UnitEvent(api.Add("TriggerAddOnUnitIdleEvent", OnIdle, {"unit", "trigger"}), "Unit", nullptr,
              "When %1 becomes idle");
    UnitEvent(api.Add("TriggerAddUnitRemovedEvent", OnUnitMaybeSimple<&T::UnitRemoved>, {"unit", "trigger", Simple}),
              "Unit", "Unit Removed", "When %1 is removed (simple %2)");
}

void DeclareCombatEvents(Api api)
{
    // Cast and use pass a target unit and position. Activate and deactivate declare no passed
    // values, so their callbacks go by the globals for the unit and the ability.
    PassesTarget(AbilityEvent<&T::CastAbility>(api, "TriggerAddCastAbilityEvent", "Ability Cast",
                                               "When %1 casts ability (simple = %2, filter = %3)"));
    PassesTarget(AbilityEvent<&T::UseAbility>(api, "TriggerAddUseAbilityEvent", "Ability Used",
                                              "When %1 uses abilities (simple = %2, filter = %3)"));
    AbilityEvent<&T::ActivateAbility>(api, "TriggerAddActivateAbilityEvent", "Ability Activated",
                                      "When %1 activates abilities (simple = %2, filter = %3)");
    AbilityEvent<&T::DeactivateAbility>(api, "TriggerAddDeactivateAbilityEvent", "Ability Deactivated",
                                        "When %1 deactivates abilities (simple = %2, filter = %3)");
    // One table covers both changes and passes `is_on` to tell them apart; the two events below
    // have a table each and need no such flag.
    AbilityEvent<&T::AbilityOnOff>(api, "TriggerAddUnitAbilityOnOffEvent", "Ability On Off",
                                   "When %1 ability is on or off (simple = %2, filter = %3)")
        .Passes<bool>("is_on");
    AbilityEvent<&T::AbilityOn>(api, "TriggerAddUnitAbilityOnEvent", "Ability On",
                                "When %1 ability is on (simple = %2, filter = %3)");
    AbilityEvent<&T::AbilityOff>(api, "TriggerAddUnitAbilityOffEvent", "Ability Off",
                                 "When %1 ability is off (simple = %2, filter = %3)");
    // Weapons have a single event, so its globals are written out here instead of in a helper.
    // Nothing in this chain depends on a template parameter, so `.Global` needs no `template`
    // keyword.
    PassesTarget(UnitEvent(api.Add("TriggerAddUseWeaponEvent", OnFiltered<&T::UseWeapon, WeaponFilter>,
                                   {"unit", "trigger", Simple, Filter}),
                           "Weapon", "Weapon Used", "When %1 uses weapons (simple = %2, filter = %3)")
                     .Global<int>("triggering_weapon_id", "ZEVO.TriggeringWeaponId")
                     .Global<std::string>("triggering_weapon_name", "ZEVO.TriggeringWeaponName"));
}

void DeclareBehaviorEvents(Api api)
{
    // Add and the two stack events pass the effect context. Expire, remove, enabled and disabled
    // declare no passed values, so their callbacks rely on the unit and behavior globals.
    BehaviorEvent<&T::BehaviorAdd>(api, "TriggerAddBehaviorAddEvent", "Behavior Add",
                                   "When %1 adds behaviors (simple = %2, filter = %3)")
        .Passes<EffectContext>("effect_context");
    BehaviorEvent<&T::BehaviorStackIncrease>(api, "TriggerAddBehaviorStackIncreaseEvent",
                                             "Behavior Stack Count Increase",
                                             "When %1 's behaviors stack count increase (simple = %2, filter = %3)")
        .Passes<EffectContext>("effect_context")
        .Passes<int>("stack_count_delta");
    BehaviorEvent<&T::BehaviorStackDecrease>(api, "TriggerAddBehaviorStackDecreaseEvent",
                                             "Behavior Stack Count Decrease",
                                             "When %1 's behaviors stack count decrease (simple = %2, filter = %3)")
        .Passes<EffectContext>("effect_context")
        .Passes<int>("stack_count_delta");
    BehaviorEvent<&T::BehaviorExpire>(api, "TriggerAddBehaviorExpireEvent", "Behavior Expire",
                                      "When %1 has behaviors expired (simple = %2, filter = %3)");
    BehaviorEvent<&T::BehaviorRemove>(api, "TriggerAddBehaviorRemoveEvent", "Behavior Remove",
                                      "When %1 has behaviors removed (simple = %2, filter = %3)");
    BehaviorEvent<&T::BehaviorEnabled>(api, "TriggerAddBehaviorEnabledEvent", "Behavior Enabled",
                                       "When %1 has behaviors enabled (simple = %2, filter = %3)");
    BehaviorEvent<&T::BehaviorDisabled>(api, "TriggerAddBehaviorDisabledEvent", "Behavior Disabled",
                                        "When %1 has behaviors disabled (simple = %2, filter = %3)");
}

// These events have no triggering unit, so they skip `UnitEvent` and add the editor's entry
// directly.
void DeclareGlobalEvents(Api api)
{
    api.Add("TriggerAddWaveStatusChangeEvent", OnGlobal<&T::WaveStatusChange>, {"trigger"})
        .Event("Tower Defense", "Wave Status Change", "When wave status changes")
        .Global<int>("triggering_wave_id", "ZEVO.TriggeringWaveId")
        .Global<std::string>("triggering_wave_status", "ZEVO.TriggeringWaveStatus")
        .HideInWiki();
    api.Add("TriggerAddCallWaveEvent", OnGlobal<&T::CallWave>, {"trigger"})
        .Event("Tower Defense", "Wave Called", "When wave is called")
        .Passes<float>("remaining_seconds")
        .HideInWiki();
    // The player comes as a passed value and there is no filter, so a callback meant for one
    // player has to compare `player_id` itself.
    api.Add("TriggerAddOnGoldChangeEvent", OnGlobal<&T::GoldChanged>, {"trigger"})
        .Event("Player", "Player Gold Change", "When player's gold changes")
        .Passes<int>("player_id")
        .Passes<int>("amount");
    // The old name and its replacement below register on the same MouseTracking table and declare
    // the same passed values, so scripts that use the old name still get the event.
    api.Add("TriggerAddOnMouseTrackingEvent", OnGlobal<&T::MouseTracking>, {"trigger"})
        .Event("Input", "On Player Mouse Tracking Events", "Called each frame with player's mouse position")
        .Passes<int>("player_id")
        .Passes<Float2>("mouse_position")
        .Deprecated("2022-11-14", "0.0.0", "Use TriggerAddOnMouseWorldPositionTrackingEvent() instead.",
                    "TriggerAddOnMouseWorldPositionTrackingEvent");
    api.Add("TriggerAddOnMouseWorldPositionTrackingEvent", OnGlobal<&T::MouseTracking>, {"trigger"})
        .Event("Input", "On Player Mouse Tracking Events", "Called each frame with player's mouse position")
        .Passes<int>("player_id")
        .Passes<Float2>("mouse_position");
}

void DeclareTimers(Api api)
{
    // The general form gives its arguments no defaults and declares no editor entry. The three
    // forms below default `useRealTime` and `simple` to false.
    api.Add("TriggerAddTimerEvent", OnTimer, {"trigger", "period", "indefinite", "lifeCount", "useRealTime", "simple"});
    api.Add("TriggerAddTimerEventElapsed", OnElapsed, {"trigger", "time", RealTime, Simple})
        .Event("Timer", "Run Once After A Delay", "After %1 seconds (real time = %2, simple = %3)");
    // The trigger is skipped in the count here too: %1 is the period and %2 the number of runs,
    // although they are the second and third arguments.
    api.Add("TriggerAddTimerEventPeriodic", OnPeriodic, {"trigger", "period", "lifeCount", RealTime, Simple})
        .Event("Timer", "Run With A Finite Periodic Timer",
               "Every %1 seconds for %2 times (real time = %3, simple = %4)");
    api.Add("TriggerAddTimerEventPeriodicIndefinite", OnPeriodicIndefinite, {"trigger", "period", RealTime, Simple})
        .Event("Timer", "Run With A Infinite Periodic Timer", "Every %1 seconds (real time = %2, simple = %3)");
    api.Add("OnMapStart", OnMapStart, {"trigger"}).Event("Timer", "On Map Start", "On Map Start");
}

void DeclareEffectAndRegionEvents(Api api)
{
    api.Add("TriggerAddEffectEvent", OnEffect<&T::Effects>, {"effectName", "trigger", Simple})
        .Event("Effect", "Effect Create", "When effect %1 is fired (simple = %2)")
        .Passes<EffectContext>("effect_context");
    // A hook declares no passed values, unlike the effect event above, which passes the effect
    // context.
    api.Add("TriggerAddEffectHookEvent", OnEffect<&T::EffectHooks>, {"effectName", "trigger", Simple})
        .Event("Effect", "Effect Hook", "Hook effect %1 (simple = %2)");
    // The region is an argument, which chooses what to watch, and also a global, so that one
    // callback can serve several regions.
    UnitEvent(api.Add("TriggerAddUnitEnterRegionEvent", OnRegion<&T::UnitEnterRegion>, {"unit", "region", "trigger"}),
              "Region", "Unit Enter Region", "When %1 enters %2")
        .Global<Region>("triggering_region", "ZEVO.TriggeringRegion");
    UnitEvent(api.Add("TriggerAddUnitLeaveRegionEvent", OnRegion<&T::UnitLeaveRegion>, {"unit", "region", "trigger"}),
              "Region", "Unit Leave Region", "When %1 leaves %2")
        .Global<Region>("triggering_region", "ZEVO.TriggeringRegion");
}

} // namespace

void DeclareEventRegistrations(Api api)
{
    // The filter types are declared ahead of the functions whose signatures take them.
    api.AddType<BehaviorFilter>();
    api.AddType<AbilityFilter>();
    api.AddType<WeaponFilter>();
    api.AddType<CriticalFilter>();

    DeclareUnitEvents(api);
    DeclareCombatEvents(api);
    DeclareBehaviorEvents(api);
    DeclareGlobalEvents(api);
    DeclareTimers(api);
    DeclareEffectAndRegionEvents(api);
}

} // namespace ZEVO::Engine::Scripting
