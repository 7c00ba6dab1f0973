// Reading and writing the text form of `Json`.

#include "Platform/Core/Json.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/OrderedMap.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace ZEVO::Platform {
namespace {

/// "line 3, column 7": where the byte at `offset` stands, counted as the parser counts in its errors (lines by line
/// feeds, columns in bytes, both from 1).
std::string PlaceOf(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') + 1; // 0 when there is no line feed before
    return fmt::format("line {}, column {}", 1 + std::ranges::count(before, '\n'), offset - lineStart + 1);
}

/// The offset of the bracket that opens a value more than `Json::MaxDepth` deep, if the text holds one.
std::optional<std::size_t> TooDeep(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Json::MaxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

[[noreturn]] void FailAt(std::string_view text, std::size_t offset, std::string_view reason)
{
    throw JsonError(fmt::format("JSON parse error at {}: {}", PlaceOf(text, offset), reason));
}

/// The parser takes a NUL byte for the end of the text, and would read a document that goes on after one as if it ended
/// there; JSON text holds none, not even in a string, which writes it `\u0000`.
[[noreturn]] void FailAtNul(std::string_view text, std::size_t offset)
{
    FailAt(text, offset, "a NUL byte, which JSON text cannot hold (a string writes it \\u0000)");
}

/// Builds the tree from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(std::string_view text) : m_text(text), m_nul(text.find('\0')) {}

    Json Root;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }

    bool number_unsigned(std::uint64_t value) override
    {
        return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }

    bool key(std::string& name) override
    {
        m_open.back().Key = std::move(name);
        return true;
    }

    bool end_object() override
    {
        Json::Object members;
        for (auto& [name, value] : m_open.back().Members)
            members.push_back({name, std::move(value)});
        m_open.pop_back();
        return Add(std::move(members));
    }

    bool end_array() override
    {
        Json::Array items = std::move(m_open.back().Items);
        m_open.pop_back();
        return Add(std::move(items));
    }

    /// `position` counts the bytes read, the one at fault among them.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error) override
    {
        // Whatever went wrong at or after a NUL byte is the NUL's fault: the parser took it for the end.
        if (position > m_nul)
            FailAtNul(m_text, m_nul);
        // The library starts its text with an error code in brackets. It quotes what it read last whole, which may
        // be a number of any length: that is cut, as names are.
        const std::string_view text = error.what();
        std::string reason(text.substr(text.find(']') + 1));
        if (const std::size_t quoted = reason.find(lastToken); !lastToken.empty() && quoted != std::string::npos)
            reason.replace(quoted, lastToken.size(), Log::Name(lastToken));
        // Syntax errors name their place; others, such as a number too large for a double, do not.
        if (!dynamic_cast<const nlohmann::json::parse_error*>(&error))
            FailAt(m_text, position > 0 ? position - 1 : 0, std::string_view(reason).substr(1));
        throw JsonError("JSON" + reason);
    }

    /// Refuses a NUL byte that the parser passed over as the end of the text.
    void RequireWholeTextRead() const
    {
        if (m_nul != std::string_view::npos)
            FailAtNul(m_text, m_nul);
    }

private:
    struct Container {
        bool IsObject = false;
        std::string Key;
        OrderedMap<std::string, Json> Members;
        Json::Array Items;
    };

    bool Open(bool isObject)
    {
        if (m_open.size() == Json::MaxDepth)
            FailAt(m_text, TooDeep(m_text).value_or(0), fmt::format("nested more than {} deep", Json::MaxDepth));
        m_open.push_back({.IsObject = isObject});
        return true;
    }

    bool Add(Json value)
    {
        if (m_open.empty())
            Root = std::move(value);
        else if (Container& parent = m_open.back(); parent.IsObject)
            parent.Members.Set(parent.Key, std::move(value));
        else
            parent.Items.push_back(std::move(value));
        return true;
    }

    std::string_view m_text;
    std::size_t m_nul;
    std::vector<Container> m_open;
};

std::string Scalar(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Write(const Json& value, int indent, int depth, std::string& text)
{
    const auto newLine = [&](int level) {
        if (indent > 0)
            text.append("\n").append(static_cast<std::size_t>(indent) * level, ' ');
    };

    if (value.IsObject() || value.IsArray()) {
        text += value.IsObject() ? '{' : '[';
        for (std::size_t i = 0; i < value.Size(); ++i) {
            text += i > 0 ? "," : "";
            newLine(depth + 1);
            if (value.IsObject())
                text += Scalar(value.Members()[i].Key) + (indent > 0 ? ": " : ":");
            Write(value.IsObject() ? value.Members()[i].Value : value.Items()[i], indent, depth + 1, text);
        }
        if (value.Size() > 0)
            newLine(depth);
        text += value.IsObject() ? '}' : ']';
    } else if (value.IsString()) {
        text += Scalar(value.AsString());
    } else if (value.IsNumber()) {
        text += value.IsInteger() ? Scalar(value.AsInt64()) : Scalar(value.AsDouble());
    } else {
        text += value.IsNull() ? "null" : value.AsBool() ? "true" : "false";
    }
}

} // namespace

Json Json::Parse(std::string_view text)
{
    TreeBuilder builder(text);
    nlohmann::json::sax_parse(text, &builder);
    builder.RequireWholeTextRead();
    return std::move(builder.Root);
}

std::string Json::Dump(int indent) const
{
    std::string text;
    Write(*this, indent, 0, text);
    return text;
}

} // namespace ZEVO::Platform
