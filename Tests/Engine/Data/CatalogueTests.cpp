/*
 * Loads small levels from inline JSON and scripts and checks what the catalogues make of them:
 * ids, lookups, pruning, messages and derived fields. Names are sorted within a catalogue and
 * numbered from 1, while id 0 stands for none, so the expected ids follow from the names and not
 * from their order in the JSON. Faulty data does not stop a load but is logged, and many tests
 * compare the logged lines in order. Names dropped as unused keep their ids, which is why an
 * unused name is told apart from an unknown one.
 */
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/PlayerInfo.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Engine/Data/Waves/SpawnPatterns.h"
#include "Engine/Definitions/settings.view.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine {
namespace {

using testing::ElementsAre;
using Testing::LoadSharedData;

TEST(Catalogue, NamesSortByLetterBeforeCase)
{
    // Space and punctuation come before digits, and digits before letters. Numbers are compared by
    // character, so "10" precedes "9". Case decides between names that are otherwise equal, lower
    // case first: "ab", "aB", "Ab".
    const std::vector<std::string> sorted = {"",    "_x", "10", "9",  "a",  "A", "a b",
                                             "a_b", "a1", "ab", "aB", "Ab", "B", "é"};
    // Starting from the reverse order makes sure that the sort has work to do.
    std::vector<std::string> names(sorted.rbegin(), sorted.rend());
    SortNames(names);
    EXPECT_EQ(names, sorted);
}

TEST(Catalogue, NoDefinitionsLoadWithoutAnError)
{
    Testing::LogCapture log;
    const auto data = LoadSharedData({.Prune = true});
    // Loading must also work on an object that was given no modules at all.
    SharedData withoutModules;
    withoutModules.LoadGameData();

    EXPECT_THAT(log.Errors, ElementsAre());
    // The one row is the empty effect with id 0, which the next line reads through the catalogue.
    EXPECT_EQ(data->DataView.EffectTable.Length(), 1);
    EXPECT_EQ(data->EffectData.GetEffect(0)->DebugName(), "None \"\"");
    EXPECT_EQ(data->CanvasSettings().ReferenceWidth(), 1344);
    // No definition names this resource, so it has to be marked as used by the loader itself, even
    // when pruning.
    EXPECT_TRUE(data->Used.ResourcesOf(ActorResourceType::GpuAnimation).Contains("invisible_unit_helper"));
    EXPECT_EQ(LoadSharedData({.ProjectSettings = R"({"player": {"playerCount": 3}})"})->PlayerCount, 3);
}

TEST(Catalogue, UnusedNamesKeepTheirIds)
{
    Testing::LogCapture log;
    const auto data =
        LoadSharedData({.Definitions = R"({"effects": {"b": {"kill": {}}, "a": {"kill": {}}, "c": {"kill": {}}}})",
                        .Script = "ZEVO.Effect('a') ZEVO.Effect('c')",
                        .Prune = true});
    const EffectData& effects = data->EffectData;
    EXPECT_EQ(effects.GetEffectId("a"), 1);
    EXPECT_EQ(effects.GetEffectId("c"), 3);
    // Asking for a pruned item gives null without an error, as the empty log further down
    // confirms.
    EXPECT_EQ(effects.Get(2), nullptr);
    EXPECT_EQ(effects.Get("b"), nullptr);
    EXPECT_TRUE(data->DataView.EffectTable[2].IsNull());
    EXPECT_EQ(data->GetReferenceId("SupportedEffectListNames", "b"), 0);
    // Four rows exist, ids 0 to 3, and the pruned one is among them as a null row.
    EXPECT_THROW(data->DataView.EffectTable[4], std::out_of_range);

    // A weak reference may point to an unused name: it resolves, keeps the id and says that it is
    // not used. A strong one fails for the same name.
    WeakDataReference<EffectBase> weak("b");
    EXPECT_TRUE(weak.Resolve(effects));
    EXPECT_FALSE(weak.IsUsed());
    EXPECT_EQ(weak.Id(), 2);
    EXPECT_FALSE(StrongDataReference<EffectBase>("b").Resolve(effects));
    EXPECT_THAT(log.Errors, ElementsAre());

    // These were never defined, in contrast to b, so each of them is logged.
    effects.Get(4);
    effects.Get("x");
    data->GetReferenceId("Colours", "a");
    EXPECT_THAT(log.Errors, ElementsAre("Get Data Error: Invalid ID <4> to get ZEVO.Engine.Data.EffectBase.",
                                        "Get Data Error: Invalid name <x> to get ZEVO.Engine.Data.EffectBase.",
                                        "Doesn't support dropdown list: Colours"));

    // The check used for scripts returns its message instead of logging it. It separates an empty
    // name, an unknown one, and one that exists but was not declared by the script.
    const std::pair<const char*, const char*> scriptErrors[] = {
        {"a", ""},
        {"", "Error: Empty data name."},
        {"x", R"(Error: "x" is not a valid "Effect" type asset name.)"},
        {"b", R"(Error: "b" is an undeclared "Effect" type asset. )"
              R"(Please declare this asset in your code with ZEVO.Effect("b").)"},
    };
    for (const auto& [name, expected] : scriptErrors) {
        std::string error;
        effects.TryGetDataByNameWithValidate(name, "Effect", error);
        EXPECT_EQ(error, expected);
    }
}

TEST(Catalogue, UnknownNamesAndIdsThatAScriptRepeatsAreLoggedOnlySoOften)
{
    const auto data = LoadSharedData({.Definitions = R"({"effects": {"a": {"kill": {}}}})"});
    const EffectData& effects = data->EffectData;
    Testing::LogCapture log;
    const std::string huge(100'000, 'x');
    // Each round makes three failing lookups: a name, a new id and the same wrong name. That is
    // 3,000 failures, of which the first hundred are logged and one warning covers the rest. Round
    // 0 asks for the huge name, so that is the first error.
    for (int call = 0; call < 1'000; ++call) {
        effects.Get(call % 2 ? "x" : huge);
        effects.Get(1'000 + call);
        effects.GetEffectId("y");
    }
    // The three lookups share the catalogue's count; the others' counts are their own.
    EXPECT_EQ(log.Errors.size(), std::size_t{GameDataBase::ReportedUnknowns});
    EXPECT_THAT(log.Errors[0], testing::HasSubstr("(100000 bytes)")) << "a huge name is quoted by its start";
    EXPECT_LT(log.Errors[0].size(), 400u);
    EXPECT_EQ(log.Errors[1], "Get Data Error: Invalid ID <1000> to get ZEVO.Engine.Data.EffectBase.");
    EXPECT_EQ(log.Errors[2], "Effect Data Error: Invalid name <y> to get Effect.");
    EXPECT_THAT(log.Warnings, ElementsAre("More than 100 names or ids that the EffectBase data lacks were asked for; "
                                          "the others are not reported."));
    // This lookup belongs to another catalogue, whose count is still at zero, so its error is
    // logged.
    data->WeaponData.GetWeaponId("Gone");
    EXPECT_EQ(log.Errors.back(), "Weapon Data Error: Invalid name <Gone> to get weapon id.");
}

TEST(Catalogue, ClearingUnusedDataDropsTheItemsOfOtherNamesAndKeepsEveryId)
{
    // Each catalogue has "a", "b" and "c", with ids 1, 2 and 3; "b" is not used.
    Testing::LogCapture log;
    const auto data = LoadSharedData(R"({
        "units": {"a": {}, "b": {}, "c": {}},
        "effects": {"a": {"kill": {}}, "b": {"kill": {}}, "c": {"kill": {}}},
        "abilities": {"a": {"effect": "a"}, "b": {"effect": "a"}, "c": {"effect": "a"}},
        "weapons": {"a": {"effect": "a"}, "b": {"effect": "a"}, "c": {"effect": "a"}},
        "behaviors": {"a": {}, "b": {}, "c": {}},
        "actors": {"a": {"modelActor": {"resource": {"type": "None"}}}, "b": {"modelActor": {"resource": {"type": "None"}}},
                   "c": {"modelActor": {"resource": {"type": "None"}}}}})");
    EXPECT_THAT(log.Errors, ElementsAre());
    // A used name that the catalogue does not have must simply be ignored.
    const NameSet used{"a", "c", "not loaded"};
    const std::pair<std::string_view, GameDataBase*> catalogues[] = {
        {"units", &data->UnitTypeData}, {"effects", &data->EffectData},     {"abilities", &data->AbilityData},
        {"weapons", &data->WeaponData}, {"behaviors", &data->BehaviorData}, {"actors", &data->ActorData}};
    for (const auto& [kind, catalogue] : catalogues) {
        SCOPED_TRACE(kind);
        // Without this check the 0 expected for "b" later could also mean that it was never
        // loaded.
        ASSERT_EQ(catalogue->IdOf("b"), 2);
        catalogue->ClearUnusedData(used);
        // The second call must find nothing more to do and must not disturb the ids.
        catalogue->ClearUnusedData(used);
        EXPECT_EQ(catalogue->IdOf("a"), 1);
        // The lookup now treats "b" as none, but the name and its slot remain. The count of 4 is
        // the three names and the empty entry with id 0.
        EXPECT_EQ(catalogue->IdOf("b"), 0);
        EXPECT_EQ(catalogue->IdOf("c"), 3);
        EXPECT_TRUE(catalogue->HasName("b"));
        EXPECT_EQ(catalogue->Count(), 4);
        EXPECT_THAT(catalogue->Names(), ElementsAre("a", "b", "c"));
    }
    EXPECT_EQ(data->EffectData.Get(2), nullptr);
    // These containers hold just the items that were kept, unlike the count above.
    EXPECT_EQ(data->UnitTypeData.Items().size(), 2u);
    EXPECT_EQ(data->ActorData.GetAllActors().size(), 2u);
}

TEST(Catalogue, PatternsUpgradesAndWeaponStatsAreFoundByIdOrName)
{
    Testing::LogCapture log;
    const auto data = LoadSharedData(R"({
        "spawnPatterns": {"b": {}, "a": {}}, "dataUpgrades": {"Rank": {"level": 2}},
        "effects": {"Hit": {"kill": {}}}, "weapons": {"Bow": {"effect": "Hit", "stats": {"period": 2}}}})");
    EXPECT_THAT(log.Errors, ElementsAre());

    const UnitSpawnPatternData& patterns = data->UnitSpawnPatternData;
    // Id 0 has an empty name, while an id past the last pattern throws instead of giving an empty
    // one.
    EXPECT_EQ(patterns.GetPatternName(0), "");
    EXPECT_EQ(patterns.GetPatternName(1), "a");
    EXPECT_EQ(patterns.GetPatternName(2), "b");
    EXPECT_THROW(patterns.GetPatternName(3), std::out_of_range);

    EXPECT_EQ(data->DataUpgradeData.GetDataUpgradeId("Rank"), 1);
    EXPECT_EQ(data->DataUpgradeData.GetDataUpgradeId("Gone"), 0);

    const WeaponData& weapons = data->WeaponData;
    // The same stats must be reached by id and by name, so the two pointers are compared and not
    // just the values.
    const WeaponStats* bow = weapons.GetWeaponStats(weapons.GetWeaponId("Bow"));
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->Period, 2);
    EXPECT_EQ(weapons.GetWeaponStats("Bow"), bow);
    // Id 0 is a valid way to say no weapon and gives null in silence. An unknown name gives null
    // and an error, and an id past the end throws.
    EXPECT_EQ(weapons.GetWeaponStats(0), nullptr);
    EXPECT_EQ(weapons.GetWeaponStats("Gone"), nullptr);
    EXPECT_THROW(weapons.GetWeaponStats(2), std::out_of_range);
    EXPECT_THAT(log.Errors, ElementsAre("Upgrade Data Error: Invalid name <Gone> to get Upgrade id.",
                                        "Weapon Data Error: Invalid name <Gone> to get weapon info."));
}

