/*
 * Plays short battles on a small field and checks what the unit AI makes of them: troops that
 * block creeps, creeps on and off their lane, heroes, towers, the ship and wanderers. A test
 * spawns its units, hands orders to the queue or writes straight into a component, and then runs
 * frames with Step, Wait or StepUntil, because a queued order takes effect when a frame runs. The
 * checks read positions, health, AI fields, script calls and the log. Wait counts seconds and Step
 * counts frames, at 16 frames a second.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

/// A barracks beside the road, whose three troops have gathered on it, at (0, 2).
struct Outpost : Battlefield {
    // The members below are initialized before this body runs, so the five seconds pass with the
    // barracks and its troops already on the field.
    Outpost() { Wait(5); }

    // Declared ahead of Troops because members are initialized in this order and Recruit needs the
    // barracks.
    const Entity Barracks = Spawn("Barracks", 3, 2);
    const std::vector<Entity> Troops = Recruit(Barracks, "Troop", 3);
    // No order sets this point: the troops gather here by themselves, so it has to agree with the
    // place of the barracks above.
    const FVector RallyPoint{0, 0, 2};
};

TEST(Troops, TakeTheirFormationBlockACreepAndReturn)
{
    Outpost game;
    const auto expectFormation = [&] {
        // Three places 120 degrees apart on a circle of radius 0.5 around the rally point: 0.433
        // squared plus 0.25 squared is 0.25, the square of 0.5. Troop i has to stand in place i,
        // so two troops that swapped places would fail.
        const FVector places[] = {{0, 0, FP::Half}, {FP(433) / 1000, 0, FP(-1) / 4}, {FP(-433) / 1000, 0, FP(-1) / 4}};
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(game.Distance(game.Troops[i], game.RallyPoint + places[i]), 0.1) << i;
    };
    expectFormation();

    const Entity creep = game.March("Creep");
    game.StepUntil([&] { return game.Ai(creep).EngageStatus == EngageStatus::Engaged; });
    // Read while the engagement stands, since the target is then the troop that holds the creep.
    const Entity blocker = game.Ai(creep).TargetEntity;
    game.Step(2);
    const FVector blockedAt = game.Position(creep);
    game.StepUntil([&] { return !game.Alive(creep); });
    // The dead creep must lie where it stood two frames into the engagement, so one that walks on
    // while it fights fails here. A dead unit exists for a while longer, which is why its position
    // can still be read.
    EXPECT_LT(game.Distance(creep, blockedAt), 0.1);
    EXPECT_LT(game.Health(blocker), 100);

    // Half a second after the AI has seen it dead, and one frame for the queue.
    EXPECT_EQ(game.StepUntil([&] { return !game.Exists(creep); }), 9);
    game.Wait(6);
    expectFormation();
}

TEST(Troops, CannotBlockWhatMayNotBeEngaged)
{
    LogCapture undeclaredTags;
    // The Runner has to get by without a tag. The Creep is of the type that the test above sees
    // blocked, so here the tag alone makes the difference.
    for (const char* type : {"Runner", "Creep"}) {
        Outpost game;
        const Entity creep = game.March(type);
        // The loop variable is a plain character pointer, so one side must be a std::string for
        // the text to be compared and not the addresses.
        if (type == std::string("Creep"))
            game.Sim.Tags->AddTag(creep, GlobalEffectTreeId, "gt_NoEngage", -1, 1);
        // The expectation sits in the condition, so it is checked again and again on the way past
        // the troops at z = 2 and not just at the end.
        game.StepUntil([&] {
            EXPECT_NE(game.Ai(creep).EngageStatus, EngageStatus::Engaged);
            return game.Position(creep).z > 9;
        });
    }
}

TEST(Troops, FollowTheRallyPointAndDieWithTheirBarracks)
{
    Outpost game;
    // Two orders in one frame: whatever comes of the first, the troops must end up around the
    // second point, at the formation's radius of 0.5 from it.
    EnqueueUnitCommand(game.Sim, game.Barracks, {.Type = UnitCommandType::Rally, .TargetLocation = {-9, 0, 0}});
    EnqueueUnitCommand(game.Sim, game.Barracks, {.Type = UnitCommandType::Rally, .TargetLocation = {3, 0, 7}});
    game.Wait(6);
    for (const Entity troop : game.Troops)
        EXPECT_NEAR(game.Distance(troop, {3, 0, 7}), 0.5, 0.1);

    EnqueueRemoveUnitAction(game.Sim, game.Barracks);
    // No order names the troops: their death has to follow from the removal of the barracks within
    // two frames.
    game.Step(2);
    for (const Entity troop : game.Troops)
        EXPECT_FALSE(game.Alive(troop));
}

TEST(Troops, MakeRoomForAHeroUntilItLeaves)
{
    Outpost game;
    const Entity hero = game.Spawn("Hero", -4, 2);
    // Measures the place a troop is given in the formation, not where it stands, so a change shows
    // after one frame, before the troop has walked there.
    const auto ring = [&] {
        return game.Get<ChildrenComponent>(game.Troops[1]).LocalPositionOffset.magnitude().AsDouble();
    };
    EnqueueCommandMoveToUnitAction(game.Sim, hero, game.Troops[0]);
    game.Step();
    // The hero is sent to a troop but heads for the rally point itself. Troop 0 has its place half
    // a unit away, so the two cannot be confused.
    EXPECT_EQ(game.Ai(hero).TargetPosition, game.RallyPoint);
    EXPECT_EQ(game.Ai(game.Barracks).FormationPartner, hero);
    EXPECT_NEAR(ring(), 0.75, 0.01);

    // The partner is dropped when the hero is ordered away, not when it arrives, so one frame is
    // enough for the ring to close again.
    EnqueueMoveToLocationAction(game.Sim, hero, {-9, 0, 0});
    game.Step();
    EXPECT_TRUE(game.Ai(game.Barracks).FormationPartner.IsNull());
    EXPECT_NEAR(ring(), 0.5, 0.01);
}

TEST(Creeps, WalkPastTowersUnlessTheyAreAggressive)
{
    Battlefield game;
    const Entity tower = game.Spawn("Tower", 2, 0);
    const Entity creep = game.March("Creep");
    game.Wait(11);
    EXPECT_LT(game.Distance(creep, {0, 0, 10}), 0.1);
    // The tower has shot at the creep, and its own full health shows that the creep did not strike
    // back on its way.
    EXPECT_LT(game.Health(creep), 100);
    EXPECT_EQ(game.Health(tower), 100);

    EnqueueRemoveUnitAction(game.Sim, creep);
    game.Get<UnitHealthComponent>(tower).CurHealth = 30;
    const Entity raider = game.March("Raider");
    game.StepUntil([&] { return !game.Alive(tower); });
    // The raider is still short of the tower's z = 0 when the tower falls, so it fought before
    // passing. Afterwards it has to take up the lane again and get beyond 9.
    EXPECT_LT(game.Position(raider).z, 0);
    game.StepUntil([&] { return game.Position(raider).z > 9; });
}

TEST(Creeps, LeaveTheirLaneForTheShip)
{
    Battlefield game;
    const Entity ship = game.Spawn("Ship", 2, 3);
    const Entity creep = game.March("Creep");
    game.StepUntil([&] { return game.Health(ship) < 100; });
    // The lane runs along x = 0 and the ship lies at x = 2, so a creep within 0.81 of it has come
    // at least 1.19 off the lane.
    EXPECT_LT(game.Distance(creep, game.Position(ship)), 0.81);

    // God mode must do more than stop further harm: the ship is already below 100 and has to be
    // back at full health when the wait ends.
    game.Host.Switches.GodMode = true;
    game.Wait(15);
    EXPECT_EQ(game.Health(ship), 100);
}

TEST(Creeps, FearAndPolymorphEndTheFightAndThenWearOff)
{
    LogCapture undeclaredTags;
    for (const std::string tag : {"gt_fear", "gt_polymorph"}) {
        SCOPED_TRACE(tag);
        Battlefield game;
        const Entity hero = game.Spawn("Golem", 1, -2);
        const Entity creep = game.March("Creep");
        game.StepUntil([&] { return game.Health(hero) < 100; });
        const FVector start = game.Position(creep);
        game.Sim.Tags->AddTag(creep, GlobalEffectTreeId, tag, 2, 1);
        game.Step();
        EXPECT_EQ(game.Ai(hero).EngageStatus, EngageStatus::DisEngaged);
        // With the hero gone, nothing holds the creep, and it can go on once the tag has worn off.
        EnqueueRemoveUnitAction(game.Sim, hero);

        game.Step(30);
        // Positive when the creep has gone back down the road. Fear drives it about 3 units back;
        // a polymorphed creep stays within 1.1 of its start along z, yet it must have moved too.
        const double retreat = (start.z - game.Position(creep).z).AsDouble();
        EXPECT_NE(game.Position(creep), start);
        EXPECT_NEAR(retreat, tag == "gt_fear" ? 3 : 0, 1.1);
        game.StepUntil([&] { return game.Position(creep).z > 9; });
        EXPECT_FALSE(game.Ai(creep).NoEngaged);
    }
}

TEST(Creeps, OneWithoutALaneTurnsWildAndHuntsTheShip)
{
    LogCapture log;
    Battlefield game;
    const Entity ship = game.Spawn("Ship", 6, 0);
    // Spawn, unlike March, gives the creep no route, and that is what turns it wild.
    const Entity creep = game.Spawn("Creep", 0, 0, -1);
    game.StepUntil([&] { return game.Health(ship) < 100; });
    EXPECT_EQ(game.Ai(creep).TdBehaviorType, BehaviorType::TdJungleCreep);
    EXPECT_TRUE(log.Contains("Unit <Creep> has no waypoint assigned as <TdCreep>. Converted to TdJungleCreep."));
}

TEST(Creeps, AJungleCreepGoesHomeWhenItIsOutsideItsArea)
{
    Battlefield game;
    const Entity beast = game.Spawn("Beast", 5, 5, -1);
    EnqueueSetUnitPosition(game.Sim, beast, {10, 0, 5}, false);
    game.Wait(7);
    EXPECT_LT(game.Distance(beast, {5, 0, 5}), 0.1);
}

TEST(Ai, AStateThatItDoesNotHandleIsLoggedOnceAndLeft)
{
    for (const std::string type : {"Beast", "Sheep", "Troop"}) {
        Battlefield game;
        const Entity unit = type == "Troop" ? game.Recruit(game.Spawn("Barracks"), type, 1)[0] : game.Spawn(type);
        game.Step();
        // Opened after the first frame, so that it holds what the waypoints cause and nothing from
        // the spawning.
        LogCapture log;
        ApplySetWaypoints(game.Sim, unit, game.RouteId("Road"), 0, 0);
        game.Step(5);
        const std::string end = type == "Beast" ? " for Jungle Creep." : ".";
        // One line after five frames: the unit leaves the unhandled state when it logs it, or
        // there would be more of them.
        EXPECT_EQ(log.Errors, std::vector{"Unhandled behavior state: WaypointMove" + end});
    }
}

TEST(Ai, AnUnknownTypeIsAnError)
{
    Battlefield game;
    game.Ai(game.Spawn("Hero")).TdBehaviorType = BehaviorType(13);
    EXPECT_THAT([&] { game.Step(); }, testing::ThrowsMessage<std::logic_error>("Unhandled behavior type 13"));
}

TEST(Ai, AHeroLogsACommandItDoesNotHandleByNumber)
{
    Battlefield game;
    const Entity hero = game.Spawn("Hero");
    game.Step();
    LogCapture log;
    EnqueueUnitCommand(game.Sim, hero, {.Type = UnitCommandType::Rally, .TargetLocation = {3, 0, 7}});
    EnqueueUnitCommand(game.Sim, hero, {.Type = UnitCommandType(9)});
    game.Step();
    // Rally is a command with a name and still appears as its number, 5. The lines keep the order
    // of the queue.
    EXPECT_EQ(log.Errors, (std::vector<std::string>{"Unhandled user command <5>.", "Unhandled user command <9>."}));
}

TEST(Towers, ShootOutsideTheirMinimalRangeAndCastByThemselvesOrOnCommand)
{
    Battlefield game;
    // The mortar, the coil and the tower stand 20 apart with targets of their own, so a loss of
    // health can be laid to one of them.
    game.Spawn("Mortar", 0, 0);
    const Entity near = game.Spawn("Post", 1, 0, -1), far = game.Spawn("Post", 3, 0, -1);
    game.Spawn("Coil", 20, 0);
    const Entity shocked = game.Spawn("Post", 21, 0, -1);
    const Entity tower = game.Spawn("Tower", 40, 0), friendly = game.Spawn("Post", 41, 0);
    EnqueueUnitCommand(game.Sim, tower,
                       {.Type = UnitCommandType::CastAbility,
                        .CastingAbilityTarget = Target::FromEntity(friendly),
                        .CastingAbilityId = game.AbilityId("Smite")});
    game.Wait(3);
    EXPECT_EQ(game.Health(near), 100);
    EXPECT_LT(game.Health(far), 90);
    EXPECT_LT(game.Health(shocked), 90);
    // A loss of exactly 10 in three seconds: the order was carried out once, and the tower did not
    // go on to shoot at its own side.
    EXPECT_EQ(game.Health(friendly), 90);
}

TEST(Towers, CastAtATargetThatHasLeftOnlyTheirWeaponsRange)
{
    Battlefield game;
    const LogCapture log;
    const Entity coil = game.Spawn("Coil"), target = game.Spawn("Post", 1, 0, -1);
    // As a weapon's search leaves it.
    game.Ai(coil).TargetEntity = target;
    game.Wait(1);
    EXPECT_LT(game.Health(target), 100);
    EXPECT_FALSE(log.Contains("Start Ability Error"));
}

TEST(Towers, KeepTheirTargetUnlessTheyMustRescan)
{
    for (const bool rescans : {false, true}) {
        Battlefield game;
        const Entity tower = game.Spawn("Tower"), first = game.Spawn("Post", 3, 0, -1);
        game.Ai(tower).ForceRescanParams.ForceRescanPeriod = rescans ? 2 : 0;
        game.Wait(1);
        const Entity nearer = game.Spawn("Post", 0, 1, -1);
        // One second is 16 frames, so 16 + 14 = 30 frames stay short of the 2-second period. The 6
        // below go past frame 32, where a rescan picks the post at distance 1 over the one at 3.
        game.Step(14);
        EXPECT_EQ(game.Ai(tower).TargetEntity, first);
        game.Step(6);
        EXPECT_EQ(game.Ai(tower).TargetEntity, rescans ? nearer : first);
    }
}

TEST(Ship, SailsForScriptsOnlyAndDropsAnOrderAtAVanishedUnit)
{
    Battlefield game;
    const Entity ship = game.Spawn("Ship", 5, 5), post = game.Spawn("Post", 9, 9, -1);
    EnqueueUnitCommand(game.Sim, ship, {.Type = UnitCommandType::MoveToLocation, .FromInput = true});
    EnqueueRemoveUnitAction(game.Sim, post);
    // The post has to be gone before the attack order is given, so that the order names a unit
    // that no longer exists.
    game.Step();
    EnqueueAttackUnitAction(game.Sim, ship, post);
    game.Wait(1);
    // Compared exactly: neither the order from input nor the one at the vanished post may move the
    // ship at all.
    EXPECT_EQ(game.Position(ship), FVector(5, 0, 5));
    EXPECT_EQ(game.Sim.Ai->ShipEntity, ship);

    EnqueueUnitCommand(game.Sim, ship, {.Type = UnitCommandType::MoveToLocation, .TargetLocation = {5, 0, 9}});
    game.Wait(4);
    EXPECT_LT(game.Distance(ship, {5, 0, 9}), 0.04);
    EXPECT_EQ(game.Ai(ship).BehaviorState, BehaviorState::RandomAttack);
    EXPECT_EQ(game.Scripts.Count("OnUnitMoveCommand"), 1);
}

TEST(Wanderers, StrollWithinTheirRadius)
{
    for (const char* type : {"Sheep", "Deer"}) {
        Battlefield game;
        const Entity unit = game.Spawn(type, 20, 20);
        game.Get<WanderBehavior>(unit).IdleParams.CheckIdle = game.Ai(unit).IdleParams.CheckIdle = true;
        double farthest = 0;
        for (int frame = 0; frame < 30 * 16; ++frame) {
            game.Step();
            farthest = std::max(farthest, game.Distance(unit, {20, 0, 20}));
        }
        // Between 1.99 and 3.01 over 480 frames: the upper bound holds the unit to its radius, and
        // the lower one fails a unit that hardly moves.
        EXPECT_NEAR(farthest, 2.5, 0.51) << type;
        // Once for each rest, not for each frame of it.
        EXPECT_NEAR(game.Scripts.Count("OnUnitIdle"), 15, 10) << type;
    }
}

} // namespace
} // namespace ZEVO::Testing
