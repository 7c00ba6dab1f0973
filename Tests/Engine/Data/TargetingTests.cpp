/*
 * Pins down how targets are chosen and how the roles of an effect are resolved. The filter tests
 * cover who may be targeted and the exact order that sorting and shuffling leave, down to units
 * that compare equal. The resolution test builds one small world and asks for units and places by
 * role, checking the result code as well as the value, as a missing value can come with different
 * codes.
 */
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Data/Targeting/UnitFilter.h"
#include "Platform/Entities/World.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Data {
namespace {

using testing::ElementsAre;

TEST(UnitFilter, AWeaponByDefaultTakesOnlyLivingVisibleFoesAndNeutrals)
{
    Native::NativeArena arena;
    // An empty JSON object leaves each field at its default, so the expectations below describe
    // the weapon defaults themselves.
    const UnitFilter filter = ToUnitFilter(Testing::MakeView<Views::WeaponSearchFilter>(arena, "{}"));
    const UnitComponent self{1, 1};
    const UnitComponent foe{2, 3};
    UnitStatsComponent stats{EntityState::Normal};
    EXPECT_TRUE(filter.Includes(self, foe, stats));
    EXPECT_TRUE(filter.Includes(self, {0, 0}, stats));
    EXPECT_FALSE(filter.Includes(self, self, stats));
    // This unit shares its first number with self and is refused, while {2, 3} and {0, 0} above do
    // not share it and pass.
    EXPECT_FALSE(filter.Includes(self, {1, 2}, stats));
    // A single dynamic stealth count is enough to turn the foe accepted above into a refused one.
    stats.UnitState.Stealth.DynamicCount = 1;
    EXPECT_FALSE(filter.Includes(self, foe, stats));
    // A filter built without any view also refuses a unit that is being removed.
    EXPECT_FALSE(UnitFilter().Includes(self, foe, {EntityState::Removing}));
}

TEST(UnitFilter, ShufflesAndSortsInTheOrderThatReplaysRelyOn)
{
    World world;
    std::vector<Entity> made;
    for (const int health : {5, 9, 5, 5, 1})
        made.push_back(world.Create(UnitHealthComponent{health, 10}));

    // The pivot is the third unit; the partition leaves the equal ones as 0, 2, 3 behind the healthiest.
    std::vector<Entity> units = made;
    // Only the secondary key is set, so health decides although the primary key is left at its
    // default.
    const UnitFilter filter{.SecondarySortKey = FilterSortMethod::HealthValue,
                            .SecondarySortOrder = FilterSortOrder::HighestFirst};
    filter.Sort(units, world, {}, {});
    EXPECT_THAT(units, ElementsAre(made[1], made[0], made[2], made[3], made[4]));

    // The states 0x80000000 and 0x80084000 both pick the middle.
    units = {made[0], made[1], made[2]};
    // This state is half of the 32-bit range: out of three places it picks index 1, and the next
    // picks index 1 out of two, so only the last two units change places.
    XorShift random{0x80000000};
    Shuffle(units, random);
    EXPECT_THAT(units, ElementsAre(made[0], made[2], made[1]));
}

TEST(UnitFilter, AnUnknownSortKeyIsLoggedAtEachComparisonAndKeepsTheOrder)
{
    World world;
    std::vector<Entity> units;
    for (int i = 0; i < 4; ++i)
        units.push_back(world.Create(UnitHealthComponent{i, 10}));
    const std::vector<Entity> made = units;
    Testing::LogCapture log;
    // Each unit is compared with the pivot both ways round.
    UnitFilter{.PrimarySortKey = static_cast<FilterSortMethod>(99)}.Sort(units, world, {}, {});
    EXPECT_EQ(units, made);
    EXPECT_THAT(log.Errors, testing::Each(testing::Eq("Unhandled area search sort method <99>.")));
    // Four units with two comparisons each make 4 x 2 = 8 lines.
    EXPECT_EQ(log.Errors.size(), 8u);
}

TEST(EffectResolution, TellsAnUnfilledRoleFromAUnitThatHasGone)
{
    World world;
    const Entity gone = CreateUnitEntity(world);
    // The handle stays filled in but no longer names a living unit, unlike the empty braces used
    // below.
    world.Destroy(gone);
    const Target simple = Target::FromEntity(world.Create(SimpleComponents::Health{}, PositionComponent({1, 2, 3})));
    // A source that has a location and no unit, so a role that needs the source's unit cannot be
    // filled from it.
    const EffectSource place{.Type = EffectSourceType::Location, .Location = {4, 5, 6}};

    EXPECT_EQ(GetEffectUnit(world, UnitRole::CasterUnit, {gone}, place, simple).Result,
              ApplyEffectResult::EffectFailure);
    EXPECT_EQ(GetEffectUnit(world, UnitRole::SourceUnit, {}, place, simple).Result, ApplyEffectResult::InvalidSource);
    // The target has only simple health and a position. The unit role accepts it, but the place
    // role of the same name finds no unit in it.
    EXPECT_TRUE(GetEffectUnit(world, UnitRole::TargetUnit, {}, place, simple));
    EXPECT_FALSE(GetEffectUnit(world, PlaceRole::TargetUnit, {}, place, simple));
    EXPECT_EQ(*GetEffectPosition(world, PlaceRole::TargetLocation, {}, place, simple), FVector(1, 2, 3));
    // With no source unit to stand at, the source's own location is the answer.
    EXPECT_EQ(*GetEffectPosition(world, PlaceRole::SourceUnit, {}, place, simple), FVector(4, 5, 6));

    // Here the target is a bare location. No position comes back, yet the code is Success, so a
    // caller must test for the value and not rely on the code alone.
    const auto nowhere = GetEffectPosition(world, PlaceRole::TargetUnit, {}, place, place.ToTarget());
    EXPECT_FALSE(nowhere);
    EXPECT_EQ(nowhere.Result, ApplyEffectResult::Success);
    // A role number that is not handled throws instead of giving a result code.
    EXPECT_THROW(GetEffectPosition(world, PlaceRole{12}, {}, place, simple), std::runtime_error);
}

} // namespace
} // namespace ZEVO::Engine::Data