TEST(Catalogue, BrokenReferencesAreLoggedAndLoadingGoesOn)
{
    Testing::LogCapture log;
    // Each entry breaks one or more rules next to something valid, so the test sees both that the
    // fault is reported and that the rest survives. "All" lists itself, "Bow" has a chance above
    // 1, and "Gone" is defined nowhere.
    const auto data = LoadSharedData(R"({
        "units": {"Hero": {"references": {"weaponList": ["Gone", "Bow"], "behaviorList": ["Gone"]}}},
        "effects": {"Hit": {"damage": {"damageAmount": -0.5}}, "All": {"set": {"effectList": ["Hit", "All", "Gone"]}}},
        "weapons": {"Bow": {"effect": "Hit", "criticalEffect": "Hit", "criticalChance": 1.5, "validators": ["", "Gone"]}},
        "abilities": {"Idle": {}},
        "behaviors": {"Burn": {"periodicInterval": 1, "modifiers": {"disabledWeapons": ["Gone"]}}},
        "movers": {"Lob": {"ballistic": {}}},
        "upgrades": {"Up": {"effectModifications": [{"effect": "Gone"}, {"effect": "Hit"}]}}})");

    // The order follows the steps of the check, not the JSON. One fault may give several lines:
    // the missing weapon is reported by the name lookup and then by the unit that asked for it.
    // The effects each get a line before one joint report, and the last line sums up the load.
    EXPECT_THAT(
        log.Errors,
        ElementsAre(
            "Weapon Data Error: Invalid name <Gone> to get weapon id.",
            "Unit Data Validation Failed. Invalid weapon reference <Gone>. Unit name <Hero>. Id <1>",
            "Invalid behavior reference <Gone>. Unit name <Hero>.", "Validation for effect \"All\" has failed.",
            "Validation for effect \"Hit\" has failed.",
            "Effect Data Validation Failed: \nSet \"All\": invalid effect name \"Gone\".\n"
            "Set \"All\" : Cannot reference self in List.\nDamage \"Hit\" : Invalid damage amount -0.5.\n",
            "Weapon Data Validation Failed. Weapon has a critical chance that are not in range [0, 1]. "
            "Value will be clamped. Weapon name <Bow>. Id <1>",
            "Weapon Data Validation Failed. Weapon has an invalid validator <Gone>. Weapon name <Bow>. Id <1>",
            R"(Ability "Idle" doesn't have a valid effect: "")",
            "Ability Data Validation Failed:Ability Name <Idle>. It has no effect.",
            "Behavior \"Burn\" don't have a valid periodic effect.", "Invalid weapon name Gone used in behavior Burn",
            "Ballistic mover \"Lob\" have 0 flight time and speed. One of the two must be positive.",
            "Upgrade \"Up\": invalid effect name \"Gone\".\n", "There is no effect modification for upgrade \"Up\".",
            "Game data has errors. The game may not run correctly!"));
    // The broken entry is taken out of the list, and "Bow", with id 1, stays.
    EXPECT_THAT(data->UnitTypeData.DynamicData.Find(1)->WeaponList, ElementsAre(1));
    // "All" sorts before "Hit", so the effect of the bow has id 2.
    EXPECT_EQ(data->DataView.WeaponTable[1].EffectId(), 2);
    // The chance of 1.5 is reported and then lowered to 1. Of the validators the empty one is
    // dropped without a word and "Gone" with an error.
    EXPECT_EQ(data->WeaponData.Get("Bow")->CriticalChance, 1);
    EXPECT_TRUE(data->WeaponData.Get("Bow")->Validators.empty());
}

