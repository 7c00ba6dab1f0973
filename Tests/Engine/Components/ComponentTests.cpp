/*
 * Tests unit components on their own, without loading game data. The first tests work on plain
 * values: displayed health, movement flags and modifier sums. The later ones need a World, because
 * casters, effect sources and independent stacks keep part of their state in entities, such as the
 * last effect tree id of a unit. Within a test the steps build on each other, so the expected ids
 * and counts depend on the calls before them.
 */
#include "Engine/Components/Action.h"
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UnitArchetype.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::ThrowsMessage;

FP Num(double value)
{
    return FP::FromDouble(value);
}

TEST(Vitals, ALivingUnitNeverShowsZeroHealth)
{
    struct Case {
        double value;
        int health, mana;
    };
    // 0.4 would round to 0, as the mana does, but health above zero shows at least 1. From 1.5 on,
    // both round alike, and negative values show 0.
    for (const Case c : {Case{0.4, 1, 0}, Case{0, 0, 0}, Case{1.5, 2, 2}, Case{-0.5, 0, 0}}) {
        EXPECT_EQ(UnitHealthComponent{Num(c.value)}.DisplayCurHealth(), c.health) << c.value;
        EXPECT_EQ(UnitManaComponent{Num(c.value)}.DisplayCurMana(), c.mana) << c.value;
    }
    // 2^22 raw is 1/1024. One step below it the unit counts as dead, at it the unit is alive.
    EXPECT_TRUE(UnitHealthComponent::IsUnitHpTreatedAsDead(FP::FromRaw((1 << 22) - 1)));
    EXPECT_FALSE(UnitHealthComponent::IsUnitHpTreatedAsDead(FP::FromRaw(1 << 22)));
    EXPECT_EQ(FractionOf(5, 0), 0);
    EXPECT_EQ(FractionOf(5, 4), 1);
    EXPECT_EQ(FractionOf(-5, 4), 0);
}

TEST(UnitStats, CountedFlagsAndLifeStateGateMovement)
{
    UnitStatsComponent stats{.EntityState = EntityState::Normal};
    // Detaching a unit that was not attached must not lower the count, or the attach that follows
    // would be cancelled out.
    stats.SetAttachState(false);
    stats.SetAttachState(true);
    EXPECT_FALSE(stats.CanMove());
    EXPECT_TRUE(stats.CanTurn());

    // The flag holds while the sum of its two counts is positive, so -1 here balances the attach
    // and frees the unit.
    stats.UnitState.SuppressMovement.DynamicCount = -1;
    EXPECT_EQ(stats.UnitState.SuppressMovement.ToString(), "(1,-1)");
    EXPECT_TRUE(stats.CanMove());

    stats.EntityState = EntityState::Removing;
    EXPECT_TRUE(stats.Dead());
    EXPECT_FALSE(stats.CanMove());
}

TEST(BehaviorModifier, StacksAddOrCompoundButUnifiedFactorsCountOnce)
{
    BehaviorModifier total;
    // Over two stacks the flat 1 and 3 become 2 and 6, the 0.25 adds up to 1.5, and the last
    // factor compounds to (1 + 1)^2 = 4. The unified 0.5 is not doubled, and the 0.25 of the next
    // call does not add to it; with the -0.25 it gives 1.25. So 8 * 1.5 * 1.25 * 4 + 6 is 66.
    total.Accumulate({1, 3, Num(0.25), Num(0.5), 0, 1}, 2);
    total.Accumulate({.PositiveUnifiedFactor = Num(0.25), .NegativeUnifiedFactor = Num(-0.25)});
    EXPECT_EQ(total.Apply(6), Num((6 + 2) * 1.5 * 1.25 * 4 + 6));

    BehaviorModifier stacked;
    BehaviorModifier single;
    // With a stack count given, the factor stops at -1. Without one it is taken as it is.
    stacked.Accumulate({.MultiplierFactor = -2}, 1);
    single.Accumulate({.MultiplierFactor = -2});
    EXPECT_EQ(stacked.MultiplierFactor, -1);
    EXPECT_EQ(single.MultiplierFactor, -2);
}

