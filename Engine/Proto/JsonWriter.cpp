// Writes a message as one line of JSON for people to read: "{ ", the members joined by ", ", then " }" ("{ }" when
// none), lists as "[ 1, 2 ]"; the set fields in number order under their JSON names, a presence field even at 0, lists
// and maps only when not empty, an enumeration by its schema name (a number without a name as the number).

#include "Engine/Proto/JsonWriter.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/strutil.h>

#include <cmath>

namespace ZEVO::Engine::Proto {

namespace {

class JsonWriter {
public:
    std::string Take() { return std::move(m_text); }

    void WriteMessage(const Message& message)
    {
        WriteItems('{', PresentFields(message), '}', [&](const Field* field) {
            WriteKey(field->json_name());
            WriteField(message, *field);
        });
    }

private:
    template <typename Items, typename Write>
    void WriteItems(char open, const Items& items, char close, Write write)
    {
        m_text += open;
        const char* separator = " ";
        for (const auto& item : items) {
            m_text += std::exchange(separator, ", ");
            write(item);
        }
        m_text += ' ';
        m_text += close;
    }

    void WriteField(const Message& message, const Field& field)
    {
        if (IsMap(field)) {
            WriteItems('{', GetElements(message, field), '}', [&](const FieldValue& element) {
                const Message& entry = *std::get<const Message*>(element);
                WriteKey(MapKeyText(entry, field));
                WriteField(entry, MapValueField(field));
            });
        } else if (field.is_repeated()) {
            WriteItems('[', GetElements(message, field), ']',
                       [&](const FieldValue& element) { WriteValue(field, element); });
        } else {
            WriteValue(field, GetValue(message, field));
        }
    }

    void WriteValue(const Field& field, const FieldValue& value)
    {
        if (field.enum_type()) {
            if (const auto* named = field.enum_type()->FindValueByNumber(std::get<std::int32_t>(value)))
                return WritePlain(std::string_view(named->name()));
        } else if (field.type() == Field::TYPE_BYTES) {
            std::string base64;
            google::protobuf::Base64Escape(std::string(std::get<std::string_view>(value)), &base64);
            return WritePlain(std::string_view(base64));
        }
        std::visit([this](auto typed) { WritePlain(typed); }, value);
    }

    void WriteKey(std::string_view key)
    {
        WritePlain(key);
        m_text += ": ";
    }

    void WritePlain(const Message* message) { WriteMessage(*message); }

    void WritePlain(std::integral auto number)
    {
        // Readers that hold every number as a double would round a 64-bit one, so it travels as text.
        const char* quote = sizeof(number) == sizeof(std::int64_t) ? "\"" : "";
        fmt::format_to(std::back_inserter(m_text), "{0}{1}{0}", quote, number);
    }

    void WritePlain(std::floating_point auto number)
    {
        if (std::isnan(number))
            m_text += "\"NaN\"";
        else if (std::isinf(number))
            m_text += number > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        else
            m_text += fmt::to_string(number);
    }

    void WritePlain(std::string_view text)
    {
        constexpr std::string_view Special = "\"\\\b\f\n\r\t";
        constexpr std::string_view Letters = "\"\\bfnrt";
        m_text += '"';
        for (const char c : text) {
            if (const std::size_t special = Special.find(c); special != Special.npos)
                m_text += {'\\', Letters[special]};
            else if (static_cast<unsigned char>(c) < ' ')
                m_text += fmt::format("\\u{:04x}", int{c});
            else
                m_text += c;
        }
        m_text += '"';
    }

    std::string m_text;
};

} // namespace

std::string ToJson(const Message& message)
{
    JsonWriter writer;
    writer.WriteMessage(message);
    return writer.Take();
}

} // namespace ZEVO::Engine::Proto
