/*
 * Gives orders to units and checks that they are carried out, delayed, dropped or resumed as the
 * unit's state demands. The Obeying tests run once for a Hero and once for a Knight, which must
 * behave alike although different AI components may drive them. Orders come in through the
 * player's input or the Enqueue functions, and the game then runs for a while or until a condition
 * holds. The last two tests cover lanes, automatic abilities and weapons that fire on the move.
 */
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/Simulation/Movement/Routes.h"
#include "Tests/Engine/Simulation/Support/Battlefield.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

/// A hero of tower defence, or a unit on a leash, at (10, 0).
class Obeying : public testing::TestWithParam<const char*> {
protected:
    /// Long enough for a repeated order to the same point to be given.
    Obeying() { game.Wait(3); }

    // Declared before the unit because the unit's initialiser spawns into it. The wait in the
    // constructor's body therefore runs with the unit already in place.
    Battlefield game;
    const Entity unit = game.Spawn(GetParam(), 10, 0);
};

TEST_P(Obeying, MoveTakesThePetsAlong)
{
    const Entity pet = game.Recruit(unit, "Pet", 1)[0];
    game.Input().EnqueueCommandMoveToLocationAction(unit, {18, 0, 3});
    game.Wait(8);
    EXPECT_LT(game.Distance(unit, {18, 0, 3}), 0.1);
    EXPECT_NEAR(game.Distance(pet, {18, 0, 3}), 1.06, 0.4);
    // The pet moves as well, but the order is reported once, for the unit that received it.
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitMoveCommandReceived).size(), 1u);
    EXPECT_EQ(game.Scripts.Count("OnUnitMoveCommand"), 1);
}

TEST_P(Obeying, AttackChasesAnEnemyAndWalksUpToAFriend)
{
    // The last argument of -1 makes a Post an enemy; without it the Post is a friend.
    const Entity enemy = game.Spawn("Post", 20, 0, -1), ally = game.Spawn("Post", 20, 8);
    EnqueueAttackUnitAction(game.Sim, unit, enemy);
    game.StepUntil([&] { return !game.Exists(enemy); });
    EnqueueAttackUnitAction(game.Sim, unit, ally);
    game.Wait(6);
    EXPECT_NEAR(game.Distance(unit, game.Position(ally)), 0.45, 0.1);
    EXPECT_EQ(game.Health(ally), 100);
}

TEST_P(Obeying, AttackMoveFightsWhatItMeetsAndGoesOn)
{
    const Entity enemy = game.Spawn("Post", 15, 1, -1);
    EnqueueMoveAttackToLocationAction(game.Sim, unit, {22, 0, 0});
    // The enemy stands 1 off the straight line, so the unit has to take up its order again after
    // the fight to get here.
    game.StepUntil([&] { return game.Distance(unit, {22, 0, 0}) < 0.1; });
    EXPECT_FALSE(game.Alive(enemy));
}

TEST_P(Obeying, CastWalksIntoRange)
{
    const Entity target = game.Spawn("Post", 20, 0);
    game.Input().EnqueueStartAbilityCmd(game.AbilityId("Smite"), unit, target);
    game.StepUntil([&] { return game.Health(target) == 90; });
    // The unit stops about 2.4 away, as soon as it is in range, and does not walk up to its
    // target.
    EXPECT_NEAR(game.Distance(unit, game.Position(target)), 2.4, 0.2);
    EXPECT_TRUE(TurnMoveToUseAbility(game.Sim, unit));
    EXPECT_FALSE(TurnMoveToUseAbility(game.Sim, game.Spawn("Tower")));
}

TEST_P(Obeying, CastLeavesThePetsWhereTheyAre)
{
    const Entity pet = game.Recruit(unit, "Pet", 1)[0];
    // Lets the pet settle beside the unit first, so that any movement measured later comes from
    // the cast.
    game.Get<ChildrenComponent>(pet).RallyPoint = {10, 0, 1};
    game.Wait(3);
    const FVector before = game.Position(pet);
    // The target is 3 away and the range about 2.4, so the unit has to walk a little, and the pet
    // must not follow as it does after a move order.
    game.Input().EnqueueStartAbilityCmd(game.AbilityId("Smite"), unit, game.Spawn("Post", 13, 0));
    game.Wait(3);
    EXPECT_LT(game.Distance(pet, before), 0.1);
}

