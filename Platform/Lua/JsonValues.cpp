// Decides how JSON becomes Lua tables and back, and what that costs a script.

#include "Platform/Lua/JsonValues.h"

#include "Platform/Lua/State.h"

#include <cmath>
#include <set>

namespace ZEVO::Platform::Lua {
namespace {

using Entries = std::vector<std::pair<Value, Value>>;

/// What reading or writing JSON costs a script, in instructions: a table shared by many others is written once for
/// each, and text is parsed byte by byte.
constexpr std::int64_t WrittenValueCost = 4 * ElementCost;
constexpr std::int64_t ParsedByteCost = 4;

Json ToJson(const Value& value, std::size_t depth, const State* charged);

// Relies on the entries coming in order, with 1 to n in sequence: keys 1, 2 and 4 fail at the
// third, where 3 is expected. No entries at all count as a list.
bool IsList(const Entries& entries)
{
    std::int64_t position = 0;
    for (const auto& entry : entries) {
        if (entry.first != Value(++position))
            return false;
    }
    return true;
}

Json TableToJson(const Entries& entries, std::size_t depth, const State* charged)
{
    // Charged before any entry is converted, so a table too large for the budget stops here: 100
    // entries cost 1600 instructions. A null `charged` counts nothing.
    if (charged)
        charged->Charge(static_cast<std::int64_t>(entries.size()) * WrittenValueCost);
    // A table that holds itself has no end, so this is also what stops the recursion. `ToJson`
    // adds one for each table, and the outermost counts as 1.
    if (depth > Json::MaxDepth)
        throw Error("Cannot write JSON: a table is nested too deeply or holds itself.");
    if (IsList(entries)) {
        Json::Array items;
        for (const auto& entry : entries)
            items.push_back(ToJson(entry.second, depth, charged));
        return items;
    }

    Json::Object members;
    std::set<std::string> keys;
    for (const auto& [key, value] : entries) {
        if (!key.IsString() && !key.IsNumber())
            throw Error("Cannot write a " + key.TypeName() + " as a JSON key.");
        // Lua keeps the number 1 and the string "1" apart, but both become the same JSON key, and
        // the object would hold it twice.
        if (!keys.insert(key.ToString()).second)
            throw Error("Cannot write JSON: the key " + key.ToString() + " is both a number and a string.");
        members.push_back({key.ToString(), ToJson(value, depth, charged)});
    }
    return members;
}

Json ToJson(const Value& value, std::size_t depth, const State* charged)
{
    switch (value.GetType()) {
    case Type::Nil:
        return {};
    case Type::Boolean:
        return value.AsBool();
    case Type::Integer:
        return value.AsInteger();
    case Type::Number:
        if (!std::isfinite(value.AsNumber()))
            throw Error("Cannot write a number that is not finite as JSON.");
        return value.AsNumber();
    case Type::String:
        return value.AsString();
    case Type::Table:
        return TableToJson(value.Entries(), depth + 1, charged);
    default:
        throw Error("Cannot write a " + value.TypeName() + " as JSON.");
    }
}

} // namespace

Value FromJson(const State& state, const Json& json)
{
    // A Lua table cannot store nil, so a null member leaves no entry behind.
    if (json.IsNull())
        return {};
    if (json.IsBool())
        return json.AsBool();
    if (json.IsString())
        return json.AsString();
    if (json.IsNumber())
        return json.IsInteger() ? Value(json.AsInt64()) : Value(json.AsDouble());

    Value table = state.NewTable();
    if (json.IsObject()) {
        for (const auto& [key, member] : json.Members())
            table.Set(key, FromJson(state, member));
    } else {
        // Counts nulls too, so later items keep their places: [5, null, 7] fills 1 and 3, and
        // would be written back as an object.
        std::int64_t position = 0;
        for (const Json& item : json.Items())
            table.Set(++position, FromJson(state, item));
    }
    return table;
}

Json ToJson(const Value& value)
{
    return ToJson(value, 0, nullptr);
}

Value MakeJsonModule(const State& state)
{
    Value module = state.NewTable();
    // Both functions hold `state` by reference, so it must outlive them.
    module.Set("encode", Function([&state](const Value& value) { return ToJson(value, 0, &state).Dump(); }));
    module.Set("decode", Function([&state](std::string_view text) {
                   // Charged before parsing, so a text beyond the budget fails without being
                   // parsed: 1000 bytes cost 4000 instructions.
                   state.Charge(static_cast<std::int64_t>(text.size()) * ParsedByteCost);
                   return FromJson(state, Json::Parse(text));
               }));
    return module;
}

} // namespace ZEVO::Platform::Lua
