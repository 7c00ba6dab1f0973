#pragma once

// Scene objects and components as the game's Lua code holds them (`SceneObjectRef`, `ComponentRef`).

#include "Game/Shell/Lua/LuaMembers.h"
#include "Platform/Scene/Handle.h"

namespace ZEVO::Platform {
class Component;
class SceneObject;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

/// A scene object as the game's Lua code holds it. It turns into a destroyed reference, never a dangling one, when
/// the object goes. Members: `name`, `activeSelf`, `SetActive(bool)`, `Find(path)`, `GetComponent(typeName)`,
/// `ChildCount()`, `GetChild(index from 1)`, `Destroy()` and `IsDestroyed()`.
class SceneObjectRef : public Lua::Object {
public:
    explicit SceneObjectRef(Platform::SceneObject& object);

    /// Nil for null.
    static Lua::Value Wrap(Platform::SceneObject* object);
    /// Null for anything but a live scene object or one of its components.
    static Platform::SceneObject* Unwrap(const Lua::Value& value);

    std::string TypeName() const override { return "SceneObject"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }
    void Set(const Lua::Value& key, const Lua::Value& value) override { m_members.Set(key, value); }

    Platform::SceneObject* Target() const { return m_object.Get(); }

private:
    Platform::Handle<Platform::SceneObject> m_object;
    LuaMembers m_members;
};

/// A component as Lua holds it: `gameObject`, `enabled`, and the members of its kind (a label's `text`, a Lua
/// binder's `GetLuaTable`, `Initialize`, `ScriptPath` and `UpdateInterval`).
class ComponentRef : public Lua::Object {
public:
    explicit ComponentRef(Platform::Component& component);

    static Lua::Value Wrap(Platform::Component* component);
    static Platform::Component* Unwrap(const Lua::Value& value);

    std::string TypeName() const override { return m_typeName; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }
    void Set(const Lua::Value& key, const Lua::Value& value) override { m_members.Set(key, value); }

    Platform::Component* Target() const { return m_component.Get(); }

private:
    Platform::Handle<Platform::Component> m_component;
    std::string m_typeName;
    LuaMembers m_members;
};

/// True for nil, for what is no scene object or component, and for one that has been destroyed.
bool IsDestroyed(const Lua::Value& value);

/// The name under which templates know a component's class, or its C++ name when the catalogue has none.
std::string ComponentTypeName(const Platform::Component& component);

} // namespace ZEVO::Tolvane
