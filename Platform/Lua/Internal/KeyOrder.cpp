// Decides the order in which `pairs` and `next` walk a table: by key, never by address or hash (`PushSortedKeys`).

#include "Platform/Lua/Internal/KeyOrder.h"

#include "Platform/Lua/Internal/Interpreter.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <optional>

namespace ZEVO::Platform::Lua {
namespace {

/// Compares member by member. The texts last as long as the key does.
struct SortKey {
    enum { Number, String, Boolean, Handle, Other } Rank = Other;
    double Approximate = 0;
    std::string_view Text;
    std::int64_t Exact = 0;
    std::uint64_t Serial = 0;

    auto operator<=>(const SortKey&) const = default;
};

SortKey KeyAt(lua_State* thread, int index)
{
    switch (lua_type(thread, index)) {
    case LUA_TNUMBER:
        // Large integers that round to the same double differ in the second member.
        return {.Rank = SortKey::Number,
                .Approximate = lua_tonumber(thread, index),
                .Exact = Stack(thread).ToInt64(index),
                .Serial = !lua_isinteger(thread, index)};
    case LUA_TSTRING:
        return {.Rank = SortKey::String, .Text = Stack(thread).ToText(index)};
    case LUA_TBOOLEAN:
        return {.Rank = SortKey::Boolean, .Exact = lua_toboolean(thread, index)};
    }
    if (const Box* const box = ToBox(thread, index)) {
        return {.Rank = SortKey::Handle,
                .Text = box->Held.Type->Name,
                .Exact = static_cast<std::int64_t>(box->Held.Id),
                .Serial = box->Held.Extra ? box->Serial : 0};
    }
    return {.Serial = SerialOf(thread, index)};
}

/// Pushes the pair of the first key of `keys` after place `position` that is still in `table`, and gives its place; or
/// pushes nothing and gives 0.
lua_Integer PushPairAfter(lua_State* thread, int table, int keys, lua_Integer position)
{
    while (lua_rawgeti(thread, keys, ++position) != LUA_TNIL) {
        lua_pushvalue(thread, -1);
        if (lua_rawget(thread, table) != LUA_TNIL)
            return position;
        lua_pop(thread, 2);
    }
    lua_pop(thread, 1);
    return 0;
}

int StepPairs(lua_State* thread)
{
    constexpr int Table = lua_upvalueindex(1), Keys = lua_upvalueindex(2), Position = lua_upvalueindex(3);
    // A call without a key starts again, as it does with the usual iterator.
    const lua_Integer last = lua_isnoneornil(thread, 2) ? 0 : lua_tointeger(thread, Position);
    const lua_Integer position = PushPairAfter(thread, Table, Keys, last);
    if (position == 0)
        return 0;
    lua_pushinteger(thread, position);
    lua_replace(thread, Position);
    return 2;
}

int Pairs(lua_State* thread)
{
    if (luaL_getmetafield(thread, 1, "__pairs") != LUA_TNIL) {
        lua_pushvalue(thread, 1);
        lua_call(thread, 1, 3);
        return 3;
    }
    luaL_checktype(thread, 1, LUA_TTABLE);
    lua_pushvalue(thread, 1);
    PushSortedKeys(thread, 1);
    lua_pushinteger(thread, 0);
    lua_pushcclosure(thread, StepPairs, 3);
    lua_pushvalue(thread, 1);
    lua_pushnil(thread);
    return 3;
}

/// Without sorting, since `next(t)` is most often a test for emptiness.
int PushFirstPair(lua_State* thread, int table)
{
    lua_pushnil(thread);
    const int first = lua_gettop(thread);
    std::optional<SortKey> lowest;
    std::int64_t keys = 0;
    for (lua_pushnil(thread); lua_next(thread, table); lua_pop(thread, 1), ++keys) {
        if (const SortKey key = KeyAt(thread, -2); !lowest || key < *lowest) {
            lowest = key;
            lua_copy(thread, -2, first);
        }
    }
    // Each key is compared with the lowest so far.
    Interpreter::Of(thread).Charge(thread, keys * 4 * ElementCost);
    if (!lowest)
        return 1;
    lua_pushvalue(thread, first);
    lua_rawget(thread, table);
    return 2;
}

/// How many of `keys` sort no later than the value at `index`.
lua_Integer CountUpTo(lua_State* thread, int keys, int index)
{
    const SortKey key = KeyAt(thread, index);
    lua_Integer low = 0;
    for (auto high = static_cast<lua_Integer>(lua_rawlen(thread, keys)); low < high; lua_pop(thread, 1)) {
        const lua_Integer middle = low + (high - low) / 2;
        lua_rawgeti(thread, keys, middle + 1);
        if (key < KeyAt(thread, -1))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

/// A walk keeps its sorted keys, with its place at index 0, for as long as each call goes on from the last one's key.
int Next(lua_State* thread)
{
    constexpr int Table = 1, Key = 2, Keys = 3, Walks = lua_upvalueindex(1);
    const auto remember = [&](int keys) {
        lua_pushvalue(thread, Table);
        lua_pushvalue(thread, keys);
        lua_rawset(thread, Walks);
    };

    luaL_checktype(thread, Table, LUA_TTABLE);
    lua_settop(thread, Key);
    if (lua_isnil(thread, Key)) {
        remember(Key);
        return PushFirstPair(thread, Table);
    }

    lua_Integer position = 0;
    lua_pushvalue(thread, Table);
    if (lua_rawget(thread, Walks) != LUA_TNIL) {
        lua_rawgeti(thread, Keys, 0);
        position = lua_tointeger(thread, -1);
        lua_rawgeti(thread, Keys, position);
    }
    if (position == 0 || !lua_rawequal(thread, -1, Key)) {
        lua_settop(thread, Key);
        PushSortedKeys(thread, Table);
        position = CountUpTo(thread, Keys, Key);
    }

    position = PushPairAfter(thread, Table, Keys, position);
    if (position == 0) {
        lua_pushnil(thread);
        remember(lua_gettop(thread));
        return 1;
    }
    lua_pushinteger(thread, position);
    lua_rawseti(thread, Keys, 0);
    remember(Keys);
    return 2;
}

} // namespace

void PushSortedKeys(lua_State* thread, int index)
{
    index = lua_absindex(thread, index);
    luaL_checkstack(thread, 8, nullptr);
    std::vector<std::pair<SortKey, int>> keys;
    const auto itemCount = static_cast<int>(std::min<lua_Unsigned>(lua_rawlen(thread, index), 1024));
    keys.reserve(itemCount);
    lua_createtable(thread, itemCount, 0);
    for (lua_pushnil(thread); lua_next(thread, index);) {
        lua_copy(thread, -2, -1);
        keys.emplace_back(KeyAt(thread, -1), static_cast<int>(keys.size()) + 1);
        lua_rawseti(thread, -3, keys.back().second);
    }
    // Walking the keys and sorting them is work that the instruction count does not see.
    const auto count = static_cast<std::int64_t>(keys.size());
    Interpreter::Of(thread).Charge(thread, count * ElementCost * std::bit_width(static_cast<std::uint64_t>(count) + 1));
    if (std::is_sorted(keys.begin(), keys.end()))
        return;

    std::sort(keys.begin(), keys.end());
    lua_createtable(thread, static_cast<int>(keys.size()), 0);
    lua_Integer position = 0;
    for (const auto& [key, unsortedPosition] : keys) {
        lua_rawgeti(thread, -2, unsortedPosition);
        lua_rawseti(thread, -2, ++position);
    }
    lua_remove(thread, -2);
}

void InstallOrderedWalks(lua_State* state)
{
    lua_register(state, "pairs", Pairs);
    PushWeakTable(state, "k");
    lua_pushcclosure(state, Next, 1);
    lua_setglobal(state, "next");
}

} // namespace ZEVO::Platform::Lua
