#pragma once

// Data binding, UI state expressions and `LuaController`, the UI controller scripts, in the state of one side.

#include "Engine/Scripting/Runtime/ModuleLoader.h"

#include <variant>

namespace ZEVO::Engine::Scripting {

/// The value at a data-binding path: nil, a number or a text.
using ScriptValue = std::variant<std::monostate, double, std::string>;

/// The script object behind a UI frame. Its optional methods are looked up once, when it is made.
class LuaController {
public:
    explicit LuaController(Lua::Value controller);

    const Lua::Value& GetLuaTable() const { return m_controller; }
    void OnEnable() const { Tell(m_onEnable); }
    void OnDisable() const { Tell(m_onDisable); }
    void OnPreview() const { Tell(m_onPreview); }

private:
    void Tell(const Lua::Value& method) const;

    Lua::Value m_controller, m_onEnable, m_onDisable, m_onPreview;
};

/// What the in-game UI keeps in Lua: bound tables, the states of template instances, and controllers. The bootstrap
/// script does the work. A frame is whatever value scripts hold it by. Script errors reach the caller.
class ScriptUi {
public:
    /// The bootstrap script must have run.
    ScriptUi(const Lua::State& state, ModuleLoader& modules);
    ScriptUi(const ScriptUi&) = delete;

    void RegisterDataBindingVariable(std::string_view name, const Lua::Value& table) const;
    /// A dotted path whose first piece is a bound name.
    void RegisterDataBindingPath(std::string_view path) const { m_registerDataBindingPath.Call({path}); }
    void RemoveDataBindingPath(const std::string& path);
    /// Brings every watched path up to date. Always the same map.
    const std::map<std::string, ScriptValue>& GetDataBindingValues();

    Lua::Value NewState(Lua::Argument stateRoot) const { return m_newState.Call({stateRoot}); }
    /// Does nothing unless `state` is a table.
    static void SetStateValue(const Lua::Value& state, std::string_view name, Lua::Argument value);
    /// Compiles statements, or "return " and an expression, in which the state's values are variables.
    Lua::Value CreateStateExpression(const Lua::Value& state, std::string_view text) const;
    /// What is no function gives 0, nothing or false, and runs nothing.
    double EvaluateStateExpressionNumberValue(const Lua::Value& expression) const;
    std::optional<std::string> EvaluateStateExpressionStringValue(const Lua::Value& expression) const;
    static bool EvaluateStateExpressionBoolValue(const Lua::Value& expression);
    static void RunStateStatements(const Lua::Value& statements);
    /// The frames whose states have changed since the last call, in the order of their first change.
    std::vector<Lua::Value> GetModifiedStates();

    /// `name` is what `require` would take in `module`.
    LuaController CreateLuaController(Lua::Argument frame, const std::string& module, std::string_view name);

private:
    const Lua::State& m_state;
    ModuleLoader& m_modules;
    Lua::Value m_registerDataBindingVariable, m_registerDataBindingPath, m_removeDataBindingPath;
    Lua::Value m_updateDataBindingValues, m_newState, m_createStateExpression, m_getModifiedStates;
    Lua::Value m_createLuaController;
    std::map<std::string, ScriptValue> m_dataBindingValues;
    std::vector<Lua::Value> m_modifiedStates;
};

/// Lets the other side's scripts read a table, and the tables in it, without being able to change them. Plain values
/// and handles come back as they are; a function throws.
Lua::Value CreateReadOnlyView(const Lua::Value& data);

} // namespace ZEVO::Engine::Scripting
