#pragma once

// A UI frame as scripts hold it, and the side's scripted UI: data binding, states and controllers of frames.

#include "Engine/Scripting/ScriptingOptions.h"
#include "Engine/UI/GameUi/Frames/UiScripts.h"
#include "Platform/Lua/Value.h"

namespace ZEVO::Engine::Scripting {

namespace Lua = Platform::Lua;

class ScriptUi;

/// A UI frame as scripts hold it. Id 0 is nil.
struct FrameHandle {
    static constexpr const char* HandleName = "InGameUILayoutComponent";

    std::uint64_t Id = 0;

    Lua::Handle ToHandle() const { return {.Id = Id}; }
    static FrameHandle FromHandle(const Lua::Handle& handle) { return {handle.Id}; }
};

/// Ties one side's scripts to its UI host. Name it in the level's `ScriptingOptions`.
class ScriptedUi final : public SideUi, public UI::UiScripts {
public:
    explicit ScriptedUi(UI::InGameUi& host);
    ScriptedUi(const ScriptedUi&) = delete;

    /// Throws for a side without a UI.
    static ScriptedUi& Of(ScriptingApi& side);

    UI::InGameUi& Host() const { return *m_host; }

    /// Nil for null, and the other way round.
    static std::optional<FrameHandle> ToScript(UI::Frame* frame);
    UI::FramePtr FromScript(FrameHandle handle) const;
    /// The tables behind states and controllers that this class has made.
    static Lua::Value TableOf(const UI::FrameState* state);
    static Lua::Value TableOf(const UI::ILuaController& controller);

    void BindLuaTable(const std::string& name, const Lua::Value& table);
    std::uint64_t NextTweenId() { return ++m_lastTweenId; }

    void SetScriptingEngine(ScriptingApi* side) override;
    void UpdateUiState() override;

    void RegisterDataBindingPath(const std::string& path) override;
    void RemoveDataBindingPath(const std::string& path) override;
    const UI::DataBindingValues& GetDataBindingValues() override;
    std::shared_ptr<UI::FrameState> NewState(UI::Frame& stateRoot) override;
    void GetModifiedStates(std::vector<UI::FramePtr>& stateRoots) override;
    std::shared_ptr<UI::ILuaController> CreateLuaController(UI::Frame& frame, const std::string& module,
                                                            const std::string& name) override;
    void ReportError(const std::string& message) override;
    void ReportRepeatedError(std::string_view kind, const std::string& message) override;

private:
    ScriptUi& Scripts() const;

    Platform::Handle<UI::InGameUi> m_host;
    ScriptingApi* m_side = nullptr;
    std::uint64_t m_lastTweenId = 0;
};

} // namespace ZEVO::Engine::Scripting
