#pragma once

#include "Engine/Scripting/Runtime/ScriptContext.h"
#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Engine/UI/Frames/FrameScript.h"

namespace ZEVO::Engine::Scripting {

/// A UI frame as scripts hold it. Id 0 is nil.
struct FrameHandle {
    static constexpr const char* HandleName = "InGameUILayoutComponent";

    std::uint64_t Id = 0;

    Lua::Handle ToHandle() const { return {.Id = Id}; }
    static FrameHandle FromHandle(const Lua::Handle& handle) { return {handle.Id}; }
};

/// What the UI functions need of their side's trigger runtime.
class UiTriggerRuntime {
public:
    /// Runs a script function now. It may wait.
    virtual void RunUiTrigger(const ValidatedCallback& callback, Lua::Arguments arguments) = 0;
    /// Sends an input that has every machine call `ScriptedUi::RunUiCallback` in a later simulation frame.
    virtual void EnqueueUiAction(int id) = 0;
    /// Registers the callback for good, and returns a function that has it run, through the input queue, with a bool.
    virtual std::function<void(bool)> NewQueuedCallback(const ValidatedCallback& callback) = 0;
    /// The value that `read` gives, or in a replay the one that it gave when the game was recorded.
    virtual std::string LoggedValue(std::string_view key, const std::function<std::string()>& read) = 0;
    /// The null entity for a unit that is gone.
    virtual Platform::Entity ResolveUnit(const Unit& unit) = 0;

protected:
    ~UiTriggerRuntime() = default;
};

/// Ties one side's scripts to its UI host for as long as it lives. Make it before the engine is initialised, and end it
/// before the engine.
class ScriptedUi final : public UI::UiScripts {
public:
    ScriptedUi(UI::InGameUi& host, ScriptingEngine& engine, ScriptContext& context, UiTriggerRuntime& runtime);
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;

    /// Throws for a side without a UI.
    static ScriptedUi& Of(ScriptContext& context);

    UI::InGameUi& Host() const { return *m_host; }
    UiTriggerRuntime& Runtime() const { return m_runtime; }

    /// Nil for null, and the other way round.
    static std::optional<FrameHandle> ToScript(UI::Frame* frame);
    UI::FramePtr FromScript(FrameHandle handle) const;
    /// The tables behind states and controllers that this class has made.
    static Lua::Value TableOf(const UI::FrameState* state);
    static Lua::Value TableOf(const UI::ILuaController& controller);

    void BindLuaTable(const std::string& name, const Lua::Value& table);
    /// On the presentation side the event runs the callback at once; on the simulation side, through the input queue.
    /// Nil only lets go of the earlier callback.
    void SetUiCallback(UI::Frame& frame, UI::FrameEvent event, const Lua::Value& callback);
    /// An unknown id does nothing.
    void RunUiCallback(int id);
    /// The callbacks that some frame still holds.
    int UiCallbacks() const;
    std::uint64_t NextTweenId() { return ++m_lastTweenId; }

    void RegisterDataBindingPath(const std::string& path) override;
    void RemoveDataBindingPath(const std::string& path) override;
    const UI::DataBindingValues& GetDataBindingValues() override;
    std::shared_ptr<UI::FrameState> NewState(UI::Frame& stateRoot) override;
    void GetModifiedStates(std::vector<UI::FramePtr>& stateRoots) override;
    std::shared_ptr<UI::ILuaController> CreateLuaController(UI::Frame& frame, const std::string& module,
                                                            const std::string& name) override;
    void ReportError(const std::string& message) override { m_context.ReportError(message); }

private:
    void OnUiCallback(const UI::Frame& frame, int id);

    Platform::Handle<UI::InGameUi> m_host;
    ScriptingEngine& m_engine;
    ScriptContext& m_context;
    UiTriggerRuntime& m_runtime;
    /// Ids count from 1 in the order of registration, so that they mean the same on every machine.
    std::vector<std::weak_ptr<ValidatedCallback>> m_uiCallbacks;
    std::uint64_t m_lastTweenId = 0;
};

/// The functions with which scripts build and change frames.
void DeclareUiFunctions(Api api);

} // namespace ZEVO::Engine::Scripting
