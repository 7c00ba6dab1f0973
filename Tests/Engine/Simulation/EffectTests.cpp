/*
 * Casts effects written as JSON in a small arena and checks damage, kills, gold, spawns, upgrades
 * and what scripts and the log are told. A test joins fragments of game data into an Arena, which
 * supplies a Hero and a Foe; Cast then queues an effect and runs a frame, so the result of an
 * instant effect can be read right after it. The records of Scripts and Outbox pile up until
 * ClearRecords, and a LogCapture holds what is logged from its construction on. Sixteen frames
 * make a second, on which the tests of persistent effects rest.
 */
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Effects/Overrides.h"
#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Platform/Core/Json.h"
#include "Tests/Engine/Simulation/Support/Arena.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace testing;

// A fragment for the effects object, without outer braces, to be joined with others. It takes 10
// off a unit, so a loss of health can be read as a number of hits.
const std::string Ten = R"("Ten": {"damage": {"damageAmount": 10}})";

// The third entity of a damage call is the unit that was hit. The list keeps the order of the
// hits, which the search tests compare, and reaches back to the start of the game unless the
// records are cleared.
std::vector<Entity> Victims(const TestGame& game)
{
    std::vector<Entity> victims;
    for (const ScriptCall& call : game.Scripts.Named("OnUnitDamage"))
        victims.push_back(call.Entities[2]);
    return victims;
}

TEST(Damage, DrainsShieldThenHealthAndAKillPaysTheBounty)
{
    Arena game(R"("effects": {"Fifty": {"damage": {"damageAmount": 50, "cardName": "Axe"}}, )" + Ten + "}");
    // The shield takes the first 4 of the 10, and the other 6 come off the health: 94.
    game.Get<UnitShieldComponent>(game.Foe) = {4, 4};
    game.Cast("Ten", game.Foe);
    EXPECT_EQ(game.Health(game.Foe), 94);

    game.Get<UnitShieldComponent>(game.Foe).CurShield = 4;
    game.Get<UnitHealthComponent>(game.Foe).CurHealth = 20;
    game.Get<UnitValueComponent>(game.Foe).Bounty = 7;
    // Makes the deadly hit the first recorded call, on which the indexes 0 and 1 below rely.
    game.ClearRecords();
    game.Cast("Fifty", game.Foe);
    EXPECT_THAT(game.Scripts.Names(), IsSupersetOf({"OnUnitDamage", "OnUnitDied", "OnGoldChanged"}));
    EXPECT_EQ(game.Scripts.Names()[1], "OnUnitDied");
    // Scripts hear the full 50, although 4 of shield and 20 of health were all there was to take.
    EXPECT_EQ(game.Scripts.Calls[0].Numbers[3], 50);
    EXPECT_EQ(game.Gold(), 7);
    EXPECT_EQ(game.Get<DamageStatsComponent>(game.Hero).Kill, 1);

    Platform::Json stats;
    game.Sim.Statistics->CollectEndGameStats(stats);
    // Statistics count what was really taken off: 10 by the first hit and 4 + 20 = 24 by the
    // second make 34. The 24 appear again under the name of the card.
    EXPECT_EQ(stats.Dump(), R"({"Infantry Damage Dealt":34.0,"Axe Damage Dealt":24.0,"Infantry Damage Taken":34.0,)"
                            R"("Infantry Death Count":1,"Mana Consumed":0.0})");
}

