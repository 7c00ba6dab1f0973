#pragma once

// `LuaMembers`: the named fields and methods of a host object as scripts see them.

#include "Platform/Lua/Binding.h"

#include <functional>
#include <map>
#include <string>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;

/// The named fields and methods of a host object as scripts see them. A method may be called with a colon or a dot:
/// a first argument that is the object itself is dropped.
class LuaMembers {
public:
    using Getter = std::function<Lua::Value()>;
    using Setter = std::function<void(const Lua::Value&)>;

    explicit LuaMembers(const Lua::Object& owner) : m_owner(owner) {}

    /// Without a setter the field is read-only.
    void Field(std::string name, Getter get, Setter set = {})
    {
        m_members.insert_or_assign(std::move(name), Member{std::move(get), std::move(set)});
    }

    template <typename Lambda>
    void Method(std::string name, Lambda body)
    {
        using Call = std::remove_pointer_t<decltype(Lua::InvocationFor(&Lambda::operator()))>;
        const Lua::Object* owner = &m_owner;
        Lua::Value function = Lua::RawFunction([owner, body = std::move(body)](Lua::Stack stack) {
            if (stack.TypeAt(1) == Lua::Type::Object && stack.ToValue(1).AsObject().get() == owner)
                stack.Remove(1);
            return Call::Run(stack, body);
        });
        Field(std::move(name), [function] { return function; });
    }

    bool Has(const std::string& name) const { return m_members.contains(name); }
    /// Throws for a name that is no member.
    Lua::Value Get(const Lua::Value& key) const;
    /// Throws for a name that is no member, and for a read-only one.
    void Set(const Lua::Value& key, const Lua::Value& value) const;

private:
    struct Member {
        Getter Get;
        Setter Set;
    };

    const Member& Find(const Lua::Value& key) const;

    const Lua::Object& m_owner;
    std::map<std::string, Member, std::less<>> m_members;
};

} // namespace ZEVO::Tolvane