TEST_P(Obeying, AMoveWaitsForTheCast)
{
    const Entity target = game.Spawn("Post", 11, 0);
    game.Input().EnqueueStartAbilityCmd(game.AbilityId("Chant"), unit, target);
    game.Step(2);
    game.Input().EnqueueCommandMoveToLocationAction(unit, {10, 0, 4});
    game.StepUntil([&] { return game.Health(target) == 90; });
    // An exact match: the order given during the cast has not moved the unit at all by the time
    // the damage is done.
    EXPECT_EQ(game.Position(unit), FVector(10, 0, 0));
    game.Wait(3);
    EXPECT_LT(game.Distance(unit, {10, 0, 4}), 0.1);
}

TEST_P(Obeying, OrdersAreIgnoredOrKeptWhileTheUnitCannotObey)
{
    auto& ignoring = game.Get<UnitStatsComponent>(unit).UnitState.IgnoreMoveCmd.StaticCount;
    // An order given while this count is above zero is dropped for good: the unit does not set off
    // once the count is back at 0.
    ignoring = 1;
    EnqueueMoveToLocationAction(game.Sim, unit, {10, 0, 9});
    game.Step();
    ignoring = 0;
    // Binds to the flag of whichever AI component is enabled at this moment, so the same lines
    // switch off either kind of unit.
    bool& enabled =
        game.Ai(unit).Enabled ? game.Ai(unit).Enabled : game.Get<GenericControllableUnitBehavior>(unit).Enabled;
    game.Wait(1);
    enabled = false;
    // Unlike the ignored order, this one is kept and is carried out once the AI is enabled again.
    EnqueueMoveToLocationAction(game.Sim, unit, {12, 0, 0});
    game.Wait(1);
    EXPECT_EQ(game.Position(unit), FVector(10, 0, 0));
    enabled = true;
    game.Wait(2);
    EXPECT_LT(game.Distance(unit, {12, 0, 0}), 0.1);
}

TEST_P(Obeying, FollowKeepsUpWithTheLeader)
{
    const Entity leader = game.Spawn("Guard", 12, 0);
    const auto follow = [&](auto& ai) {
        ai.FollowUnitParams = {leader, 1, {0, 0, -1}};
        ai.BehaviorState = BehaviorState::Follow;
    };
    // Both components get the same settings, so the test need not know which of them drives the
    // unit.
    follow(game.Ai(unit));
    follow(game.Get<GenericControllableUnitBehavior>(unit));
    EnqueueMoveToLocationAction(game.Sim, leader, {25, 0, 5});
    game.Wait(12);
    // The leader ends at (25, 0, 5), and the offset of -1 along z makes (25, 0, 4) the place to
    // keep, within a distance of 1.
    EXPECT_LT(game.Distance(unit, {25, 0, 4}), 1.01);
}

TEST_P(Obeying, BetweenOrdersItFightsButDoesNotStray)
{
    const Entity enemy = game.Spawn("Post", 12, 0, -1);
    game.StepUntil([&] { return game.Health(enemy) < 100; });
    // Takes the enemy far away in the middle of the fight. The unit must go back to its post and
    // not give chase.
    EnqueueSetUnitPosition(game.Sim, enemy, {30, 0, 0}, false);
    game.Wait(10);
    EXPECT_LT(game.Distance(unit, {10, 0, 0}), 0.1);
}

// The type name becomes the test's suffix, so it may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, Obeying, testing::Values("Hero", "Knight"), [](const auto& info) { return info.param; });

TEST(Controllables, WalkTheirLaneAndThenGuardItsEnd)
{
    for (const char* type : {"Guard", "Knight"}) {
        Battlefield game;
        const Entity unit = game.Spawn(type, 2, -12);
        const Entity passed = game.Spawn("Post", 2, 0, -1), met = game.Spawn("Post", 2, 10, -1);
        ApplySetWaypoints(game.Sim, unit, game.RouteId("Road"), 0, FP::Half);
        game.StepUntil([&] { return game.Health(met) < 100; });
        // By the time the unit fights the second Post it has walked past the first, which must be
        // unharmed.
        EXPECT_EQ(game.Health(passed), 100) << type;
    }
}

TEST(Controllables, UseAutomaticAbilitiesAndIndependentWeapons)
{
    Battlefield game;
    game.Spawn("Witch", 20, 0);
    const Entity cursed = game.Spawn("Post", 23, 0, -1);
    const Entity tank = game.Spawn("Tank", 40, 0), passed = game.Spawn("Post", 46, 2, -1);
    EnqueueMoveToLocationAction(game.Sim, tank, {52, 0, 0});
    game.Wait(7);
    EXPECT_LT(game.Health(cursed), 80);
    EXPECT_LT(game.Health(passed), 100);
    // The tank damages the Post beside its way and still arrives in time, so firing does not hold
    // up the move.
    EXPECT_LT(game.Distance(tank, {52, 0, 0}), 0.1);
}

} // namespace
} // namespace ZEVO::Testing