TEST(Damage, ResponsesChangeTheHitAndStrikeBack)
{
    struct Case {
        std::string Response;
        int FoeLoss, HeroLoss;
    };
    // Two hits of 10 in each case. Halving leaves 5 + 5. The clamp to 3 works once and then cools
    // down: 3 + 10. The response for the attacker's side does nothing on a unit that is hit, and
    // the fatal one waits for a deadly hit that does not come. The last one answers both hits with
    // 10.
    for (const Case& c : {Case{R"("damageModifier": {"multiplierFactor": -0.5})", 10, 0},
                          {R"("damageClampMax": 3, "cooldown": 9)", 13, 0},
                          {R"("damageClampMin": 12, "location": "ATTACKER")", 20, 0},
                          {R"("effect": "Ten", "fatalOnly": true)", 20, 0},
                          {R"("effect": "Ten")", 20, 20}}) {
        Arena game(R"("behaviors": {"B": {"damageResponse": {"chance": 1, )" + c.Response + R"(}}},
                      "effects": {"Buff": {"applyBehavior": {"behavior": "B"}}, )" +
                   Ten + "}");
        game.Cast("Buff", game.Foe);
        game.Cast("Ten", game.Foe);
        game.Cast("Ten", game.Foe);
        EXPECT_EQ(game.Health(game.Foe), 100 - c.FoeLoss) << c.Response;
        EXPECT_EQ(game.Health(game.Hero), 100 - c.HeroLoss) << c.Response;
    }
}

TEST(Death, AResponseAimedAtALocationSourceLandsAtTheOrigin)
{
    // The source as a target keeps its kind but not its point. A target type that the rules do not know is logged
    // with its number, and the source stands in.
    for (const auto& [targetType, errors] : {std::pair<std::string, std::vector<std::string>>{"", {}},
                                             {R"(, "targetType": 7)", {"Unhandled death response target type 7"}}}) {
        Arena game(R"("behaviors": {"Seed": {"deathResponse": {"chance": 1, "effect": "Sprout")" + targetType +
                   R"(}}}, "effects": {"Buff": {"applyBehavior": {"behavior": "Seed"}}, "Kill": {"kill": {}},
                                       "Sprout": {"spawn": {"unit": "Soldier", "count": 1}}})");
        game.Cast("Buff", game.Foe);
        // Removes the spawns recorded so far, so that the first one found below is the sprout.
        game.ClearRecords();
        LogCapture log;
        // The foe dies by an effect whose source is the point (5, 0, 6). A Soldier at the origin
        // then shows that the point was not handed on to the response.
        EnqueueEffect(game.Sim, game.EffectId("Kill"), EffectCaster::OtherCaster(game.Hero, game.Sim.World),
                      EffectSource::LocationEffectSource({5, 0, 6}, FQuaternion::identity, 1, 1),
                      Target::FromEntity(game.Foe));
        game.Step();
        const Entity sprout = game.Scripts.Named("OnUnitSpawn").at(0).Entities[0];
        EXPECT_EQ(game.Position(sprout), FVector(0, 0, 0));
        EXPECT_EQ(game.Get<UnitComponent>(sprout).PlayerId, -1);
        EXPECT_EQ(log.Errors, errors);
    }
}

TEST(Death, ATroopsKillIsCreditedToItsTopmostParentAndItsDeathLeavesItsParentsList)
{
    Arena game(R"("effects": {"Kill": {"kill": {}}})");
    const Entity troop = game.Spawn("Soldier", 1, 1), squad = game.Spawn("Soldier", 1, 2);
    // Troop, squad and hero form a chain, and the credit has to climb past the squad to the hero.
    game.Get<ChildrenComponent>(troop).Parent = squad;
    game.Get<ChildrenComponent>(squad).Parent = game.Hero;
    // Listed twice, it leaves once per death.
    game.Buffer<ChildrenEntityBufferElement>(squad) = {{troop}, {troop}};
    game.Cast("Kill", troop, Target::FromEntity(game.Foe));
    EXPECT_EQ(game.Get<DamageStatsComponent>(game.Hero).Kill, 1);

    game.Cast("Kill", game.Hero, Target::FromEntity(troop));
    EXPECT_EQ(game.Buffer<ChildrenEntityBufferElement>(squad).size(), 1u);

    // With its parents gone, the troop keeps the kill.
    const Entity orphan = game.Spawn("Soldier", 2, 2);
    game.Get<ChildrenComponent>(orphan).Parent = squad;
    // Destroyed outright, so the orphan's parent names an entity that no longer exists and the way
    // up to the hero is cut.
    game.Sim.World.Destroy(squad);
    game.Cast("Kill", orphan, Target::FromEntity(game.Spawn("Soldier", 3, 3, -1)));
    EXPECT_EQ(game.Get<DamageStatsComponent>(orphan).Kill, 1);
}