TEST(Catalogue, ANameWithALineBreakReachesTheLogAsOneLine)
{
    // JSON's "\n" is a real line break in the name that the level chose.
    struct Case {
        // The inside of a JSON object without its outer braces, which are added when the level is
        // loaded.
        std::string_view Definitions;
        // The expected error as a whole. A backslash and an n stand for a break that came from a
        // name, while a real line break belongs to the layout of the effect and upgrade reports.
        std::string_view Line;
    };
    for (const Case& c : {
             Case{R"("abilities": {"Idle\nerror: x": {}})",
                  R"(Ability "Idle\nerror: x" doesn't have a valid effect: "")"},
             Case{R"("abilities": {"Idle\nerror: x": {}})",
                  "Ability Data Validation Failed:Ability Name <Idle\\nerror: x>. It has no effect."},
             Case{R"("abilities": {"Jab": {"effect": "Gone\n\tx"}})",
                  R"(Ability "Jab" doesn't have a valid effect: "Gone\n\tx")"},
             Case{R"("effects": {"All\nerror: x": {"set": {"effectList": ["Gone\ny"]}}})",
                  "Effect Data Validation Failed: \nSet \"All\\nerror: x\": invalid effect name \"Gone\\ny\".\n"
                  "Set \"All\\nerror: x\" : Empty Effect List.\n"},
             Case{R"("upgrades": {"Up\nx": {"effectModifications": [{"effect": "Gone\ny"}]}})",
                  "Upgrade \"Up\\nx\": invalid effect name \"Gone\\ny\".\n"},
             Case{R"("units": {"Hero\nx": {"references": {"behaviorList": ["Gone\ny"]}}})",
                  "Invalid behavior reference <Gone\\ny>. Unit name <Hero\\nx>."},
         }) {
        Testing::LogCapture log;
        LoadSharedData("{" + std::string(c.Definitions) + "}");
        // A broken entry may cause more than one error, so the line has to be among them and need
        // not be the only one.
        EXPECT_THAT(log.Errors, testing::Contains(c.Line)) << c.Definitions;
    }
}

