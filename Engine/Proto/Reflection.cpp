// Reads and stores the fields of any message, and merges the repeated keys of an ordered map (`MergeEqualKeys`).

#include "Engine/Proto/Reflection.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <unordered_map>

namespace ZEVO::Engine::Proto {

namespace {

using google::protobuf::Reflection;

/// Element `index` of a repeated field, or the value of a singular one.
FieldValue ValueAt(const Message& message, const Field& field, int index)
{
    const Reflection& reflection = *message.GetReflection();
    // Takes the singular and the repeated getter of one type and calls the one that fits the
    // field. `index` plays no part for a singular field, which is why GetValue can pass 0.
    const auto get = [&](auto singular, auto repeated) {
        return field.is_repeated() ? (reflection.*repeated)(message, &field, index)
                                   : (reflection.*singular)(message, &field);
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_BOOL:
        return get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
    // Enumerations are read as numbers, not as value descriptors, so that one without a name is
    // still represented.
    case Field::CPPTYPE_ENUM:
        return get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
    case Field::CPPTYPE_INT32:
        return get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
    case Field::CPPTYPE_INT64:
        return get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
    case Field::CPPTYPE_UINT32:
        return get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case Field::CPPTYPE_UINT64:
        return get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case Field::CPPTYPE_FLOAT:
        return get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat);
    case Field::CPPTYPE_DOUBLE:
        return get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble);
    // Both getters return references, so the resulting view points into the message itself and
    // lasts only while that string is unchanged.
    case Field::CPPTYPE_STRING:
        // The scratch string, left out here, serves only string storage that these schemas do not use.
        return field.is_repeated() ? reflection.GetRepeatedStringReference(message, &field, index, nullptr)
                                   : reflection.GetStringReference(message, &field, nullptr);
    case Field::CPPTYPE_MESSAGE:
        break;
    }
    // An unset singular message yields its type's default instance, so the pointer is not null.
    return field.is_repeated() ? &reflection.GetRepeatedMessage(message, &field, index)
                               : &reflection.GetMessage(message, &field);
}

} // namespace

std::vector<const Field*> PresentFields(const Message& message)
{
    std::vector<const Field*> fields;
    message.GetReflection()->ListFields(message, &fields);
    return fields;
}

FieldValue GetValue(const Message& message, const Field& field)
{
    return ValueAt(message, field, 0);
}

// Works for maps as well, since reflection presents a map as a repeated field of entries. Text and
// message elements point into the message, so use them before changing it.
std::vector<FieldValue> GetElements(const Message& message, const Field& field)
{
    const int count = message.GetReflection()->FieldSize(message, &field);
    std::vector<FieldValue> elements;
    elements.reserve(count);
    for (int i = 0; i < count; ++i)
        elements.push_back(ValueAt(message, field, i));
    return elements;
}

void StoreValue(Message& message, const Field& field, const FieldValue& value)
{
    // The value's alternative must be the one that the case below names: an int32 offered to an
    // int64 field is not converted, and std::get throws std::bad_variant_access.
    const auto store = [&](auto set, auto add, auto typed) {
        (message.GetReflection()->*(field.is_repeated() ? add : set))(&message, &field, std::move(typed));
    };
    switch (field.cpp_type()) {
    case Field::CPPTYPE_BOOL:
        return store(&Reflection::SetBool, &Reflection::AddBool, std::get<bool>(value));
    case Field::CPPTYPE_ENUM:
        return store(&Reflection::SetEnumValue, &Reflection::AddEnumValue, std::get<std::int32_t>(value));
    case Field::CPPTYPE_INT32:
        return store(&Reflection::SetInt32, &Reflection::AddInt32, std::get<std::int32_t>(value));
    case Field::CPPTYPE_INT64:
        return store(&Reflection::SetInt64, &Reflection::AddInt64, std::get<std::int64_t>(value));
    case Field::CPPTYPE_UINT32:
        return store(&Reflection::SetUInt32, &Reflection::AddUInt32, std::get<std::uint32_t>(value));
    case Field::CPPTYPE_UINT64:
        return store(&Reflection::SetUInt64, &Reflection::AddUInt64, std::get<std::uint64_t>(value));
    case Field::CPPTYPE_FLOAT:
        return store(&Reflection::SetFloat, &Reflection::AddFloat, std::get<float>(value));
    case Field::CPPTYPE_DOUBLE:
        return store(&Reflection::SetDouble, &Reflection::AddDouble, std::get<double>(value));
    case Field::CPPTYPE_STRING:
        // The copy into a std::string frees the message from the text that the view borrows.
        return store(&Reflection::SetString, &Reflection::AddString, std::string(std::get<std::string_view>(value)));
    case Field::CPPTYPE_MESSAGE:
        throw std::invalid_argument(fmt::format("{} holds messages, not plain values.", field.full_name()));
    }
}