TEST(Resources, HealSellAndManaKeepToTheirBoundsAndPassSimpleUnitsBy)
{
    Arena game(R"("effects": {"Heal": {"heal": {"valueType": "PERCENTAGE", "healAmount": 0.25}},
                  "Drain": {"consumeMana": {"amount": 500}}, "Sell": {"sell": {"refund": 0.5}}})");
    game.Get<UnitHealthComponent>(game.Hero).CurHealth = 90;
    // A quarter of 100 is 25, but 10 are enough to fill the hero: health stops at 100 while
    // scripts hear of the whole 25.
    game.Cast("Heal", game.Hero);
    EXPECT_EQ(game.Health(game.Hero), 100);
    EXPECT_EQ(game.Scripts.Named("OnUnitHeal").at(0).Numbers[0], 25);
    game.Cast("Drain", game.Hero);
    EXPECT_EQ(game.Get<UnitManaComponent>(game.Hero).CurMana, 0);

    // A simple unit is built from other components than a full one, so these effects must pass it
    // over instead of throwing.
    const Entity simple = CreateSimpleUnit(game.Sim, 1, {"Soldier", 5}, {}, {}, FQuaternion::identity, {});
    for (const char* effect : {"Heal", "Drain", "Sell"})
        EXPECT_NO_THROW(game.Cast(effect, simple));

    // Half of 100 + 60 is the 80 paid out. The sale comes last because it removes the hero.
    game.Get<UnitValueComponent>(game.Hero) = {100, 60};
    game.Cast("Sell", game.Hero);
    EXPECT_EQ(game.Gold(), 80);
    EXPECT_FALSE(game.Exists(game.Hero));
}

TEST(Interpreter, ASwitchFallsThroughAndAListenerHearsOfASetLast)
{
    Arena game(R"("validators": {"No": {"expression": {"value": {}}}},
                  "effects": {"Both": {"set": {"effectList": ["Ten", "Pick"]}}, "One": {"damage": {"damageAmount": 1}},
                  "Pick": {"switchEffect": {"cases": [{"effect": "Ten", "validator": "No"}, {"effect": "One", "fallThrough": true},
                                                      {"effect": "One"}, {"effect": "Ten"}]}}, )" +
               Ten + "}");
    game.Scripts.ListenedEffects = {game.EffectId("Both")};
    game.Cast("Both", game.Foe);
    // Ten takes 10. In Pick the first case is refused by its validator, the second takes 1 and
    // falls through, and the third takes 1 and ends the switch before the fourth: 100 - 10 - 1 - 1
    // = 88.
    EXPECT_EQ(game.Health(game.Foe), 88);
    // The listener is told after the children have run, so its call comes behind the damage calls.
    EXPECT_EQ(game.Scripts.Names().back(), "OnEffect");
}

TEST(Interpreter, CyclesLogTheDepthErrorAndTheNextFrameRuns)
{
    // Three ways for the cycle to go on: as the last child, with another child still waiting
    // behind it, and in three branches, which would triple at every turn if nothing cut them.
    for (const char* children : {R"(["B"])", R"(["B", "Ten"])", R"(["B", "B", "B"])"}) {
        Arena game(R"("effects": {"A": {"set": {"effectList": )" + std::string(children) +
                   R"(}}, "B": {"switchEffect": {"cases": [{"effect": "A"}]}}, )" + Ten + "}");
        LogCapture log;
        game.Cast("A", game.Foe);
        EXPECT_TRUE(log.Contains("Effects chain depth exceed per-frame limit (depth >= 34).")) << children;
        // Aimed at the hero because the foe may have been hit while the cycle ran. A loss of
        // exactly 10 shows that nothing of the cut chain is left over.
        game.Cast("Ten", game.Hero);
        EXPECT_EQ(game.Health(game.Hero), 90);
    }
}

