/*
 * Checks how effects are loaded, upgraded and validated. Several tests go through UpgradedEffect,
 * which writes JSON definitions, loads them into a SharedData and replays the upgrade's steps on
 * effect E at a chosen level. The outcome is read both from the effect's class and from its view
 * in the EffectTable, which must agree. Other tests build single steps with EffectUpgrade::Build,
 * swap a definition for the length of a scope, or compare logged faults word for word.
 */
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine {
namespace {

using testing::ElementsAre;

/// The effect "E", and the upgrade "Up" that changes it.
struct UpgradedEffect {
    /// Without a `range`, the modification counts at every level.
    UpgradedEffect(const std::string& effect, const std::string& modification, const std::string& range = "")
    {
        std::string changes = R"("effectModifications": [{"effect": "E", "modification": )" + modification + "}]";
        if (!range.empty())
            changes = R"("effectModificationRanges": [{"upgradeLevelRange": )" + range + ", " + changes + "}]";
        // A and B exist to be named by a list in E. They take the ids 1 and 2, which the list test
        // relies on.
        Shared = Testing::LoadSharedData(R"({"effects": {"A": {"kill": {}}, "B": {"kill": {}}, "E": )" + effect +
                                         R"(}, "upgrades": {"Up": {)" + changes + "}}}");
    }

    EffectBase& Effect() const { return *Shared->EffectData.Get("E"); }
    Views::Effect TableEntry() const { return Shared->DataView.EffectTable[Effect().Id]; }

    // Runs one whole pass: begin, apply each step with its range, end. ApplyUpgrade works out from
    // the level and the range how often a step counts. The returned effect belongs to Shared, so
    // it must not be used after this object is gone.
    const EffectBase& AtLevel(int level) const
    {
        Effect().BeginUpgrade();
        for (const auto& [range, step] : Shared->UpgradeData.Get("Up")->EffectUpgrades.At(Effect().Id))
            Effect().ApplyUpgrade(level, range, step);
        std::string output;
        EXPECT_TRUE(Effect().EndUpgrade(*Shared, output)) << output;
        return Effect();
    }

    std::unique_ptr<SharedData> Shared;
};

const std::string Damage = R"({"damage": {"damageAmount": 10}})";
// The path spells the field damage_amount while the definition above says damageAmount; paths
// accept either spelling, as later tests use the second.
const std::string AddDamage = R"({"path": ["damage", "damage_amount"], "type": "ADD", "value": {"doubleValue": 2.5}})";

TEST(EffectUpgrade, EachPassStartsFromTheOrigin)
{
    const UpgradedEffect upgraded(Damage, AddDamage);
    // Copied before the first pass. It still reads 10 at the end, so a pass has to build a new
    // layer and leave the replaced one as it was.
    const EffectLayer before = upgraded.Effect().UpgradedLayer();
    for (int pass = 0; pass < 2; ++pass) {
        // 10 + 3 * 2.5 = 17.5 on both passes. A second pass that went on from the first result
        // would give 25.
        EXPECT_EQ(upgraded.AtLevel(3).As<EffectDamage>().DamageAmount.AsDouble(), 17.5);
        EXPECT_EQ(upgraded.TableEntry().Damage().DamageAmount(), 17.5);
    }
    EXPECT_EQ(upgraded.Effect().OriginProto().Damage().DamageAmount(), 10);
    EXPECT_EQ(before.Proto.Damage().DamageAmount(), 10);
    EXPECT_THROW(upgraded.Effect().As<EffectHeal>(), std::logic_error);
}

TEST(EffectUpgrade, RangesSayHowOftenAStepCounts)
{
    // A step counts at `from`, then every `step` levels, up to the lower of the level and `to`:
    // from 2 by 2 at level 6 takes levels 2, 4 and 6. A step of 0 moves by one level, so `to` 5 at
    // level 9 counts five times. A range that ends before it starts counts zero times.
    const std::tuple<const char*, int, int> cases[] = {
        {R"({"from": 2, "step": 2})", 1, 0}, {R"({"from": 2, "step": 2})", 3, 1}, {R"({"from": 2, "step": 2})", 6, 3},
        {R"({"to": 5, "step": 0})", 9, 5},   {R"({"from": 3, "to": 1})", 4, 0},
    };
    for (const auto& [range, level, count] : cases) {
        // The temporary owns the data that AtLevel refers to and lasts until this statement ends,
        // so the amount has to be read here.
        EXPECT_EQ(UpgradedEffect(Damage, AddDamage, range).AtLevel(level).Proto().Damage().DamageAmount(),
                  10 + 2.5 * count)
            << range << " at " << level;
    }
}

TEST(EffectUpgrade, ListsAreExtendedOrReplacedAndResolvedAnew)
{
    // At level 4 the modification counts four times, yet ADD gives 1, 2 and not four copies of B:
    // a list changes once however high the level.
    const std::pair<std::string, std::vector<int>> cases[] = {{"ADD", {1, 2}}, {"SET", {2}}};
    for (const auto& [type, expected] : cases) {
        const UpgradedEffect upgraded(R"({"set": {"effectList": ["A"]}})",
                                      R"({"path": ["set", "effectList"], "type": ")" + type +
                                          R"(", "value": {"jsonValue": "[\"B\"]"}})");
        std::vector<int> built, resolved;
        // The class keeps pointers to its children while the table keeps ids. Both are compared,
        // so a pass that renews one and not the other is noticed.
        for (const EffectBase* child : upgraded.AtLevel(4).As<EffectSet>().EffectList)
            built.push_back(child->Id);
        for (const int id : upgraded.TableEntry().Set().EffectListIds())
            resolved.push_back(id);
        EXPECT_EQ(built, expected);
        EXPECT_EQ(resolved, expected);
    }
}

