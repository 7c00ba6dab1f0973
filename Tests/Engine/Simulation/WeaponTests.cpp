/*
 * Checks the life of a weapon attack: the tests that may refuse it, the swing, the hit, the way
 * back to ready, and what cancels it halfway. A duel between two units supplies the scene, and
 * each test changes the sword's JSON settings or moves the foe directly. Attacks are tried at once
 * and return a result, whereas orders and unit removals are queued until the next step. Most
 * checks compare health, which starts at 100 and drops by 10 for a plain hit.
 */
#include "Engine/Simulation/Combat/UnitCommands.h"
#include "Engine/Simulation/Combat/WeaponSystem.h"
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/Simulation/Evaluation.h"
#include "Tests/Engine/Simulation/Support/Arena.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Result = InitiateAttackResult;

/// A fighter 2 behind the foe, whose "Sword" has these settings. Its second weapon, the "Dagger", is a plain one.
struct Duel : Arena {
    // The settings are pasted in front of "parent", so a text that is not empty must end with a
    // comma. Values given here override those inherited from "Plain".
    explicit Duel(const std::string& sword = {})
        : Arena(R"("effects": {"Ten": {"damage": {"damageAmount": 10}}, "Fifty": {"damage": {"damageAmount": 50}},
                               "Beam": {"persistent": {"location": "TARGET_UNIT", "periodicEffects": ["Ten"]}}},
                   "weapons": {"Plain": {"effect": "Ten"}, "Dagger": {"parent": "Plain"},
                               "Sword": {)" +
                    sword + R"("parent": "Plain"}})",
                R"("Fighter": {"references": {"weaponList": ["Sword", "Dagger"]}},)")
    {}

    Result Attack(int weapon = 0) { return Attack(Fighter, Foe, weapon); }

    // Builds a fresh validator job for each try, so the checks see positions and flags that a test
    // has just changed, without a step in between.
    Result Attack(Entity unit, Entity target, int weapon = 0)
    {
        Data::ValidateValidatorJob job = MakeValidatorJob(Sim);
        return TryWeaponAttack(Sim, job, unit, target, weapon, false, false);
    }

    // Slot 0 is the sword, the first entry of the fighter's weapon list.
    WeaponStage Stage() { return Buffer<WeaponBufferElement>(Fighter)[0].Stage; }

    // Spawned once the base has set up the arena and its definitions.
    const Entity Fighter = Spawn("Fighter");
};

TEST(Weapons, AnAttackHitsAfterItsPreSwingAndIsReadyAgainAPeriodLater)
{
    Duel game;
    game.Step();
    ASSERT_EQ(game.Attack(), Result::Success);
    EXPECT_EQ(game.Attack(), Result::NotReady);
    // The dagger itself is ready, but a unit swings one weapon at a time, so the result differs
    // from the sword's own NotReady.
    EXPECT_EQ(game.Attack(1), Result::UnitIsBusy);
    EXPECT_EQ(game.StepUntil([&] { return game.Health(game.Foe) == 90; }), 10);
    EXPECT_EQ(game.Scripts.Count("OnUnitUseWeapon"), 1);
    // Counted from the hit: the sword is ready 10 + 16 = 26 steps after the attack began.
    EXPECT_EQ(game.StepUntil([&] { return game.Stage() == WeaponStage::Ready; }), 16);
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitWeaponStart).at(0).AnimationDuration, 1 + FP::One / 16);
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitWeaponStop).size(), 1u);
    EXPECT_EQ(game.Attack(1), Result::Success);
}

TEST(Weapons, TheFirstCheckThatFailsDecides)
{
    // Some cases break two rules at once to pin down the order of the checks. A disabled sword
    // whose foe is 9 away reports the range, and reports Disabled only when the foe is near. A foe
    // at (1, 0, 2) is about 27 degrees off the line ahead, too far for the default arc but inside
    // an arc of 90, which allows 45 to each side.
    const struct {
        std::string Sword;
        FVector Foe;
        Result Expected;
    } cases[] = {
        {R"("disabled": true,)", {0, 0, 9}, Result::OutOfRange},
        {R"("disabled": true,)", {0, 0, 2}, Result::Disabled},
        {R"("stats": {"useInitialCooldown": true},)", {0, 0, 2}, Result::NotReady},
        {"", {1, 0, 2}, Result::OutOfArc},
        {R"("stats": {"arc": 90},)", {1, 0, 2}, Result::Success},
        {R"("stats": {"minimalRange": 2.9},)", {0, 0, 2}, Result::OutOfMinimalRange},
        {R"("targetFilter": {"enemy": "EXCLUDED"},)", {0, 0, 2}, Result::FilterFailed},
    };
    for (const auto& [sword, foe, expected] : cases) {
        Duel game(sword);
        game.Get<PositionComponent>(game.Foe).Value = foe;
        EXPECT_EQ(game.Attack(), expected) << sword;
    }
}