TEST(Interpreter, ACutChainNamesEachOfItsEffectsAndTenCutsAreReported)
{
    // A chain of tails leaves no stack behind it: its report names its effects all the same.
    Arena game(R"("effects": {"A": {"set": {"effectList": ["B"]}}, "B": {"switchEffect": {"cases": [{"effect": "C"}]}},
                  "C": {"set": {"effectList": ["A"]}}, )" +
               Ten + "}");
    LogCapture log;
    // Thirty casts with a cut in each, against ten reports and a single closing line.
    for (int frame = 0; frame < 30; ++frame)
        game.Cast("A", game.Foe);
    std::vector<std::string> reports;
    // The log may hold other errors too, so the reports are picked out by their text.
    std::ranges::copy_if(log.Errors, std::back_inserter(reports), [](const std::string& line) {
        return line.find("Effects chain depth exceed per-frame limit (depth >= 34).") != std::string::npos;
    });
    ASSERT_EQ(reports.size(), 10u);
    // The newest effect stands first: A runs B and B runs C, so C is on top.
    EXPECT_THAT(reports[0], HasSubstr("The whole effect chain stack:\nEffect => C\nEffect => B\nEffect => A\n"));
    EXPECT_EQ(std::ranges::count(log.Errors, "More than 10 effect chains were cut; the others are not reported."), 1);
    game.Cast("Ten", game.Hero);
    EXPECT_EQ(game.Health(game.Hero), 90);
}

TEST(Overrides, HoldForOnePlayerOrOneApplicationOnTopOfUpgrades)
{
    Arena game(R"("upgrades": {"Sharp": {"effectModifications": [{"effect": "Ten", "modification":
                     {"path": ["damage", "damage_amount"], "type": "ADD", "value": {"doubleValue": 1}}}]}},
                  "effects": {)" +
               Ten + "}");
    // Fills up the foe's health first, so that a call measures one cast by itself.
    const auto loss = [&](Entity caster) {
        game.Get<UnitHealthComponent>(game.Foe).CurHealth = 100;
        game.Cast("Ten", caster, Target::FromEntity(game.Foe));
        return 100 - game.Health(game.Foe);
    };
    const std::vector<std::string> path{"damage", "damage_amount"};
    EffectFieldOverwriteSystem overwrites;
    // Sets the damage of Ten to 30 for player 2 alone; the hero's cast stays at 10.
    overwrites.RegisterOverwrite(2, game.EffectId("Ten"), Native::BuildModifier(Views::Effect::Descriptor, path), path,
                                 30);
    // Scripts is given the address and not a copy, so the object has to live through the casts
    // that follow.
    game.Scripts.Overwrites = &overwrites;
    const Entity second = game.Spawn("Soldier", 5, 5, 2);
    EXPECT_EQ(loss(second), 30);
    EXPECT_EQ(loss(game.Hero), 10);

    // Level 2 of an upgrade that adds 1 per level gives 10 + 2 = 12.
    game.Sim.Upgrades->EnqueueUpgradeCommand(1, 2, false);
    game.Step();
    EXPECT_EQ(loss(game.Hero), 12);

    // The hook works on what the other layers have made: 30 becomes 60 and 12 becomes 24.
    game.Scripts.EffectHooks[game.EffectId("Ten")] = [](EffectHookContext& hook) {
        hook.Modified.Damage().SetDamageAmount(hook.Modified.Damage().DamageAmount() * 2);
    };
    EXPECT_EQ(loss(second), 60);
    EXPECT_EQ(loss(game.Hero), 24);
    // With the hook and the upgrade gone, the hero's damage is back at 10, so neither has altered
    // the effect's own data.
    game.Scripts.EffectHooks.clear();
    game.Sim.Upgrades->EnqueueUpgradeCommand(1, 0, false);
    game.Step();
    EXPECT_EQ(loss(game.Hero), 10);
}

