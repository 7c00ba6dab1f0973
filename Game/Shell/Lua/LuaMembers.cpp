// Finds, reads and writes a host object's members by name; see LuaMembers.h.
#include "Game/Shell/Lua/LuaMembers.h"

#include <fmt/core.h>

namespace ZEVO::Tolvane {

const LuaMembers::Member& LuaMembers::Find(const Lua::Value& key) const
{
    // Keys that are not strings are looked up by their text, so a field named "1" is found with
    // the number 1 if that number prints as "1".
    const auto found = m_members.find(key.IsString() ? key.AsString() : key.ToString());
    if (found == m_members.end())
        throw Lua::Error(fmt::format("{} has no member '{}'.", m_owner.TypeName(), key.ToString()));
    return found->second;
}

Lua::Value LuaMembers::Get(const Lua::Value& key) const
{
    return Find(key).Get();
}

void LuaMembers::Set(const Lua::Value& key, const Lua::Value& value) const
{
    const Member& member = Find(key);
    // An empty setter marks a member as read-only, which covers every method, because `Method`
    // registers its function through `Field` without one.
    if (!member.Set)
        throw Lua::Error(fmt::format("{}.{} cannot be changed.", m_owner.TypeName(), key.ToString()));
    member.Set(value);
}

} // namespace ZEVO::Tolvane
