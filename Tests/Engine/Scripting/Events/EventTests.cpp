/*
 * Raises game events by calling the scripting system's On... methods directly and checks which Lua
 * callbacks run, in which order and with what arguments and context. Callbacks report through
 * note, and game.Notes() hands over what was noted since it was last read, so each expectation
 * covers only the events raised just before it. Most tests start from Duel, which has two units
 * known to the scripts. During a callback the ZEVO.Triggering... values describe the current
 * event, and several tests check that they are put back afterwards.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace testing;
using Engine::Scripting::MakeTrigger;

constexpr const char* Definitions = R"({
    "units": {"Soldier": {"components": {"health": {"maxHealth": 100}}}, "Ogre": {}},
    "effects": {"Ten": {"damage": {"damageAmount": 10}}},
    "weapons": {"Bow": {"family": "Ranged"}},
    "abilities": {"Blink": {"family": "Magic", "effect": "Ten"}},
    "behaviors": {"Burn": {"family": "Fire"}}})";

/// Scripts know the units as `hero`, of team 1, and `foe`.
struct Duel : ScriptedGame {
    // The members below are initialised before this body runs, so both units are already spawned
    // when the first Play starts.
    Duel() : ScriptedGame({.Definitions = Definitions}) { Play(); }

    // Only tells the scripts about a hit of 10 by the Bow; it goes through no effect, so a test
    // can choose the critical flag freely.
    void Hit(bool critical)
    {
        Side.OnUnitDamage(EffectId("Ten"), OnFoe, EffectDamageSource::Weapon, WeaponId("Bow"), 10, critical);
    }

    const Entity Hero = SpawnAs("hero", "Soldier");
    const Entity Foe = SpawnAs("foe", "Soldier", 0, 2, -1);
    // Needs Hero and Foe, so it must stay declared after them. Scripts see the location {3, 0, 4}
    // as (3,4): the middle coordinate is dropped.
    const EffectParties OnFoe{Hero, Hero, Foe, {3, 0, 4}};
    Engine::Scripting::ScriptingSystem& Side = System();
};

TEST(Events, ReachTheirOwnRegistrationWithArgumentsAndContext)
{
    Duel game;
    auto& side = game.Side;
    const Entity foe = game.Foe, hero = game.Hero;
    const FVector at(3, 1, 4);
    const int blink = game.AbilityId("Blink"), burn = game.BehaviorId("Burn");
    // Event is the middle of the registering function's name, as in TriggerAddUnitHealEvent. Heard
    // is what follows the unit and the event in the note: UseWeapon must give "foe UseWeapon hero
    // (3,4) Bow". UnitRemoved has to stay the last row, because it releases the triggers that the
    // other rows rely on.
    const struct {
        const char* Event;
        std::function<void()> Raise;
        const char* Heard;
    } cases[] = {
        {"UnitSelected", [&] { side.OnUnitSelected(foe); }, ""},
        {"UnitDeselected", [&] { side.OnUnitDeselected(foe); }, ""},
        {"UnitSpawn", [&] { side.OnUnitSpawn(foe); }, ""},
        {"UnitDamage", [&] { game.Hit(false); }, " 10.0 foe Ten"},
        {"UnitHeal", [&] { side.OnUnitHeal(game.OnFoe, 2); }, " 2.0 foe"},
        {"UnitDied", [&] { side.OnUnitDied(foe, hero); }, " hero"},
        {"UnitMoveCommand", [&] { side.OnUnitMoveCommand(foe, at); }, " (3,4)"},
        {"OnUnitIdle", [&] { side.OnUnitIdle(foe); }, ""},
        {"UseWeapon", [&] { side.OnUnitUseWeapon(foe, game.WeaponId("Bow"), hero, at); }, " hero (3,4) Bow"},
        {"CastAbility", [&] { side.OnUnitCastAbility(foe, blink, "Blink", hero, at); }, " hero (3,4) Blink"},
        {"UseAbility", [&] { side.OnUnitUseAbility(foe, blink, "Blink", hero, at); }, " hero (3,4) Blink"},
        {"ActivateAbility", [&] { side.OnUnitActivateAbility(foe, blink, "Blink"); }, " Blink"},
        {"DeactivateAbility", [&] { side.OnUnitDeactivateAbility(foe, blink, "Blink"); }, " Blink"},
        {"UnitAbilityOnOff", [&] { side.OnUnitAbilityOnOff(foe, blink, "Blink", true); }, " true Blink"},
        {"UnitAbilityOn", [&] { side.OnUnitAbilityOn(foe, blink, "Blink"); }, " Blink"},
        {"UnitAbilityOff", [&] { side.OnUnitAbilityOff(foe, blink, "Blink"); }, " Blink"},
        {"BehaviorAdd", [&] { side.OnUnitBehaviorAdd(game.OnFoe, burn, "Burn"); }, " None Burn"},
        {"BehaviorStackIncrease", [&] { side.OnUnitBehaviorStackIncrease(game.OnFoe, burn, "Burn", 2); },
         " None 2 Burn"},
        {"BehaviorStackDecrease", [&] { side.OnUnitBehaviorStackDecrease(game.OnFoe, burn, "Burn", 1); },
         " None 1 Burn"},
        {"BehaviorExpire", [&] { side.OnUnitBehaviorExpire(foe, burn, "Burn"); }, " Burn"},
        {"BehaviorRemove", [&] { side.OnUnitBehaviorRemoved(foe, burn, "Burn"); }, " Burn"},
        {"BehaviorEnabled", [&] { side.OnUnitBehaviorEnabledDisabled(true, foe, burn, "Burn"); }, " Burn"},
        {"BehaviorDisabled", [&] { side.OnUnitBehaviorEnabledDisabled(false, foe, burn, "Burn"); }, " Burn"},
        {"UnitRemoved", [&] { side.OnUnitRemoved(foe); }, ""},
    };
    // The callback notes the triggering unit, the event and its arguments, with units turned into
    // their names and an effect context into its damage source type. The last word is the first
    // name found among ability, weapon, behavior and effect, so an ability name left over from an
    // earlier event would spoil the behavior rows.
    const Platform::Lua::Value listen = game.Run(R"(
        local names = {[hero] = "hero", [foe] = "foe"}
        return function(event)
            ZEVO["TriggerAdd" .. event .. "Event"](foe, function(...)
                local words = {ZEVO.TriggeringUnit, event, ...}
                for i, value in ipairs(words) do
                    words[i] = names[value] or type(value) == "table" and value.damage_source_type or value
                end
                words[#words + 1] = ZEVO.TriggeringAbilityName or ZEVO.TriggeringWeaponName or
                    ZEVO.TriggeringBehaviorName or ZEVO.TriggeringEffectName
                note(table.unpack(words))
            end)
        end)");
    // Everything is registered before anything is raised, so the single note expected for an event
    // also proves that the callbacks of the other events stayed quiet.
    for (const auto& c : cases)
        listen.Call({c.Event});
    // Registering for OnUnitIdle is what switched the idle check on for this unit.
    EXPECT_TRUE(game.Get<TdBehaviorComponent>(foe).IdleParams.CheckIdle);
    for (const auto& c : cases) {
        c.Raise();
        EXPECT_THAT(game.Notes(), ElementsAre(std::string("foe ") + c.Event + c.Heard));
    }
    // The UnitRemoved row came last and let go of the triggers registered on foe, though the test
    // only reported the removal and didn't carry it out.
    EXPECT_EQ(side.Triggers.RegisteredEntities(), 0);
    EXPECT_EQ(side.Triggers.SimpleTriggers(), 0);
}

TEST(Events, RunOwnTriggersBeforeThoseOnAnyUnitThatPassTheirFilters)
{
    Duel game;
    // A Unit without an entity but with a filter stands for any unit that passes the filter.
    const auto anyUnit = [&](const char* name, Engine::Scripting::UnitFilter filter) {
        game.State().Globals().Set(name, Engine::Scripting::Unit{{}, filter});
    };
    // Foe is a Soldier of team -1, so it passes the first of these filters, fails the second by
    // its team and the third by its type.
    anyUnit("enemySoldiers", {-1, "Soldier"});
    anyUnit("friends", {1, ""});
    anyUnit("ogres", {{}, "Ogre"});
    // The callbacks for any unit are registered before those for foe, so the expected order can't
    // come from the order of registration alone. The first callback of foe also registers another
    // one while the event is being handed out.
    game.Run(R"(
        local function on(unit, text, filter) ZEVO.TriggerAddUseWeaponEvent(unit, function() note(text) end, false, filter) end
        on(ZEVO.UnitAny, "any") on(enemySoldiers, "enemy") on(friends, "friend") on(ogres, "ogre") on(hero, "hero")
        ZEVO.TriggerAddUseWeaponEvent(foe, function() note("own") on(foe, "added") end)
        on(foe, "ranged bow", {name = "Bow", family = "Ranged"})
        on(foe, "axe", {name = "Axe"})
        on(foe, "melee", {family = "Melee"}))");
    game.Side.OnUnitUseWeapon(game.Foe, game.WeaponId("Bow"), game.Hero, {});
    // Foe's own triggers go first, in the order they were registered. "added" joins the end of
    // that list during the dispatch and still runs in it. "axe" and "melee" fail on the weapon's
    // name and family, and "hero" belongs to another unit.
    EXPECT_THAT(game.Notes(), ElementsAre("own", "ranged bow", "added", "any", "enemy"));
}

TEST(Events, AFailingCallbackStopsNoOtherAndTheContextComesBack)
{
    // The raw string opens with a line break, so the first registration is on the script's second
    // line, which is the number expected in the logged error. It raises a second event from inside
    // its callback and then fails.
    ScriptedGame game({.Definitions = Definitions, .Script = R"(
        ZEVO.TriggerAddUnitSelectedEvent(ZEVO.UnitAny, function() selectFoe() error("oops") end)
        ZEVO.TriggerAddUnitDeselectedEvent(ZEVO.UnitAny, function() ZEVO.TriggeringUnit = nil note(ZEVO.TriggeringUnit) end)
        ZEVO.TriggerAddUnitSelectedEvent(ZEVO.UnitAny, function() note(ZEVO.TriggeringUnit == hero) end))"});
    game.Play();
    const Entity hero = game.SpawnAs("hero", "Soldier"), foe = game.Spawn("Soldier");
    // The script looks selectFoe up when the callback runs, so it is enough to set it after the
    // level has loaded.
    game.State().Globals().Set("selectFoe", Platform::Lua::Function([&] { game.System().OnUnitDeselected(foe); }));
    LogCapture log;
    game.System().OnUnitSelected(hero);
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("Level/Trigger.lua.txt:2: oops")));
    // The nested event notes first: with TriggeringUnit set to nil, it reads back as the null
    // unit. Then the first callback fails, and the one after it still runs and finds hero as the
    // triggering unit, so neither the nested event nor the nil assignment leaked out.
    EXPECT_THAT(game.Notes(), ElementsAre("Entity.Null", "true"));
    // Once no event is being handled, the context reads as the null unit, wave 0 and no status.
    game.Expect(
        {{"ZEVO.TriggeringUnit == ZEVO.UnitNull, ZEVO.TriggeringWaveId, ZEVO.TriggeringWaveStatus", "true,0,nil"}});
}

TEST(Events, ACallbackThatRemovesItsUnitSkipsOnlyThatUnitsOtherTriggers)
{
    Duel game;
    // Removes the unit in the middle of the dispatch of its own event.
    game.State().Globals().Set("remove", Platform::Lua::Function([&] { ApplyRemove(game.Sim, game.Foe, true); }));
    game.Run(R"(
        ZEVO.TriggerAddUnitSelectedEvent(foe, remove)
        ZEVO.TriggerAddUnitSelectedEvent(foe, function() note("released") end)
        ZEVO.TriggerAddUnitSelectedEvent(ZEVO.UnitAny, function() note("any") end)
        ZEVO.TriggerAddUnitRemovedEvent(foe, function() note("removed") end))");
    game.Side.OnUnitSelected(game.Foe);
    // "removed" comes first because that event is raised from within the remove callback.
    // "released" is missing since its trigger went away with the unit, while the trigger on any
    // unit still gets the selection.
    EXPECT_THAT(game.Notes(), ElementsAre("removed", "any"));
}

TEST(Events, CriticalFiltersPickHitsAndAContradictoryOneEndsOnlyItsDispatch)
{
    Duel game;
    game.Run(R"(
        ZEVO.TriggerAddUnitCriticalDamageEvent(foe, function() note("critical event", ZEVO.TriggeringEffectIsCritical) end)
        ZEVO.TriggerAddUnitDamageEvent(foe, function() note("critical", ZEVO.TriggeringEffectIsCritical) end, {critical_only = true})
        ZEVO.TriggerAddUnitDamageEvent(foe, function()
            local context = ZEVO.TriggeringEffectContext
            note(context.damage_source_type, context.damage_source_name, context.target_location)
        end, {not_critical_only = true}))");
    game.Hit(true);
    game.Hit(false);
    // The critical_only callback hears one of the two hits and the not_critical_only callback the
    // other. TriggeringEffectIsCritical reads true in the filtered damage callback but false in
    // the callback of the critical event.
    EXPECT_THAT(game.Notes(), ElementsAre("critical true", "critical event false", "Weapon Bow (3,4)"));

    // The contradictory filter is accepted here and reported only when a hit is dispatched. It is
    // registered last, so the critical_only callback has had its turn before the error ends the
    // dispatch.
    game.Run("ZEVO.TriggerAddUnitDamageEvent(foe, note, {critical_only = true, not_critical_only = true})");
    LogCapture log;
    game.Hit(true);
    EXPECT_THAT(game.Notes(), ElementsAre("critical true"));
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("cannot both be true in Critical Filter.")));
    // The error must not leave the hit's context behind.
    game.Expect({{"ZEVO.TriggeringEffectName, ZEVO.TriggeringEffectIsCritical", "nil,false"}});
}

TEST(Events, TheClosestRegionRegistrationHidesTheNext)
{
    Duel game;
    const Entity camp = CreateRegion(game.Sim.World, {50, 0, 0}, 1, 1),
                 ford = CreateRegion(game.Sim.World, {60, 0, 0}, 1, 1);
    game.State().Globals().Set("camp", Engine::Scripting::Region{camp});
    // The helper on is a global and not a local, because a later Run uses it again.
    game.Run(R"(
        function on(unit, region, text) ZEVO.TriggerAddUnitEnterRegionEvent(unit, region, function() note(text) end) end
        ZEVO.TriggerAddUnitEnterRegionEvent(ZEVO.UnitAny, ZEVO.RegionAny, function() note(ZEVO.TriggeringRegion == camp) end)
        on(ZEVO.UnitAny, camp, "camp") on(hero, ZEVO.RegionAny, "hero"))");
    // The comma operator raises the event first and then returns the notes it produced.
    const auto enter = [&](Entity region, Entity unit) {
        return game.Side.OnUnitEnterRegion(region, unit), game.Notes();
    };
    EXPECT_THAT(enter(camp, game.Foe), ElementsAre("camp", "true"));
    // Hero's registration for any region hides the one for any unit in camp, but not the one for
    // any unit in any region.
    EXPECT_THAT(enter(camp, game.Hero), ElementsAre("hero", "true"));
    game.Run("on(hero, camp, 'both')");
    // With a registration for exactly hero and camp, the next closest, hero in any region, is the
    // hidden one, and "camp" is heard again.
    EXPECT_THAT(enter(camp, game.Hero), ElementsAre("both", "camp", "true"));
    // Nothing is registered for ford itself, so the registrations for any region answer, and the
    // last one notes that the region isn't camp.
    EXPECT_THAT(enter(ford, game.Hero), ElementsAre("hero", "false"));
    // The registrations are for entering only, so leaving must note nothing.
    game.Side.OnUnitLeaveRegion(camp, game.Hero);
    EXPECT_THAT(game.Notes(), IsEmpty());
}

TEST(Events, AnAppliedEffectRunsItsHookFirstAndBothSidesHearIt)
{
    // The same registration goes into the simulation's script and the presentation's, so both
    // sides can be compared.
    const std::string listen =
        "ZEVO.TriggerAddEffectEvent('Ten', function(e) note(ZEVO.TriggeringEffectName, e.target_location) end)";
    // The hook is registered after the ordinary effect callback, yet it is expected to run before
    // it.
    ScriptedGame game({.Definitions = Definitions, .Script = listen + R"(
        ZEVO.TriggerAddEffectHookEvent('Ten', function(e) note("hook", inHook(), e.damage_source_type, e.target_location) end))"},
                      {.Presentation = listen});
    const auto inHook = [&] { return game.System().CurrentEffectHook() != nullptr; };
    game.State().Globals().Set("inHook", Platform::Lua::Function(inHook));
    const Entity unit = game.Spawn("Soldier", 1, 2);
    // The effect is only queued here; Play applies it, so inHook and the unit are in place by
    // then.
    EnqueueEffect(game.Sim, game.EffectId("Ten"), EffectCaster::OtherCaster(unit, game.Sim.World), unit,
                  Target::FromEntity(unit));
    game.Play();
    EXPECT_THAT(game.Notes(), ElementsAre("hook true None (1,2)", "Ten (1,2)"));
    EXPECT_THAT(game.Notes(ScriptedGame::Side::Presentation), ElementsAre("Ten (1,2)"));
    // The current hook is set only while a hook callback runs: true was noted inside it, and it is
    // null again now.
    EXPECT_FALSE(inHook());
}

TEST(Events, GlobalAndInputEventsCarryTheirValues)
{
    Duel game;
    // Passing note itself as the callback writes down exactly the arguments that the event hands
    // over.
    game.Run(R"(
        ZEVO.TriggerAddOnGoldChangeEvent(note)
        ZEVO.TriggerAddCallWaveEvent(note)
        ZEVO.TriggerAddOnMouseWorldPositionTrackingEvent(note)
        ZEVO.TriggerAddWaveStatusChangeEvent(function() note(ZEVO.TriggeringWaveId, ZEVO.TriggeringWaveStatus) end))");
    game.Side.OnGoldChanged(1, -2.7f);
    game.Side.OnWaveCalled(1.5f);
    game.Side.OnMouseTrackingEvent(2, {1, 2, 3});
    game.Side.OnWaveStatusChange(3, "Started");
    // A gold change of -2.7 reaches the script as -2: the fraction is cut off, not rounded to -3.
    // The world position {1, 2, 3} loses its middle coordinate.
    EXPECT_THAT(game.Notes(), ElementsAre("1 -2", "1.5", "2 (1,3)", "3 Started"));

    auto& triggers = game.Side.Triggers;
    // Makes a trigger that notes the player first and then the given Lua expressions; "..." stands
    // for the event's arguments.
    const auto noting = [&](const std::string& values) {
        return MakeTrigger(game.Run("return function(...) note(ZEVO.TriggeringPlayerId, " + values + ") end"));
    };
    // The triggers are put straight into their slots instead of being registered from Lua. One
    // trigger serves both a mouse button and a mapped key.
    triggers.MouseUp[1] = triggers.KeyMappedDown["Jump"] = noting("...");
    triggers.Joystick[4] = noting("ZEVO.TriggeringJoystickId, ZEVO.TriggeringJoystickAxes");
    triggers.JoystickButtons.RegisterTrigger(
        5, noting("ZEVO.TriggeringJoystickButtonId, ZEVO.TriggeringJoystickButtonEventType"));
    // Only button 1 has a trigger; -1, 0 and 3 must pass without a note or a failure. The entity
    // under the pointer has just a position, and the callback receives it as Entity.Null.
    for (const int button : {-1, 0, 1, 3})
        game.Side.OnMouseButton(button, ButtonEventType::Up, game.Sim.World.Create(PositionComponent{}), {1, 0, 2}, 7);
    game.Side.OnKeyMappedEvent(std::vector<MappedKeyEvent>{{"Jump", KeyEventType::Down}, {"Jump", KeyEventType::Up}},
                               8);
    game.Side.OnJoystick(4, 0.5f, -1, 9);
    game.Side.OnJoystickTap(4, 9);
    game.Side.OnJoystickButton(5, ButtonEventType::Up, 6);
    // Four notes for eight calls: the release of Jump, the joystick tap and the three buttons
    // without a trigger add nothing. In "6 5 1" the player is 6, the button 5, and 1 is how the Up
    // event reaches the script.
    EXPECT_THAT(game.Notes(), ElementsAre("7 (1,2) Entity.Null", "8 Jump", "9 4 (0.5,-1)", "6 5 1"));

    triggers.TouchDown = noting("'down', ...");
    triggers.TouchUp = noting("'up', ...");
    triggers.SwipeTouchDown = noting("'swipe down', ...");
    triggers.SwipeTouchUp = noting("'swipe up', ...");
    game.Side.OnTouchDown(Entity(), {1, 0, 2}, 1);
    game.Side.OnTouchUp(Entity(), {3, 0, 4}, 2);
    game.Side.OnSwipeTouchDown(5, 6, 3);
    game.Side.OnSwipeTouchUp(7, 8, 4);
    EXPECT_THAT(game.Notes(), ElementsAre("1 down (1,2) Entity.Null", "2 up (3,4) Entity.Null", "3 swipe down (5,6)",
                                          "4 swipe up (7,8)"));
}

TEST(Events, BadRegistrationsAreRefusedAndLeaveNothing)
{
    Duel game;
    // Marks the next free entity index before the refused registrations.
    const Entity before = game.Sim.World.Create(PositionComponent{});
    game.Expect({
        {"ZEVO.TriggerAddUnitDiedEvent(foe, 3, true)", "error: Trigger callback is not a lua function."},
        {"ZEVO.TriggerAddTimerEventElapsed(nil, 1)", "error: Trigger callback is not a lua function."},
        {"ZEVO.TriggerAddOnUnitIdleEvent(ZEVO.UnitAny, note)",
         "error: TriggerAddOnUnitIdleEvent called on an invalid unit Entity.Null."},
        {"ZEVO.TriggerAddEffectEvent('Nine', note)",
         R"(error: Script: Error: "Nine" is not a valid "Effect" type asset name.)"},
    });
    EXPECT_EQ(game.Side.Triggers.RegisteredEntities(), 0);
    // The new entity gets the index right after the marker, so no refused registration left an
    // entity in the world.
    EXPECT_EQ(game.Sim.World.Create(PositionComponent{}).Index, before.Index + 1);
}

} // namespace
} // namespace ZEVO::Testing
