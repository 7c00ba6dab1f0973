#pragma once

// `KernelLuaEnvironment`: the running shell as the Lua host sees it.

#include "Game/Shell/Lua/LuaHostEnvironment.h"

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The Lua host's view of the running shell: the kernel's patch and settings, crash reports, analytics, the launch
/// reporter, the scenes and the soft restart. Each service that is missing counts as one that does nothing.
class KernelLuaEnvironment final : public LuaHostEnvironment {
public:
    explicit KernelLuaEnvironment(Platform::Scene& scene) : m_scene(scene) {}

    const Platform::Bytes* PatchFile(std::string_view path) const override;
    std::string PatchVersion() const override;
    std::string ResourceVersion() const override;
    Platform::Path DataDirectory() const override;
    std::string CombineUrl(std::string_view server, std::string_view path) const override;

    void SetCrashKey(std::string_view key, std::string_view value) override;
    void ReportHandledException(std::string_view message) override;
    void LogEvent(std::string_view name, const Platform::Json& parameters) override;
    void SetUserProperty(std::string_view key, const Platform::Json& value) override;
    void SetPaused(bool paused) override;
    void UpdateGameState() override;
    void EndGameState() override;
    void MarkRestarting() override;

    void UpdateLaunchState(std::string_view state) override;
    void SetLaunchProperty(std::string_view key, std::string_view value) override;
    void FinishLaunch() override;

    void SetTargetFrameRate(int framesPerSecond) override;
    void SoftRestart() override;
    void Quit(int status) override;
    void ReportBrokenAssets() override;
    void LoadScene(std::string name) override;
    /// `Host.SimulationManager`, whose `PlayLevel(level, name)` prepares the start of a level.
    void ExposeServices(const std::function<void(std::string, Platform::Lua::Value)>& expose) override;

private:
    Platform::Scene& m_scene;
};

} // namespace ZEVO::Tolvane
