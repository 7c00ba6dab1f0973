/*
 * Applies passive behaviours to units and checks what they change, how their stacks run out and
 * what a morph leaves of them. Each test defines its own behaviour "B" as JSON, which
 * PassiveBehaviorArena places among fixed effects that buff, damage or morph. A Cast takes one
 * frame, whereas ApplyPassiveBehavior and RemovePassiveBehavior act at once, so checks may follow
 * them without a step. Durations are counted at 16 frames a second.
 */
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Engine/Simulation/Units/Elements.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Tests/Engine/Simulation/Support/Arena.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace testing;

/// The effect "Buff" applies the passive behaviour "B".
struct PassiveBehaviorArena : Arena {
    // The tables and units are pasted in front of other JSON members, so each must end with a
    // comma unless it is empty. "Other" lacks persistThroughMorph and serves as the behaviour that
    // a morph removes.
    explicit PassiveBehaviorArena(const std::string& behavior, const std::string& tables = {},
                                  const std::string& units = {})
        : Arena(tables + R"("behaviors": {"B": {)" + behavior +
                    R"(}, "Other": {"modifiers": {"flags": {"stealth": true}}}},
                "effects": {"Buff": {"applyBehavior": {"behavior": "B"}}, "One": {"damage": {"damageAmount": 1}},
                            "Morph": {"morph": {"targetUnit": "Squire"}}})",
                units + R"("Squire": {"components": {"health": {"maxHealth": 80}}},)")
    {}

    // Gives 0 when the foe does not have "B", so waiting for 0 means waiting for its removal.
    int Stacks()
    {
        const auto* const behavior = GetPassiveBehaviorById(Sim.World, Foe, BehaviorId("B"));
        return behavior ? behavior->StackCount : 0;
    }
};

TEST(PassiveBehaviors, ARisingMaximumTakesHealthUpAndAFallingOneOnlyCapsIt)
{
    PassiveBehaviorArena game(R"("duration": 1, "modifiers": {"maxHealthModifier": {"scaled": 50}})");
    auto& health = game.Get<UnitHealthComponent>(game.Foe);
    health.CurHealth = 40;
    game.Cast("Buff", game.Foe);
    // Health rises by the same 50 as the maximum, from 40 to 90. When the maximum falls back to
    // 100 it stays at 90, which is still below the cap.
    EXPECT_EQ(std::pair(health.CurHealth, health.MaxHealth), std::pair(FP(90), FP(150)));
    // Forgets the script calls made on application, so that the list below holds those of the
    // expiry alone.
    game.ClearRecords();
    EXPECT_EQ(game.StepUntil([&] { return game.Stacks() == 0; }), 16);
    EXPECT_EQ(std::pair(health.CurHealth, health.MaxHealth), std::pair(FP(90), FP(100)));
    EXPECT_THAT(game.Scripts.Names(),
                ElementsAre("OnUnitBehaviorExpire", "OnUnitBehaviorStackDecrease", "OnUnitBehaviorRemoved"));
}

TEST(PassiveBehaviors, StacksRunOutTogetherInStepsOrOneByOne)
{
    // Each digit is the stack count at one half second, and 2 seconds span four digits. By default
    // the time runs from the first application, so all stacks go at the fifth digit. With
    // refreshStack it runs from the third, two digits later. With stacksRemovedOnExpire two of the
    // three go at the fifth digit and the last one gets another 2 seconds. Independent stacks go
    // one by one, in the order they came.
    struct Case {
        std::string Behavior, StacksEachHalfSecond;
    };
    // Three applications, half a second apart, of a passive behaviour that lasts 2 s.
    for (const Case& c : {Case{R"("maxStackCount": 2)", "1222000000"},
                          {R"("defaultStackType": {"refreshStack": true})", "1233330000"},
                          {R"("defaultStackType": {"stacksRemovedOnExpire": 2})", "1233111100"},
                          {R"("independentStackType": {})", "1233210000"}}) {
        PassiveBehaviorArena game(R"("duration": 2, )" + c.Behavior);
        std::string seen;
        for (int step = 0; step < 10; ++step) {
            // Cast runs one frame just as Step does, so with the 7 frames below each round lasts
            // 8, or half a second.
            step < 3 ? game.Cast("Buff", game.Foe) : game.Step();
            seen += std::to_string(game.Stacks());
            game.Step(7);
        }
        EXPECT_EQ(seen, c.StacksEachHalfSecond) << c.Behavior;
    }
}