TEST(Catalogue, DataFaultsAreLoggedWhereTheyAreFound)
{
    Testing::LogCapture log;
    // The faults here are found at different times: a negative regeneration and an effect without
    // a type come up before the references are checked. "Even" has equal ranges, which is allowed,
    // so it does not appear in the log. The weapon ids again follow the sorted names, Beam, Even,
    // Ray, Short, which makes Ray 3 and Short 4.
    const auto data = LoadSharedData(R"({
        "units": {"Odd": {"components": {"health": {"regeneration": -1}, "turning": {"turningSpeed": -90}},
                          "references": {"onStartAbility": "Gone"}}},
        "effects": {"Kill": {"kill": {}}, "Shape": {"morph": {}}, "Blank": {},
                    "Aura": {"persistent": {"location": "CASTER_UNIT"}}},
        "weapons": {"Beam": {"channeled": true, "effect": "Aura"}, "Ray": {"channeled": true, "effect": "Gone"},
                    "Short": {"effect": "Kill", "stats": {"range": 4, "minimalRange": 5}},
                    "Even": {"effect": "Kill", "stats": {"range": 5, "minimalRange": 5}}},
        "abilities": {"Hex": {"effect": "Shape", "criticalEffect": "Kill"}, "Jab": {"effect": "Kill", "criticalEffect": "Gone"}},
        "behaviors": {"Old": {"startEffect": "Gone", "persistThroughMorph": true, "refreshEffect": "Kill"},
                      "Own": {"independentStackType": {}, "refreshStack": true, "stacksRemovedOnExpire": 3}},
        "movers": {"Spin": {"orbiting": {"axis": {"explicitOffset": {"right": 1}}}}}})");
    EXPECT_THAT(
        log.Errors,
        ElementsAre(
            "Unit <Odd> has a negative health regeneration, which is not supported.",
            "Effect Data Error: Invalid effect type \"None\" of effect \"Blank\".",
            "Unit Data Validation Failed. Invalid ability reference <Gone>. Unit name <Odd>. Id <1>",
            "Weapon Data Validation Failed. Channel weapon can only have target as persistent effect location. "
            "Weapon: \"Beam\", Effect: \"Aura\", Location: \"CasterUnit\".",
            "Weapon \"Ray\" has an invalid effect \"Gone\".",
            "Weapon Data Validation Failed.Channel weapon can only have persistent effect.Weapon name <Ray>. Id <3>. "
            "Effect <Gone> ",
            "Weapon Data Validation Failed. Weapon range must be greater or equal than minimal range. "
            "Weapon name <Short>. Id <4>",
            "Ability \"Jab\" doesn't have a valid critical effect: \"Gone\"",
            "Invalid start effect Gone on behavior Old",
            "Behavior Data Validation Failed: Behavior <Old> with \"Persist Through Morph\" cannot have refresh effect",
            "Orbiting mover \"Spin\" have deprecated Axis. "
            "Please use Editor's auto fix tool to migrate to new Rotation Axis.",
            "Game data has errors. The game may not run correctly!"));
    // These two are doubtful but usable, so they are warnings and not errors.
    EXPECT_THAT(log.Warnings,
                ElementsAre("Turning speed is <-90> for unit <Odd>. Are you sure this is expected?",
                            "Ability <Hex> Validation Failed: ability with critical hit has poor support for morph "
                            "effect. The ability may not function as expected."));
    // An effect of no known type is reported but still kept under its name.
    EXPECT_EQ(data->EffectData.Get("Blank")->EffectType(), EffectType::None);
    // The mere presence of independentStackType, even as an empty object, makes the stacks
    // independent. The settings for refreshing and for removing stacks on expiry are then reset,
    // although the JSON gives both.
    const BehaviorInfo& own = *data->BehaviorData.Get("Own");
    EXPECT_TRUE(own.IsStackIndependent);
    EXPECT_FALSE(own.RefreshStack);
    EXPECT_EQ(own.StacksRemovedOnExpire, 0);
}

