/*
 * Guards the record schema against unnoticed change. Collect walks the descriptors from a root
 * message and gathers each type it can reach, and the tests compare the result with stored sizes,
 * offsets, member orders and names. Other tests send JSON through a compiled image or a protobuf
 * message into records and read it back through views. Together they cover the route from source
 * data to typed reads, including what a read gives when nothing was set.
 */
#include "Engine/Definitions/FromProto.h"
#include "Engine/Definitions/Records.h"
#include "Engine/Definitions/data_file.view.h"
#include "Engine/Native/Reflection/NativeValue.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/settings.pb.h"
#include "Tests/Engine/Definitions/StoredLayouts.h"
#include "Tests/Engine/Definitions/Support/GameData.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <map>

namespace ZEVO::Engine::Native {
namespace {

using namespace Testing;

using Descriptors = std::map<std::string_view, const NativeMessageDescriptor*>;

// Walks the message types depth first. A type that is already in the map ends the recursion, which
// is what lets messages contain themselves. Null is accepted because fields without a message type
// are passed on as they are.
void Collect(const NativeMessageDescriptor* type, Descriptors& found)
{
    // The package prefix is cut by length without being compared, so keys are names such as
    // "trigger.ForEachNumberStatement".
    constexpr std::string_view Package = "zevo.engine.proto.";
    if (!type || !found.emplace(type->FullName.substr(Package.size()), type).second)
        return;
    // A map field leads on through the type of its values.
    for (const NativeFieldDescriptor& field : type->Fields)
        Collect(field.IsMap ? field.ValueMessageType : field.MessageType, found);
}

// The member pointer picks which offset to look at, so one search serves both case and flag
// offsets. It gives the first one in record order, or None when no field has such an offset.
int FirstOffset(const NativeMessageDescriptor& type, int NativeFieldDescriptor::*offset)
{
    for (const NativeFieldDescriptor& field : type.Fields) {
        if (field.*offset != NativeFieldDescriptor::None)
            return field.*offset;
    }
    return None;
}

TEST(Schema, EveryRecordHasItsStoredLayout)
{
    // The roots and all types reachable from them must match StoredLayouts one to one, so a new
    // message needs a new stored entry.
    Descriptors all;
    for (const NativeMessageDescriptor* root :
         {&Views::DataFile::Descriptor, &Views::ProjectSettings::Descriptor, &Views::EffectTarget::Descriptor,
          &Views::EffectUnitTarget::Descriptor, &Views::EffectTargetType::Descriptor,
          &Views::ValidatorExpressions::Descriptor, &Views::ActorExpressions::Descriptor})
        Collect(root, all);

    for (const RecordLayout& stored : StoredLayouts) {
        SCOPED_TRACE(stored.Message);
        // Extracting removes the type from the map. What is left after the loop has no stored
        // layout, and a message listed twice fails the second time as "no such record".
        const auto found = all.extract(stored.Message);
        if (!found) {
            ADD_FAILURE() << "no such record";
            continue;
        }
        // A changed size or offset means that the record is laid out differently from the stored
        // table, even if all fields still read correctly by name.
        EXPECT_EQ(found.mapped()->RecordSize, stored.Size);
        EXPECT_EQ(FirstOffset(*found.mapped(), &NativeFieldDescriptor::CaseOffset), stored.CaseOffset);
        EXPECT_EQ(FirstOffset(*found.mapped(), &NativeFieldDescriptor::HasOffset), stored.FirstFlagOffset);
    }
    for (const auto& [name, type] : all)
        ADD_FAILURE() << name << " is missing from StoredLayouts";
}

TEST(Schema, PointersNameTheirRecordInFull)
{
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((NativePointer<ProtoNative::Ability>{2, 128}.ToString()),
              "pointer(ZEVO.Engine.ProtoNative.Ability@2:128)");
    EXPECT_EQ(NativePointer<TriggerNative::Trigger>().ToString(), "pointer(ZEVO.Engine.TriggerNative.Trigger@0:0)");
}

TEST(Schema, TriggerRecordsKeepTheSchemaOrderAndItsSpellings)
{
    // Members follow the schema's declaration order, not the field numbers, and data paths use these names.
    struct Case {
        std::string_view message;
        std::string_view fields; ///< "number:schema name" in record order
    };
    // The numbers need not rise. In ForEachNumberStatement, 5:increment stands before 4:body
    // because it is declared first.
    constexpr Case Cases[] = {
        {"trigger.VariableDefinition",
         "1:type 7:string_value_type 6:variable_type 2:name 3:instance_id 4:source 5:initialExpression"},
        {"trigger.CustomFunctionDefinition", "1:instance_id 2:name 3:parameters 4:return_type 8:return_string_type "
                                             "7:return_variable_type 5:local_variables 6:statements"},
        {"trigger.ForEachNumberStatement", "1:target_variable_ref 2:from 3:to 5:increment 4:body"},
        {"trigger.AssignmentStatement", "1:left_operand 2:right_operad"},
        {"trigger.CreateArrayExpression", "2:target_type 1:array"},
        {"trigger.CreateTableExpression", "2:target_type 1:table"},
        {"trigger.CreateCompositeTypeInstanceExpression", "2:target_type 1:members"},
    };
    Descriptors all;
    Collect(&Views::DataFile::Descriptor, all);
    // The lookup throws for a message that cannot be reached from DataFile, so the cases also
    // prove that these trigger types are part of the game data.
    for (const Case& c : Cases) {
        std::string fields;
        for (const NativeFieldDescriptor& field : all.at(c.message)->Fields)
            fields += fmt::format("{}{}:{}", fields.empty() ? "" : " ", field.Number, field.ProtoName);
        EXPECT_EQ(fields, c.fields) << c.message;
    }
    // The operator is found by position: the fourth member in record order must be the message
    // that holds operator_type. Reordering LogicalExpression breaks this line too.
    const NativeEnumDescriptor& comparison =
        *all.at("trigger.LogicalExpression")->Fields[3].MessageType->FindField("operator_type")->EnumType;
    EXPECT_EQ(comparison.NameOf(1), "NotEuqal");
}

/// Takes each member of a message's oneof through an image, with its first number set where it has one, and gives how
/// many there were. `module` is a `DataFile` with "@" where the message goes.
int RoundTripEveryKind(const NativeMessageDescriptor& type, std::string_view module,
                       MessageView (*find)(const NativeDataFile&))
{
    int count = 0;
    for (const NativeFieldDescriptor& kind : type.Fields) {
        // Members outside a oneof are neither tested nor counted, so the result is the number of
        // choices.
        if (!kind.IsInOneof())
            continue;
        ++count;
        // The message type is used without a null check, so each member of the oneof must itself
        // be a message.
        const std::span members = kind.MessageType->Fields;
        // Looks for the first double that is not a list. A kind without one gets an empty body,
        // and only its case number is checked.
        const auto number = std::ranges::find_if(
            members, [](const auto& field) { return field.FieldType == FieldType::Double && !field.IsRepeated; });
        const std::string body = number == members.end() ? "" : fmt::format(R"("{}": 12.5)", number->JsonName);

        std::string json(module);
        // Doubled braces are literal braces to fmt, so a kind "damage" without a number puts
        // {"damage": {}} where the "@" was. A template without "@" makes replace throw.
        const auto file =
            MakeDataFile({json.replace(json.find('@'), 1, fmt::format(R"({{"{}": {{{}}}}})", kind.JsonName, body))});
        const MessageView view = find(*file);
        // The case slot holds the field number of the chosen member, which must survive compiling
        // and loading.
        EXPECT_EQ(view.ReadCase(kind.CaseOffset), kind.Number) << kind.JsonName;
        if (number != members.end()) {
            // Both gets throw if the value has another type, so the kind must read as a message
            // and the number as a double. 12.5 has an exact binary form, so plain equality is
            // enough.
            EXPECT_EQ(std::get<double>(GetField(std::get<MessageView>(GetField(view, kind)), *number)), 12.5)
                << kind.JsonName;
        }
    }
    return count;
}

TEST(Schema, EveryEffectAndActorActionSurvivesAnImage)
{
    const auto effect = [](const NativeDataFile& file) -> MessageView { return file.Effects().Find("E"); };
    // The count is fixed on purpose: adding or removing an effect kind fails here until the number
    // is changed with it.
    EXPECT_EQ(RoundTripEveryKind(Views::Effect::Descriptor, R"({"effects": {"E": @}})", effect), 39);

    const auto action = [](const NativeDataFile& file) -> MessageView {
        // The macro's first event and its first action are where the "@" in the template below
        // stands.
        return file.ActorEventMacros().Find("M").Events()[0].Actions()[0];
    };
    EXPECT_EQ(RoundTripEveryKind(Views::ActorAction::Descriptor,
                                 R"({"actorEventMacros": {"M": {"events": [{"actions": [@]}]}}})", action),
              38);
}

TEST(Schema, DefaultsApplyOnlyWhereNothingIsSet)
{
    NativeArena arena;
    // Neither the components nor the unit stats were set, yet reading through both still ends at
    // the schema default.
    EXPECT_EQ(Views::Unit(arena).Components().UnitStats().Radius(), 0.2);

    const auto shake = MakeView<Views::ActorAction>(arena, R"({"shakeCamera": {}})").ShakeCamera().Parameters();
    EXPECT_EQ(shake.Duration(), 0.18);
    EXPECT_EQ(shake.Strength(), 0.1);
    EXPECT_EQ(shake.Vibrato(), 200);
    // Whether the field is set decides, not its value: an absent volume reads 1, while an explicit
    // 0 stays 0.
    EXPECT_EQ(MakeView<Views::ActorAction>(arena, R"({"playSound": {}})").PlaySound().Volume(), 1);
    EXPECT_EQ(MakeView<Views::ActorAction>(arena, R"({"playSound": {"volume": 0}})").PlaySound().Volume(), 0);
}

TEST(Schema, ProjectSettingsComeFromTheirMessage)
{
    const auto message = Proto::FromJson<zevo::engine::proto::ProjectSettings>(R"({
        "game": {"simulationFrameRate": 7, "initializationFrameCount": 0}, "build": {},
        "projectInfo": {"type": "LIBRARY", "version": "1.2"},
        "input": {"keyMappings": [{"name": "Up"}, {"name": "Down"}]}, "font": {}})");
    const NativeObjectHandle<ProtoNative::ProjectSettings> record;
    // The copy allocates its strings, lists and nested records in the record's arena, so each
    // pointer below has to be resolved against that same arena.
    FromProto(record.Arena(), message, record.Value());
    const ProtoNative::ProjectInfo& info = record.Value().ProjectInfo.Resolve(record.Arena());
    EXPECT_EQ(info.Version().GetStringValue(record.Arena()), "1.2");
    EXPECT_FALSE(info.HasEntryMap());

