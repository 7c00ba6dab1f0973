#include "Platform/Lua/Internal/Interpreter.h"

#include <algorithm>
#include <cstring>
#include <optional>

// A script's call stack as records, read level by level. It names functions as the library's own traceback does, so
// that reports read as they always have; but a name stays a value, and no text that a script made can pass for a frame.
namespace ZEVO::Platform::Lua {
namespace {

/// A deep stack shows this many levels from its top and as many, plus one, from its bottom.
constexpr int LevelsFromTop = 10;
constexpr int LevelsFromBottom = 11;

int LastLevel(lua_State* of)
{
    lua_Debug frame;
    int known = 1;
    int beyond = 1;
    while (lua_getstack(of, beyond, &frame)) {
        known = beyond;
        beyond *= 2;
    }
    while (known < beyond) {
        const int middle = (known + beyond) / 2;
        if (lua_getstack(of, middle, &frame))
            known = middle + 1;
        else
            beyond = middle;
    }
    return beyond - 1;
}

/// With the table on top of the stack, looks up to `depth` tables deep for a string key that leads to the value at
/// `target`, and leaves the dotted name on top in place of the table if found.
bool FindField(lua_State* thread, int target, int depth)
{
    if (depth == 0 || !lua_istable(thread, -1))
        return false;
    lua_pushnil(thread);
    while (lua_next(thread, -2)) {
        if (lua_type(thread, -2) == LUA_TSTRING) {
            if (lua_rawequal(thread, target, -1)) {
                lua_pop(thread, 1);
                return true;
            }
            if (FindField(thread, target, depth - 1)) {
                // The stack holds the outer key, the inner table and the inner name.
                lua_pushliteral(thread, ".");
                lua_replace(thread, -3);
                lua_concat(thread, 3);
                return true;
            }
        }
        lua_pop(thread, 1);
    }
    return false;
}

/// A name under which the loaded modules hold the function on top of `thread`'s stack, which it pops.
std::optional<std::string> LoadedName(lua_State* thread)
{
    const int function = lua_gettop(thread);
    lua_getfield(thread, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    luaL_checkstack(thread, 6, nullptr);
    std::optional<std::string> name;
    if (FindField(thread, function, 2)) {
        std::string_view found = Stack(thread).ToText(-1);
        if (found.starts_with(LUA_GNAME "."))
            found.remove_prefix(std::strlen(LUA_GNAME "."));
        name.emplace(found);
    }
    lua_settop(thread, function - 1);
    return name;
}

StackFrame ReadFrame(lua_State* thread, lua_State* of, lua_Debug& level)
{
    lua_getinfo(of, "Slnt", &level);
    // Pushes the function onto `thread`, whatever coroutine the level belongs to.
    lua_getinfo(thread, "f", &level);
    StackFrame frame{.Is = *level.what == 'm'   ? StackFrame::Kind::MainChunk
                           : *level.what == 'C' ? StackFrame::Kind::Host
                                                : StackFrame::Kind::Lua,
                     .Source = level.short_src,
                     .Line = std::max(level.currentline, 0),
                     .Defined = level.linedefined,
                     .TailCalls = level.istailcall != 0};
    if (std::optional<std::string> loaded = LoadedName(thread)) {
        frame.NameKind = "function";
        frame.Name = std::move(*loaded);
    } else if (*level.namewhat != '\0') {
        frame.NameKind = level.namewhat;
        frame.Name = level.name ? level.name : "";
    }
    return frame;
}

} // namespace

std::vector<StackFrame> ReadCallStack(lua_State* thread, lua_State* of, int level)
{
    luaL_checkstack(thread, 3, nullptr);
    const int last = LastLevel(of);
    int shownBeforeSkip = last - level > LevelsFromTop + LevelsFromBottom ? LevelsFromTop : -1;
    std::vector<StackFrame> frames;
    lua_Debug frame;
    while (lua_getstack(of, level++, &frame)) {
        if (shownBeforeSkip-- == 0) {
            const int skipped = last - level - LevelsFromBottom + 1;
            frames.push_back({.SkippedLevels = skipped});
            level += skipped;
        } else {
            frames.push_back(ReadFrame(thread, of, frame));
        }
    }
    return frames;
}

const Failure* ToFailure(lua_State* thread, int index)
{
    const Box* const box = ToBox(thread, index);
    if (!box || box->Held.Type != &ObjectType || !box->Held.Extra)
        return nullptr;
    return dynamic_cast<const Failure*>(static_cast<const Object*>(box->Held.Extra.get()));
}

} // namespace ZEVO::Platform::Lua
