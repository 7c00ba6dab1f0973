#pragma once

#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"

namespace ZEVO::Tolvane {

class LuaManager;

/// The kernel's Lua host service: it carries the Lua host on its object, and gives the host what it asks of the shell
/// around it from the kernel and its services.
class LuaHostService final : public LuaHost, public LuaHostEnvironment {
public:
    /// Makes the VM and loads the game code's main module.
    void Initialize() override;

    Platform::Lua::State& LuaEnv() override;
    Platform::Routine InitLua(std::function<void(float)> progress) override;
    void LaunchLuaEntry(std::function<StartPage*()> startLoadingPage,
                        std::function<void(StartPage*)> afterLoadingPage) override;
    void SetAsyncUploadTimeSlice(int milliseconds) override;
    void SetAsyncUploadBufferSize(int megabytes) override;

    LuaManager& Manager() const { return *m_manager; }
    int AsyncUploadTimeSlice() const { return m_asyncUploadTimeSlice; }
    int AsyncUploadBufferSize() const { return m_asyncUploadBufferSize; }

    /// The running service's, or one that reports nowhere.
    static LuaHostEnvironment& Environment();

    // The shell, as the Lua host sees it
    const std::map<std::string, Platform::Bytes>& PatchFiles() const override;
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
    void ExposeServices(const std::function<void(std::string name, Platform::Lua::Value object)>& expose) override;

protected:
    void OnCreate() override;

private:
    Platform::Handle<LuaManager> m_manager;
    mutable std::map<std::string, Platform::Bytes> m_patchFiles;
    int m_asyncUploadTimeSlice = 2;
    int m_asyncUploadBufferSize = 16;
};

} // namespace ZEVO::Tolvane