TEST(Catalogue, UnitTypesHoldDefaultsAndListsThatScriptsChange)
{
    const auto data = LoadSharedData(R"({
        "units": {
            "Base": {"components": {"health": {"maxHealth": 40}, "mana": {"maxMana": 9, "startMana": 0},
                                    "shield": {"maxShield": 5}, "behavior": {"behaviorType": "TD_CREEP"}}},
            "Cow": {"parent": "Base", "components": {"behavior": {"wander": {"wanderRadius": 3}}},
                    "references": {"abilityList": ["Moo", "Graze", "Moo"]}}},
        "abilities": {"Moo": {"effect": "Stop"}, "Graze": {"effect": "Stop"}}, "effects": {"Stop": {"stop": {}}}})");
    // The cow takes health, mana and shield from its parent. Health and shield start full, since
    // no start value is given, while a start mana of 0 is respected and not mistaken for a missing
    // one.
    const UnitInfo& cow = *data->UnitTypeData.Get("Cow");
    EXPECT_EQ(cow.GetComponent<UnitHealthComponent>().CurHealth, 40);
    EXPECT_EQ(cow.GetComponent<UnitManaComponent>().CurMana, 0);
    EXPECT_EQ(cow.GetComponent<UnitShieldComponent>().CurShield, 5);
    EXPECT_EQ(cow.GetComponent<WanderBehavior>().WanderRadius, 3);
    // The wander behavior replaces the inherited one instead of joining it, while the parent keeps
    // its own.
    EXPECT_FALSE(cow.GetComponent<TdBehaviorComponent>().Enabled);
    EXPECT_EQ(data->UnitTypeData.GetUnitComponentData<TdBehaviorComponent>("Base").TdBehaviorType,
              BehaviorType::TdCreep);

    DynamicUnitTypeData& lists = data->UnitTypeData.DynamicData;
    // "Graze" has id 1 and "Moo" id 2. The list keeps its written order and the repeated entry.
    EXPECT_THAT(lists.Find(cow.Id)->AbilityList, ElementsAre(2, 1, 2));
    // Takes out both entries of ability 2, not just the first.
    EXPECT_TRUE(lists.RemoveUnitAbility(cow.Id, 2));
    // The unit has no weapon 7, and the call still succeeds and counts as a change. That is why
    // the revision is 2 at the end.
    EXPECT_TRUE(lists.RemoveUnitWeapon(cow.Id, 7));
    // There is no unit 0, so nothing is added and the revision stays as it is.
    EXPECT_FALSE(lists.AddUnitAbility(0, 1));
    EXPECT_THAT(lists.Find(cow.Id)->AbilityList, ElementsAre(1));
    EXPECT_EQ(lists.Find(cow.Id)->Revision, 2);
}

