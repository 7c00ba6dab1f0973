#pragma once

// `LuaManager`, the one Lua VM of the shell; its sources are gathered in LuaSources.cpp and its host API is in
// LuaHostApi.cpp.

#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Lua/LuaRoutines.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Net/Codecs.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Engine::Common::EngineUtil {
class DebugFlag;
}

namespace ZEVO::Tolvane {

class LuaHostEnvironment;

/// Hosts the game's own Lua code: the menus, the game flow and the talk with the servers. It gathers every Lua source
/// at start-up, makes the one Lua VM of the game shell, resolves `require`, and runs the entries `GameMain.Init` and
/// `GameMain.Start` that the launcher waits on. A soft restart destroys it, and with it the VM, and makes a new one.
///
/// Level scripts do not run here: each world of a level has a VM of its own, and this one lives on underneath.
/// For the main thread only.
class LuaManager final : public LuaHost {
public:
    static constexpr std::string_view Name = "LuaManager";

    static constexpr std::string_view SourcePrefix = "Assets/Bundles/Lua/";
    static constexpr std::string_view SourceSuffix = ".lua.txt";
    static constexpr std::string_view SourceLabel = "lua";

    LuaManager();
    ~LuaManager() override;

    /// What the host reaches of the shell. Without a call, the kernel's services; set it before `Initialize`.
    void SetEnvironment(LuaHostEnvironment& environment) { m_environment = &environment; }

    /// The developer switch "log": with it on, files of the data folder and a trusted developer server replace
    /// packaged Lua sources.
    static Engine::Common::EngineUtil::DebugFlag& DeveloperOverrides();

    /// The asset path of a module: "a.b" is "Assets/Bundles/Lua/a/b.lua.txt".
    static std::string SourcePath(std::string_view module);

    /// Gathers the sources, makes the VM and requires "Common.main". A Lua error there is thrown.
    void Initialize() override;

    /// Throws before `Initialize`.
    Lua::State& LuaEnv() override;
    bool HasLuaEnv() const { return m_luaEnv != nullptr; }
    /// The `bind` function of the Lua view-binding framework.
    const Lua::Value& LuaUiBinder() const { return m_luaUiBinder; }
    /// Every Lua source of the game by asset path. Filled once and never shrunk; a change reaches only modules
    /// required after it.
    std::map<std::string, Platform::Bytes>& LuaFiles() { return m_luaFiles; }

    /// `require(name)` under the chunk name `chunk`, with the name passed as a value. Gives the module's results.
    std::vector<Lua::Value> LuaRequire(std::string_view name, std::string_view chunk = "chunk");
    /// `GameMain.Init(progress)`, which reports a fraction from 0 to 1. Waits for the routine that it returns.
    Platform::Routine InitLua(std::function<void(float)> progress) override;
    /// `GameMain.Start(startLoadingPage, afterLoadingPage)`; the routine that it returns runs on this service.
    void LaunchLuaEntry(std::function<StartPage*()> startLoadingPage,
                        std::function<void(StartPage*)> afterLoadingPage) override;
    /// The same, with the page as Lua sees it; gives the routine.
    std::shared_ptr<LuaRoutine> StartLuaEntry(std::function<Lua::Value()> startLoadingPage,
                                              std::function<void(const Lua::Value& page)> afterLoadingPage);

    void SetAsyncUploadTimeSlice(int milliseconds) override;
    void SetAsyncUploadBufferSize(int megabytes) override;
    LentDataFile LendDataFile(Engine::Native::NativeDataFile& data) override;
    Platform::Routine WaitForLuaRoutine(Lua::Value routine) override;
    int AsyncUploadTimeSlice() const { return m_asyncUploadTimeSlice; }
    int AsyncUploadBufferSize() const { return m_asyncUploadBufferSize; }

    /// Runs a Lua routine on this service: it steps as long as the service lives.
    void StartLuaRoutine(const std::shared_ptr<LuaRoutine>& routine);
    /// What every Lua routine of this VM shares.
    const std::shared_ptr<const LuaRoutine::Context>& RoutineContext() const;
    /// Wraps a host routine for Lua; it runs when Lua starts it or waits for it.
    std::shared_ptr<LuaRoutine> MakeRoutine(std::function<Platform::Routine()> make) const;

    void SetFocusChangeCallback(Lua::Value callback) { m_focusChangeCallback = std::move(callback); }
    void SetBackButtonCallback(Lua::Value callback) { m_backCallback = std::move(callback); }

    /// Drops the host objects that Lua no longer holds, then collects fully.
    void FullGc();

    /// The cipher of the patch cache, a stored setting with the build's own as its default. Never logged.
    Platform::AesKey EncodeParameters() const;
    /// Gzip, then AES. Throws on failure.
    static Platform::Bytes Encode(const Platform::AesKey& key, Platform::ByteSpan data);
    /// The reverse, or on any failure the input itself, after a crash report through `environment`.
    static Platform::Bytes MaybeDecode(const Platform::AesKey& key, Platform::ByteSpan data,
                                       LuaHostEnvironment& environment);
    /// Files are written in one step here, so there is nothing to flush.
    static void SyncFileSystem() {}

    /// Set when the system runs short of memory; cleared when resources are unloaded.
    bool MemoryWarningFlag = false;
    /// A project of the platform to play in the arcade build.
    struct ArcadeProjectEntry {
        std::string Name;
        std::int32_t Id = 0;
    };

    /// Set by the arcade entries before the launcher runs, so for the whole process; otherwise only Lua reads and
    /// writes them.
    static inline bool ArcadeMode = false;
    static inline std::optional<ArcadeProjectEntry> ArcadeProject;
    /// Absent when the launch address has none.
    static inline std::optional<std::string> ArcadeProjectToken;

    LuaHostEnvironment& Environment() const { return *m_environment; }
    /// Low memory, as the operating system reports it.
    void OnLowMemory() override { MemoryWarningFlag = true; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnFocusChanged(bool hasFocus) override;

private:
    void PreLoadLuaFiles();
    void InitLuaEnv();
    std::optional<Platform::Bytes> CustomLoader(std::string& path);
    Lua::Value GameMainEntry(std::string_view name);

    std::unique_ptr<LuaHostEnvironment> m_kernelEnvironment;
    LuaHostEnvironment* m_environment = nullptr;
    int m_asyncUploadTimeSlice = 2;
    int m_asyncUploadBufferSize = 16;
    std::map<std::string, Platform::Bytes> m_luaFiles;
    std::unique_ptr<Engine::Common::EngineUtil::DebugFlag> m_enableProfiling;
    std::shared_ptr<const LuaRoutine::Context> m_routineContext;
    /// The routines of the game's Lua code, stepped in this service's update.
    Platform::RoutineSet m_luaRoutines;
    // The VM goes last: every value below refers to it.
    std::unique_ptr<Lua::State> m_luaEnv;
    Lua::Value m_luaUiBinder;
    Lua::Value m_focusChangeCallback;
    Lua::Value m_backCallback;
};

} // namespace ZEVO::Tolvane
