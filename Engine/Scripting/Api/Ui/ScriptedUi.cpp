// Decides how a side's UI frames meet its scripts: handles, data binding, UI states and controllers; see ScriptedUi.h.
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"

#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Lets the UI host use states, expressions and controllers without touching Lua itself: the small
// structs here hold the Lua values behind the interfaces that frame code sees. The host calls
// ScriptedUi, which passes the work on to the side's ScriptUi. Frames cross that border as ids and
// are looked up again in the host on the way back. SetScriptingEngine must have supplied a side
// before any call that needs Scripts() or reports an error, since those go through m_side.
struct LuaStateExpression : UI::StateExpression {
    LuaStateExpression(const ScriptUi& scripts, Lua::Value function) : Scripts(scripts), Function(std::move(function))
    {}

    double EvaluateNumber() override { return Scripts.EvaluateStateExpressionNumberValue(Function); }
    std::string EvaluateString() override { return Scripts.EvaluateStateExpressionStringValue(Function).value_or(""); }
    bool EvaluateBool() override { return ScriptUi::EvaluateStateExpressionBoolValue(Function); }
    void RunStatements() override { ScriptUi::RunStateStatements(Function); }

    // Held by reference, so an expression must not outlive the ScriptUi of its side.
    const ScriptUi& Scripts;
    Lua::Value Function;
};

struct LuaFrameState : UI::FrameState {
    LuaFrameState(const ScriptUi& scripts, Lua::Value table) : Scripts(scripts), Table(std::move(table)) {}

    void SetStateValue(const std::string& name, const Value& value) override
    {
        // The visitor hands over the held alternative with its own type, so each type that Value
        // can hold needs a matching ScriptUi::SetStateValue.
        std::visit([&](const auto& plain) { ScriptUi::SetStateValue(Table, name, plain); }, value);
    }

    std::shared_ptr<UI::StateExpression> CreateStateExpression(const std::string& source) override
    {
        return std::make_shared<LuaStateExpression>(Scripts, Scripts.CreateStateExpression(Table, source));
    }

    const ScriptUi& Scripts;
    Lua::Value Table;
};

struct FrameController : UI::ILuaController {
    explicit FrameController(LuaController controller) : Controller(std::move(controller)) {}

    void OnEnable() override { Controller.OnEnable(); }
    void OnDisable() override { Controller.OnDisable(); }
    void OnPreview() override { Controller.OnPreview(); }

    LuaController Controller;
};

} // namespace

ScriptedUi::ScriptedUi(UI::InGameUi& host) : m_host(host)
{
    host.Budget = UI::FrameBudget{static_cast<std::size_t>(Simulation::MaxUiFrames), Simulation::UiTextBytesPerEntry};
}

ScriptedUi& ScriptedUi::Of(ScriptingApi& side)
{
    // The cast gives null both for a side with no UI and for one whose UI is some other SideUi, so
    // both cases end in the throw.
    if (auto* ui = dynamic_cast<ScriptedUi*>(side.Owner.InGameUi()))
        return *ui;
    throw std::logic_error("This game has no in-game UI.");
}

ScriptUi& ScriptedUi::Scripts() const
{
    return m_side->Owner.Scripts().Ui();
}

void ScriptedUi::SetScriptingEngine(ScriptingApi* side)
{
    // Stored before the host is told, so a call back from the host already finds the new side. On
    // detaching it is already null by then, so the host must not reach for scripts from there.
    m_side = side;
    if (m_host)
        m_host->SetScriptingEngine(side ? this : nullptr);
}

void ScriptedUi::UpdateUiState()
{
    if (m_host)
        m_host->UpdateUiState();
}

void ScriptedUi::ReportError(const std::string& message)
{
    m_side->ReportError(message);
}

void ScriptedUi::ReportRepeatedError(std::string_view kind, const std::string& message)
{
    m_side->ReportRepeatedError(kind, message);
}

std::optional<FrameHandle> ScriptedUi::ToScript(UI::Frame* frame)
{
    // The id comes from the frame's own host, while FromScript looks in m_host, so a round trip
    // needs a frame of this side's host.
    return frame ? std::optional(FrameHandle{frame->Host().IdOf(*frame)}) : std::nullopt;
}

UI::FramePtr ScriptedUi::FromScript(FrameHandle handle) const
{
    return handle.Id == 0 ? nullptr : m_host->FrameOf(handle.Id);
}

Lua::Value ScriptedUi::TableOf(const UI::FrameState* state)
{
    // The cast is unchecked: a state must come from NewState, just as a controller must come from
    // CreateLuaController.
    return state ? static_cast<const LuaFrameState*>(state)->Table : nullptr;
}

Lua::Value ScriptedUi::TableOf(const UI::ILuaController& controller)
{
    return static_cast<const FrameController&>(controller).Controller.GetLuaTable();
}

void ScriptedUi::BindLuaTable(const std::string& name, const Lua::Value& table)
{
    Scripts().RegisterDataBindingVariable(name, table);
    m_host->Bindings.RegisterDataBindingVariable(name);
}

void ScriptedUi::RegisterDataBindingPath(const std::string& path)
{
    Scripts().RegisterDataBindingPath(path);
}

void ScriptedUi::RemoveDataBindingPath(const std::string& path)
{
    Scripts().RemoveDataBindingPath(path);
}

const UI::DataBindingValues& ScriptedUi::GetDataBindingValues()
{
    return Scripts().GetDataBindingValues();
}

std::shared_ptr<UI::FrameState> ScriptedUi::NewState(UI::Frame& stateRoot)
{
    return std::make_shared<LuaFrameState>(Scripts(), Scripts().NewState(ToScript(&stateRoot)));
}

void ScriptedUi::GetModifiedStates(std::vector<UI::FramePtr>& stateRoots)
{
    // ScriptUi names each modified state by the handle of its root frame, the one NewState gave
    // it. Roots are appended, so whatever the caller's vector already held stays in it.
    for (const Lua::Value& frame : Scripts().GetModifiedStates())
        stateRoots.push_back(FromScript({frame.AsHandle().Id}));
}

std::shared_ptr<UI::ILuaController> ScriptedUi::CreateLuaController(UI::Frame& frame, const std::string& module,
                                                                    const std::string& name)
{
    return std::make_shared<FrameController>(Scripts().CreateLuaController(ToScript(&frame), module, name));
}

} // namespace ZEVO::Engine::Scripting