TEST(Catalogue, FamiliesAndTagsAreNumberedInNameOrder)
{
    // Families have no section of their own and are gathered from the weapons: "a" becomes 1 and
    // "b" 2, and a weapon without one has 0. Tags are gathered from behaviors, effects and the
    // script. The area search adds one too, made from its effect's name.
    const auto data = LoadSharedData({.Definitions = R"({
        "weapons": {"x": {"family": "b", "effect": "Mark"}, "y": {"family": "a", "effect": "Mark"}, "z": {"effect": "Mark"}},
        "behaviors": {"Wet": {"behaviorTagList": ["wet", " "], "modifiers": {"enabledWeaponFamilies": ["b"]}}},
        "effects": {"Mark": {"applyTag": {"tagName": "Marked"}},
                    "Scan": {"areaSearch": {"areaSearchType": {"circle": {}}, "repeatedTargetCooldown": 1.5}}}})",
                                      .Script = "ZEVO.Tag('boss') ZEVO.Tag('Wet')"});
    EXPECT_EQ(data->WeaponData.Get("x")->WeaponFamilyId, 2);
    EXPECT_EQ(data->WeaponData.Get("z")->WeaponFamilyId, 0);
    // Row 2 is weapon "y", whose family is "a".
    EXPECT_EQ(data->DataView.WeaponTable[2].FamilyId(), 1);
    EXPECT_THAT(data->BehaviorData.Get("Wet")->EnabledWeaponFamilies, ElementsAre(2));

    // Case does not matter, so "wet" and "Wet" share one id, and "marked" finds "Marked". The
    // blank tag is dropped and gives -1 like an unknown one, while an empty name means none and
    // gives 0.
    const std::pair<const char*, int> tags[] = {{"BUILTIN_AREA_SEARCH_EFFECT_TAG_Scan", 1},
                                                {"boss", 2},
                                                {"marked", 3},
                                                {"WET", 4},
                                                {"", 0},
                                                {" ", -1},
                                                {"dry", -1}};
    for (const auto& [name, id] : tags)
        EXPECT_EQ(data->GetReferenceId("SupportedTagNames", name), id) << name;
    EXPECT_TRUE(data->TagDic.IsBuiltinTag(data->TagDic.GetTagName(1)));
}