TEST(PassiveBehaviors, IndependentStacksKeepTheirDurationAndSaySo)
{
    PassiveBehaviorArena game(R"("duration": 2, "independentStackType": {})");
    LogCapture log;
    for (int i = 0; i < 2; ++i)
        ApplyPassiveBehavior(game.Sim, game.BehaviorId("B"), game.Hero, game.Hero, game.Foe, {.UpdatedDuration = 3});
    // The wording differs between the two calls: the first creates the behaviour, the second adds
    // a stack to it.
    EXPECT_EQ(log.Errors, (std::vector<std::string>{
                              "Independent stack behavior's duration cannot be changed. Behavior \"B\" newlly added "
                              "stacks will still use 2 as duration.",
                              "Independent stack behavior's duration cannot be changed, behavior \"B\" newlly added "
                              "stack will still use 2 as duration."}));
    EXPECT_EQ(game.Stacks(), 2);
}

TEST(PassiveBehaviors, ANegativeCountRemovesAllAndItsEffectsRunInTheirTurn)
{
    PassiveBehaviorArena game(
        R"("startEffect": "One", "finalEffect": "One", "periodicEffect": "One", "periodicInterval": 0.25,
                   "periodicEffectCount": 3, "behaviorTagArray": [{"name": "Wet", "count": 2}])");
    ApplyPassiveBehavior(game.Sim, game.BehaviorId("B"), game.Hero, game.Hero, game.Foe, {.Count = 3});
    game.Step(40);
    // The start effect does 1 damage for the whole application and not for each of its 3 stacks,
    // and the periodic effect does 3 more. Its three runs take 12 frames, so the remaining ones
    // show that it stops.
    EXPECT_EQ(game.Health(game.Foe), 96);
    // Two tags for each of the 3 stacks.
    EXPECT_EQ(game.Sim.Tags->GetGlobalTagCount(game.Foe, "Wet"), 6);
    RemovePassiveBehavior(game.Sim, game.BehaviorId("B"), {}, {}, game.Foe, -1);
    // The final effect has already done its damage within the call, as no frame has run since.
    EXPECT_EQ(game.Health(game.Foe), 95);
    EXPECT_FALSE(game.Sim.Tags->HasTag(game.Foe, "Wet"));
}

TEST(PassiveBehaviors, AValidatorSwitchesOwnerAndFlagsOffAndOn)
{
    PassiveBehaviorArena game(
        R"("behaviorValidatorsDisable": ["Hurt"], "unitModifier": {"ownership": "CASTER_UNIT"},
                   "modifiers": {"flags": {"suppressMovement": true}})",
        R"("validators": {"Hurt": {"healthValue": {"valueType": "ABSOLUTE", "healthValueRange": {"max": 50}}}},)");
    game.Cast("Buff", game.Foe);
    // Disabled at up to 50 health, the bound included. At 100 and 51 the foe belongs to the
    // caster's player and cannot move; at 50 it is back with its own player and free.
    for (const int health : {100, 50, 51}) {
        game.Get<UnitHealthComponent>(game.Foe).CurHealth = health;
        game.Step();
        EXPECT_EQ(game.Get<UnitComponent>(game.Foe).PlayerId, health > 50 ? 1 : -1);
        EXPECT_EQ(game.Get<UnitStatsComponent>(game.Foe).CanMove(), health <= 50);
    }
}

