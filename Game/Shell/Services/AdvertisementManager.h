#pragma once

// `AdvertisementManager`: rewarded videos.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Game/Shell/Outside/OutsideServices.h"

#include <optional>
#include <string>

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Tolvane {

class App;

/// Rewarded videos. A level asks whether one is ready and shows it; the answer says whether the player watched it to
/// the end. Without an ads kit every answer is "no".
class AdvertisementManager final : public MonoSingleton<AdvertisementManager> {
public:
    static constexpr std::string_view Name = "AdvertisementManager";
    static constexpr std::string_view Placement = "rewardedVideo";
    /// After a failed load, the next waits this long.
    static constexpr double RetryLoadSeconds = 60;
    /// Failed loads beyond these are logged but not sent to analytics.
    static constexpr int MaxReportedLoadFailures = 100;

    /// The stores whose builds show ads, each under a game id of its own.
    enum class Store { None, Android, IPhone };
    /// This build runs on no phone.
    static constexpr Store BuildStore = Store::None;

    void Initialize() override;
    /// The id that the kit starts with. A store's build takes the app configuration's id for that store (empty when
    /// unset, none when the configuration or its engine-services section is missing), or the stored id of the build
    /// when there is no app asset at all. Any other build has the empty id, whatever is configured or stored.
    static std::optional<std::string> GetGameId(Store store, const App* app, const Platform::Preferences& preferences);

    /// Starts a load when nothing is loaded.
    bool IsRewardedVideoReady();
    /// An earlier show that is still waiting hears false.
    void PlayRewardedVideo(std::function<void(bool)> callback);
    /// There is one ad network, so the choice is accepted and ignored.
    void UseMediation(bool) {}
    /// The result of a show that went outside the kit; not 0 means watched.
    void OnExternalAdsResult(int result);
    /// Whether shows go outside the kit, to the scene object of this service.
    bool UseExternalPath = false;

    /// The local clock, in seconds; replaced by tests.
    std::function<double()> Now;

private:
    void StartLoading();
    void OnAdResult(bool success);

    std::shared_ptr<AdsSdk> m_sdk;
    bool m_initialized = false;
    bool m_loading = false;
    bool m_loaded = false;
    std::optional<double> m_lastFailedLoad;
    std::function<void(bool)> m_callback;
    int m_loadFailureCount = 0;
    int m_shows = 0;
    int m_results = 0;
};

} // namespace ZEVO::Tolvane