    // A list is made at its final size and filled in order; an empty one still gets a header, but no block.
    const auto& keys = record.Value().Input.Resolve(record.Arena()).KeyMappings;
    EXPECT_EQ(keys.Header(record.Arena()).Capacity, 2);
    EXPECT_EQ(keys.GetAccessor(record.Arena())[1].Resolve(record.Arena()).Name().GetStringValue(record.Arena()),
              "Down");
    const auto& fonts = record.Value().Font.Resolve(record.Arena()).OverrideFonts;
    EXPECT_FALSE(fonts.IsNull());
    EXPECT_TRUE(fonts.Header(record.Arena()).Data.IsNull());

    // The store puts a view with an arena of its own over the plain record, so the reads below go
    // through the view to the copied data.
    const NativeProtoWithParent<ProtoNative::ProjectSettings, Views::ProjectSettings> store(record);
    const Views::ProjectSettings settings = store.Value();
    EXPECT_EQ(settings.Game().InitializationFrameCount(), 0);
    // The number 7 comes back as digits, while the JSON name LIBRARY comes back as Library.
    EXPECT_EQ(EnumName(settings.Game().SimulationFrameRate()), "7");
    EXPECT_EQ(EnumName(settings.ProjectInfo().Type()), "Library");
    // "build" was given but empty, so 10 is a default. The canvas was not given at all, which is
    // what CanvasIsDefault reports.
    EXPECT_EQ(settings.Build().ImageCompressionQuality(), 10);
    EXPECT_TRUE(settings.CanvasIsDefault());

    EXPECT_EQ(ViewFromProto<Views::ProjectInfo>(store.Arena(), message.project_info()).Version().ToString(), "1.2");
    // The message is a ProjectSettings, so asking for a GameSettings view of it must throw instead
    // of copying fields that do not match.
    EXPECT_THROW(ViewFromProto<Views::GameSettings>(store.Arena(), message), std::invalid_argument);
}

} // namespace
} // namespace ZEVO::Engine::Native
