#include "Engine/Native/Reflection/Descriptors.h"

#include <algorithm>

namespace ZEVO::Engine::Native {

namespace {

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
    return FindFirst(Values, [&](const Value& value) { return value.Name == name || value.ProtoName == name; });
}

std::string NativeEnumDescriptor::NameOf(int number) const
{
    const Value* value = Find(number);
    return value ? std::string(value->Name) : std::to_string(number);
}

const NativeFieldDescriptor* NativeMessageDescriptor::FindField(std::string_view name) const
{
    return FindFirst(Fields, [&](const auto& field) { return field.ProtoName == name || field.JsonName == name; });
}

} // namespace ZEVO::Engine::Native
