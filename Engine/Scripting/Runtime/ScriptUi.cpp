// Decides how data binding paths, UI state expressions and UI controller scripts are evaluated in a side's state; see
// ScriptUi.h.
#include "Engine/Scripting/Runtime/ScriptUi.h"

#include "Platform/Core/ScopeExit.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Scripting {
namespace {

// Holds the table itself and reads it anew at each access, so later changes to the table show
// through the view. Nested tables are wrapped only when they are read, and reading the same one
// twice gives two separate view objects.
class LuaTableView final : public Lua::Object {
public:
    explicit LuaTableView(Lua::Value data) : m_data(std::move(data)) {}

    std::string TypeName() const override { return "LuaTableView"; }
    Lua::Value Get(const Lua::Value& key) override { return CreateReadOnlyView(m_data.Get(key)); }
    void Set(const Lua::Value&, const Lua::Value&) override { throw Lua::Error("Cannot modify a read-only view."); }
    std::int64_t Length() override { return m_data.Length(); }

    std::vector<std::pair<Lua::Value, Lua::Value>> Pairs() override
    {
        auto pairs = m_data.Entries();
        // Keys are wrapped as well, since a table can itself be a key. One function among the
        // entries makes the whole listing throw, while `Get` throws only for the key that holds
        // it.
        for (auto& [key, value] : pairs) {
            key = CreateReadOnlyView(key);
            value = CreateReadOnlyView(value);
        }
        return pairs;
    }

private:
    Lua::Value m_data;
};

// Anything that is not a function yields nil here, and each caller's own conversion of nil then
// decides the result: for a nil expression, the string variant returns an empty optional.
Lua::Value Evaluate(const Lua::Value& expression)
{
    return expression.IsFunction() ? expression.Call() : Lua::Value();
}

} // namespace

Lua::Value CreateReadOnlyView(const Lua::Value& data)
{
    if (data.IsFunction() || data.GetType() == Lua::Type::Other)
        throw Lua::Error(fmt::format("Unsupported type: {}.", data.TypeName()));
    return data.IsTable() ? Lua::Value(std::make_shared<LuaTableView>(data)) : data;
}

// The three lookups read the member, not the moved-from parameter. This relies on `m_controller`
// being declared before them in the class.
LuaController::LuaController(Lua::Value controller)
    : m_controller(std::move(controller)), m_onEnable(m_controller.Get("OnEnable")),
      m_onDisable(m_controller.Get("OnDisable")), m_onPreview(m_controller.Get("OnPreview"))
{}

void LuaController::Tell(const Lua::Value& method) const
{
    // A method that the controller does not define is skipped. The controller goes in as the first
    // argument, which a Lua method declared with a colon receives as `self`.
    if (method.IsFunction())
        method.Call({m_controller});
}

ScriptUi::ScriptUi(const Lua::State& state, ModuleLoader& modules) : m_state(state), m_modules(modules)
{
    const Lua::Value& globals = state.Globals();
    m_registerDataBindingVariable = globals.Get("RegisterDataBindingVariable");
    m_registerDataBindingPath = globals.Get("RegisterDataBindingPath");
    m_removeDataBindingPath = globals.Get("RemoveDataBindingPath");
    m_updateDataBindingValues = globals.Get("UpdateDataBindingValues");
    m_newState = globals.Get("NewState");
    m_createStateExpression = globals.Get("CreateStateExpression");
    m_getModifiedStates = globals.Get("GetModifiedStates");
    m_createLuaController = globals.Get("CreateLuaController");

    using Text = const std::string&;
    // The functions are passed in the order nil, number, text. They capture `this` and write
    // straight into the map, so the object has to stay at its address while the script can call
    // them.
    globals.Get("SetDataBindingCallbacks")
        .Call({Lua::Function([this](Text path) { m_dataBindingValues[path] = std::monostate(); }),
               Lua::Function([this](Text path, double number) { m_dataBindingValues[path] = number; }),
               Lua::Function([this](Text path, Text text) { m_dataBindingValues[path] = text; })});

    // A nil frame is accepted but adds no entry; any other type that cannot stand for a frame is
    // an error in the calling script.
    const Lua::Value addModifiedState = Lua::Function([this](const Lua::Value& frame) {
        if (frame.GetType() == Lua::Type::Handle || frame.GetType() == Lua::Type::Object)
            m_modifiedStates.push_back(frame);
        else if (!frame.IsNil())
            throw Lua::Error("A UI state belongs to a frame, not to a " + frame.TypeName() + ".");
    });
    globals.Get("SetModifiedStateCallback").Call({addModifiedState});
}

void ScriptUi::RegisterDataBindingVariable(std::string_view name, const Lua::Value& table) const
{
    if (!table.IsTable())
        throw std::invalid_argument("Only allowed to bind to a Lua table.");
    m_registerDataBindingVariable.Call({name, table});
}

void ScriptUi::RemoveDataBindingPath(const std::string& path)
{
    // The script lets go of the path first; the erase then drops the last stored value, which
    // `GetDataBindingValues` would otherwise go on returning.
    m_removeDataBindingPath.Call({path});
    m_dataBindingValues.erase(path);
}

const std::map<std::string, ScriptValue>& ScriptUi::GetDataBindingValues()
{
    // The script reports values through the callbacks set in the constructor, so the map is
    // current once this call returns.
    m_updateDataBindingValues.Call();
    return m_dataBindingValues;
}

void ScriptUi::SetStateValue(const Lua::Value& state, std::string_view name, Lua::Argument value)
{
    if (state.IsTable())
        state.Set(name, value);
}

Lua::Value ScriptUi::CreateStateExpression(const Lua::Value& state, std::string_view text) const
{
    return m_createStateExpression.Call({state, text});
}

double ScriptUi::EvaluateStateExpressionNumberValue(const Lua::Value& expression) const
{
    return m_state.FromLua<double>(Evaluate(expression));
}

std::optional<std::string> ScriptUi::EvaluateStateExpressionStringValue(const Lua::Value& expression) const
{
    const Lua::Value result = Evaluate(expression);
    // Only nil counts as no value; a number or a boolean comes back as text.
    return result.IsNil() ? std::nullopt : std::optional(result.ToString());
}

bool ScriptUi::EvaluateStateExpressionBoolValue(const Lua::Value& expression)
{
    return Evaluate(expression).AsBool();
}

void ScriptUi::RunStateStatements(const Lua::Value& statements)
{
    Evaluate(statements);
}

std::vector<Lua::Value> ScriptUi::GetModifiedStates()
{
    // The call reports frames through the callback, which fills `m_modifiedStates`. Handing the
    // list over and leaving an empty one keeps a frame from being returned again for the same
    // change.
    m_getModifiedStates.Call();
    return std::exchange(m_modifiedStates, {});
}

LuaController ScriptUi::CreateLuaController(Lua::Argument frame, const std::string& module, std::string_view name)
{
    // The name is in force only for this creation: if module A is current and a controller is made
    // for B, the name goes from A to B and back to A, even when the script throws. The result is
    // built before the restore, so the lookups in `LuaController` also run under B.
    const std::optional<std::string> previous = m_modules.SetCurrentModuleName(module);
    const Platform::ScopeExit restore([&] { m_modules.SetCurrentModuleName(previous); });
    return LuaController(m_createLuaController.Call({frame, name}));
}

} // namespace ZEVO::Engine::Scripting
