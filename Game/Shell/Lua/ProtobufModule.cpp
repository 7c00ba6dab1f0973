// Decides how "pb" encodes and decodes messages by their schema's names; see ProtobufModule.h.
#include "Game/Shell/Lua/ProtobufModule.h"

#include "Game/Proto/card.pb.h"
#include "Game/Proto/common.pb.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Proto/in_app_purchase.pb.h"
#include "Game/Proto/patch_data.pb.h"
#include "Game/Proto/save.pb.h"
#include "Game/Proto/ship_upgrade.pb.h"
#include "Platform/Lua/Binding.h"
#include "Platform/Lua/State.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <limits>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;
namespace pb = google::protobuf;

namespace {

/// Naming one message of each schema file links the file in, and so puts its types in the generated pool.
void LinkSchemas()
{
    // Filled on the first call and kept from then on. A schema file that nothing links in has its
    // types missing from the pool, and `FindType` then reports them as unknown, so a new schema
    // file belongs in this list.
    static const pb::Descriptor* const linked[] = {zevo::tolvane::proto::CardDefinitions::descriptor(),
                                                   zevo::tolvane::proto::StringIntPair::descriptor(),
                                                   zevo::platform::proto::Configuration::descriptor(),
                                                   zevo::tolvane::proto::InAppPurchaseData::descriptor(),
                                                   zevo::tolvane::proto::PatchDataRequest::descriptor(),
                                                   zevo::tolvane::proto::SaveFile::descriptor(),
                                                   zevo::tolvane::proto::ShipUpgradeDefinitions::descriptor()};
    (void)linked;
}

// Takes the full name with its package, such as `zevo.tolvane.proto.SaveFile`; the short name
// alone is not found. The descriptor belongs to the pool, so the reference stays valid after the
// call.
const pb::Descriptor& FindType(const std::string& name)
{
    LinkSchemas();
    const pb::Descriptor* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (!type)
        throw Lua::Error(fmt::format("pb: unknown message type '{}'", name));
    return *type;
}

std::unique_ptr<pb::Message> NewMessage(const pb::Descriptor& type)
{
    // The factory owns the prototype, and `New` makes an empty message that the caller owns. The
    // generated factory knows the types of the generated pool, which is where `FindType` gets
    // them.
    return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(&type)->New());
}

// Reports a value of the wrong kind by the field's full name. As it does not return, callers use
// it as a guard and may rely on the kind in the lines after it.
[[noreturn]] void ThrowKind(const pb::FieldDescriptor& field, const Lua::Value& value)
{
    throw Lua::Error(fmt::format("pb: field '{}' cannot hold a {}", field.full_name(), value.TypeName()));
}

// Reads a whole number within `low` and `high`, both included, and throws for everything else, so
// that no value is cut or wrapped silently when a caller casts the result to a narrower type.
std::int64_t IntegerOf(const pb::FieldDescriptor& field, const Lua::Value& value, std::int64_t low, std::int64_t high)
{
    if (!value.IsNumber())
        ThrowKind(field, value);
    const double number = value.AsNumber();
    // A number with a fraction cannot equal any integer: 2.5 differs from whatever `AsInteger`
    // makes of it and is refused, while 3.0 passes as 3.
    if (value.GetType() == Lua::Type::Number && number != static_cast<double>(value.AsInteger()))
        throw Lua::Error(fmt::format("pb: field '{}' takes whole numbers, not {}", field.full_name(), number));
    const std::int64_t integer = value.AsInteger();
    // For an int32 field 3000000000 is above 2147483647 and throws. The same number fits a uint32
    // field, whose limit is 4294967295, but -1 does not.
    if (integer < low || integer > high)
        throw Lua::Error(fmt::format("pb: {} does not fit field '{}'", integer, field.full_name()));
    return integer;
}

