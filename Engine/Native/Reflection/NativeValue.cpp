// Reads and writes fields and list items whose types are known only at run time.

#include "Engine/Native/Reflection/NativeValue.h"

#include <fmt/core.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

template <typename T>
T Expect(const NativeValue& value, std::string_view typeName)
{
    if (!std::holds_alternative<T>(value))
        ThrowInvalidCast(typeName);
    return std::get<T>(value);
}

NativeValue ToValue(const NativeFieldDescriptor& field, FieldBits bits)
{
    switch (field.FieldType) {
    case FieldType::Bool:
        return bits.Bool;
    case FieldType::Int32:
        return bits.Int32;
    case FieldType::UInt32:
        return bits.UInt32;
    case FieldType::Int64:
        return bits.Int64;
    case FieldType::UInt64:
        return bits.UInt64;
    case FieldType::Float:
        return bits.Float;
    case FieldType::Enum:
        return EnumValue{field.EnumType, bits.Int32};
    default:
        return bits.Double;
    }
}

FieldBits ToBits(const NativeFieldDescriptor& field, const NativeValue& value)
{
    switch (field.FieldType) {
    case FieldType::Bool:
        return {.Bool = Expect<bool>(value, "bool")};
    case FieldType::Int32:
        return {.Int32 = Expect<std::int32_t>(value, "int32")};
    case FieldType::UInt32:
        return {.UInt32 = Expect<std::uint32_t>(value, "uint32")};
    case FieldType::Int64:
        return {.Int64 = Expect<std::int64_t>(value, "int64")};
    case FieldType::UInt64:
        return {.UInt64 = Expect<std::uint64_t>(value, "uint64")};
    case FieldType::Float:
        return {.Float = Expect<float>(value, "float")};
    case FieldType::Enum:
        if (const auto* member = std::get_if<EnumValue>(&value))
            return {.Int32 = member->Number};
        return {.Int32 = Expect<std::int32_t>(value, field.EnumType->FullName)};
    default:
        return {.Double = Expect<double>(value, "double")};
    }
}

int IndexOf(MessageView view, const NativeFieldDescriptor& field)
{
    const std::span fields = view.ViewType().Fields;
    if (std::less()(&field, fields.data()) || !std::less()(&field, fields.data() + fields.size())) {
        throw std::invalid_argument(
            fmt::format("Invalid cast: {} is not a field of {}.", field.ProtoName, view.ViewType().FullName));
    }
    return static_cast<int>(&field - fields.data());
}

} // namespace

NativeValue UntypedListView::Get(int index) const
{
    if (m_field->FieldType == FieldType::String)
        return NativeStringListView(m_list)[index];
    FieldBits bits{};
    std::memcpy(&bits, &InheritingList::Locate(m_list, index).Value(), StoredSize(m_field->FieldType));
    return ToValue(*m_field, bits);
}

void UntypedListView::Set(int index, const NativeValue& value)
{
    if (m_field->FieldType == FieldType::String)
        return NativeStringListView(m_list).Set(index, Expect<NativeStringView>(value, "string"));
    const FieldBits bits = ToBits(*m_field, value);
    std::memcpy(&InheritingList::LocateForWriting(m_list, index).Value(), &bits, StoredSize(m_field->FieldType));
}

void UntypedListView::Add(const NativeValue& value)
{
    if (m_field->FieldType == FieldType::String)
        return NativeStringListView(m_list).Add(Expect<NativeStringView>(value, "string"));
    const FieldBits bits = ToBits(*m_field, value);
    std::memcpy(&m_list->Append().Value(), &bits, StoredSize(m_field->FieldType));
}

NativeValue GetField(MessageView view, const NativeFieldDescriptor& field)
{
    const CacheSlot& slot = view.ReadField(IndexOf(view, field));
    if (field.IsMap)
        return UntypedMessageMap(slot.Bits.Map);
    if (field.IsRepeated && field.MessageType)
        return UntypedMessageList(slot.Bits.Messages);
    if (field.IsRepeated)
        return UntypedListView(*slot.Bits.Values, field);
    if (field.MessageType)
        return MessageView(slot.Bits.Child);
    if (field.FieldType == FieldType::String)
        return slot.String();
    return ToValue(field, slot.Bits);
}

void SetField(MessageView view, const NativeFieldDescriptor& field, const NativeValue& value)
{
    const int index = IndexOf(view, field);
    if (!field.HasSetter())
        throw std::logic_error(fmt::format("{}.{} cannot be assigned.", view.ViewType().FullName, field.ProtoName));
    if (field.FieldType == FieldType::String)
        view.WriteField(index, Expect<NativeStringView>(value, "string"));
    else
        view.WriteField(index, ToBits(field, value));
}

} // namespace ZEVO::Engine::Native