TEST(EffectUpgrade, NoFieldKeepsAViewOfTheReplacedLayer)
{
    Testing::LogCapture log;
    const UpgradedEffect upgraded(
        R"({"areaSearch": {}})",
        R"({"path": ["areaSearch", "maxUnitCount"], "type": "ADD", "value": {"int32Value": 2}})");
    const auto& search = upgraded.AtLevel(2).As<EffectAreaSearch>();
    EXPECT_EQ(search.MaxUnitCount, 4);
    // The step does not touch this field, but its view must still move to the current layer's
    // arena. Left on the replaced layer, it would dangle once that arena is freed.
    EXPECT_EQ(&search.AreaSearchType.ViewArena(), search.UpgradedLayer().Arena.get());
}

TEST(EffectUpgrade, AValueOfTheWrongTypeIsLeftOut)
{
    // Has to exist before the data is loaded, because the faulty step is logged and dropped during
    // loading.
    Testing::LogCapture log;
    const UpgradedEffect upgraded(Damage, R"({"path": ["debugLogContext"], "value": {"int32Value": 1}})");
    EXPECT_TRUE(upgraded.Shared->UpgradeData.Get("Up")->EffectUpgrades.empty());
    EXPECT_EQ(log.Errors.at(0), "Failed to process an effect modification for upgrade \"Up\".\n"
                                "Expected upgrade value to be boolean for field debugLogContext but got Int32Value.");
}

TEST(EffectUpgrade, StepsSayWhyTheyCannotBeBuilt)
{
    using Type = EffectUpgrade::ModificationType;
    // An int field refuses a double even for the whole number 1, a value with nothing set is
    // reported as None, and an unnamed type such as 7 is printed as its number.
    const std::tuple<const char*, Type, const char*, const char*> cases[] = {
        {"maxUnitCount", Type::Add, R"({"doubleValue": 1})",
         "Expected upgrade value to be int for field areaSearch.maxUnitCount but got DoubleValue."},
        {"maxUnitCount", Type{7}, R"({"int32Value": 1})",
         "Unsupported upgrade type 7 for field areaSearch.maxUnitCount."},
        {"distanceCheckMode", Type::Set, "{}",
         "Expected upgrade value to be int for field areaSearch.distanceCheckMode but got None."},
    };
    Native::NativeArena arena;
    for (const auto& [field, type, value, error] : cases) {
        const auto modification = Testing::MakeView<EffectUpgrade::ModificationValue>(arena, value);
        try {
            EffectUpgrade::Build({"areaSearch", field}, type, modification);
            ADD_FAILURE() << field;
        } catch (const std::runtime_error& thrown) {
            EXPECT_STREQ(thrown.what(), error);
        }
    }
}

