#pragma once

// `LuaBinder`, a scene object's behaviour in Lua, with `UILuaOutlet` and `LuaAnimationPlayer`.

#include "Platform/Lua/Value.h"
#include "Platform/Scene/Component.h"

#include <string>
#include <vector>

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;

class LuaManager;

/// Gives a scene object behaviour written in Lua. When the object is created it requires the class module
/// `ScriptPath`, makes an object with its `New`, calls `Init(object, binder)`, fills `ui_outlets` from the object's
/// `UILuaOutlet`, calls `Awake`, and binds the view model of `GetViewModel` to the object's `ViewBinding`. It then
/// forwards start, enable, disable, destroy and, every `UpdateInterval` seconds of frame time, `Update`.
///
/// A failure at creation is logged and leaves the binder inert; `GetLuaTable` and `Initialize` throw it instead.
class LuaBinder : public Platform::Component {
public:
    ~LuaBinder() override;

    /// The dotted module name of the Lua class; empty leaves the binder inert.
    std::string ScriptPath;
    /// Seconds of frame time between two calls of the Lua `Update`.
    float UpdateInterval = 1;

    /// Makes and wires the Lua object, unless that is done or `ScriptPath` is empty.
    void Initialize();
    /// The Lua object, made first if need be.
    Lua::Value GetLuaTable();
    bool IsInitialized() const { return m_isInitialized; }

    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetUiLuaOutlets(const Lua::Value& outlets);
    void Release();

    float m_updateTimer = 0;
    LuaManager* m_manager = nullptr;
    Lua::Value m_luaObjTable;
    Lua::Value m_luaStart, m_luaOnEnable, m_luaOnDisable, m_luaUpdate;
    /// What the view binding gave back; released when the object goes.
    Lua::Value m_context;
    bool m_isInitialized = false;
};

/// The named references that a `LuaBinder` hands its Lua object.
class UILuaOutlet : public Platform::Component {
public:
    struct OutletInfo {
        /// The key under which the Lua object receives the reference.
        std::string Name;
        /// "SceneObject", "Transform", "RichText", or the name of a component type.
        std::string ComponentType;
        Platform::Handle<Platform::SceneObject> Object;

        void Describe(Platform::Fields& fields);
    };

    std::vector<OutletInfo> OutletInfos;

    void Describe(Platform::Fields& fields) override;
};

/// Plays a function of the Lua animation modules on its object when the object starts.
class LuaAnimationPlayer : public Platform::Component {
public:
    enum class AniCallerType { AnimationDataBase = 0, AnimationDirector = 1 };

    bool PlayOnEnabled = true;
    AniCallerType CallerType = AniCallerType::AnimationDirector;
    std::string FunctionName;

    /// Calls the prepared function with the module's instance and this object.
    void Play();
    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;

private:
    void Init();

    Lua::Value m_animationCall;
    Lua::Value m_instance;
    bool m_isInit = false;
};

} // namespace ZEVO::Tolvane