TEST(Weapons, AnOrderOpensFireAtOnceAndACriticalHitHasItsOwnEffect)
{
    // A chance of 1 makes the critical hit certain, and without a pre-swing one step is enough for
    // the hit to land.
    Duel game(R"("criticalChance": 1, "criticalEffect": "Fifty", "stats": {"preSwing": 0},)");
    EnqueueAttackUnitAction(game.Sim, game.Fighter, game.Foe);
    game.Step();
    // The critical effect replaces the normal one: 100 - 50 is left, not 100 - 50 - 10.
    EXPECT_EQ(game.Health(game.Foe), 50);
}

TEST(Weapons, ATargetThatEscapesCancelsItsAttackAndPostponesThoseBehind)
{
    Duel game;
    // Both stand on the foe's side and aim at the hero, and their attacks are started after the
    // fighter's, so they are handled behind it.
    const Entity second = game.Spawn("Fighter", 0, -2, -1), third = game.Spawn("Fighter", 0, -2, -1);
    game.Attack();
    game.Attack(second, game.Hero);
    game.Attack(third, game.Hero, 1);
    game.Get<PositionComponent>(game.Foe).Value.z = 9;
    game.Step(10);
    EXPECT_EQ(game.Stage(), WeaponStage::OnCanceled);
    // The second's hit was due in this step as well, but the cancelled attack ahead of it puts it
    // off until the next one.
    EXPECT_EQ(game.Health(game.Hero), 100);

    // The third's dagger goes while its damage point waits.
    game.Sim.Weapons->RemoveUnitWeapon(game.UnitTypeId("Fighter"), game.WeaponId("Dagger"));
    EXPECT_TRUE(game.Get<WeaponComponent>(third).CanFire());
    game.Step();
    // One hit of 10 arrived, from the second fighter. The third's swing came to nothing, since its
    // dagger is gone.
    EXPECT_EQ(game.Health(game.Hero), 90);
    EXPECT_EQ(game.Health(game.Foe), 100);
}

TEST(Weapons, ASwingAtAVanishedTargetLandsOnlyWithFollowThrough)
{
    // The swing outlives its target in both rounds of time, but the weapon counts as used only
    // with the setting; the flag compares as 0 or 1.
    for (const bool followsThrough : {false, true}) {
        Duel game(followsThrough ? R"("forceCastFollowthrough": true,)" : "");
        game.Attack();
        EnqueueRemoveUnitAction(game.Sim, game.Foe);
        game.Step(10);
        EXPECT_EQ(game.Scripts.Count("OnUnitUseWeapon"), followsThrough);
    }
}

TEST(Weapons, ACastSparesAnIndependentSwingUnlessADependentWeaponComesFirst)
{
    // The independent weapon is tried in slot 0 and then in slot 1. In slot 0 its swing goes on
    // during the cast; in slot 1 the sword ahead of it is dependent, and the swing is cancelled.
    for (const int independent : {0, 1}) {
        Duel game;
        auto& weapons = game.Buffer<WeaponBufferElement>(game.Fighter);
        weapons[independent].IndependentPreBackSwing = true;
        ASSERT_EQ(game.Attack(independent), Result::Success);
        game.Get<WeaponComponent>(game.Fighter).BlockedByAbility = true;
        game.Step();
        EXPECT_EQ(weapons[independent].Stage, independent == 0 ? WeaponStage::PreSwing : WeaponStage::OnCanceled);
    }
}

TEST(Weapons, AChannelLastsWhileItsTargetIsInRange)
{
    Duel game(R"("channeled": true, "effect": "Beam",)");
    game.Attack();
    game.Step(14);
    EXPECT_EQ(game.Stage(), WeaponStage::Channeling);
    const FP health = game.Health(game.Foe);
    // Less than 80 means that more than two periodic hits of 10 have landed, so the beam repeats
    // while it is held.
    EXPECT_LT(health, 80);
    game.Get<PositionComponent>(game.Foe).Value.z = 9;
    game.Step(2);
    EXPECT_EQ(game.Stage(), WeaponStage::BackSwing);
    // The health was stored before the foe moved away, so equality shows that no further hit
    // landed after that.
    EXPECT_EQ(game.Health(game.Foe), health);
}

TEST(Weapons, ATypeGainsAWeaponOnceForTheUnitsThatItHas)
{
    Duel game;
    // The same request is queued twice, and the hero still ends up with one sword. The fighter is
    // of another type and keeps its two weapons.
    for (int i = 0; i < 2; ++i)
        game.Sim.Weapons->EnqueueAddUnitWeapon(game.UnitTypeId("Soldier"), game.WeaponId("Sword"));
    game.Step();
    EXPECT_EQ(UnitWeaponCount(game.Sim, game.Hero), 1);
    EXPECT_EQ(UnitWeaponCount(game.Sim, game.Fighter), 2);
}

} // namespace
} // namespace ZEVO::Testing