TEST(Upgrades, ANewOneTakesThePlaceOfOneThatLeft)
{
    const auto upgrade = [](const std::string& name, const std::string& type, const std::string& value) {
        return '"' + name + R"(": {"effectModifications": [{"effect": "Ten", "modification":
               {"path": ["damage", "damage_amount"], "type": ")" +
               type + R"(", "value": {"doubleValue": )" + value + "}}}]}";
    };
    Arena game(R"("upgrades": {)" + upgrade("A", "ADD", "1") + ", " + upgrade("B", "ADD", "2") + ", " +
               upgrade("C", "SET", "30") + R"(}, "effects": {)" + Ten + "}");
    // A and B come on, A leaves, and C comes on. C takes the free place ahead of B, so the damage
    // is set to 30 and then raised by 2. At the end of the list C would overwrite B's addition and
    // leave 30.
    for (const auto& [id, level] : {std::pair(1, 1), {2, 1}, {1, 0}, {3, 1}})
        game.Sim.Upgrades->EnqueueUpgradeCommand(id, level, false);
    game.Step();
    game.Cast("Ten", game.Foe);
    EXPECT_EQ(game.Health(game.Foe), 100 - 32);
}

// An addition of 0 or less takes the upgrade off its effects, whatever level it leaves; a positive one brings it back.
TEST(Upgrades, TheCommandsOwnLevelDecidesWhetherTheyApply)
{
    Arena game(R"("upgrades": {"Sharp": {"effectModifications": [{"effect": "Ten", "modification":
                     {"path": ["damage", "damage_amount"], "type": "ADD", "value": {"doubleValue": 1}}}]}},
                  "effects": {)" +
               Ten + "}");
    struct Case {
        std::vector<std::pair<int, bool>> Commands;
        int Level, Damage;
    };
    // The cases run on in one game, so the level carries over: 3 - 1 = 2, then 3, still 3, 0 and
    // 2. Damage is 10 plus the level where the last command was positive and a plain 10 otherwise,
    // so the first case ends at level 2 with no gain.
    for (const Case& c : {Case{{{3, false}, {-1, true}}, 2, 10}, Case{{{1, true}}, 3, 13}, Case{{{0, true}}, 3, 10},
                          Case{{{-3, true}}, 0, 10}, Case{{{2, true}}, 2, 12}}) {
        for (const auto& [level, addition] : c.Commands)
            game.Sim.Upgrades->EnqueueUpgradeCommand(1, level, addition);
        game.Step();
        game.Get<UnitHealthComponent>(game.Foe).CurHealth = 100;
        game.Cast("Ten", game.Foe);
        EXPECT_EQ(game.Sim.Upgrades->UpgradeLevel(1), c.Level);
        EXPECT_EQ(100 - game.Health(game.Foe), c.Damage) << "level " << c.Level;
    }
}

TEST(Interpreter, WhatNamesNothingIsLoggedAndRefused)
{
    LogCapture log;
    Arena game(R"("effects": {"Chain": {"enumerateUnitList": {"stepCount": 1}}})");
    // Drops what loading Chain may have logged, since it names neither a search nor an impact
    // effect.
    log.Clear();
    // Applied directly, so its error comes at once, while the upgrade command waits for the frame
    // that Cast runs. The order of the three errors rests on this.
    ApplyEffect(game.Sim, 0, {}, {}, {});
    game.Sim.Upgrades->EnqueueUpgradeCommand(0, 1, false);
    game.Cast("Chain", game.Foe);
    EXPECT_THAT(log.Errors,
                ElementsAre(HasSubstr("no effect"), HasSubstr("no upgrade"), HasSubstr("cannot enumerate")));
}

TEST(Interpreter, AUnitsEffectWithoutIdIsQueuedAndLoggedWhereOthersAreRefused)
{
    Arena game(R"("effects": {})");
    const EffectCaster caster = EffectCaster::OtherCaster(game.Hero, game.Sim.World);
    LogCapture log;
    // With the hero passed as a plain entity for the source, the call is refused and nothing is
    // queued.
    EnqueueEffect(game.Sim, 0, caster, game.Hero, Target::FromEntity(game.Foe));
    EXPECT_THAT(log.Errors, ElementsAre("Invalid action enqueued."));
    log.Clear();
    // With a unit source the same id is logged but still goes into the queue.
    EnqueueEffect(game.Sim, 0, caster, EffectSource::UnitEffectSource(game.Hero, game.Sim.World),
                  Target::FromEntity(game.Foe));
    EXPECT_THAT(log.Errors, ElementsAre("Invalid effect."));
    log.Clear();
    game.Step();
    // One error from the frame: the queue held the second call and not the first.
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("no effect with the id 0")));
}