TEST(EffectCaster, EachCastStartsTheUnitsNextEffectTree)
{
    World world;
    const Entity unit = CreateUnitEntity(world);
    world.Get<UnitComponent>(unit) = {.TeamId = 3, .PlayerId = 2};

    const EffectCaster first = EffectCaster::WeaponCaster(unit, 9, world);
    EXPECT_EQ(first.EffectTreeId, 1);
    // A caster without a tree gets -1 and uses up no number, so the response below still gets 2.
    EXPECT_EQ(EffectCaster::OtherCasterWithoutEffectTree(unit, world).EffectTreeId, -1);

    // The response takes a new tree id from the unit but keeps the player and the source of the
    // first caster, so the change to 7 does not show.
    world.Get<UnitComponent>(unit).PlayerId = 7;
    const EffectCaster response = first.ToAttackDamageResponseCaster(world);
    EXPECT_EQ(std::tuple(response.EffectTreeId, response.PlayerId, response.SourceId), std::tuple(2, 2, 9));

    // At the largest number the count starts over instead of overflowing.
    world.Get<UnitTagComponent>(unit).LastEffectTreeId = INT32_MAX;
    EXPECT_EQ(EffectCaster::OtherCaster(unit, world).EffectTreeId, 2);
}

TEST(EffectSource, BecomesATargetOfItsKindThatLeavesALocationsPointOut)
{
    World world;
    const Entity unit = CreateUnitEntity(world);
    world.Get<PositionComponent>(unit).Value = {1, 2, 3};
    const Target onUnit = EffectSource::UnitEffectSource(unit, world).ToTarget();
    EXPECT_EQ(onUnit.GetLocation(world), FVector(1, 2, 3));
    // The target made from a place knows no unit, and the point {4, 5, 6} does not reach it, so it
    // reads as zero.
    const Target onPlace = EffectSource::LocationEffectSource({4, 5, 6}, {}, 1, 1).ToTarget();
    EXPECT_FALSE(onPlace.IsUnit());
    EXPECT_EQ(onPlace.GetLocation(world), FVector::zero);
    EXPECT_FALSE(SimpleUnitExists(world, unit));

    // An existing target outlives its unit and reads as zero, while making a new source from the
    // dead unit throws.
    world.Destroy(unit);
    EXPECT_EQ(onUnit.GetLocation(world), FVector::zero);
    EXPECT_THAT([&] { EffectSource::UnitEffectSource(unit, world); },
                ThrowsMessage<std::runtime_error>("Non-exist entity for effect source Entity(1:1)"));
}

TEST(PassiveBehavior, IndependentStacksAreCappedAndLeaveOldestFirst)
{
    using Group = PassiveBehaviorStackProgressBufferElement;
    World world;
    PassiveBehaviorBufferElement buff{.StackBufferEntity = world.Create<DynamicBuffer<Group>>()};
    // The result is the number of stacks really added. A cap of 0 does not limit, and against a
    // cap of 6 the third call has room for just one more after 2 + 3.
    EXPECT_EQ(buff.AddStackCount(world, true, 2, 0), 2);
    EXPECT_EQ(buff.AddStackCount(world, true, 3, 6), 3);
    EXPECT_EQ(buff.AddStackCount(world, true, 3, 6), 1);

    // The groups are 2, 3 and 1. Removing three takes the whole first group and one stack of the
    // second, leaving 2 and 1.
    buff.RemoveStackCount(world, true, 3);
    EXPECT_EQ(buff.StackCount, 3);
    EXPECT_THAT(world.Buffer<Group>(buff.StackBufferEntity),
                ElementsAre(Field(&Group::StackCount, 2), Field(&Group::StackCount, 1)));
}

} // namespace
} // namespace ZEVO::Engine