TEST(PassiveBehaviors, WeaponModifiersKeepToTheirGroup)
{
    PassiveBehaviorArena game(
        R"("modifiers": {"weaponModifierGroup": ["Bow"], "weaponDamageModifier": {"additiveFactor": 0.5},
                                 "disabledWeapons": ["Axe"]})",
        R"("weapons": {"Axe": {"effect": "One"}, "Bow": {"effect": "One"}},)",
        R"("Ranger": {"references": {"weaponList": ["Axe", "Bow"]}},)");
    const Entity ranger = game.Spawn("Ranger", 50, 50);
    game.Cast("Buff", ranger);
    game.Cast("Buff", ranger);
    const auto& weapons = game.Buffer<WeaponBufferElement>(ranger);
    EXPECT_EQ(weapons[0].WeaponModifiers.WeaponDamageModifier.Apply(10), 10);
    // Two applications add 0.5 each, so 10 * (1 + 0.5 + 0.5) = 20. Axe is outside the modifier
    // group and keeps its 10, but disabledWeapons reaches it all the same.
    EXPECT_EQ(weapons[1].WeaponModifiers.WeaponDamageModifier.Apply(10), 20);
    EXPECT_FALSE(weapons[0].Enabled);
    RemovePassiveBehavior(game.Sim, game.BehaviorId("B"), {}, {}, ranger, 0);
    EXPECT_TRUE(weapons[0].Enabled);
}

TEST(Morph, KeepsTheHealthFractionAndPersistingBuffsWhoseTagsStillLeave)
{
    PassiveBehaviorArena game(
        R"("persistThroughMorph": true, "duration": 1, "behaviorTagArray": [{"name": "Wet", "count": 1}])");
    // A quarter of the maximum is left, and a quarter of the Squire's 80 gives the 20 expected
    // after the morph.
    game.Get<UnitHealthComponent>(game.Foe) = {50, 200};
    ApplyPassiveBehavior(game.Sim, game.BehaviorId("Other"), game.Foe, game.Foe, game.Foe, {});
    game.Cast("Buff", game.Foe);
    game.Step(7);
    game.Cast("Morph", game.Foe);
    EXPECT_EQ(game.Health(game.Foe), 20);
    EXPECT_EQ(game.Get<UnitHealthComponent>(game.Foe).MaxHealth, 80);
    // "Other" is gone, and "B" is what remains.
    EXPECT_EQ(game.Buffer<PassiveBehaviorBufferElement>(game.Foe).size(), 1u);
    EXPECT_TRUE(game.Sim.Tags->HasTag(game.Foe, "Wet"));
    // The morph does not restart the duration: 7 frames, 1 for the cast of the morph and 8 more
    // make the 16 of one second.
    EXPECT_EQ(game.StepUntil([&] { return game.Stacks() == 0; }), 8);
    EXPECT_FALSE(game.Sim.Tags->HasTag(game.Foe, "Wet"));
}

TEST(Morph, LeavesADisabledBuffWithoutEffect)
{
    PassiveBehaviorArena game(R"("persistThroughMorph": true, "behaviorTagArray": [{"name": "Wet", "count": 1}],
                   "modifiers": {"maxHealthModifier": {"scaled": 50}})");
    game.Cast("Buff", game.Foe);
    ApplyEnableDisablePassiveBehavior(game.Sim, game.BehaviorId("B"), game.Foe, false);
    game.Cast("Morph", game.Foe);
    // The buff comes through the morph with its stack but stays disabled, so the Squire's maximum
    // remains at 80 and the tag is not given again.
    EXPECT_EQ(game.Stacks(), 1);
    EXPECT_EQ(game.Get<UnitHealthComponent>(game.Foe).MaxHealth, 80);
    EXPECT_FALSE(game.Sim.Tags->HasTag(game.Foe, "Wet"));
}

} // namespace
} // namespace ZEVO::Testing
