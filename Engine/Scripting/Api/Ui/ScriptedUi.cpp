#include "Engine/Scripting/Api/Ui/ScriptedUi.h"

#include "Engine/UI/Frames/InGameUi.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Scripting {
namespace {

struct LuaStateExpression : UI::StateExpression {
    LuaStateExpression(const ScriptUi& scripts, Lua::Value function) : Scripts(scripts), Function(std::move(function))
    {}

    double EvaluateNumber() override { return Scripts.EvaluateStateExpressionNumberValue(Function); }
    std::string EvaluateString() override { return Scripts.EvaluateStateExpressionStringValue(Function).value_or(""); }
    bool EvaluateBool() override { return ScriptUi::EvaluateStateExpressionBoolValue(Function); }
    void RunStatements() override { ScriptUi::RunStateStatements(Function); }

    const ScriptUi& Scripts;
    Lua::Value Function;
};

struct LuaFrameState : UI::FrameState {
    LuaFrameState(const ScriptUi& scripts, Lua::Value table) : Scripts(scripts), Table(std::move(table)) {}

    void SetStateValue(const std::string& name, const Value& value) override
    {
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

ScriptedUi::ScriptedUi(UI::InGameUi& host, ScriptingEngine& engine, ScriptContext& context, UiTriggerRuntime& runtime)
    : m_host(host), m_engine(engine), m_context(context), m_runtime(runtime)
{
    host.SetScriptingEngine(this);
    context.Ui = this;
}

ScriptedUi::~ScriptedUi()
{
    m_context.Ui = nullptr;
    if (m_host)
        m_host->SetScriptingEngine(nullptr);
}

ScriptedUi& ScriptedUi::Of(ScriptContext& context)
{
    if (!context.Ui)
        throw std::logic_error("This game has no in-game UI.");
    return *context.Ui;
}

std::optional<FrameHandle> ScriptedUi::ToScript(UI::Frame* frame)
{
    return frame ? std::optional(FrameHandle{frame->Host().IdOf(*frame)}) : std::nullopt;
}

UI::FramePtr ScriptedUi::FromScript(FrameHandle handle) const
{
    return handle.Id == 0 ? nullptr : m_host->FrameOf(handle.Id);
}

Lua::Value ScriptedUi::TableOf(const UI::FrameState* state)
{
    return state ? static_cast<const LuaFrameState*>(state)->Table : nullptr;
}

Lua::Value ScriptedUi::TableOf(const UI::ILuaController& controller)
{
    return static_cast<const FrameController&>(controller).Controller.GetLuaTable();
}

void ScriptedUi::BindLuaTable(const std::string& name, const Lua::Value& table)
{
    m_engine.Ui().RegisterDataBindingVariable(name, table);
    m_host->Bindings.RegisterDataBindingVariable(name);
}

void ScriptedUi::SetUiCallback(UI::Frame& frame, UI::FrameEvent event, const Lua::Value& callback)
{
    if (callback.IsNil())
        return frame.Script.Retain(event, nullptr);
    if (&frame.Host() != m_host.Get())
        throw std::invalid_argument("A callback can only be set on a UI frame that the same side has made.");
    const auto validated = std::make_shared<ValidatedCallback>(ValidateCallback(callback));
    m_uiCallbacks.push_back(validated);
    frame.Script.Retain(event, validated);
    frame.Script.SetCallback(event,
                             [this, &frame, id = static_cast<int>(m_uiCallbacks.size())] { OnUiCallback(frame, id); });
}

void ScriptedUi::OnUiCallback(const UI::Frame& frame, int id)
{
    if (m_host->IsInputBlocked(frame))
        return;
    if (m_engine.IsPresentation())
        RunUiCallback(id);
    else
        m_runtime.EnqueueUiAction(id);
}

void ScriptedUi::RunUiCallback(int id)
{
    if (id < 1 || id > std::ssize(m_uiCallbacks))
        return;
    if (const auto callback = m_uiCallbacks[id - 1].lock())
        m_runtime.RunUiTrigger(*callback, {});
    else
        Platform::Log::Error("Callback is called on already destroyed UI.");
}

int ScriptedUi::UiCallbacks() const
{
    return static_cast<int>(std::ranges::count(m_uiCallbacks, false, &std::weak_ptr<ValidatedCallback>::expired));
}

void ScriptedUi::RegisterDataBindingPath(const std::string& path)
{
    m_engine.Ui().RegisterDataBindingPath(path);
}

void ScriptedUi::RemoveDataBindingPath(const std::string& path)
{
    m_engine.Ui().RemoveDataBindingPath(path);
}

const UI::DataBindingValues& ScriptedUi::GetDataBindingValues()
{
    return m_engine.Ui().GetDataBindingValues();
}

std::shared_ptr<UI::FrameState> ScriptedUi::NewState(UI::Frame& stateRoot)
{
    return std::make_shared<LuaFrameState>(m_engine.Ui(), m_engine.Ui().NewState(ToScript(&stateRoot)));
}

void ScriptedUi::GetModifiedStates(std::vector<UI::FramePtr>& stateRoots)
{
    for (const Lua::Value& frame : m_engine.Ui().GetModifiedStates())
        stateRoots.push_back(FromScript({frame.AsHandle().Id}));
}

std::shared_ptr<UI::ILuaController> ScriptedUi::CreateLuaController(UI::Frame& frame, const std::string& module,
                                                                    const std::string& name)
{
    return std::make_shared<FrameController>(m_engine.Ui().CreateLuaController(ToScript(&frame), module, name));
}

} // namespace ZEVO::Engine::Scripting
