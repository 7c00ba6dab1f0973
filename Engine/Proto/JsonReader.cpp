// Decides which JSON a message accepts: unknown and repeated keys, two members of one oneof, enumeration names in
// either spelling, numbers that fit (`JsonReader::ReadMessage`).

#include "Engine/Proto/JsonReader.h"

#include "Engine/Proto/JsonCursor.h"
#include "Platform/Core/Log.h"

#include <fmt/core.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/strutil.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace ZEVO::Engine::Proto {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::OneofDescriptor;

// Tries the JSON names of all fields before any schema name, so a key that is one field's JSON
// name and another's schema name goes to the first. Gives null when neither fits, which
// ReadMessage treats as an unknown key.
const Field* FindField(const Descriptor& type, const std::string& key)
{
    for (int i = 0; i < type.field_count(); ++i) {
        if (type.field(i)->json_name() == key)
            return type.field(i);
    }
    return type.FindFieldByName(key);
}

// Compares in PascalCase, first the name alone and then with the enumeration's name in front. In
// an enumeration Ease, both "EaseIn" and "In" find EASE_IN: the first directly, the second as
// "Ease" + "In".
const EnumValueDescriptor* FindPascalCaseValue(const EnumDescriptor& type, const std::string& name)
{
    // Where a value's name starts with its enumeration's, the views leave that out.
    for (const std::string& wanted : {name, type.name() + name}) {
        for (int i = 0; i < type.value_count(); ++i) {
            if (ToPascalCase(type.value(i)->name()) == wanted)
                return type.value(i);
        }
    }
    return nullptr;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars is content with a valid beginning, so "12x" would pass as 12 without the check on
    // `end`. A value out of range for T sets `error` and gives nullopt as well.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

template <std::integral T>
std::optional<T> ParseNumber(std::string_view text)
{
    // from_chars is laxer than JSON: it takes "007", and "inf" for a double. The grammar has to be
    // checked first.
    if (!IsJsonNumber(text))
        return std::nullopt;
    // The direct parse keeps every digit of a 64-bit number; 9007199254740993 would lose its last
    // one on the way through a double.
    if (const std::optional<T> exact = ParseWhole<T>(text))
        return exact;

    // "3.0" and "3e2" are integers too, as far as a double holds integers exactly.
    constexpr double ExactLimit = 0x1p53;
    const std::optional<double> real = ParseWhole<double>(text);
    // "3e2" becomes 300 and passes, "2.5" fails the trunc test. The limit itself is excluded
    // because 2^53 + 1 also rounds to 2^53, so a double of that value no longer tells which
    // integer was written.
    if (!real || *real != std::trunc(*real) || std::abs(*real) >= ExactLimit)
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(*real);
    // The cast to int64 cannot overflow below 2^53, but T may be narrower or unsigned: "3e9" is
    // refused for int32 and "-1" for uint32.
    return std::in_range<T>(whole) ? std::optional(static_cast<T>(whole)) : std::nullopt;
}

template <std::floating_point T>
std::optional<T> ParseNumber(std::string_view text)
{
    // The three special values are no JSON numbers, so they must be matched before the grammar
    // check. They reach this point as quoted strings.
    if (text == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<T>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<T>::infinity();
    if (!IsJsonNumber(text))
        return std::nullopt;
    if (const std::optional<T> value = ParseWhole<T>(text))
        return value;

    // A number too small for the type rounds to zero; only one too large is a fault.
    const std::optional<long double> wide = ParseWhole<long double>(text);
    // For a float, "1e-50" and "1e39" both fail the direct parse as out of range. Read wide, the
    // first is below 1 and is cast to 0, while the second is refused.
    return wide && std::abs(*wide) < 1 ? std::optional(static_cast<T>(*wide)) : std::nullopt;
}

// Reads one document by recursion: ReadMessage hands each key's value to ReadField, which goes
// through ReadMap or ReadValue and from there back to ReadMessage for nested messages. All of them
// advance the one cursor, so each must consume exactly the value it was called for. Faults go
// through the cursor's Fail, which does not return.
class JsonReader {
public:
    JsonReader(std::string_view text, const JsonOptions& options) : m_cursor(text), m_options(options) {}

    void ReadDocument(Message& message)
    {
        ReadMessage(message);
        // Text after the document is noticed only here, when the message is already filled.
        m_cursor.ExpectEnd();
    }

private:
    bool RefusesStrayKeys() const { return m_options.UnknownKeys == UnknownKeyRule::Refuse; }

    void ReadMessage(Message& message)
    {
        // Both sets belong to one JSON object, so a nested message starts with empty ones.
        std::set<const OneofDescriptor*> oneofs;
        std::set<const Field*> fields;
        m_cursor.ReadObject([&](const std::string& key) {
            const Field* field = FindField(*message.GetDescriptor(), key);
            if (!field) {
                if (RefusesStrayKeys())
                    m_cursor.Fail("Unknown field: " + Platform::Log::Name(key));
                // The value must still be consumed, since ReadObject expects the callback to read
                // or skip one.
                return m_cursor.SkipValue();
            }
            // This holds under both key rules and counts keys, not values: a null member followed
            // by another member of the same oneof fails too. The real oneof is asked for because a
            // proto3 optional field sits in a synthetic one.
            if (const OneofDescriptor* oneof = field->real_containing_oneof(); oneof && !oneofs.insert(oneof).second)
                m_cursor.Fail("Multiple values specified for oneof " + oneof->name());
            // The set holds fields rather than spellings, so a JSON name and the schema name of
            // the same field count as a repeat. Under Skip a repeated key is read again: a plain
            // value is replaced, a list grows, a message is merged.
            if (RefusesStrayKeys() && !fields.insert(field).second)
                m_cursor.Fail("Duplicate field: " + Platform::Log::Name(key));
            ReadField(message, *field);
        });
    }

    void ReadField(Message& message, const Field& field)
    {
        // Null clears a field of any kind, including what the message held before. Maps come
        // before lists below because a map is a repeated field too.
        if (m_cursor.Peek() == JsonKind::Null) {
            m_cursor.SkipValue();
            message.GetReflection()->ClearField(&message, &field);
        } else if (IsMap(field)) {
            ReadMap(message, field);
        } else if (field.is_repeated()) {
            m_cursor.ReadList([&] { ReadValue(message, field); });
        } else {
            ReadValue(message, field);
        }
    }

    void ReadMap(Message& message, const Field& map)
    {
        std::set<std::string> keys;
        m_cursor.ReadObject([&](const std::string& key) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &map);
            StoreValue(entry, MapKeyField(map), Convert(MapKeyField(map), key));
            // The key is compared as read back from the entry, after conversion. For an integer
            // key, "1" and "1e0" are both stored as 1 and count as duplicates.
            if (RefusesStrayKeys() && !keys.insert(MapKeyText(entry, map)).second)
                m_cursor.Fail("Duplicate key: " + Platform::Log::Name(key));
            ReadValue(entry, MapValueField(map));
        });
        // Under Skip this lets the last of several equal keys win. It also covers entries that the
        // message held before this object was read.
        MergeEqualKeys(message, map);
    }

    /// Reads the value of a singular field, or one more element of a repeated one.
    void ReadValue(Message& message, const Field& field)
    {
        const google::protobuf::Reflection& reflection = *message.GetReflection();
        if (field.message_type()) {
            ReadMessage(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                            : *reflection.MutableMessage(&message, &field));
        } else if (field.type() == Field::TYPE_BOOL) {
            // A bool field takes only a bare true or false; the quoted spellings are for map keys,
            // which go through Convert.
            StoreValue(message, field, m_cursor.ReadBool());
        } else if (field.type() == Field::TYPE_BYTES) {
            StoreValue(message, field, ReadBytes());
        } else if (field.enum_type() && m_cursor.Peek() != JsonKind::Number) {
            // A number instead of a name falls through to Convert, which checks that it fits int32
            // but not that the enumeration names it.
            StoreValue(message, field, ReadEnumName(*field.enum_type()));
        } else if (field.type() == Field::TYPE_STRING || m_cursor.Peek() == JsonKind::String) {
            // Numbers may also come quoted, as "12". The temporary string lives until the end of
            // this statement, and StoreValue copies the text before then; a FieldValue kept in a
            // variable would outlive it.
            StoreValue(message, field, Convert(field, m_cursor.ReadString()));
        } else {
            StoreValue(message, field, Convert(field, m_cursor.ReadNumber()));
        }
    }

    std::string ReadBytes()
    {
        const std::string text = m_cursor.ReadString();
        std::string bytes;
        // The second attempt is for the web-safe alphabet, with - and _ in place of + and /.
        if (!google::protobuf::Base64Unescape(text, &bytes) && !google::protobuf::WebSafeBase64Unescape(text, &bytes))
            m_cursor.Fail("Invalid base64 text");
        return bytes;
    }

    std::int32_t ReadEnumName(const EnumDescriptor& type)
    {
        const std::string name = m_cursor.ReadString();
        // The exact schema name goes first, so the PascalCase option can add spellings but never
        // change what a schema name means.
        const EnumValueDescriptor* value = type.FindValueByName(name);
        if (!value && m_options.PascalCaseEnums)
            value = FindPascalCaseValue(type, name);
        if (!value)
            m_cursor.Fail(
                fmt::format("Invalid enum value: {} for enum type: {}", Platform::Log::Name(name), type.full_name()));
        return value->number();
    }

    /// The value that a number, a string or a map key spells. A string result borrows from `text`.
    FieldValue Convert(const Field& field, std::string_view text) const
    {
        // The optional's own type selects the FieldValue alternative. It must match the field's
        // C++ type exactly, because StoreValue fetches that alternative and no other.
        const auto require = [&](auto parsed) -> FieldValue {
            if (!parsed)
                m_cursor.Fail(fmt::format("Invalid {} value: {}", field.type_name(), Platform::Log::Name(text)));
            return *parsed;
        };
        switch (field.cpp_type()) {
        case Field::CPPTYPE_BOOL:
            return require(text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt);
        case Field::CPPTYPE_ENUM:
        case Field::CPPTYPE_INT32:
            return require(ParseNumber<std::int32_t>(text));
        case Field::CPPTYPE_INT64:
            return require(ParseNumber<std::int64_t>(text));
        case Field::CPPTYPE_UINT32:
            return require(ParseNumber<std::uint32_t>(text));
        case Field::CPPTYPE_UINT64:
            return require(ParseNumber<std::uint64_t>(text));
        case Field::CPPTYPE_FLOAT:
            return require(ParseNumber<float>(text));
        case Field::CPPTYPE_DOUBLE:
            return require(ParseNumber<double>(text));
        default:
            return text;
        }
    }

    JsonCursor m_cursor;
    JsonOptions m_options;
};

} // namespace

void ReadJson(std::string_view text, Message& message, const JsonOptions& options)
{
    JsonReader(text, options).ReadDocument(message);
}

} // namespace ZEVO::Engine::Proto