bool IsMap(const Field& field)
{
    if (field.is_map())
        return true;
    const google::protobuf::Descriptor* entry = field.message_type();
    // The entry pointer is null for fields that hold no messages, so it is tested before use. The
    // order of the two fields matters, because MapKeyField and MapValueField pick them by
    // position. A list `sound_volumes` needs entries named `SoundVolumesEntry`.
    return field.is_repeated() && entry && entry->field_count() == 2 && entry->field(0)->name() == "key" &&
           entry->field(1)->name() == "value" && entry->name() == ToPascalCase(field.name()) + "Entry";
}

// Call this and MapValueField only for a field that IsMap accepts; others may have no message type
// to look into.
const Field& MapKeyField(const Field& map)
{
    return *map.message_type()->field(0);
}

const Field& MapValueField(const Field& map)
{
    return *map.message_type()->field(1);
}

std::string MapKeyText(const Message& entry, const Field& map)
{
    const auto text = []<typename T>(T key) -> std::string {
        // An ordered map is an ordinary message list, so its schema could declare a message as the
        // key; that throws here. A bool key gives "true" or "false", the spellings that
        // JsonReader's Convert accepts.
        if constexpr (std::is_pointer_v<T>)
            throw std::logic_error("A message cannot be a map key.");
        else
            return fmt::to_string(key);
    };
    return std::visit(text, GetValue(entry, MapKeyField(map)));
}

// Works in place, with one swap at most for each entry. Before each step, the first places.size()
// positions hold the distinct keys in order of first appearance, and the positions from there up
// to i hold replaced entries.
void MergeEqualKeys(Message& message, const Field& map)
{
    const Reflection& reflection = *message.GetReflection();
    const int count = reflection.FieldSize(message, &map);
    std::unordered_map<std::string, int> places;
    for (int i = 0; i < count; ++i) {
        std::string key = MapKeyText(reflection.GetRepeatedMessage(message, &map, i), map);
        // A new key gets the next free place, a known key keeps its old one. With a=1, b=2, a=3,
        // c=4, the third entry swaps with place 0 and the fourth with place 2, giving a=3, b=2,
        // c=4, a=1; the last is then removed.
        const int place = places.try_emplace(std::move(key), static_cast<int>(places.size())).first->second;
        if (place != i)
            reflection.SwapElements(&message, &map, place, i);
    }
    // The replaced entries have gathered at the end.
    for (int size = count; size > std::ssize(places); --size)
        reflection.RemoveLast(&message, &map);
}

std::string ToPascalCase(std::string_view name)
{
    std::string result;
    // Starting as if after an underscore makes the first letter a capital.
    unsigned char previous = '_';
    for (const unsigned char c : name) {
        // A letter after an underscore or digit becomes a capital, so "LAYER_2D" gives "Layer2D".
        // After a lower-case letter it stays as it is, which keeps the O of "InOut"; after a
        // capital it is lowered, so "HTTPServer" gives "Httpserver".
        if (previous == '_' || std::isdigit(previous))
            result += static_cast<char>(std::toupper(c));
        else
            result += static_cast<char>(std::islower(previous) ? c : std::tolower(c));
        // Remembers the character as it was read, not as written. In "OUT" the T follows a U and
        // is lowered; after the written "u" it would stay a capital.
        previous = c;
    }
    // Underscores are copied along in the loop and dropped only here.
    std::erase(result, '_');
    return result;
}

} // namespace ZEVO::Engine::Proto
