// Decides what the schema's options mean: `view_default`, `reference` and `resolve_always` (`ReadDefault`,
// `ReadReference`), and the C++ names of types, fields and values.

#include "Tools/ViewGenerator/Schema.h"

#include "Engine/Proto/Reflection.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ZEVO::Tools::Schema {

namespace pb = google::protobuf;

namespace {

// Serves two purposes: the options are looked up under this package, and Load turns only files
// whose package starts with it into output.
constexpr std::string_view EnginePackage = "zevo.engine.proto";

// Being noreturn lets TypeOf end in this call without returning a value.
[[noreturn]] void Fail(const pb::FieldDescriptor& field, std::string_view reason)
{
    throw std::runtime_error(fmt::format("{}: {}: {}", field.file()->name(), field.full_name(), reason));
}

/// Unlike an enumeration value, a field keeps the capitals that it has.
std::string MemberName(std::string_view schemaName)
{
    std::string name;
    // Empty pieces come from leading or doubled underscores. "max_HP" gives "MaxHP".
    for (const std::string_view piece : Platform::Split(schemaName, '_')) {
        if (!piece.empty())
            name += Platform::ToUpper(piece.substr(0, 1)).append(piece.substr(1));
    }
    return name;
}

std::string EnumValueName(const pb::EnumValueDescriptor& value)
{
    const std::string_view name = value.name();
    const std::string& prefix = value.type()->name();
    // Tries each underscore as the end of a prefix that repeats the enumeration's name. For
    // UNIT_TYPE_MELEE in UnitType, the first cut compares "Unit" and fails, the second compares
    // "UnitType" and leaves "Melee".
    for (std::size_t cut = name.find('_'); cut != name.npos; cut = name.find('_', cut + 1)) {
        const std::string rest = Engine::Proto::ToPascalCase(name.substr(cut + 1));
        // A name cannot start with a digit, so STAGE_2 in Stage keeps its prefix and becomes
        // "Stage2".
        const bool isIdentifier = !rest.empty() && rest[0] > '9';
        if (isIdentifier && Engine::Proto::ToPascalCase(name.substr(0, cut)) == prefix)
            return rest;
    }
    return Engine::Proto::ToPascalCase(name);
}

std::string StemOf(const pb::FileDescriptor& file)
{
    // Directories stay in the stem: "units/base.proto" gives "units/base". A name without a dot is
    // kept whole.
    return file.name().substr(0, file.name().rfind('.'));
}

/// The engine's own package gives "Proto", and one below it its last name.
std::string FamilyOf(const pb::FileDescriptor& file)
{
    return MemberName(Platform::Split(file.package(), '.').back());
}

template <typename Descriptor>
TypeName NameOf(const Descriptor& type)
{
    // Drops the package and the dot after it, so the type must have a package. In
    // zevo.engine.proto.Unit.HealthBarOption that is 17 + 1 characters, which leaves
    // "Unit.HealthBarOption" and then the flat name "Unit_HealthBarOption".
    const std::string path = type.full_name().substr(type.file()->package().size() + 1);
    return {FamilyOf(*type.file()), Platform::ReplaceAll(path, ".", "_"), type.name()};
}

FieldType TypeOf(const pb::FieldDescriptor& field)
{
    // Up to UInt32 both enumerations list the types in one order, protobuf's from 1.
    switch (field.type()) {
    case pb::FieldDescriptor::TYPE_ENUM:
        return FieldType::Enum;
    case pb::FieldDescriptor::TYPE_DOUBLE:
    case pb::FieldDescriptor::TYPE_FLOAT:
    case pb::FieldDescriptor::TYPE_INT64:
    case pb::FieldDescriptor::TYPE_UINT64:
    case pb::FieldDescriptor::TYPE_INT32:
    case pb::FieldDescriptor::TYPE_UINT32:
    case pb::FieldDescriptor::TYPE_BOOL:
    case pb::FieldDescriptor::TYPE_STRING:
    case pb::FieldDescriptor::TYPE_MESSAGE:
        // Protobuf counts from 1 and FieldType from 0, so TYPE_INT32, which is 5, becomes 4.
        // Reordering FieldType breaks this cast without a compile error.
        return static_cast<FieldType>(field.type() - 1);
    // Bytes, groups and the fixed and sint types end here. A cast would turn them into values that
    // the generator has no case for.
    default:
        Fail(field, fmt::format("records cannot hold the type {}", field.type_name()));
    }
}

/// One of the options of native_options.proto.
std::optional<std::string> OptionOf(const pb::FieldDescriptor& field, std::string_view name)
{
    // A schema that never imports the options has no such extension in its pool, and its fields
    // then count as having no option.
    const pb::FieldDescriptor* option =
        field.file()->pool()->FindExtensionByName(fmt::format("{}.{}", EnginePackage, name));
    if (!option)
        return std::nullopt;
    // Whether the option was parsed or kept as an unknown field depends on what is linked; its bytes do not.
    pb::UnknownFieldSet options;
    options.ParseFromString(field.options().SerializeAsString());
    for (int i = 0; i < options.field_count(); ++i) {
        // The value is taken as length-delimited text, so this works only for options declared as
        // strings. The first occurrence wins.
        if (options.field(i).number() == option->number())
            return options.field(i).length_delimited();
    }
    return std::nullopt;
}

// An empty result means that the text is not a value of the type; ReadDefault turns it into an
// error. Numbers, bools and enumeration values all travel as a double.
std::optional<double> ParseDefault(const pb::FieldDescriptor& source, FieldType type, const std::string& text)
{
    if (type == FieldType::Bool)
        return text == "true" || text == "false" ? std::optional<double>(text == "true") : std::nullopt;
    if (type == FieldType::Enum) {
        // The option names the value as the schema spells it, such as UNIT_TYPE_MELEE, not by its
        // shortened C++ name.
        const pb::EnumValueDescriptor* value = source.enum_type()->FindValueByName(text);
        return value ? std::optional<double>(value->number()) : std::nullopt;
    }
    // Integers of every width go through the 32-bit parser, and a 32-bit integer fits exactly in a
    // double.
    if (type != FieldType::Double && type != FieldType::Float)
        return Platform::ParseInt32(text);
    const std::optional<double> number = Platform::ParseDouble(text);
    // Infinity and NaN count as invalid.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

void ReadDefault(const pb::FieldDescriptor& source, Field& field)
{
    const std::optional<std::string> text = OptionOf(source, "view_default");
    if (!text)
        return;
    // With lists, maps and messages ruled out, source itself carries the type and the enumeration
    // that ParseDefault consults. For a map it would describe the entry instead.
    if (!field.IsScalar())
        Fail(source, "only a single value can have a view_default");
    // Text is optional, so an explicit empty default differs from none. For numbers, no default
    // and a default of 0 are the same.
    if (field.Type == FieldType::String)
        field.DefaultText = text;
    else if (const std::optional<double> number = ParseDefault(source, field.Type, *text))
        field.DefaultNumber = *number;
    else
        Fail(source, fmt::format("view_default \"{}\" is not a value of the field's type", *text));
}

void ReadReference(const pb::FieldDescriptor& source, Field& field)
{
    field.ReferenceCategory = OptionOf(source, "reference").value_or("");
    const std::optional<std::string> slot = OptionOf(source, "resolve_always");
    // A list of strings passes. A map fails, because its Type is that of its values, which are
    // messages.
    if (!field.ReferenceCategory.empty() && field.Type != FieldType::String)
        Fail(source, "only a string can be a reference");
    if (slot && (field.ReferenceCategory.empty() || field.IsRepeated))
        Fail(source, "resolve_always needs a single string with a reference");
    field.ResolveAlways = slot.has_value();
    // The text of resolve_always names the id getter. Otherwise the field's name gets a suffix:
    // Owner gives "OwnerId", a list Tags gives "TagsIds". The name is set even without a
    // reference; the view writes a getter only where IdSlot is set.
    field.IdName = slot ? MemberName(*slot) : field.Name + (field.IsRepeated ? "Ids" : "Id");
}

Field ReadField(const pb::FieldDescriptor& source, File& file)
{
    // Protobuf stores a map as a repeated entry message with a key and a value. Type and target
    // come from the value, while name, number and options come from the field itself. For the same
    // reason IsRepeated has to exclude maps.
    const pb::FieldDescriptor& value = source.is_map() ? *source.message_type()->map_value() : source;
    Field field{.Name = MemberName(source.name()),
                .ProtoName = source.name(),
                .JsonName = source.json_name(),
                .Number = source.number(),
                .Type = TypeOf(value),
                .IsRepeated = source.is_repeated() && !source.is_map(),
                .IsMap = source.is_map()};
    if (field.IsMap &&
        (field.Type != FieldType::Message || TypeOf(*source.message_type()->map_key()) != FieldType::String))
        Fail(source, "a map must lead from strings to messages");
    if (field.IsRepeated && field.Type == FieldType::Bool)
        Fail(source, "records cannot hold lists of bools");

    // The descriptor is null unless the field is of that kind, so at most one of the two calls
    // below sets Target. Types of the same file are left out of Uses, or a view header would
    // include itself.
    const auto use = [&](const auto* type) {
        if (!type)
            return;
        field.Target = NameOf(*type);
        if (type->file() != source.file())
            file.Uses.insert(StemOf(*type->file()));
    };
    use(value.message_type());
    use(value.enum_type());
    ReadDefault(source, field);
    ReadReference(source, field);
    return field;
}

Enum ReadEnum(const pb::EnumDescriptor& source)
{
    Enum result{NameOf(source), source.full_name()};
    for (int i = 0; i < source.value_count(); ++i)
        result.Values.push_back({source.value(i)->number(), EnumValueName(*source.value(i)), source.value(i)->name()});
    return result;
}

/// Oneofs that exist only to give one field presence do not count.
void ReadOneofs(const pb::Descriptor& source, Message& message)
{
    // Protobuf puts the oneofs it makes up for optional fields after the real ones, so these
    // indices reach only real ones.
    for (int i = 0; i < source.real_oneof_decl_count(); ++i) {
        const pb::OneofDescriptor& group = *source.oneof_decl(i);
        if (group.field_count() == 1 && group.name().starts_with("dummy_oneof_for_"))
            continue;

        Oneof oneof{.Name = MemberName(group.name())};
        const std::string caseName = oneof.Name + "OneofCase";
        // Field numbers start at 1, so 0 is free to mean that nothing is selected, which is also
        // what a zeroed record holds. A oneof target in Unit gives Unit_TargetOneofCase, with
        // TargetOneofCase as its alias.
        oneof.Case = {{message.Name.Family, message.Name.Flat + "_" + caseName, caseName},
                      group.full_name(),
                      {{0, "None", "none"}}};
        for (int member = 0; member < group.field_count(); ++member) {
            // The descriptor's index is valid for Fields only because AddMessage appends every
            // field in schema order before it calls ReadOneofs.
            Field& field = message.Fields[group.field(member)->index()];
            // Counts the oneofs kept so far and not i, because skipped groups take no place in
            // Oneofs.
            field.Oneof = static_cast<int>(message.Oneofs.size());
            oneof.Case.Values.push_back({field.Number, field.Name, field.ProtoName});
        }
        message.Oneofs.push_back(std::move(oneof));
    }
}

void AddMessage(const pb::Descriptor& source, File& file)
{
    Message message{NameOf(source), source.full_name()};
    for (int i = 0; i < source.nested_type_count(); ++i) {
        // Map entries are messages that protobuf makes up. ReadField looks through them, so they
        // need no record.
        if (source.nested_type(i)->options().map_entry())
            continue;
        // Nested messages join the file's list before the one that encloses them.
        AddMessage(*source.nested_type(i), file);
        message.NestedMessages.push_back(NameOf(*source.nested_type(i)));
    }
    for (int i = 0; i < source.enum_type_count(); ++i) {
        file.Enums.push_back(ReadEnum(*source.enum_type(i)));
        message.NestedEnums.push_back(file.Enums.back().Name);
    }
    for (int i = 0; i < source.field_count(); ++i)
        message.Fields.push_back(ReadField(*source.field(i), file));
    ReadOneofs(source, message);
    for (const Oneof& oneof : message.Oneofs)
        file.Enums.push_back(oneof.Case);
    // Must come after the fields and the oneofs are complete, since both take up space, and before
    // the message is moved away.
    LayOut(message);
    file.Messages.push_back(std::move(message));
}

File ReadFile(const pb::FileDescriptor& source)
{
    File file{StemOf(source), FamilyOf(source)};
    for (int i = 0; i < source.enum_type_count(); ++i)
        file.Enums.push_back(ReadEnum(*source.enum_type(i)));
    for (int i = 0; i < source.message_type_count(); ++i)
        AddMessage(*source.message_type(i), file);
    return file;
}

} // namespace

bool Message::HasFieldNamed(std::string_view name) const
{
    return std::ranges::find(Fields, name, &Field::Name) != Fields.end();
}

std::vector<File> Load(Platform::ByteSpan descriptorSet)
{
    pb::FileDescriptorSet set;
    if (!set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size())))
        throw std::runtime_error("The input is not a descriptor set.");

    // The pool owns every descriptor and dies on return, so a File may keep only copies of names
    // and numbers, never a descriptor pointer.
    pb::DescriptorPool pool;
    std::vector<File> files;
    for (const pb::FileDescriptorProto& entry : set.file()) {
        // BuildFile fails when an import is not yet in the pool, so the set must list each file
        // after those it imports.
        const pb::FileDescriptor* file = pool.BuildFile(entry);
        if (!file)
            throw std::runtime_error(fmt::format("{} cannot be loaded.", entry.name()));
        // Other files are still built above, because later ones may import them. A file that
        // declares only extensions yields no output.
        if (file->package().starts_with(EnginePackage) && file->message_type_count() + file->enum_type_count() > 0)
            files.push_back(ReadFile(*file));
    }
    return files;
}

} // namespace ZEVO::Tools::Schema
