/*
 * Builds accessors from dotted field paths and uses them to read and write views without naming
 * the fields in code. BuildModifier checks a path against the message descriptor alone, so
 * misspelled fields fail at once, while map keys and list indexes are looked up only when the
 * accessor meets data. The tests cover both stages, then the conversions between numbers,
 * enumerations and stored types.
 */
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Native/Reflection/NativeProtoModifier.h"
#include "Platform/Core/Text.h"
#include "Tests/Engine/Definitions/Support/GameData.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace ZEVO::Engine::Native {
namespace {

using namespace Testing;

// The view type supplies the descriptor from which the path starts, so the same text can be valid
// for one view and not for another.
template <typename View>
NativeProtoModifier Path(std::string_view dotted)
{
    const std::vector<std::string_view> pieces = Platform::Split(dotted, '.');
    return BuildModifier(View::Descriptor, std::vector<std::string>(pieces.begin(), pieces.end()));
}

TEST(FieldPath, WritesTheMergedViewAndLeavesTheModuleAlone)
{
    const auto file =
        MakeDataFile({R"({"effects": {"Burn": {"persistent": {"periodicDurations": [1, 2], "startEffect": "A"}},
                                                    "Blaze": {"parent": "Burn"}}})"});
    const Views::Effect burn = file->Effects().Find("Burn");
    // Schema names and JSON names both work as pieces, and an index may carry a sign and spaces: "
    // +1 " means element 1, whose value is 2 before the write.
    const auto duration = Path<Views::Effect>("persistent.periodic_durations. +1 ");
    const auto start = Path<Views::Effect>("persistent.startEffect");
    duration.SetNumber(burn, 5);
    start.SetString(burn, "B");

    EXPECT_EQ(burn.Persistent().PeriodicDurations()[1], 5);
    EXPECT_EQ(burn.Persistent().StartEffect().ToString(), "B");
    // Blaze inherits from Burn, yet it still reads 2 and "A" after the write. Changes to a merged
    // view reach neither its source layer nor the definitions derived from it.
    for (const MessageView untouched : {burn.ParentView(), MessageView(file->Effects().Find("Blaze"))}) {
        EXPECT_EQ(duration.GetNumber(untouched), 2);
        EXPECT_EQ(start.GetString(untouched), "A");
    }
}

TEST(FieldPath, StepsThroughMapsAndLists)
{
    NativeArena arena;
    const auto data = MakeView<Views::DataFile>(arena, R"({"weapons": {"Bow": {"channeled": true}},
        "ingameSettings": {"towerBuildLimits": [{"buildLimit": 3}]}})");
    EXPECT_TRUE(Path<Views::DataFile>("weapons.Bow.channeled").GetBool(data));
    EXPECT_EQ(Path<Views::DataFile>("ingameSettings.towerBuildLimits.0.buildLimit").GetNumber(data), 3);

    // "Axe" is a well-formed key, so the path builds, and the failure comes only when the map has
    // no such entry.
    EXPECT_EQ(FailureOf([&] { Path<Views::DataFile>("weapons.Axe.channeled").GetBool(data); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { Path<Views::DataFile>("ingameSettings.towerBuildLimits.1.cardId").SetNumber(data, 1); }),
              "Index out of range: 1");
    // The accessor was built for a weapon and refuses a view of another message type.
    EXPECT_THROW(Path<Views::Weapon>("channeled").GetBool(data), std::invalid_argument);
}

TEST(FieldPath, NestedListOrMapStaysOne)
{
    NativeArena arena;
    const auto data = MakeView<Views::DataFile>(arena, R"({"weapons": {"Bow": {"validators": ["A"]}}})");
    EXPECT_TRUE(Path<Views::DataFile>("localizationEntries.Title.translations").IsMap());
    EXPECT_FALSE(Path<Views::DataFile>("weapons.Bow.validators.0").IsRepeated());

    // Without an index the path means the list itself. It counts as a string field by its
    // elements, but the string accessors do not treat it as one value: reading gives nothing and
    // writing is ignored.
    const auto validators = Path<Views::DataFile>("weapons.Bow.validators");
    EXPECT_TRUE(validators.IsRepeated() && validators.IsString());
    EXPECT_EQ(validators.GetString(data), std::nullopt);
    validators.SetString(data, "ignored");

    // The untyped list is a handle on the stored data, so the changes show through the typed view
    // below. The refused number adds no element, hence the count of 1.
    auto list = std::get<UntypedListView>(validators.Get(data));
    list.Clear();
    list.Add(NativeStringView(u"B"));
    EXPECT_THROW(list.Add(1.0), std::invalid_argument);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(data.Weapons().Find("Bow").Validators()[0].ToString(), "B");
}

