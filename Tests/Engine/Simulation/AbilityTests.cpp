/*
 * Casts abilities in a small simulated game and compares the health, mana, gold, script calls and
 * feedback that result with worked-out numbers. Study builds the game from JSON: a test splices in
 * settings for "Spell" or the body of the effect "It", starts a cast, steps the simulation and
 * reads the components back. The verdict on a cast comes at once, while payment and damage follow
 * in later steps, so the step counts are part of what is checked. The UnitEffects tests apply
 * single effects and look at the units, upgrades and orders they change.
 */
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/AbilitySystem.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Tests/Engine/Simulation/Support/Arena.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Result = CheckAbilityResult;

/// A mage at the origin, with 100 health and mana, whose "Spell" has these settings. Its "Chant" takes a second.
struct Study : Arena {
    // The spell text is spliced in front of other keys of the same JSON object, so a non-empty one
    // must end in a comma. What it leaves out, such as the range of 6 or the period of 2, comes
    // from the parent "Plain". The effect text must be a complete JSON object.
    explicit Study(const std::string& spell = {}, const std::string& effect = R"({"kill": {}})")
        : Arena(R"("effects": {"Ten": {"damage": {"damageAmount": 10}}, "Age": {"morph": {"targetUnit": "Soldier"}},
                               "It": )" +
                    effect + R"(},
                   "abilities": {"Plain": {"effect": "Ten", "abilityType": "TARGET", "stats": {"range": 6, "period": 2}},
                                 "Chant": {"parent": "Plain", "priority": 1, "stats": {"prepTime": 1}},
                                 "Spell": {)" +
                    spell + R"("parent": "Plain", "abilityTags": ["Fire"]}})",
                R"("Mage": {"parent": "Soldier", "references": {"abilityList": ["Spell", "Chant"]},
                            "components": {"unitValue": {"goldCost": 30}}},)")
    {}

    Result Start(std::string_view ability, Target target)
    {
        return TryStartAbility(Sim, AbilityId(ability), Mage, target, false, true);
    }

    Result Start(std::string_view ability = "Spell") { return Start(ability, Target::FromEntity(Foe)); }
    // Index 0 is "Spell" because the Mage's abilityList names it first; with another order there,
    // the tests would read "Chant" here.
    AbilityBufferElement& Spell() { return Buffer<AbilityBufferElement>(Mage)[0]; }
    // Returns a reference, so that a test can set the mana as well as read it, and so that the
    // method itself can serve as a reader in the table of effects.
    FP& Mana() { return Get<UnitManaComponent>(Mage).CurMana; }

    // The base class is constructed before this member, so the game already exists when the mage
    // is spawned into it.
    const Entity Mage = Spawn("Mage");
};

TEST(Abilities, ACastIsPreparedPaidForAndCooledDown)
{
    Study game(R"("stats": {"prepTime": 0.5, "finishTime": 0.25}, "cost": {"mana": 40},)");
    game.Mana() = 100;
    ASSERT_EQ(game.Start(), Result::Success);
    // Nine steps still lie within the preparation: the mage can neither move nor fire, but nothing
    // is paid yet. The tenth step takes 40 of the 100 mana and deals the 10 damage.
    game.Step(9);
    EXPECT_TRUE(game.Get<MovementComponent>(game.Mage).Blocked);
    EXPECT_FALSE(game.Get<WeaponComponent>(game.Mage).CanFire());
    EXPECT_EQ(game.Mana(), 100);
    game.Step();
    EXPECT_EQ(game.Mana(), 60);
    EXPECT_EQ(game.Health(game.Foe), 90);
    EXPECT_EQ(game.Scripts.Count("OnUnitUseAbility"), 1);

    // A period of 2 lasts 32 steps, as the test of the charges shows too, and the wait is one step
    // longer. The finish time of 0.25 runs within it and is not added to it.
    EXPECT_EQ(game.StepUntil([&] { return AbilityIsReady(game.Spell()); }), 33);
    EXPECT_EQ(game.Scripts.Count("OnUnitAbilityOff"), 1);
    EXPECT_EQ(game.Scripts.Count("OnUnitAbilityOn"), 1);
    EXPECT_FALSE(game.Get<MovementComponent>(game.Mage).Blocked);
}