TEST(Catalogue, AbilitiesAreClassedByEffectNameAndTag)
{
    // "Outer" and "Inner" contain each other, so the search for a rally effect has to stop at
    // effects it has already seen and still find "Rally" on the second level. The second ability
    // has a similar name but neither the tag nor such an effect, and gets none of the marks.
    const auto data = LoadSharedData(R"({
        "abilities": {"Tower A Enhance 2": {"effect": "Outer", "abilityTags": ["tower_enhance2"]},
                      "Tower A Enhance Max": {"effect": "Kill"}},
        "effects": {"Outer": {"set": {"effectList": ["Inner"]}}, "Inner": {"set": {"effectList": ["Outer", "Rally"]}},
                    "Rally": {"setRallyPoint": {}}, "Kill": {"kill": {}}}})");
    // The names differ first at "2" and "Max", and digits sort before letters, so the tagged
    // ability has id 1.
    const AbilityInfo &second = *data->AbilityData.Get(1), &last = *data->AbilityData.Get(2);
    EXPECT_TRUE(second.IsRallyAbility && second.IsTowerUpgrade && second.LockType == 1);
    EXPECT_FALSE(last.IsRallyAbility || last.IsTowerUpgrade || last.LockType == 1);
}

TEST(Catalogue, DeathResponsesMustNotNeedTheCasterLater)
{
    // "Summon" is accepted as the direct response but reported when it comes after a missile,
    // which lands later. The message then names the missile as well as the effect behind it.
    // "Halt" is reported even as the direct response, and "Loop" is there to show that the walk
    // ends on a cycle.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Summon", {}},
        {"Loop", {}},
        {"Throw",
         {"Death response has invalid data:  \n >> Throw : Impact Location & Effect"
          " \n >> Summon : Owner type shouldn't be CASTER_UNIT"}},
        {"Halt", {"Death response has invalid data:  \n >> Halt : Which Unit type shouldn't be CASTER_UNIT"}},
    };
    for (const auto& [effect, errors] : cases) {
        Testing::LogCapture log;
        // The raw string is broken off inside the quotes of the effect name, so that each case can
        // put its own effect there.
        LoadSharedData(R"({"behaviors": {"Last": {"deathResponse": {"effect": ")" + effect + R"("}}},
            "units": {"Imp": {}},
            "effects": {"Summon": {"spawn": {"unit": "Imp", "count": 1}}, "Halt": {"stop": {"whichUnit": "CASTER_UNIT"}},
                        "Throw": {"launchMissile": {"effect": "Summon", "impactLocation": "CASTER_UNIT"}},
                        "Loop": {"set": {"effectList": ["Back"]}}, "Back": {"set": {"effectList": ["Loop"]}}}})");
        EXPECT_EQ(log.Errors, errors) << effect;
    }
}

TEST(PlayerInfo, GoldChangesCountAsEarnedOrSpent)
{
    // The player starts with 50, which does not count as earned. Going to 100 earns 50, going down
    // to 30 spends 70, and setting 30 again changes nothing.
    PlayerInfoBufferElement player(1, 1, 50);
    for (const int gold : {100, 30, 30})
        player.SetGold(gold);
    EXPECT_EQ(player.GoldStats.MaxGold, 100);
    EXPECT_EQ(player.GoldStats.GoldEarned, 50);
    EXPECT_EQ(player.GoldStats.GoldSpent, 70);
}

} // namespace
} // namespace ZEVO::Engine
