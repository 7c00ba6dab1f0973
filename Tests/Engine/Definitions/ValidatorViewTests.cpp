/*
 * Checks validator views for two things that validator data depends on: the default of each unit
 * selector, and how unit type names turn into ids. The first test reads an empty validator. The
 * second stacks a layer on a parent and records which questions reach the resolver.
 */
#include "Engine/Definitions/Records.h"
#include "Engine/Definitions/data_file.view.h"
#include "Tests/Engine/Definitions/Support/GameData.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::Native {
namespace {

// The unit selectors do not share one default: data written against them relies on each.
TEST(ValidatorView, UnsetSelectorsReadTheirOwnDefaults)
{
    NativeArena arena;
    // The empty text sets none of the messages below, so each value read is a default.
    const auto v = Testing::MakeView<Views::Validator>(arena, "{}", {});
    struct Case {
        const char* field;
        int value, expected;
    };
    // Casting to int lets selectors of different enum types share one table. Equal field names do
    // not mean equal defaults: ValueType is 0 for HealthValue but 1 for NearbyUnitHealth.
    for (const Case c : {
             Case{"HealthValue.WhichUnit", int(v.HealthValue().WhichUnit()), 1},
             Case{"HealthValue.ValueType", int(v.HealthValue().ValueType()), 0},
             Case{"NearbyUnitHealth.ValueType", int(v.NearbyUnitHealth().ValueType()), 1},
             Case{"UnitEngaged.WhichUnit", int(v.UnitEngaged().WhichUnit()), 0},
             Case{"IsChild.ChildUnit", int(v.IsChild().ChildUnit()), 1},
             Case{"IsChild.ParentUnit", int(v.IsChild().ParentUnit()), 3},
             Case{"UnitFilter.WhichUnit", int(v.UnitFilter().WhichUnit()), 1},
             Case{"UnitIsMoving.WhichUnit", int(v.UnitIsMoving().WhichUnit()), 1},
             Case{"LocationIsLane.Target", int(v.LocationIsLane().Target()), 1},
             Case{"PointOnNavmesh.Target", int(v.PointOnNavmesh().Target()), 0},
             Case{"PointOnCliff.Location", int(v.PointOnCliff().Location()), 0},
         })
        EXPECT_EQ(c.value, c.expected) << c.field;
}

TEST(ValidatorView, ResolvesUnitTypesInTheirOwnIdSpacesIntoTheOwnView)
{
    NativeArena arena;
    const auto parent = Testing::MakeView<Views::Validator>(arena, R"({"troopAmount": {"unitTypeName": "Orc"}})", {});
    // This layer sets only negate and inherits the name Orc from its parent.
    const auto troops = Testing::MakeView<Views::Validator>(arena, R"({"negate": true})", parent);
    Testing::RecordingResolver resolver;
    troops.ResolveReferences(resolver);
    const auto type = Testing::MakeView<Views::Validator>(arena, R"({"unitType": {"unitTypeName": "Orc"}})", {});
    // The same resolver is used again, so its numbering goes on: the troop question was answered
    // with 1 and this one gets 2.
    type.ResolveReferences(resolver);
    EXPECT_THAT(resolver.Calls,
                ::testing::ElementsAre("SupportedBaseUnitNamesWithNull:Orc", "SupportedBaseUnitNames:Orc"));
    EXPECT_EQ(troops.TroopAmount().UnitTypeNameId(), 1);
    // The id is written to the view that was resolved. The parent supplied the name but still
    // reads 0.
    EXPECT_EQ(parent.TroopAmount().UnitTypeNameId(), 0);
    EXPECT_EQ(type.UnitType().UnitTypeNameId(), 2);
}

} // namespace
} // namespace ZEVO::Engine::Native
