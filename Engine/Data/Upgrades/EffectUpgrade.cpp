// Decides what an upgrade's change does to a field of an effect's definition, level by level. The simulation keeps
// each upgrade's level and rebuilds the effects it changes (Engine/Simulation/Effects/UpgradeSystem.cpp).
// A number takes only `Set` and `Add`; an enumeration, flag or text is always set; a map field is refused. A list's
// JSON item of the wrong kind is 0, false or its JSON text, a fraction for a whole-number list is cut toward zero, a
// document that does not parse, or a list of a field type with no conversion, gives no items (logged), `Set` clears
// the list first, and a list of messages is left as it is.

#include "Engine/Data/Upgrades/EffectUpgrade.h"

#include "Engine/Definitions/effect.view.h"
#include "Engine/Native/Reflection/NativeProtoModifier.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Truncate.h"

namespace ZEVO::Engine::Data {
namespace {

using Native::FieldType;
using Native::MessageView;
using Native::NativeProtoModifier;
using Platform::Json;
using Step = std::function<void(int count, MessageView definition)>;
using Operation = EffectUpgrade::ModificationType;
using Value = EffectUpgrade::ModificationValue;
using ValueCase = Value::ValueTypeOneofCase;

/// Enumerations are held as their numbers.
using ListItem = std::variant<double, std::int32_t, bool, std::u16string>;

ListItem NormalizeDataForField(const Json& element, FieldType type)
{
    const auto text = [&] { return element.IsString() ? element.AsString() : element.Dump(); };
    switch (type) {
    case FieldType::Double:
        return element.IsNumber() ? element.AsDouble() : 0.0;
    case FieldType::Int32:
    case FieldType::Enum:
        if (element.IsInteger())
            return static_cast<std::int32_t>(element.AsInt64());
        return element.IsNumber() ? Platform::TruncateToInt32(element.AsDouble()) : 0;
    case FieldType::Bool:
        return element.IsBool() && element.AsBool();
    case FieldType::String:
        return Platform::ToUtf16(text());
    default:
        throw std::runtime_error(fmt::format("Cannot convert {} to type {}", text(), ToString(type)));
    }
}

/// A fault is logged, and the items before it are kept; memory gone passes on.
std::vector<ListItem> ParseList(const std::string& json, FieldType type)
{
    std::vector<ListItem> items;
    try {
        const Json list = json.empty() ? Json() : Json::Parse(json);
        if (list.IsArray()) {
            for (const Json& element : list.Items())
                items.push_back(NormalizeDataForField(element, type));
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        Platform::Log::Error("Failed to parse upgrade value: {}\n{}", json, error.what());
    }
    return items;
}

Native::NativeValue ToNativeValue(const ListItem& item)
{
    return std::visit(
        []<typename T>(const T& value) -> Native::NativeValue {
            if constexpr (std::is_same_v<T, std::u16string>)
                return Native::NativeStringView(value);
            else
                return value;
        },
        item);
}

Step ListStep(const NativeProtoModifier& field, Operation operation, Value value)
{
    return [=, items = ParseList(value.JsonValue().ToString(), field.FieldType())](int, MessageView definition) {
        Native::NativeValue target = field.Get(definition);
        auto* list = std::get_if<Native::UntypedListView>(&target);
        // A list of messages cannot be written.
        if (!list)
            return;
        if (operation == Operation::Set)
            list->Clear();
        for (const ListItem& item : items)
            list->Add(ToNativeValue(item));
    };
}

Step SetStep(const NativeProtoModifier& field, Native::NativeValue value)
{
    return [=](int, MessageView definition) { field.Set(definition, value); };
}

double AddTimes(double current, double amount, int count)
{
    return current + amount * count;
}

std::int32_t AddTimes(std::int32_t current, std::int32_t amount, int count)
{
    return static_cast<std::int32_t>(current + std::int64_t{amount} * count);
}

template <typename Number>
Step NumberStep(const NativeProtoModifier& field, Operation operation, Number amount, std::string_view path)
{
    if (operation == Operation::Set)
        return SetStep(field, amount);
    if (operation != Operation::Add) {
        throw std::runtime_error(
            fmt::format("Unsupported upgrade type {} for field {}.", Native::EnumName(operation), path));
    }
    return [=](int count, MessageView definition) {
        field.Set(definition, AddTimes(std::get<Number>(field.Get(definition)), amount, count));
    };
}

Step ScalarStep(const NativeProtoModifier& field, Operation operation, Value value, std::string_view path)
{
    const auto expect = [&](ValueCase wanted, std::string_view word) {
        if (value.ValueTypeCase() != wanted) {
            throw std::runtime_error(fmt::format("Expected upgrade value to be {} for field {} but got {}.", word, path,
                                                 Native::EnumName(value.ValueTypeCase())));
        }
    };
    switch (field.FieldType()) {
    case FieldType::Double:
        expect(ValueCase::DoubleValue, "double");
        return NumberStep(field, operation, value.DoubleValue(), path);
    case FieldType::Int32:
        expect(ValueCase::Int32Value, "int");
        return NumberStep(field, operation, value.Int32Value(), path);
    case FieldType::Enum:
        expect(ValueCase::Int32Value, "int");
        return SetStep(field, value.Int32Value());
    case FieldType::Bool:
        expect(ValueCase::BoolValue, "boolean");
        return SetStep(field, value.BoolValue());
    case FieldType::String:
        expect(ValueCase::StringValue, "string");
        return SetStep(field, value.StringValue());
    default:
        throw std::runtime_error(
            fmt::format("Unsupported upgrade field type {} in field {}.", ToString(field.FieldType()), path));
    }
}

} // namespace

EffectUpgrade EffectUpgrade::Build(const std::vector<std::string>& path, ModificationType type, ModificationValue value)
{
    const NativeProtoModifier field = Native::BuildModifier(Views::Effect::Descriptor, path);
    if (field.IsMap())
        throw std::runtime_error("Upgrading a map field is unsupported.");
    return EffectUpgrade(field.IsRepeated() ? ListStep(field, type, value)
                                            : ScalarStep(field, type, value, Platform::Join(path, ".")));
}

} // namespace ZEVO::Engine::Data
