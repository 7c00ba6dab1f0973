// Decides when ads load, whether one is ready, and what analytics hear of failures; see AdvertisementManager.h.
#include "Game/Shell/Services/AdvertisementManager.h"

#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Platform/Core/Preferences.h"

#include <chrono>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

// A steady clock does not jump when the device's time is changed, so the retry wait stays right.
// Its starting point is arbitrary: only differences between two readings mean anything.
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LogApplicationError(std::string_view type, const std::string& message)
{
    EventLogger::LogEvent("Application Error", Json(Json::Object{{"type", type}, {"stringValue", message}}));
}

} // namespace

// The order of the tests matters. No store gives an empty id whatever else is there; without an
// app the id comes from the preferences; with one it comes from the configuration. Nothing is
// returned only when the app has no configuration or its engine-services section is absent.
std::optional<std::string> AdvertisementManager::GetGameId(Store store, const App* app, const Preferences& preferences)
{
    if (store == Store::None)
        return std::string();
    if (!app)
        return ShellSettings::AdsGameId(preferences);
    const zevo::platform::proto::Configuration* configuration = app->Configuration();
    if (!configuration || !configuration->has_engine_services())
        return std::nullopt;
    const zevo::platform::proto::EngineServicesConfiguration& services = configuration->engine_services();
    // Every store that is neither `None` nor `Android` takes the Apple id, so a new `Store` value
    // needs a case of its own here.
    return store == Store::Android ? services.google_play_store_game_id() : services.apple_app_store_game_id();
}

void AdvertisementManager::Initialize()
{
    // A clock set beforehand is kept, so a replacement has to be in place before `Initialize`.
    if (!Now)
        Now = SteadySeconds;
    m_sdk = OutsideServices::Current().Ads;
    // The listener can outlive this component, so its callbacks hold a handle and test it before
    // touching members, where a bare `this` could dangle.
    Handle<AdvertisementManager> self(this);
    AdsSdk::Listener listener;
    listener.InitializationComplete = [self] {
        if (!self)
            return;
        Log::Info("Ads are initialised.");
        self->m_initialized = true;
        self->StartLoading();
    };
    listener.InitializationFailed = [](const std::string& error, const std::string& message) {
        Log::Error("Ads failed to initialise: {} - {}", error, message);
        LogApplicationError("OnAdsInitializationFailed", message);
    };
    listener.Loaded = [self](const std::string& placement) {
        if (!self)
            return;
        self->m_loading = false;
        self->m_loaded = true;
        Log::Info("Ad {} is loaded.", placement);
    };
    listener.FailedToLoad = [self](const std::string& placement, const std::string& error, const std::string& message) {
        if (!self)
            return;
        self->m_loading = false;
        self->m_lastFailedLoad = self->Now();
        // Raised before the comparison, so failures 1 to `MaxReportedLoadFailures` are reported. A
        // successful load does not set it back.
        ++self->m_loadFailureCount;
        Log::Warning("Ad {} failed to load: {} - {}", placement, error, message);
        // A device without ads fails every minute for as long as the game runs; analytics hear of the first ones.
        if (self->m_loadFailureCount <= MaxReportedLoadFailures)
            LogApplicationError("OnAdsFailedToLoad", message);
    };
    listener.ShowStart = [](const std::string& placement) { Log::Info("Ad {} is showing.", placement); };
    listener.ShowClick = [](const std::string& placement) { Log::Info("Ad {} was clicked.", placement); };
    listener.ShowComplete = [self](const std::string&, bool completed) {
        if (self)
            self->OnAdResult(completed);
    };
    // Logged and reported before the handle is tested, so a failed show is recorded even when the
    // manager is gone.
    listener.ShowFailure = [self](const std::string& placement, const std::string& error, const std::string& message) {
        Log::Warning("Play ads {} failed: {} - {}", placement, error, message);
        LogApplicationError("OnAdsDidError", message);
        if (self)
            self->OnAdResult(false);
    };
    // The kit has no way to be told "no id": it gets the empty one.
    const std::optional<std::string> gameId = GetGameId(BuildStore, App::Instance(), GetScene().Service<Preferences>());
    // An unknown id and the empty id of `Store::None` look the same to the kit. The listener is
    // moved away here, so its callbacks must all be set above.
    m_sdk->Initialize(gameId.value_or(""), false, std::move(listener));
}

void AdvertisementManager::StartLoading()
{
    // One load at a time, and none until `RetryLoadSeconds` have passed since the last failure.
    // With a wait of 60 and a failure at 100, a call at 159 returns and one at 160 loads.
    if (!m_sdk || m_loading || (m_lastFailedLoad && Now() - *m_lastFailedLoad < RetryLoadSeconds))
        return;
    // Set before `Load`, because a kit may answer from inside that call. Set afterwards, it would
    // overwrite the cleared flag and block later loads.
    m_loading = true;
    m_sdk->Load(std::string(Placement));
}

bool AdvertisementManager::IsRewardedVideoReady()
{
    if (UseExternalPath)
        return true;
    if (!m_initialized)
        return false;
    // Asking is also what retries: no timer runs after a failed load, so repeated calls start the
    // next one once the wait is over. `m_loaded` is read again below in case the load finished at
    // once.
    if (!m_loaded)
        StartLoading();
    return m_loaded;
}

void AdvertisementManager::PlayRewardedVideo(std::function<void(bool)> callback)
{
    if (!callback)
        return;
    // A refused request is answered before the call returns. It leaves a waiting callback in place
    // and does not count as a show.
    if (!UseExternalPath && (!m_initialized || !m_loaded)) {
        if (m_initialized)
            StartLoading();
        callback(false);
        return;
    }
    if (std::function<void(bool)> earlier = std::exchange(m_callback, nullptr)) {
        Log::Error("New Ads has been requested while the previous one hasn't finished yet.");
        earlier(false);
    }
    // Stored before the show starts, since the result may arrive inside the call below and takes
    // its callback from here.
    m_callback = std::move(callback);
    ++m_shows;
    if (UseExternalPath)
        OnExternalAdsResult(1);
    else
        m_sdk->Show(std::string(Placement));
}

void AdvertisementManager::OnAdResult(bool success)
{
    // A show uses up the ad, whether or not it succeeded. The flag is cleared before loading so
    // that a load finishing at once is not wiped out.
    m_loaded = false;
    StartLoading();
    ++m_results;
    // The slot is emptied before the callback runs, so the callback may itself request another ad
    // without its new callback being lost.
    if (std::function<void(bool)> callback = std::exchange(m_callback, nullptr))
        callback(success);
    else
        Log::Error("An ad's result came with no show waiting: {} shows, {} results.", m_shows, m_results);
    if (success)
        Log::Info("The ad was watched to its end.");
    else
        Log::Warning("The ad did not finish due to an error.");
}

// Any result but 0 counts as watched. The kit's loading state is left alone, because this path
// shows no ad of the kit's.
void AdvertisementManager::OnExternalAdsResult(int result)
{
    ++m_results;
    if (std::function<void(bool)> callback = std::exchange(m_callback, nullptr))
        callback(result != 0);
}

} // namespace ZEVO::Tolvane