TEST(AreaSearch, EachShapeFiltersSortsCapsAndHitsTheLastFirst)
{
    struct Case {
        std::string Search;
        // Indexes into the units below, in the order in which they are hit.
        std::vector<int> Hit;
    };
    // The cap of 3 keeps the nearest units, drops the one 7 away and hits the farthest of the rest
    // first. The second circle is moved 1 forward and takes in the caster in spite of the enemy
    // filter. The sector leaves out what is nearer than 3, to the side or behind. The extended
    // rectangle reaches forward and skips the target, and the last one, turned by 90 degrees, lies
    // along x.
    for (
        const Case& c : std::vector<Case>{
            {R"("areaSearchType": {"circle": {"radius": 9}}, "maxUnitCount": 3)", {2, 1, 0}},
            {R"("areaSearchType": {"circle": {"radius": 1}}, "caster": "INCLUDE", "offset": {"explicitOffset": {"forward": 1}})",
             {0, 4}},
            {R"("areaSearchType": {"circleSector": {"outerRadius": 9, "innerRadius": 3, "angle": 60}})", {2}},
            {R"("areaSearchType": {"rectangle": {"width": 1, "length": 6, "rectangleOrigin": "EXTEND"}}, "target": "EXCLUDE")",
             {2}},
            {R"("areaSearchType": {"rectangle": {"width": 1, "length": 20}}, "facingAdjustment": 90)", {1}},
        }) {
        Arena game(
            R"("effects": {"S": {"areaSearch": {"location": "CASTER_UNIT", "effect": "Ten", "filter": {"enemy": "REQUIRED",
                      "primarySortKeys": {"key": "DISTANCE_TO_SEARCH_CENTER"}}, )" +
            c.Search + "}}, " + Ten + "}");
        const std::vector units{game.Foe, game.Spawn("Soldier", -3, 0, -1), game.Spawn("Soldier", 0, 5, -1),
                                game.Spawn("Soldier", 0, -7, -1), game.Hero};
        // An ally close to the caster, which the enemy filter has to leave out.
        game.Spawn("Soldier", 0, 1);
        game.Cast("S", game.Foe);
        std::vector<Entity> expected;
        for (const int index : c.Hit)
            expected.push_back(units[index]);
        EXPECT_EQ(Victims(game), expected) << c.Search;
    }
}

TEST(AreaSearch, AnEnumerationRepeatsItsListOrChainsAfterADelay)
{
    // Sorting by health first drives the chain on: a unit that was hit has 90 left and falls
    // behind one that still has 100.
    const std::string search =
        R"("S": {"areaSearch": {"areaSearchType": {"circle": {"radius": 2}}, "filter": {"enemy": "REQUIRED",
                                  "primarySortKeys": {"key": "HEALTH_VALUE", "order": "HIGHEST_FIRST"},
                                  "secondarySortKeys": {"key": "DISTANCE_TO_SEARCH_CENTER"}}}}, )";
    const std::string steps =
        R"("searchEffect": "S", "impactEffect": "Ten", "iterationMode": "FALL_THROUGH", "stepCount": 3)";
    // Without the chain, a radius of 2 around the foe finds the foe and the near unit, and the
    // third step starts the list again, so three hits land at once. With it, the search is made
    // again around the unit hit last, which brings the far one within reach, and a delay of 0.25
    // seconds lies between the hits.
    for (const bool chain : {false, true}) {
        Arena game(R"("effects": {"E": {"enumerateUnitList": {)" + steps +
                   (chain ? R"(, "useTargetLocation": {"stepDelay": 0.25}}}, )" : R"(, "repeatList": true}}, )") +
                   search + Ten + "}");
        const Entity near = game.Spawn("Soldier", 0, 4, -1), far = game.Spawn("Soldier", 0, 6, -1);
        game.Cast("E", game.Foe);
        EXPECT_EQ(Victims(game).size(), chain ? 1u : 3u);
        game.Step(32);
        EXPECT_THAT(Victims(game), ElementsAre(game.Foe, near, chain ? far : game.Foe));
    }
}