TEST(FieldPath, ConvertsNumbersAndEnumerations)
{
    NativeArena arena;
    const Views::Effect effect(arena);
    const auto count = Path<Views::Effect>("persistent.periodicCount");
    // SetNumber cuts towards zero, holds values beyond the range to the nearest limit and turns
    // NaN into 0.
    for (const auto& [given, stored] :
         {std::pair{2.9, 2}, {-2.9, -2}, {1e30, INT_MAX}, {INFINITY, INT_MAX}, {-1e30, INT_MIN}, {NAN, 0}}) {
        count.SetNumber(effect, given);
        EXPECT_EQ(effect.Persistent().PeriodicCount(), stored) << given;
    }
    // Set does not convert as SetNumber does: a double is refused for an integer field even when
    // its value is whole.
    EXPECT_THROW(count.Set(effect, 1.0), std::invalid_argument);

    const auto unit = Path<Views::Effect>("damage.whichUnit");
    // Nothing is stored yet, so Get returns the default, 1, together with its enumeration type,
    // while GetNumber answers 0 for the same field.
    EXPECT_EQ(std::get<EnumValue>(unit.Get(effect)), (EnumValue{unit.EnumType(), 1}));
    EXPECT_EQ(unit.GetNumber(effect), 0);
    unit.Set(effect, unit.EnumType()->Find("CasterUnit")->Number);
    EXPECT_EQ(effect.Damage().WhichUnit(), Views::EffectUnitTarget::Types::Type::CasterUnit);
}

TEST(FieldPath, NegativeNumbersWrapInUnsignedFields)
{
    // The schema has no such field yet.
    static constexpr NativeFieldDescriptor Fields[] = {
        {.FieldType = FieldType::UInt32, .ProtoName = "mask", .HasOffset = 4}};
    // Static like Fields, because a constexpr descriptor that points at the fields needs their
    // address to be a constant.
    static constexpr NativeMessageDescriptor Type{"Sample", Fields, 8, 4, 1};
    NativeArena arena;
    const MessageView view(arena, Type, {}, {});
    const auto mask = BuildModifier(Type, std::vector<std::string>{"mask"});
    mask.SetNumber(view, -1);
    EXPECT_EQ(mask.GetNumber(view), UINT_MAX);
}

TEST(FieldPath, SaysWhatIsWrongWithAPath)
{
    // Field names are case-sensitive, so "Stats" fails where "stats" is found. A path must end at
    // a primitive: stopping at a message and stepping past a value are separate errors.
    for (const auto& [path, failure] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"weapons.Bow.Stats.range", R"(Cannot find field "Stats" in message type "zevo.engine.proto.Weapon".)"},
             {"weapons.Bow.validators.x", "Invalid index for field zevo.engine.proto.Weapon.validators: x"},
             {"weapons.Bow", "Field path must point to a primitive field"},
             {"weapons.Bow.stats", "Field path must point to a primitive field"},
             {"ingameSettings.towerBuildLimits.0", "Field path must point to a primitive field"},
             {"weapons.Bow.disabled.x", "Field path is beyond a primitive field."},
             {"weapons.Bow.validators.0.x", "Field path is beyond a primitive field."}}) {
        // Some compilers do not let a lambda capture a structured binding, but a plain variable
        // can always be captured.
        const std::string_view dotted = path;
        EXPECT_EQ(FailureOf([&] { Path<Views::DataFile>(dotted); }), failure);
    }
    EXPECT_THROW(BuildModifier(Views::DataFile::Descriptor, {}), std::out_of_range);
}

TEST(FieldPath, SchemaNamesAreLookedUpBeforeJsonNames)
{
    const NativeFieldDescriptor fields[] = {{.Number = 1, .ProtoName = "max_range", .JsonName = "maxRange"},
                                            {.Number = 2, .ProtoName = "maxRange", .JsonName = "maxRange"}};
    const NativeMessageDescriptor message{.FullName = "zevo.engine.proto.Test", .Fields = fields};
    // Both fields answer to maxRange in JSON and field 1 comes first, but the exact schema name of
    // field 2 wins.
    for (const auto& [name, number] : {std::pair{"maxRange", 2}, {"max_range", 1}})
        EXPECT_EQ(message.FindField(name)->Number, number) << name;
    EXPECT_EQ(message.FindField("MaxRange"), nullptr);
}

} // namespace
} // namespace ZEVO::Engine::Native
