// Finds fields and enumeration values in the descriptors that the view generator writes.

#include "Engine/Native/Reflection/Descriptors.h"

#include <algorithm>

namespace ZEVO::Engine::Native {

std::string_view ToString(FieldType type)
{
    // Indexed by the enumerator's number, so the order must match `FieldType` exactly: `Bool` is 7
    // and takes the eighth name. Insert a new type at the same place in both.
    constexpr std::string_view Names[] = {"Double",  "Float",    "Int64",    "UInt64", "Int32",   "Fixed64",
                                          "Fixed32", "Bool",     "String",   "Group",  "Message", "Bytes",
                                          "UInt32",  "SFixed32", "SFixed64", "SInt32", "SInt64",  "Enum"};
    return Names[static_cast<int>(type)];
}

namespace {

// The result points into the table behind the span and is valid as long as that table. Among
// several matches the earliest wins.
template <typename T, typename Predicate>
const T* FindFirst(std::span<const T> items, Predicate matches)
{
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? nullptr : &*found;
}

} // namespace

const NativeEnumDescriptor::Value* NativeEnumDescriptor::Find(int number) const
{
    return FindFirst(Values, [&](const Value& value) { return value.Number == number; });
}

const NativeEnumDescriptor::Value* NativeEnumDescriptor::Find(std::string_view name) const
{
    // Both names are tested in one pass, so an earlier value's schema name beats a later value's
    // name in code, unlike in `FindField`, which makes two passes.
    return FindFirst(Values, [&](const Value& value) { return value.Name == name || value.ProtoName == name; });
}

std::string NativeEnumDescriptor::NameOf(int number) const
{
    const Value* value = Find(number);
    // A number that the table lacks, such as 42, comes back as "42" rather than failing.
    return value ? std::string(value->Name) : std::to_string(number);
}

const NativeFieldDescriptor* NativeMessageDescriptor::FindField(std::string_view name) const
{
    // A schema name wins over a JSON name, even over one of an earlier field.
    if (const NativeFieldDescriptor* field =
            FindFirst(Fields, [&](const auto& field) { return field.ProtoName == name; }))
        return field;
    return FindFirst(Fields, [&](const auto& field) { return field.JsonName == name; });
}

} // namespace ZEVO::Engine::Native