TEST(PersistentEffect, PeriodsOfOneSecondFireAfter16And32And48Frames)
{
    Arena game(
        R"("effects": {"Burn": {"persistent": {"periodicCount": 3, "periodicDurations": [1], "periodicEffects": ["Ten"],
                  "finalEffect": "One"}}, "One": {"damage": {"damageAmount": 1}}, )" +
        Ten + "}");
    game.Cast("Burn", game.Foe);
    // Taken after Cast, so the count starts from the frame that created the effect.
    const int created = game.Frame();
    std::vector<int> frames;
    game.Scripts.On("OnUnitDamage", [&](const ScriptCall&) { frames.push_back(game.Frame() - created); });
    game.Step(80);
    // The final effect comes in the same frame as the third period, so 48 stands twice. The hits
    // add up to 3 * 10 + 1 = 31, which leaves 69.
    EXPECT_THAT(frames, ElementsAre(16, 32, 48, 48));
    EXPECT_EQ(game.Health(game.Foe), 69);
    // The closing event carries the effect's own entity, which has to be gone by the end.
    EXPECT_FALSE(game.Exists(game.Outbox.Events(ActorEventType::PersistentEffectOff).at(0).SourceEntity));
}

TEST(PersistentEffect, AChannelWithoutDurationsEndsOnePeriodAFrame)
{
    Arena game(R"("effects": {"Beam": {"persistent": {"periodicEffects": ["Ten"]}}, )" + Ten + "}",
               R"("Unarmed": {},)");
    // This type is defined without a weapon, so the one pushed below is what keeps the channel
    // open.
    const Entity channeler = game.Spawn("Unarmed");
    game.Buffer<WeaponBufferElement>(channeler).push_back({.Enabled = true, .Stage = WeaponStage::Channeling});
    EnqueueChannelingEffect(game.Sim, game.EffectId("Beam"), EffectCaster::OtherCaster(channeler, game.Sim.World),
                            channeler, game.Foe, 0);
    // The first frame creates the effect and the next three end a period each: three hits of 10.
    game.Step(4);
    EXPECT_EQ(game.Health(game.Foe), 70);
    // Taking the weapon away breaks the channel: four more frames bring no damage, and there is
    // one closing event.
    game.Buffer<WeaponBufferElement>(channeler).clear();
    game.Step(4);
    EXPECT_EQ(game.Health(game.Foe), 70);
    EXPECT_EQ(game.Outbox.Events(ActorEventType::PersistentEffectOff).size(), 1u);
}

// Enough health to outlast thousands of hits. The comma at the end is needed because more unit
// data follows the fragment.
const std::string Tank = R"("Tank": {"components": {"health": {"maxHealth": 1000000}}},)";

// A period takes 1 and the final effect 10, so the loss in an update tells how many periods ended
// and whether the effect is over: 46 is 36 periods and the end. The duration is passed as text, so
// a fraction reaches the JSON as written.
std::string Ticks(std::string_view duration, long count)
{
    return R"("effects": {"Tick": {"persistent": {"periodicCount": )" + std::to_string(count) +
           R"(, "periodicDurations": [)" + std::string(duration) +
           R"(], "periodicEffects": ["One"], "finalEffect": "Ten"}}, "One": {"damage": {"damageAmount": 1}}, )" + Ten +
           "}";
}

