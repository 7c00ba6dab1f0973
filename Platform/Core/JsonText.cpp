// Reading and writing the text form of `Json`.

#include "Platform/Core/Json.h"
#include "Platform/Core/OrderedMap.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace ZEVO::Platform {
namespace {

/// Builds the tree from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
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

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override
    {
        // The library starts its text with an error code in brackets.
        const std::string_view text = error.what();
        throw JsonError(fmt::format("JSON{}", text.substr(text.find(']') + 1)));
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
            throw JsonError(fmt::format("JSON is nested more than {} deep.", Json::MaxDepth));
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
    TreeBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.Root);
}

std::string Json::Dump(int indent) const
{
    std::string text;
    Write(*this, indent, 0, text);
    return text;
}

} // namespace ZEVO::Platform