TEST(EffectUpgrade, ListValuesAreConvertedOnceAndSumsWrap)
{
    Testing::LogCapture log;
    Native::NativeArena arena;
    const auto search = Testing::MakeView<Views::Effect>(
        arena, R"({"areaSearch": {"requiredTags": [5], "validators": ["a"], "maxUnitCount": 5}})");
    const auto apply = [&](std::vector<std::string> path, EffectUpgrade::ModificationType type, const char* value,
                           int count) {
        EffectUpgrade::Build(path, type, Testing::MakeView<EffectUpgrade::ModificationValue>(arena, value))
            .Apply(count, search);
    };
    using enum EffectUpgrade::ModificationType;
    // The count of 3 does not repeat the list. 2.9 is cut to 2 and the text becomes 0, so the tags
    // end as 5, 1, 2, 0.
    apply({"areaSearch", "requiredTags"}, Add, R"({"jsonValue": "[1, 2.9, \"x\"]"})", 3);
    // The list breaks off, so the step logs an error and adds nothing, not even the 7 that could
    // be read.
    apply({"areaSearch", "requiredTags"}, Add, R"({"jsonValue": "[7, "})", 1);
    apply({"areaSearch", "validators"}, Set, R"({"jsonValue": ""})", 1);
    // 2 * 2147483647 wraps to -2 in 32 bits, and 5 - 2 leaves 3.
    apply({"areaSearch", "maxUnitCount"}, Add, R"({"int32Value": 2147483647})", 2);

    std::vector<int> tags;
    for (const int tag : search.AreaSearch().DeprecatedRequiredTags())
        tags.push_back(tag);
    EXPECT_THAT(tags, ElementsAre(5, 1, 2, 0));
    EXPECT_EQ(search.AreaSearch().Validators().Count(), 0);
    EXPECT_EQ(search.AreaSearch().MaxUnitCount(), 3);
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_THAT(log.Errors[0], testing::StartsWith("Failed to parse upgrade value: [7, "));
}

TEST(Effect, ModifiedDefinitionsNestAndAreRestored)
{
    const UpgradedEffect upgraded(Damage, AddDamage);
    EffectBase& effect = upgraded.Effect();
    const auto amounts = [&] {
        return std::vector{effect.Proto().Damage().DamageAmount(), upgraded.TableEntry().Damage().DamageAmount()};
    };
    // Declared ahead of the scopes so that the modified message outlives them.
    Native::NativeArena arena;
    const Views::Effect modified = effect.CreateModifiedProto(arena);
    modified.Damage().SetDamageAmount(99);
    {
        const ModifiedProtoScope outer(*upgraded.Shared, effect, modified);
        {
            // An empty view brings back the unmodified definition, even inside the outer scope.
            // Leaving this block restores what it found, 99, and not the original 10.
            const ModifiedProtoScope inner(*upgraded.Shared, effect, {});
            EXPECT_THAT(amounts(), ElementsAre(10, 10));
        }
        EXPECT_THAT(amounts(), ElementsAre(99, 99));
        // A scope swaps the definition message and the table entry; fields already built in the
        // class keep their values.
        EXPECT_EQ(effect.As<EffectDamage>().DamageAmount, 10);
    }
    EXPECT_THAT(amounts(), ElementsAre(10, 10));
}

TEST(Effect, KindsReportTheirFaults)
{
    // Each text is compared with a whole log entry, so its spaces and line breaks count. A
    // finalEffect that names E itself adds no line, unlike a startEffect, and neither does a
    // switch case without a validator.
    const std::pair<std::string, std::string> cases[] = {
        {R"("set": {"effectList": ["x"]})", "Set \"E\": invalid effect name \"x\".\nSet \"E\" : Empty Effect List.\n"},
        {R"("persistent": {"startEffect": "E", "finalEffect": "E", "periodicValidators": [""]})",
         "Persistent \"E\" : Cannot reference self as start effect.\n"
         "Persistent \"E\" : Invalid validator reference in persistent effect <>.\n"},
        {R"("spawn": {"unit": "x"})", "Spawn \"E\": invalid unit name \"x\".\nSpawn \"E\": invalid count.\n"},
        {R"("launchMissile": {"mover": "x"})", "LaunchMissile \"E\" : Invalid unit reference <x>.\n"},
        {R"("switchEffect": {"cases": [{}, {"validator": "x"}]})",
         "SwitchEffect \"E\" : Invalid validator reference in switch <x>.\n"},
        {R"("enumerateUnitList": {"searchEffect": "E"})",
         "EnumerateUnitList \"E\" : Invalid search effect reference <E>. The effect must be an area search effect\n"
         "EnumerateUnitList \"E\" : Invalid impact effect reference <>.\n"},
        {R"("modifyUnit": {"modifyAbilityCooldown": {"abilityName": "x"}})",
         "ModifyUnit \"E\" : Invalid ability reference <x>.\n"},
        {R"("issueAbility": {})", "IssueAbility \"E\" : Unsupported ability reference type: <None>.\n "},
        {R"("setWaypoints": {"waypoints": {"nearestWaypoint": {"allowedRoutes": ["x"]}}})",
         "SetWaypoints \"E\" : Invalid waypoint reference in AllowedRoutes <x>.\n"},
        {R"("modifyUpgradeLevel": {"name": "x"})", "Cannot find upgrade named \"x\"."},
        {R"("force": {})", ""},
    };
    for (const auto& [kind, faults] : cases) {
        Testing::LogCapture log;
        Testing::LoadSharedData(R"({"effects": {"E": {)" + kind + "}}}");
        EXPECT_THAT(log.Errors, testing::Contains("Effect Data Validation Failed: \n" + faults)) << kind;
    }
}

TEST(Effect, EveryKindOfTheSchemaHasAClass)
{
    // Walks the schema's own descriptor, so a kind added there is tested without a list to
    // maintain.
    for (const Native::NativeFieldDescriptor& field : Views::Effect::Descriptor.Fields) {
        if (!field.IsInOneof())
            continue;
        Testing::LogCapture log;
        const auto data =
            Testing::LoadSharedData(R"({"effects": {"E": {")" + std::string(field.ProtoName) + R"(": {}}}})");
        ASSERT_TRUE(data->EffectData.Exists("E")) << field.ProtoName;
        // An empty kind may log validation faults, which are let through here; a logged exception
        // is not.
        EXPECT_FALSE(log.Contains("Exception")) << field.ProtoName;
    }
}

TEST(Effect, OffsetsBecomeVectors)
{
    Native::NativeArena arena;
    const auto vectorOf = [&](const char* json) {
        return ToFVector(Testing::MakeView<Views::EffectOffset>(arena, json));
    };
    EXPECT_EQ(vectorOf(R"({"explicitOffset": {"right": 1, "up": 2, "forward": 3}})"), FVector(1, 2, 3));
    // Yaw 90 points along x and pitch 90 points down. The angles pass through trigonometry, so the
    // results are compared with a tolerance.
    EXPECT_TRUE((vectorOf(R"({"polarOffset": {"yaw": 90, "distance": 2}})") - FVector(2, 0, 0)).IsNearlyZero());
    EXPECT_TRUE((vectorOf(R"({"polarOffset": {"pitch": 90, "distance": 2}})") - FVector(0, -2, 0)).IsNearlyZero());
}

} // namespace
} // namespace ZEVO::Engine
