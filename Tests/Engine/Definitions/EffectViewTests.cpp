/*
 * Reads effects from JSON through the generated views and pins down two tables of expected
 * results. The first test asks an empty effect for its fields and compares the defaults. The
 * second layers an effect over a parent, lets ResolveReferences report each name to a recording
 * resolver, and compares the calls as one string. That string therefore shows the order, the id
 * space and the result of merging the two layers at once.
 */
#include "Engine/Definitions/data_file.view.h"
#include "Tests/Engine/Definitions/Support/GameData.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>

// The effect kinds' defaults and the id spaces their names resolve in. Both are contracts with stored game data and
// with the shared data that answers the resolver, so they are written out here by hand.

namespace ZEVO::Engine::Native {
namespace {

TEST(EffectView, KindsReadTheirOwnDefaultsWhereNothingIsSet)
{
    NativeArena arena;
    // No kind is set in this effect, yet each accessor still returns a view that answers with that
    // kind's defaults. One empty effect can therefore serve all the rows.
    const auto empty = Testing::MakeView<Views::Effect>(arena, "{}");
    // The readers return int so that enumerations and plain counts fit in one table. The field
    // text only labels a failure.
    struct Case {
        const char* field;
        std::function<int(Views::Effect)> read;
        int expected;
    };
    // Enumerations by number: targets 3 UnitOrLocation, locations 2 TargetLocation, 3 TargetUnitOrLocation,
    // 6 SourceUnitOrLocation, 7 CasterUnit; units 1 TargetUnit, 3 CasterUnit.
    const Case cases[] = {
        {"launchMissile.targetType", [](auto e) { return int(e.LaunchMissile().TargetType()); }, 3},
        {"launchMissile.launchLocation", [](auto e) { return int(e.LaunchMissile().LaunchLocation()); }, 6},
        {"launchMissile.impactLocation", [](auto e) { return int(e.LaunchMissile().ImpactLocation()); }, 3},
        {"persistent.location", [](auto e) { return int(e.Persistent().Location()); }, 3},
        {"persistent.offsetStart", [](auto e) { return int(e.Persistent().OffsetStart()); }, 6},
        {"force.location", [](auto e) { return int(e.Force().Location()); }, 2},
        {"simpleForce.forceSourceLocation", [](auto e) { return int(e.SimpleForce().ForceSourceLocation()); }, 7},
        {"spawn.owner", [](auto e) { return int(e.Spawn().Owner()); }, 3},
        {"spawn.location", [](auto e) { return int(e.Spawn().Location()); }, 3},
        {"morph.whichUnit", [](auto e) { return int(e.Morph().WhichUnit()); }, 1},
        {"teleport.to", [](auto e) { return int(e.Teleport().To()); }, 0},
        {"setRallyPoint.whichUnit", [](auto e) { return int(e.SetRallyPoint().WhichUnit()); }, 0},
        {"applyBehavior.stackCount", [](auto e) { return e.ApplyBehavior().StackCount(); }, 1},
        {"removeBehavior.stackCount", [](auto e) { return e.RemoveBehavior().StackCount(); }, 0},
        {"modifyUnit.modifyMana.modifyType", [](auto e) { return int(e.ModifyUnit().ModifyMana().ModifyType()); }, 1},
        {"modifyUnit.modifyAbilityCooldown.modifyType",
         [](auto e) { return int(e.ModifyUnit().ModifyAbilityCooldown().ModifyType()); }, 2},
        {"modifyUpgradeLevel.modifyType", [](auto e) { return int(e.ModifyUpgradeLevel().ModifyType()); }, 0},
        {"heal.valueType", [](auto e) { return int(e.Heal().ValueType()); }, 0},
        {"attachUnit.parentUnit", [](auto e) { return int(e.AttachUnit().ParentUnit()); }, 3},
        {"disengage.location", [](auto e) { return int(e.Disengage().Location()); }, 1},
        {"issueCommand.targetOffsetStart", [](auto e) { return int(e.IssueCommand().TargetOffsetStart()); }, 6},
        {"switchEffect.targetType", [](auto e) { return int(e.SwitchEffect().TargetType()); }, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(empty), c.expected) << c.field;

    // A value written as zero is a value, not a request for the default.
    const auto zeros =
        Testing::MakeView<Views::Effect>(arena, R"({"applyBehavior": {"stackCount": 0, "target": "NONE"}})");
    // The default is 1, so a result of 0 proves that the written value was taken. Presence has to
    // decide here, because zero alone cannot tell a set field from an unset one.
    EXPECT_EQ(zeros.ApplyBehavior().StackCount(), 0);
    EXPECT_EQ(int(zeros.ApplyBehavior().Target()), 0);
}

TEST(EffectView, KindsResolveTheirNamesInFieldOrderAndInTheirOwnIdSpaces)
{
    struct Case {
        // Each call is written as the id space, a colon, the name and a space, so a non-empty
        // expectation ends in a space and an empty one means that nothing was resolved.
        std::string_view parent, effect, calls;
    };
    // Rows with a parent show the merging. A removeBehavior that sets only stackCount keeps the
    // parent's behavior, so B is still resolved. Lists are appended, so switchEffect gives E and V
    // from the parent and then F. Alternatives replace each other: an abilityTag removes the
    // inherited abilityName, and fromUnit removes waypointsName, so neither row makes a call. A
    // name that is set but empty is still resolved, as modifyUpgradeLevel shows, while tagName and
    // the old periodicEffect are not.
    const Case cases[] = {
        {"{}",
         R"({"launchMissile": {"missileUnit": "U", "startEffect": "S", "effect": "I", "missileEffect": "M",
             "mover": "V", "areaSearchEffect": "A", "simpleAreaSearchEffect": "B"}})",
         "SupportedBaseUnitNamesWithNull:U SupportedEffectListNamesWithNull:S SupportedEffectListNamesWithNull:I "
         "SupportedEffectListNamesWithNull:M SupportedMoverNamesWithNull:V SupportedAreaSearchEffectNames:A "
         "SupportedSimpleAreaSearchEffectNames:B "},
        {"{}",
         R"({"persistent": {"startEffect": "S", "finalEffect": "F", "periodicEffects": ["a"],
             "periodicValidators": ["v"], "periodicEffect": "Old"}})",
         "SupportedEffectListNamesWithNull:S SupportedEffectListNamesWithNull:F SupportedEffectListNames:a "
         "SupportedValidatorNames:v "},
        {"{}", R"({"spawn": {"unit": "U", "effect": "E"}})",
         "SupportedBaseUnitNames:U SupportedEffectListNamesWithNull:E "},
        {R"({"morph": {"targetUnit": "U"}})", R"({"morph": {}})", "SupportedBaseUnitNames:U "},
        {R"({"removeBehavior": {"behavior": "B"}})", R"({"removeBehavior": {"stackCount": 2}})",
         "SupportedBehaviorNames:B "},
        {"{}", R"({"applyTag": {"tagName": "T"}, "parent": "P"})", "SupportedEffectNamesWithNullWithTemplate:P "},
        {"{}", R"({"modifyUpgradeLevel": {"name": ""}})", "SupportedUpgrades: "},
        {R"({"issueAbility": {"abilityName": "A"}})", R"({"issueAbility": {}})", "SupportedAbilityListNames:A "},
        {R"({"issueAbility": {"abilityName": "A"}})", R"({"issueAbility": {"abilityTag": "T"}})", ""},
        {R"({"switchEffect": {"cases": [{"effect": "E", "validator": "V"}]}})",
         R"({"switchEffect": {"cases": [{"effect": "F"}]}})",
         "SupportedEffectListNames:E SupportedValidatorNamesWithNull:V SupportedEffectListNames:F "},
        {R"({"set": {"effectList": ["a", "b"]}})", R"({"set": {}})",
         "SupportedEffectListNames:a SupportedEffectListNames:b "},
        {"{}", R"({"setWaypoints": {"waypoints": {"nearestWaypoint": {"allowedRoutes": ["x"]}}}})",
         "SupportedWaypointNameList:x "},
        {R"({"setWaypoints": {"waypoints": {"waypointsName": "W"}}})",
         R"({"setWaypoints": {"waypoints": {"fromUnit": "CASTER_UNIT"}}})", ""},
    };
    for (const Case& c : cases) {
        // Parent and effect are built in the same arena, and each row gets a new arena and a new
        // recorder so that no calls carry over.
        NativeArena arena;
        const auto parent = Testing::MakeView<Views::Effect>(arena, c.parent);
        Testing::RecordingResolver resolver;
        // The parent is passed as the layer beneath, so the names reported are those of the merged
        // effect and not only those written in its own JSON.
        Testing::MakeView<Views::Effect>(arena, c.effect, parent).ResolveReferences(resolver);
        std::string calls;
        for (const std::string& call : resolver.Calls)
            calls += call + " ";
        EXPECT_EQ(calls, c.calls) << c.effect;
    }
}

} // namespace
} // namespace ZEVO::Engine::Native
