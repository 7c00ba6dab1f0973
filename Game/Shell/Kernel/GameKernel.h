#pragma once

// `GameKernel`, the shell's persistent heart: it makes and sets up every service in a fixed order (GameKernel.cpp) and
// holds the data patch (PatchData.cpp), the settings and the language.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Routine.h"

#include <functional>
#include <optional>

namespace zevo::tolvane::proto {
class PatchDataResponse;
}

namespace ZEVO::Platform {
class LanguageSource;
class Preferences;
} // namespace ZEVO::Platform

namespace ZEVO::Tolvane {

class LaunchPagePopup;

/// The persistent heart of the game shell. Made once per start, it makes every other service as a child of its own
/// object, in a fixed order, and initialises them in the same order when the launcher asks. It also holds the player's
/// sound and graphics settings, the data patch, the language source and the choice of server.
///
/// The kernel's object is kept across scene loads; a soft restart destroys it, and its services with it.
class GameKernel final : public MonoSingleton<GameKernel> {
public:
    static constexpr std::string_view Name = "GameKernel";

    /// The services in the order of their making: a factory's slot is left out when it is empty.
    static constexpr std::string_view ServiceOrder[] = {"PerformanceTelemetryManager",
                                                        "PlatformManager",
                                                        "CrashReportingManager",
                                                        "LuaManager",
                                                        "DataManager",
                                                        "SimulationManager",
                                                        "UISoundManager",
                                                        "NetworkManager",
                                                        "SMSManager",
                                                        "NPCManager",
                                                        "AdvertisementManager",
                                                        "SocialLoginManager",
                                                        "AppleManager",
                                                        "NotificationManager",
                                                        "IdentityManager",
                                                        "MultiplayerManagerX"};

    /// The hash of the main asset catalogue, set by the launcher; null before.
    static inline std::optional<std::string> ResVersion;
    /// For the Lua game code. Both start as a placeholder that marks a server not yet chosen.
    static inline std::string ResPath = "unset://";
    static inline std::string ExpandResPath = "unset://";

    /// Initialises every service in the order of their making. An exception of one service ends it there.
    void Initialize() override;

    const std::vector<Platform::Handle<BaseMonoSingleton>>& Services() const { return m_services; }

    // The language source

    /// Loads the language source; calls `onLoadingFailed`, which may be empty, when there is none.
    Platform::Routine LoadLanguage(std::function<void()> onLoadingFailed);
    Platform::LanguageSource* LoadedLanguageSource() const { return m_languageSource.Get(); }

    /// Where a failed asset load is told to the player.
    void SetPopupObject(LaunchPagePopup* popup);
    /// An asset could not be loaded: the next start clears the asset cache, and the player is told.
    void OnFailedLoadAssetbundle();

    // The data patch

    /// Starts the patch routine, and ends when it has ended or `timeoutSeconds` of frame time have passed. The patch
    /// routine goes on. `callback` hears the version of each patch applied.
    Platform::Routine DownloadPatchData(float timeoutSeconds, std::function<void(const std::string&)> callback);
    /// Applies the cached patch, asks the server for the current one and applies and caches that. `completeCallback`
    /// is called once the server's answer has been handled, well or badly.
    Platform::Routine DoPatchData(std::function<void(const std::string&)> callback,
                                  std::function<void()> completeCallback);
    /// Applies one normalised patch.
    void UpdatePatchData(const zevo::tolvane::proto::PatchDataResponse& patchData);
    using PatchFileMap = Platform::OrderedMap<std::string, Platform::Bytes>;
    /// By file name; refilled in place by each patch.
    const PatchFileMap& PatchFiles() const { return *m_patchFiles; }
    /// The same map, shared with each level start, which thus sees a patch that arrives after it was prepared.
    std::shared_ptr<const PatchFileMap> SharedPatchFiles() const { return m_patchFiles; }
    /// Null until a patch was applied.
    const std::optional<std::string>& PatchVersion() const { return m_patchVersion; }

    // The server

    /// The game server's base address, joined with `path` when it is not empty. Empty when there is none.
    static std::string GetServerAddress(const Platform::Preferences& preferences, std::string_view path = {});
    /// Joins with exactly one "/".
    static std::string CombineUrl(std::string_view server, std::string_view path);

    /// Starts the count of play time for analytics.
    void StartLogGameTime();

    // The player's settings, read from the preferences on every use

    bool IsPlayMusic() const;
    void SetPlayMusic(bool value);
    bool IsPlaySound() const;
    void SetPlaySound(bool value);
    bool IsUsingSpotlight() const;
    void SetUsingSpotlight(bool value);
    bool IsFps30() const;
    /// Also sets the frame rate that the program aims at: 30, or -1 (`PlayerSettings::SetFps30`, PlayerSettings.cpp),
    /// which the desktop runs at 60 (Game/Program/ShellRun.cpp).
    void SetFps30(bool value);
    int ResolutionLevel() const;
    /// Lowered to the maximum.
    void SetResolutionLevel(int value);
    /// 1 on a machine with little memory, else 2.
    int MaximumResolutionLevel() const;

    /// The status that the game code asked the program to end with.
    static inline std::optional<int> ExitStatus;

    /// Where `SetFps30` sends the new target frame rate: 30, or -1 for the platform's own.
    static inline std::function<void(int)> SetTargetFrameRate;

protected:
    void OnCreate() override;

private:
    Platform::Preferences& Preferences() const;
    void AddServices();
    template <typename T>
    void AddService();
    /// Logs a service that the program does not provide.
    void AddService(std::string_view name,
                    const std::function<BaseMonoSingleton&(Platform::Scene&, Platform::SceneObject&)>& factory);
    /// Reads, applies and hands on the cached patch; deletes one of another version or one that does not read.
    std::optional<std::string> ApplyCachedPatch(const std::function<void(const std::string&)>& callback);
    /// Handles the server's answer. Returns false, changing nothing, when a part of it cannot be read.
    bool HandlePatchReply(Platform::ByteSpan body, const std::function<void(const std::string&)>& callback);

    std::vector<Platform::Handle<BaseMonoSingleton>> m_services;
    std::shared_ptr<PatchFileMap> m_patchFiles = std::make_shared<PatchFileMap>();
    std::optional<std::string> m_patchVersion;
    Platform::Handle<Platform::LanguageSource> m_languageSource;
    Platform::Handle<LaunchPagePopup> m_popup;
};

} // namespace ZEVO::Tolvane
