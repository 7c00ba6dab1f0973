#pragma once

// `LevelScriptHost`, what the game's level scripts reach around them; the engine's own form without a game is
// `ScriptHost` (Engine/Scripting/Runtime/ScriptHost.h).

#include "Engine/Scripting/Runtime/ScriptHost.h"

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// What the level scripts of the game reach around them: the Lua host's sources and state, analytics, crash reports,
/// the player's language and graphics settings. Each service is looked up at the call, so the host outlives a soft
/// restart; a service that is missing counts as one that does nothing.
class LevelScriptHost final : public Engine::Scripting::ScriptHost {
public:
    explicit LevelScriptHost(Platform::Scene& scene) : m_scene(scene) {}

    /// Makes the scene's level players use one, made once for the scene.
    static void ProvideFor(Platform::Scene& scene);

    std::optional<std::string> FindLuaSource(std::string_view path) override;
    void LogApplicationException(std::string_view message,
                                 std::span<const Platform::Lua::StackFrame> frames = {}) override;

    void LogEvent(std::string_view key, const std::optional<EventParameters>& parameters) override;
    void SetUserPropertyLong(std::string_view key, std::int64_t value) override;
    void SetUserProperty(std::string_view key, double value) override;
    void SetUserPropertyString(std::string_view key, std::string_view value) override;
    void SetGameState(std::string_view state) override;
    void LogStandardEvent(StandardEvent event, std::string_view name) override;
    void LogView(std::string_view name, std::string_view contentId) override;
    void LogRating(std::string_view name, double value) override;

    std::string GetSelectedLanguage() override;
    void SetSelectedLanguage(std::string_view language) override;
    std::string GetDisplayLanguage() override;

    std::int32_t MaximumResolutionLevel() override;
    std::int32_t GetResolutionLevel() override;
    bool AbleUseDynamicShadow() override;
    bool IsDynamicShadowEnabled() override;
    bool IsFps30() override;
    void SetFps30Enabled(bool enable) override;

    Platform::Lua::State* GameLuaState() override;
    void InitializeLuaProfiler(Platform::Lua::State& state) override;
    std::string Instrument(std::string_view chunkName, std::string_view text) override;

protected:
    void StoreResolutionLevel(std::int32_t level) override;
    void StoreDynamicShadow(bool enable) override;

private:
    Platform::Scene& m_scene;
};

} // namespace ZEVO::Tolvane
