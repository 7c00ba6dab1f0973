// Decides how a path such as `damage` reaches a field and how a value is converted to its type (`BuildModifier`,
// `NativeProtoModifier::Set`).

#include "Engine/Native/Reflection/NativeProtoModifier.h"

#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

template <typename Integer>
Integer Truncate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The largest 64-bit values have no exact double and round up to the next power of two. With
    // `>=`, that power itself saturates too instead of reaching a cast that can't hold it.
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if constexpr (std::is_unsigned_v<Integer>) {
        // Negative values go through the signed type of the same width and then wrap: for 32 bits,
        // -1.5 becomes -1 and then 4294967295. Below the signed range they saturate first, so -3e9
        // gives 2147483648.
        if (value < 0)
            return static_cast<Integer>(Truncate<std::make_signed_t<Integer>>(value));
    } else if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return static_cast<Integer>(value);
}

// The value must have the C++ type that the field stores. `SetNumber` lets in only what `IsNumber`
// accepts, so from there the default case is reached by `Double` alone. Keep the two lists in
// step.
NativeValue ToNumberOfType(FieldType type, double value)
{
    switch (type) {
    case FieldType::Float:
        return static_cast<float>(value);
    case FieldType::Int32:
        return Truncate<std::int32_t>(value);
    case FieldType::UInt32:
        return Truncate<std::uint32_t>(value);
    case FieldType::Int64:
        return Truncate<std::int64_t>(value);
    case FieldType::UInt64:
        return Truncate<std::uint64_t>(value);
    default:
        return value;
    }
}

const NativeFieldDescriptor& RequireField(const NativeMessageDescriptor& type, std::string_view name)
{
    if (const NativeFieldDescriptor* field = type.FindField(name))
        return *field;
    throw std::runtime_error(fmt::format("Cannot find field \"{}\" in message type \"{}\".", name, type.FullName));
}

int ParseIndex(const NativeMessageDescriptor& type, const NativeFieldDescriptor& field, std::string_view text)
{
    if (const std::optional<int> index = Platform::ParseInt32(text))
        return *index;
    throw std::runtime_error(fmt::format("Invalid index for field {}.{}: {}", type.FullName, field.ProtoName, text));
}

} // namespace

// Each round uses one part of the path for a plain field and two for a collection.
// {"key_mappings", "0", "id"} first records a step into element 0 of the list, then ends at `id`,
// which becomes `m_field` without a step of its own.
NativeProtoModifier BuildModifier(const NativeMessageDescriptor& native, std::span<const std::string> path)
{
    if (path.empty())
        ThrowIndexOutOfRange(0);

    NativeProtoModifier modifier;
    for (const NativeMessageDescriptor* type = &native; !path.empty();) {
        const NativeFieldDescriptor& field = RequireField(*type, path[0]);
        const bool isCollection = field.IsMap || field.IsRepeated;
        modifier.m_field = &field;
        // Ends at the whole collection, with `m_element` unset. Past this point a collection is
        // sure to have a second part, so `path[1]` below exists.
        if (isCollection && path.size() == 1)
            return modifier;

        const int index = field.IsRepeated ? ParseIndex(*type, field, path[1]) : 0;
        const std::span rest = path.subspan(isCollection ? 2 : 1);
        // Maps count as `Message`, so only single values and elements of lists get in here.
        if (field.FieldType != FieldType::Message) {
            if (!rest.empty())
                throw std::runtime_error("Field path is beyond a primitive field.");
            if (field.IsRepeated)
                modifier.m_element = index;
            return modifier;
        }
        // The key is copied, so the modifier doesn't depend on the caller's path. The descriptors
        // are only pointed at and must outlive it.
        modifier.m_steps.push_back({&field, index, field.IsMap ? path[1] : std::string()});
        type = field.IsMap ? field.ValueMessageType : field.MessageType;
        path = rest;
    }
    // Reached when the path runs out on a message, as {"key_mappings", "0"} does.
    throw std::runtime_error("Field path must point to a primitive field");
}

bool NativeProtoModifier::IsNumber() const
{
    using enum Native::FieldType;
    const Native::FieldType type = FieldType();
    return type == Double || type == Float || type == Int64 || type == UInt64 || type == Int32 || type == UInt32;
}

NativeValue NativeProtoModifier::Get(MessageView target) const
{
    // `Owner` walks to the record that holds the field; an element is then read through the list's
    // view.
    const NativeValue value = GetField(Owner(target), *m_field);
    return m_element ? std::get<UntypedListView>(value).Get(*m_element) : value;
}

void NativeProtoModifier::Set(MessageView target, const NativeValue& value) const
{
    if (m_element)
        std::get<UntypedListView>(GetField(Owner(target), *m_field)).Set(*m_element, value);
    else
        SetField(Owner(target), *m_field, value);
}

bool NativeProtoModifier::GetBool(MessageView target) const
{
    // `IsSingle` is needed beside `IsBool`, which is also true for a whole list of bools. `Get`
    // would then return a list view and `std::get<bool>` would throw.
    return IsSingle() && IsBool() && std::get<bool>(Get(target));
}

double NativeProtoModifier::GetNumber(MessageView target) const
{
    if (!IsSingle() || !IsNumber())
        return 0;
    // `std::visit` needs an answer for every type a value can hold, so the non-numeric ones
    // compile to a throw. 64-bit integers beyond 2^53 may lose their last digits.
    const auto toDouble = []<typename T>(const T& value) -> double {
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<double>(value);
        else
            ThrowInvalidCast("number");
    };
    return std::visit(toDouble, Get(target));
}

std::optional<std::string> NativeProtoModifier::GetString(MessageView target) const
{
    if (!IsSingle() || !IsString())
        return std::nullopt;
    return std::get<NativeStringView>(Get(target)).ToString();
}

void NativeProtoModifier::SetBool(MessageView target, bool value) const
{
    if (IsSingle() && IsBool())
        Set(target, value);
}

void NativeProtoModifier::SetString(MessageView target, std::string_view value) const
{
    if (IsSingle() && IsString())
        Set(target, NativeStringView(Platform::ToUtf16(value)));
}

void NativeProtoModifier::SetNumber(MessageView target, double value) const
{
    if (IsSingle() && IsNumber())
        Set(target, ToNumberOfType(FieldType(), value));
}

MessageView NativeProtoModifier::Owner(MessageView target) const
{
    // Each step replaces the target with the view one level down, in path order. Without steps the
    // field belongs to the target itself.
    for (const Step& step : m_steps) {
        const NativeValue value = GetField(target, *step.Field);
        if (step.Field->IsMap)
            target = std::get<UntypedMessageMap>(value).Find(step.Key);
        else if (step.Field->IsRepeated)
            target = std::get<UntypedMessageList>(value)[step.Index];
        else
            target = std::get<MessageView>(value);
    }
    return target;
}

} // namespace ZEVO::Engine::Native