// Accepts an enum value by name or by number. Names must match the schema exactly, case included.
// A number is checked for the range of int32 but not against the named values.
int EnumOf(const pb::FieldDescriptor& field, const Lua::Value& value)
{
    if (value.IsString()) {
        const pb::EnumValueDescriptor* named = field.enum_type()->FindValueByName(value.AsString());
        if (!named)
            throw Lua::Error(
                fmt::format("pb: '{}' is no value of {}", value.AsString(), field.enum_type()->full_name()));
        return named->number();
    }
    return static_cast<int>(
        IntegerOf(field, value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Declared ahead because the two call each other: `SetSingle` fills a nested message through
// `Fill`, and `Fill` sets its fields through `SetSingle`.
void Fill(pb::Message& message, const Lua::Value& table);

// Sets a field that holds one value, and also the key and the value of a map entry. It switches on
// the C++ type, so wire variants such as sint32 and sfixed32 share the int32 case.
void SetSingle(pb::Message& message, const pb::FieldDescriptor& field, const Lua::Value& value)
{
    const pb::Reflection& reflection = *message.GetReflection();
    using T = pb::FieldDescriptor;
    switch (field.cpp_type()) {
    case T::CPPTYPE_INT32:
        return reflection.SetInt32(&message, &field,
                                   static_cast<std::int32_t>(IntegerOf(field, value, INT32_MIN, INT32_MAX)));
    case T::CPPTYPE_INT64:
        return reflection.SetInt64(&message, &field, IntegerOf(field, value, INT64_MIN, INT64_MAX));
    case T::CPPTYPE_UINT32:
        return reflection.SetUInt32(&message, &field,
                                    static_cast<std::uint32_t>(IntegerOf(field, value, 0, UINT32_MAX)));
    // The upper limit is that of int64, not of uint64, because integers reach this code as signed
    // 64-bit values.
    case T::CPPTYPE_UINT64:
        return reflection.SetUInt64(&message, &field,
                                    static_cast<std::uint64_t>(IntegerOf(field, value, 0, INT64_MAX)));
    case T::CPPTYPE_FLOAT:
        if (!value.IsNumber())
            ThrowKind(field, value);
        // Fractions are fine here, but the value is rounded to the nearest float: 0.1 decodes
        // later as about 0.100000001.
        return reflection.SetFloat(&message, &field, static_cast<float>(value.AsNumber()));
    case T::CPPTYPE_DOUBLE:
        if (!value.IsNumber())
            ThrowKind(field, value);
        return reflection.SetDouble(&message, &field, value.AsNumber());
    case T::CPPTYPE_BOOL:
        // Takes true and false and nothing else. The numbers 0 and 1 are refused instead of being
        // read as truth values.
        if (value.GetType() != Lua::Type::Boolean)
            ThrowKind(field, value);
        return reflection.SetBool(&message, &field, value.AsBool());
    case T::CPPTYPE_ENUM:
        return reflection.SetEnumValue(&message, &field, EnumOf(field, value));
    // Fields of type `bytes` have this C++ type too, so binary data goes in as a Lua string.
    case T::CPPTYPE_STRING:
        if (!value.IsString())
            ThrowKind(field, value);
        return reflection.SetString(&message, &field, value.AsString());
    case T::CPPTYPE_MESSAGE:
        if (!value.IsTable())
            ThrowKind(field, value);
        // Asking for the mutable message already marks the field as set, so an empty table encodes
        // a message that is present but empty, unlike leaving the key out.
        return Fill(*reflection.MutableMessage(&message, &field), value);
    }
}

// The counterpart of `SetSingle` for one item of a list, with the same checks. It appends, so the
// order of the calls is the order of the items.
void AddRepeated(pb::Message& message, const pb::FieldDescriptor& field, const Lua::Value& value)
{
    const pb::Reflection& reflection = *message.GetReflection();
    using T = pb::FieldDescriptor;
    switch (field.cpp_type()) {
    case T::CPPTYPE_INT32:
        return reflection.AddInt32(&message, &field,
                                   static_cast<std::int32_t>(IntegerOf(field, value, INT32_MIN, INT32_MAX)));
    case T::CPPTYPE_INT64:
        return reflection.AddInt64(&message, &field, IntegerOf(field, value, INT64_MIN, INT64_MAX));
    case T::CPPTYPE_UINT32:
        return reflection.AddUInt32(&message, &field,
                                    static_cast<std::uint32_t>(IntegerOf(field, value, 0, UINT32_MAX)));
    case T::CPPTYPE_UINT64:
        return reflection.AddUInt64(&message, &field,
                                    static_cast<std::uint64_t>(IntegerOf(field, value, 0, INT64_MAX)));
    case T::CPPTYPE_FLOAT:
        if (!value.IsNumber())
            ThrowKind(field, value);
        return reflection.AddFloat(&message, &field, static_cast<float>(value.AsNumber()));
    case T::CPPTYPE_DOUBLE:
        if (!value.IsNumber())
            ThrowKind(field, value);
        return reflection.AddDouble(&message, &field, value.AsNumber());
    case T::CPPTYPE_BOOL:
        if (value.GetType() != Lua::Type::Boolean)
            ThrowKind(field, value);
        return reflection.AddBool(&message, &field, value.AsBool());
    case T::CPPTYPE_ENUM:
        return reflection.AddEnumValue(&message, &field, EnumOf(field, value));
    case T::CPPTYPE_STRING:
        if (!value.IsString())
            ThrowKind(field, value);
        return reflection.AddString(&message, &field, value.AsString());
    case T::CPPTYPE_MESSAGE:
        if (!value.IsTable())
            ThrowKind(field, value);
        // The new item joins the list before it is filled. If `Fill` throws, a half-filled item is
        // left behind, which does no harm because `encode` drops the whole message with the error.
        return Fill(*reflection.AddMessage(&message, &field), value);
    }
}

// Copies a Lua table into a message, going by the table's keys and not by the schema's fields. A
// misspelt key is therefore an error instead of a value that gets lost.
void Fill(pb::Message& message, const Lua::Value& table)
{
    const pb::Descriptor& type = *message.GetDescriptor();
    for (const auto& [key, value] : table.Entries()) {
        // Keys are the field names as the schema writes them, case included. A key that is no
        // string counts as unknown: the table `{5}` fails on field '1'.
        const pb::FieldDescriptor* field = key.IsString() ? type.FindFieldByName(key.AsString()) : nullptr;
        if (!field)
            throw Lua::Error(fmt::format("pb: {} has no field '{}'", type.full_name(), key.ToString()));
        // This has to come before the test for repeated fields, because protobuf counts a map as
        // repeated too and its table would otherwise be read as a list.
        if (field->is_map()) {
            if (!value.IsTable())
                ThrowKind(*field, value);
            const pb::Descriptor& entryType = *field->message_type();
            for (const auto& [entryKey, entryValue] : value.Entries()) {
                // Reflection shows a map as a list of small messages with a key and a value. `{a =
                // 1, b = 2}` adds two of them, and both halves go through the usual type checks.
                pb::Message& entry = *message.GetReflection()->AddMessage(&message, field);
                SetSingle(entry, *entryType.map_key(), entryKey);
                SetSingle(entry, *entryType.map_value(), entryValue);
            }
        } else if (field->is_repeated()) {
            if (!value.IsTable())
                ThrowKind(*field, value);
            // An empty table adds no items. The encoded bytes then hold nothing for the field, as
            // if the key had been left out.
            for (const Lua::Value& item : value.Items())
                AddRepeated(message, *field, item);
        } else {
            SetSingle(message, *field, value);
        }
    }
}

Lua::Value ToLua(const Lua::State& state, const pb::Message& message);

// Reads a field that holds one value, or one half of a map entry, and is the reverse of
// `SetSingle`.
Lua::Value SingleToLua(const Lua::State& state, const pb::Message& message, const pb::FieldDescriptor& field)
{
    const pb::Reflection& reflection = *message.GetReflection();
    using T = pb::FieldDescriptor;
    switch (field.cpp_type()) {
    case T::CPPTYPE_INT32:
        return reflection.GetInt32(message, &field);
    case T::CPPTYPE_INT64:
        // The cast settles on one 64-bit type, as protobuf's own may be a different C++ type of
        // the same size on some platforms.
        return static_cast<std::int64_t>(reflection.GetInt64(message, &field));
    case T::CPPTYPE_UINT32:
        // Widened before it reaches Lua, so 4294967295 stays positive instead of turning into -1.
        return static_cast<std::int64_t>(reflection.GetUInt32(message, &field));
    case T::CPPTYPE_UINT64:
        return static_cast<std::int64_t>(reflection.GetUInt64(message, &field));
    case T::CPPTYPE_FLOAT:
        return static_cast<double>(reflection.GetFloat(message, &field));
    case T::CPPTYPE_DOUBLE:
        return reflection.GetDouble(message, &field);
    case T::CPPTYPE_BOOL:
        return reflection.GetBool(message, &field);
    case T::CPPTYPE_ENUM:
        // Enums come out as numbers, not names. `EnumOf` takes numbers as well, so a decoded table
        // can be encoded again.
        return reflection.GetEnumValue(message, &field);
    case T::CPPTYPE_STRING:
        return reflection.GetString(message, &field);
    case T::CPPTYPE_MESSAGE:
        return ToLua(state, reflection.GetMessage(message, &field));
    }
    // The cases above cover all of protobuf's C++ types and return. This line just gives the
    // function an end.
    return {};
}

// `SingleToLua` for one item of a list. `index` counts from 0, as protobuf does, and must be below
// the field's size.
Lua::Value ItemToLua(const Lua::State& state, const pb::Message& message, const pb::FieldDescriptor& field, int index)
{
    const pb::Reflection& reflection = *message.GetReflection();
    using T = pb::FieldDescriptor;
    switch (field.cpp_type()) {
    case T::CPPTYPE_INT32:
        return reflection.GetRepeatedInt32(message, &field, index);
    case T::CPPTYPE_INT64:
        return static_cast<std::int64_t>(reflection.GetRepeatedInt64(message, &field, index));
    case T::CPPTYPE_UINT32:
        return static_cast<std::int64_t>(reflection.GetRepeatedUInt32(message, &field, index));
    case T::CPPTYPE_UINT64:
        return static_cast<std::int64_t>(reflection.GetRepeatedUInt64(message, &field, index));
    case T::CPPTYPE_FLOAT:
        return static_cast<double>(reflection.GetRepeatedFloat(message, &field, index));
    case T::CPPTYPE_DOUBLE:
        return reflection.GetRepeatedDouble(message, &field, index);
    case T::CPPTYPE_BOOL:
        return reflection.GetRepeatedBool(message, &field, index);
    case T::CPPTYPE_ENUM:
        return reflection.GetRepeatedEnumValue(message, &field, index);
    case T::CPPTYPE_STRING:
        return reflection.GetRepeatedString(message, &field, index);
    case T::CPPTYPE_MESSAGE:
        return ToLua(state, reflection.GetRepeatedMessage(message, &field, index));
    }
    return {};
}

// Builds a table from the fields that are set. Nested messages come back here through
// `SingleToLua` and `ItemToLua`, so the recursion goes as deep as the message does.
Lua::Value ToLua(const Lua::State& state, const pb::Message& message)
{
    const Lua::Value table = state.NewTable();
    const pb::Reflection& reflection = *message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // Lists set fields and lists that are not empty. A proto3 number that is 0 and has no presence
    // of its own is left out, so the script reads nil and has to supply the default itself.
    reflection.ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        // Tested before repeated fields for the same reason as in `Fill`. The entries become keys
        // and values of one Lua table.
        if (field->is_map()) {
            const Lua::Value map = state.NewTable();
            const pb::Descriptor& entryType = *field->message_type();
            for (int i = 0; i < reflection.FieldSize(message, field); ++i) {
                const pb::Message& entry = reflection.GetRepeatedMessage(message, field, i);
                map.Set(SingleToLua(state, entry, *entryType.map_key()),
                        SingleToLua(state, entry, *entryType.map_value()));
            }
            table.Set(field->name(), map);
        } else if (field->is_repeated()) {
            std::vector<Lua::Value> items;
            for (int i = 0; i < reflection.FieldSize(message, field); ++i)
                items.push_back(ItemToLua(state, message, *field, i));
            table.Set(field->name(), state.ToLua(items));
        } else {
            table.Set(field->name(), SingleToLua(state, message, *field));
        }
    }
    return table;
}

} // namespace

// Makes the table that scripts use as `pb`. `decode` keeps a reference to the state for the tables
// it builds, so the state must outlive the module; `encode` returns a string and needs none.
Lua::Value MakeProtobufModule(const Lua::State& state)
{
    const Lua::Value module = state.NewTable();
    module.Set("encode", Lua::Function([](std::string typeName, Lua::Value table) {
                   if (!table.IsTable())
                       throw Lua::Error("pb.encode takes a message type and a table, not a " + table.TypeName());
                   const std::unique_ptr<pb::Message> message = NewMessage(FindType(typeName));
                   // Any error in the table leaves through here as a Lua error, and the unique
                   // pointer frees the unfinished message.
                   Fill(*message, table);
                   std::string bytes;
                   // Protobuf refuses a message whose encoding would pass 2 GB.
                   if (!message->SerializeToString(&bytes))
                       throw Lua::Error("pb: cannot encode " + typeName);
                   return bytes;
               }));
    module.Set("decode", Lua::Function([&state](std::string typeName, Lua::Value bytes) {
                   // Lets nil through as well as a string, so a script may pass on data that it
                   // does not have.
                   if (!bytes.IsString() && !bytes.IsNil())
                       throw Lua::Error("pb.decode takes a message type and a string of bytes, not a " +
                                        bytes.TypeName());
                   const std::unique_ptr<pb::Message> message = NewMessage(FindType(typeName));
                   // Fails on malformed bytes. Field numbers that the schema does not know are no
                   // failure, but they do not show up in the table either.
                   if (!message->ParseFromString(bytes.AsString()))
                       throw Lua::Error("pb: the bytes are no " + typeName);
                   // The table holds copies of the values, so the message may be freed when this
                   // function returns.
                   return ToLua(state, *message);
               }));
    return module;
}

} // namespace ZEVO::Tolvane
