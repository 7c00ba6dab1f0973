#pragma once

// Fields of any message by reflection.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
class Message;
} // namespace google::protobuf

namespace ZEVO::Engine::Proto {

using Field = google::protobuf::FieldDescriptor;
using Message = google::protobuf::Message;

/// One value of a field, borrowed from its message. An enumeration value is its number, named or not; text and
/// bytes are both views.
using FieldValue = std::variant<bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float, double,
                                std::string_view, const Message*>;

/// The singular fields that are set and the lists that are not empty, in field-number order.
std::vector<const Field*> PresentFields(const Message& message);

/// The value of a singular field; its default when it is not set.
FieldValue GetValue(const Message& message, const Field& field);

/// The elements of a repeated field. Those of a map are its entry messages.
std::vector<FieldValue> GetElements(const Message& message, const Field& field);

/// Sets a singular field or appends to a repeated one. The value must have the field's type and not be a message.
void StoreValue(Message& message, const Field& field, const FieldValue& value);

/// True for a protobuf map, and for an ordered map: a list `some_name` of `SomeNameEntry` messages that hold just a
/// `key` and a `value`.
bool IsMap(const Field& field);

const Field& MapKeyField(const Field& map);
const Field& MapValueField(const Field& map);

/// The key of a map entry as JSON spells it, without the quotes.
std::string MapKeyText(const Message& entry, const Field& map);

/// Leaves one entry for each key of a map: where the key first stood, with the value that it was given last.
void MergeEqualKeys(Message& message, const Field& map);

/// "IN_OUT_SINE" and "in_out_sine" both give "InOutSine"; a name that is in PascalCase already stays as it is.
std::string ToPascalCase(std::string_view name);

} // namespace ZEVO::Engine::Proto