TEST(Abilities, ARefusalSaysWhy)
{
    // A missing Feedback means that nothing was sent, which is not the same as a feedback with an
    // empty text. The costs sit right at the limit: 101 mana against 100, and 100 health against
    // 100, so a price of the whole health is already refused.
    const struct {
        std::string Spell;
        Result Expected;
        std::optional<std::string> Feedback;
    } cases[] = {
        {R"("stats": {"useInitialCooldown": true},)", Result::AbilityIsBusy, "ui/ingame/spell_is_not_ready"},
        {R"("cost": {"health": 100},)", Result::NotEnoughHealth, "not enough cost"},
        {R"("cost": {"mana": 101},)", Result::NotEnoughMana, "ui/ingame/not_enough_mana"},
        {R"("cost": {"gold": 1},)", Result::NotEnoughGold, "ui/ingame/need_gear"},
        {R"("targetFilter": {"enemy": "EXCLUDED"},)", Result::FilterFailed, ""},
        {R"("stats": {"range": 0.5},)", Result::OutOfRange, std::nullopt},
    };
    for (const auto& [spell, expected, feedback] : cases) {
        // A new game for each case, since only the first feedback in the outbox is compared.
        Study game(spell);
        EXPECT_EQ(game.Start(), expected) << spell;
        EXPECT_EQ(game.Outbox.Feedback.empty() ? std::nullopt : std::optional(game.Outbox.Feedback[0].Text), feedback);
    }
}

TEST(Abilities, ALocationIsMovedIntoRangeOrOutToIt)
{
    // With a range of 6, CLAMP pulls a point at 10 back to 6 and leaves one at 2 alone, while
    // MAX_RANGE pushes the one at 2 out to 6. Only the first entry names its type; the others are
    // converted to it.
    for (const auto& [mode, asked, used] : {std::tuple("CLAMP", 10, 6), {"CLAMP", 2, 2}, {"MAX_RANGE", 2, 6}}) {
        Study game(std::string(R"("distanceExtendMode": "NO_EXTEND", "targetRangeMode": ")") + mode + "\",");
        EXPECT_EQ(game.Start("Spell", Target::FromLocation({0, 0, asked})), Result::Success);
        EXPECT_NEAR(game.Spell().Target.Location.z.AsDouble(), used, 1e-6) << mode;
    }
}

// The parts are paid in order, each as soon as it is found affordable: gold that ran short refuses the cast, and the
// health and mana already taken for it stay taken.
TEST(Abilities, ACastThatCanNoLongerBePaidKeepsWhatItTook)
{
    Study game(R"("cost": {"health": 10, "mana": 10, "gold": 10},)");
    game.Mana() = 100;
    // Exactly enough gold for the check at the start, which therefore succeeds. Taking one away
    // before the next step makes the payment fail instead.
    game.Sim.Shared->SetPlayerGold(1, 10);
    ASSERT_EQ(game.Start(), Result::Success);
    game.Sim.Shared->SetPlayerGold(1, 9);
    game.Step(2);
    EXPECT_EQ(game.Health(game.Mage), 90);
    EXPECT_EQ(game.Mana(), 90);
    EXPECT_EQ(game.Gold(), 9);
    EXPECT_EQ(game.Health(game.Foe), 100);
    // The failed cast leaves no cooldown behind.
    EXPECT_TRUE(AbilityIsReady(game.Spell()));
}

TEST(Abilities, AMorphIntoACheaperUnitRefundsTheDifference)
{
    // The spell's own effect replaces the inherited "Ten". The refund of 30 is the whole goldCost
    // of the Mage.
    Study game(R"("effect": "Age", "useUnitCostDifference": true,)");
    game.Start("Spell", Target::FromEntity(game.Mage));
    game.Step();
    EXPECT_EQ(game.Gold(), 30);
}

TEST(Abilities, ChargesComeBackOneAPeriodAndAnAutoCastSpendsThem)
{
    Study game(R"("castType": "AUTO", "stats": {"maxCharge": 3},)");
    // All three charges go within 8 steps, without waiting out the period between them. Each costs
    // the mage 10 health, because the automatic cast lands on the caster: 100 - 3 * 10 = 70. The
    // next 32 steps bring back one charge, which is spent as well.
    game.Step(8);
    EXPECT_EQ(game.Health(game.Mage), 70);
    game.Step(32);
    EXPECT_EQ(game.Health(game.Mage), 60);
}

