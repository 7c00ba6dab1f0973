#pragma once

// `GameLaunch`, which drives start-up from the launch scene to the Lua game code.

#include "Platform/Core/Json.h"
#include "Platform/Scene/Component.h"

#include <chrono>
#include <optional>

namespace ZEVO::Tolvane {

class GameLaunchDiagnoser;
class LaunchPagePopup;
class StartPage;

/// Drives start-up from the first frame of the launch scene to the moment the Lua game code takes over: the app
/// configuration, the asset cache, the language, the diagnostics and analytics, the kernel and its services, the
/// language source, a short wait for the data patch, the Lua game code, and the hand-over of the loading page.
class GameLaunch final : public Platform::Component {
public:
    /// The scene's name.
    static constexpr std::string_view SceneName = "Launch";
    /// A file of the data folder that switches the social kit off.
    static constexpr std::string_view DisableSocialSdkFile = "disable_social_sdk.txt";
    static constexpr float PatchWaitSeconds = 1;

    /// Makes the launch scene: the launcher on the loading page, with the page's message box.
    static void BuildScene(Platform::Scene& scene);

    Platform::Handle<StartPage> Page;
    Platform::Handle<LaunchPagePopup> Popup;

    /// Overall progress, from 0 to 1.
    void SetLoadingProgress(float progress);
    void UpdateVersionText(const std::string& patch);
    void SetCurrentLanguage(const std::string& language);
    /// Called by the Lua game code once it has the page.
    void AfterLoadingPage(StartPage* loadingPage);
    static bool InitializeAppTrackingTransparency() { return false; }

    /// "Language": the name that the launcher sets for a system language, such as "zh-TW".
    static std::string LanguageForSystem(std::string_view systemLanguage);
    /// The version text for a patch version and a catalogue hash.
    static std::string VersionText(const std::string& appVersion, const std::string& patch,
                                   const std::optional<std::string>& resVersion);

    const Platform::Json& LoadingTimes() const { return m_loadingTime; }

    /// Why start-up stopped, when it did: the program ends with it.
    static inline std::string Failure;

    /// Set when the app configuration's entry point asks for the arcade: the Lua game code reads it.
    static inline bool ArcadeMode = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ClearCachesIfNeeded();
    void CheckDefaultSystemLanguage();
    Platform::Routine RunStart();
    Platform::Routine InitializeSocialSdk();
    bool DisableSocialSdk() const;
    Platform::Routine DoStartLoading();
    void LoadingCompleted();
    void State(const std::string& state);
    double ElapsedMilliseconds() const;

    Platform::Handle<GameLaunchDiagnoser> m_diagnoser;
    Platform::Json m_loadingTime = Platform::Json::Object();
    std::chrono::steady_clock::time_point m_started;
    std::optional<double> m_stoppedAt;
};

} // namespace ZEVO::Tolvane