TEST(PersistentEffect, AnEffectEndsAtMostAHundredPeriodsAnUpdateAndTheRestWait)
{
    // Periods shorter than a frame end many in an update, as the clock has it; periods that take no time end a hundred
    // an update whatever their count, and the effect still ends with its final effect.
    struct Case {
        const char* Duration;
        long Count;
        std::vector<int> Damage;
        bool Ends;
    };
    // A period of 0.0009765625 is 1/1024 of a second, and a frame of 1/16 holds 64 of them: 64,
    // then the other 36 with the final 10. Without a duration the limit of 100 applies: 100, then
    // 50 and the final 10. The largest count is still running after 300 periods.
    for (const Case& c : {
             Case{"0.0009765625", 100, {64, 36 + 10, 0}, true},
             Case{"0", 150, {100, 50 + 10, 0}, true},
             Case{"0", 2147483647, {100, 100, 100}, false},
         }) {
        Arena game(Ticks(c.Duration, c.Count), Tank);
        const Entity tank = game.Spawn("Tank");
        // The frame that Cast runs creates the effect without ending a period, so none escapes the
        // counting below.
        game.Cast("Tick", tank);
        std::vector<int> damage;
        for (int update = 0; update < 3; ++update) {
            const FP before = game.Health(tank);
            game.Step();
            damage.push_back((before - game.Health(tank)).AsInt());
        }
        // Past the first case that fails, the next could take all the periods of its count in one update.
        ASSERT_EQ(damage, c.Damage) << c.Duration << " " << c.Count;
        EXPECT_EQ(game.Outbox.Events(ActorEventType::PersistentEffectOff).size(), c.Ends ? 1u : 0u) << c.Count;
    }
}

TEST(PersistentEffect, AllEffectsTogetherEndTenThousandPeriodsAnUpdateAndThenOneEach)
{
    Arena game(Ticks("0", 1000), Tank);
    // Lifts the limit on actions in a frame, so that the 120 effects start together.
    game.Sim.Actions->DisableActionLimitPerFrame = true;
    const Entity tank = game.Spawn("Tank");
    for (int effect = 0; effect < 120; ++effect)
        EnqueueEffect(game.Sim, game.EffectId("Tick"), EffectCaster::OtherCaster(game.Hero, game.Sim.World), game.Hero,
                      Target::FromEntity(tank));
    game.Step();
    for (int update = 0; update < 2; ++update) {
        const FP before = game.Health(tank);
        game.Step();
        // The first 100 effects end 100 periods each, which uses up the ten thousand, and the
        // other 20 end one each. With 1000 periods apiece, none of them is finished within two
        // updates.
        EXPECT_EQ((before - game.Health(tank)).AsInt(), 100 * 100 + 20) << update;
    }
}

TEST(Spawning, TroopsFillUpToTheirNumberAndMorphTogether)
{
    Arena game(R"("effects": {"Muster": {"spawnTroop": {"unit": "Soldier", "maxCount": 3}}, "Kill": {"kill": {}},
                  "Promote": {"morphTroop": {"targetUnit": "Knight"}}})",
               R"("Knight": {"cardName": "Keep"},)");
    // A reference and not a copy, so it shows the list as each cast leaves it.
    const auto& troops = game.Buffer<ChildrenEntityBufferElement>(game.Hero);
    game.Cast("Muster", game.Hero);
    game.Cast("Kill", troops.at(1).ChildUnit);
    EXPECT_EQ(troops.size(), 2u);
    // Fills the list from 2 to 3 and does not add another three.
    game.Cast("Muster", game.Hero);
    game.Cast("Promote", game.Hero);
    EXPECT_EQ(troops.size(), 3u);
    // The morph counts a Keep for each of the three troops.
    EXPECT_EQ(game.Sim.Statistics->CardTowerBuilt.At("Keep"), 3);
}

TEST(Spawning, AnOwnerThatNamesNoRoleIsAFaultOfTheData)
{
    // A target that is a point has no owner to give, which only fails the effect.
    for (const auto& [owner, throws] : {std::pair("TargetUnit", false), {"7", true}}) {
        // A role is written as a quoted name, while 7 goes in as a bare number that stands for no
        // role.
        Arena game(std::string(R"("effects": {"Sprout": {"spawn": {"unit": "Soldier", "count": 1, "owner": )") +
                   (throws ? owner : std::string("\"") + owner + "\"") + "}}}");
        const auto cast = [&] { game.Cast("Sprout", game.Hero, Target::FromLocation({4, 0, 5})); };
        if (throws)
            EXPECT_THAT(cast, testing::ThrowsMessage<std::out_of_range>(HasSubstr("owner type 7 is out of range")));
        else
            cast();
        // The effect adds no spawn in either case; the two that are counted belong to the arena's
        // own units.
        EXPECT_EQ(game.Scripts.Count("OnUnitSpawn"), 2) << owner;
    }
}

} // namespace
} // namespace ZEVO::Testing