TEST(Abilities, InAFamilyTheHigherPriorityWins)
{
    // "Spell" and "Chant" share the parent "Plain", and "Chant" has priority 1. The long
    // preparation keeps "Spell" unfinished when "Chant" takes over.
    Study game(R"("stats": {"prepTime": 1},)");
    game.Start();
    EXPECT_EQ(game.Start("Chant"), Result::Success);
    game.Step();
    EXPECT_TRUE(AbilityIsReady(game.Spell()));
    // "Spell" itself is ready again, so it is the running "Chant" that makes this request fail.
    EXPECT_EQ(game.Start(), Result::AbilityIsBusy);

    CancelAbilities(game.Sim, game.Mage, false);
    // Twice the preparation time of 1, so damage from either cast would have shown by now.
    game.Step(32);
    EXPECT_EQ(game.Health(game.Foe), 100);
}

TEST(Abilities, OneThatIsTakenAwayInMidCastStopsAndAnUnknownOneIsLogged)
{
    Study game;
    game.Start("Chant");
    // The ability is taken from the unit type, and the mage who is casting it is stopped at once,
    // before another step.
    game.Sim.Abilities->RemoveUnitAbility(game.UnitTypeId("Mage"), game.AbilityId("Chant"));
    EXPECT_EQ(game.Outbox.Events(ActorEventType::UnitAbilityStop).size(), 1u);

    LogCapture log;
    EnqueueStartAbilityCmd(game.Sim, 999, game.Mage, Target::FromEntity(game.Foe), true);
    // The unknown id is reported when the queued command is carried out, so the log is read after
    // stepping. The untouched foe also shows that the removed "Chant" did not finish.
    game.Step(32);
    EXPECT_TRUE(log.Contains("Cannot find ability with Id <999>"));
    EXPECT_EQ(game.Health(game.Foe), 100);
}

TEST(Abilities, TheStageAndTheArcOfAnAbilityCanBeAskedForWhileItIsCast)
{
    Study game(R"("stats": {"arc": 90},)");
    game.Start("Chant");
    EXPECT_TRUE(AbilityIsInStage(game.Sim, game.AbilityId("Chant"), game.Mage, AbilityStage::PrepTime));
    EXPECT_FALSE(AbilityIsInStage(game.Sim, game.AbilityId("Chant"), game.Mage, AbilityStage::Casting));

    // The foe is straight ahead; a unit 60 degrees to the side is outside the 90 degree arc of "Spell" (index 0), and
    // inside the unlimited one of "Chant" (index 1).
    const Entity aside = game.Spawn("Soldier", FP::FromDouble(std::sqrt(3.0)), 1, -1);
    // An arc of 90 degrees reaches 45 to either side. The unit aside stands at x = 1.73, z = 1,
    // which is 60 degrees off the z axis.
    const auto inside = [&](Entity target, int index) {
        return TargetIsInsideAbilityArc(game.Sim, game.Mage, target, index);
    };
    EXPECT_TRUE(inside(game.Foe, 0));
    EXPECT_FALSE(inside(aside, 0));
    EXPECT_TRUE(inside(aside, 1));

    LogCapture log;
    // The mage has two abilities, so index 2 is the first one past the end. Both mistaken
    // questions are answered with false and an error.
    EXPECT_FALSE(inside(game.Foe, 2));
    EXPECT_FALSE(AbilityIsInStage(game.Sim, 999, game.Mage, AbilityStage::PrepTime));
    EXPECT_THAT(log.Errors,
                testing::ElementsAre("Ability index out of range. Given Index: <2>. Array length :<2>",
                                     testing::HasSubstr("Start Ability Error: Cannot find ability with Id <999>")));
}

TEST(UnitEffects, ChangeManaCooldownsChargesAndTags)
{
    // The amount is a share of the maximum unless valueType says VALUE: 0.25 of 100 mana added to
    // 30 gives 55, and SET gives 25. Taking 50 from 30 stops at 0. Half of the period of 2 is a
    // cooldown of 1, and naming "Chant" leaves that of "Spell" at 0.
    const struct {
        std::string Effect;
        std::function<FP(Study&)> Read;
        FP Expected;
    } cases[] = {
        {R"({"modifyUnit": {"modifyMana": {"amount": 0.25}}})", &Study::Mana, 55},
        {R"({"modifyUnit": {"modifyMana": {"amount": 0.25, "modifyType": "SET"}}})", &Study::Mana, 25},
        {R"({"modifyUnit": {"modifyMana": {"amount": -50, "valueType": "VALUE"}}})", &Study::Mana, 0},
        {R"({"modifyUnit": {"modifyAbilityCooldown": {"amount": 0.5, "abilityTag": "Fire"}}})",
         [](Study& game) { return game.Spell().Cooldown; }, 1},
        {R"({"modifyUnit": {"modifyAbilityCooldown": {"amount": 0.5, "abilityName": "Chant"}}})",
         [](Study& game) { return game.Spell().Cooldown; }, 0},
        {R"({"modifyUnit": {"modifyAbilityChargeCount": {"amount": 5}}})",
         [](Study& game) { return game.Spell().CurrentCharge; }, 6},
        {R"({"issueAbility": {"abilityTag": "Fire"}})", [](Study& game) { return game.Health(game.Mage); }, 90},
        {R"({"applyTag": {"tagName": "Wet", "stackCount": 2}})",
         [](Study& game) { return game.Sim.Tags->GetGlobalTagCount(game.Mage, "Wet"); }, 2},
    };
    for (const auto& [effect, read, expected] : cases) {
        Study game("", effect);
        // Well below the maximum, so that an increase is not hidden by a full pool.
        game.Mana() = 30;
        game.Cast("It", game.Mage);
        EXPECT_EQ(read(game), expected) << effect;
    }
}

TEST(UnitEffects, AnUpgradesLevelChangesByTheSumRoundedDown)
{
    Arena game(R"("upgrades": {"Up": {}},
                  "effects": {"Learn": {"modifyUpgradeLevel": {"name": "Up", "level": 1, "modifyType": "ADD",
                                        "levelExpressions": [{"value": {"constant": {"doubleValue": 2.7}}}]}}})");
    // Both casts hit the same game. The change is 1 + 2.7 = 3.7, which gives level 3, and then 3 +
    // 3.7 = 6.7 gives 6. A fraction carried over would have made it 7.
    for (const int level : {3, 6}) {
        game.Cast("Learn", game.Hero);
        EXPECT_EQ(game.Sim.Upgrades->UpgradeLevel(1), level);
    }
}

TEST(UnitEffects, DisengageFreesBothFighters)
{
    Arena game(R"("effects": {"Part": {"disengage": {"location": "TARGET_UNIT"}}})");
    for (const auto& [unit, opponent] : {std::pair(game.Hero, game.Foe), {game.Foe, game.Hero}}) {
        game.Get<TdBehaviorComponent>(unit).EngageStatus = EngageStatus::Engaged;
        game.Get<TdBehaviorComponent>(unit).TargetEntity = opponent;
    }
    // The effect names only the foe as its target, yet the hero who was fighting it is freed too.
    game.Cast("Part", game.Foe);
    for (const Entity unit : {game.Hero, game.Foe}) {
        EXPECT_EQ(game.Get<TdBehaviorComponent>(unit).EngageStatus, EngageStatus::DisEngaged);
        EXPECT_TRUE(game.Get<TdBehaviorComponent>(unit).TargetEntity.IsNull());
    }
}

TEST(UnitEffects, AnOrdersOffsetLiesAlongTheWayToItsTarget)
{
    Study game("", R"({"issueCommand": {"type": "ATTACK_TO_LOCATION", "whichUnit": "CASTER_UNIT",
                       "targetLocation": "TARGET_LOCATION", "targetOffset": {"explicitOffset": {"forward": 3}}}})");
    // The target is a place and not a unit. Seen from the mage at the origin it lies along x, so 3
    // forward means x = 13; an offset along z, where the foe stands, would have left x at 10.
    ApplyEffect(game.Sim, game.EffectId("It"), EffectCaster::OtherCaster(game.Mage, game.Sim.World),
                EffectSource::UnitEffectSource(game.Mage, game.Sim.World), Target::FromLocation({10, 0, 0}));
    const UnitCommandBufferElement order = game.Buffer<UnitCommandBufferElement>(game.Mage).at(0);
    EXPECT_EQ(order.Type, UnitCommandType::MoveAttack);
    EXPECT_NEAR(order.TargetLocation.x.AsDouble(), 13, 0.01);
}

} // namespace
} // namespace ZEVO::Testing
