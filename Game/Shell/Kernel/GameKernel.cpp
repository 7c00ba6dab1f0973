// Decides the order in which the kernel makes and initialises its services, the language it loads and the server it
// names; the data patch is in PatchData.cpp, and the player's settings that it forwards are decided in
// PlayerSettings.cpp. See GameKernel.h.
#include "Game/Shell/Kernel/GameKernel.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Assets/LocalizationUtil.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/PlayerSettings.h"
#include "Game/Shell/Kernel/ServiceFactories.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Launch/LaunchPagePopup.h"
#include "Game/Shell/Services/AdvertisementManager.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/DataManager.h"
#include "Game/Shell/Services/NetworkService.h"
#include "Game/Shell/Services/NotificationManager.h"
#include "Game/Shell/Services/SimpleServices.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Scene/Localization.h"

namespace ZEVO::Tolvane {

using namespace Platform;
namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

// The track is built on the first call and shared by every later one, so nothing is constructed
// while the program's static objects are still being set up.
const Engine::Common::Perfetto::PerfettoTrack& Track()
{
    static const Engine::Common::Perfetto::PerfettoTrack track("Loading", "GameKernel");
    return track;
}

// Falls back to the term itself when the scene has no `Localization` or it knows no text for the
// term. The popup for a failed load can therefore open without any language: its button then reads
// "ui/general/ok".
std::string Translate(const Scene& scene, std::string_view term)
{
    const auto* localization = scene.FindService<Localization>();
    const std::optional<std::string> text = localization ? localization->Translate(term) : std::nullopt;
    return text ? *text : std::string(term);
}

} // namespace

void GameKernel::OnCreate()
{
    // The services are made as children of this object, so keeping it across scene loads is what
    // keeps them too.
    Object().KeepAcrossScenes();
    AddServices();
}

// Keeps a handle rather than a pointer, so a service that is destroyed later reads as empty in
// `Initialize`. If an instance already exists, `Create` returns that one and it joins the list in
// this place.
template <typename T>
void GameKernel::AddService()
{
    m_services.emplace_back(&MonoSingleton<T>::Create(GetScene(), &Object()));
}

void GameKernel::AddService(std::string_view name, const ServiceFactories::Factory& factory)
{
    if (!factory) {
        // A program may run without a service of the libraries above the shell; whoever misses it can tell why.
        Log::Info("The kernel starts without {}: the program provides none.", name);
        return;
    }
    m_services.emplace_back(&factory(GetScene(), Object()));
}

// The order of these calls is the order of `m_services`, and so of `Initialize`; a change here
// must be matched in `ServiceOrder`. All services are made before the first is initialised, so one
// may look up another that stands later in the list, though that one is not yet set up.
void GameKernel::AddServices()
{
    // Stands in when the scene holds no `ServiceFactories`: its slots are empty, so each named
    // service below is logged and skipped instead of needing a null check.
    static const ServiceFactories none;
    const ServiceFactories* found = GetScene().FindService<ServiceFactories>();
    const ServiceFactories& factories = found ? *found : none;
    AddService<PerformanceTelemetryManager>();
    AddService("PlatformManager", factories.PlatformManager);
    AddService<CrashReportingManager>();
    AddService("LuaManager", factories.LuaManager);
    AddService<DataManager>();
    AddService<SimulationManager>();
    AddService("UISoundManager", factories.UISoundManager);
    AddService<NetworkService>();
    AddService<SMSManager>();
    AddService("NPCManager", factories.NPCManager);
    AddService<AdvertisementManager>();
    AddService<SocialLoginManager>();
    AddService<AppleManager>();
    AddService<NotificationManager>();
    AddService("IdentityManager", factories.IdentityManager);
    AddService("MultiplayerManagerX", factories.MultiplayerManagerX);
}

void GameKernel::Initialize()
{
    const auto initialize = Track().Auto("Initialize");
    for (const Handle<BaseMonoSingleton>& service : m_services) {
        if (!service)
            continue;
        // Copied up front, because the timing line still needs the name after the service's own
        // code has run.
        const std::string name = service->Object().Name;
        const auto slice = Track().Auto(name);
        service->Initialize();
        EngineUtil::LogTiming("Finished loading {}", name);
    }
}

Routine GameKernel::LoadLanguage(std::function<void()> onLoadingFailed)
{
    // The kernel can be destroyed while the load is awaited, so both the callback and the code
    // after the wait go through this handle instead of `this`.
    Handle<GameKernel> self(this);
    Scene& scene = GetScene();
    Routine load = Engine::Assets::LocalizationUtil::LoadLanguageSource(scene, [self](LanguageSource* source) {
        if (self)
            self->m_languageSource = source;
    });
    co_await load;
    // Success is read from the member that the callback fills, not from the routine. A kernel that
    // is gone ends here as well, without a log entry or a call of `onLoadingFailed`.
    if (!self || self->m_languageSource)
        co_return;
    EventLogger::LogEvent("Application Error",
                          Json(Json::Object{{"type", "FailedToLoadAssetBundle"}, {"stringValue", "LanguageSource"}}));
    // Runs before the callback, so the cache flag is stored and the popup opened by the time
    // `onLoadingFailed` takes over.
    self->OnFailedLoadAssetbundle();
    if (onLoadingFailed)
        onLoadingFailed();
}

void GameKernel::SetPopupObject(LaunchPagePopup* popup)
{
    m_popup = popup;
}

void GameKernel::OnFailedLoadAssetbundle()
{
    // Stored before the popup is looked up, so the request to clear the cache is kept even when
    // there is nobody to tell.
    Preferences().SetInt("NeedToClearCache", 1);
    LaunchPagePopup* popup = m_popup.Get();
    if (!popup)
        return;
    popup->Open()
        .SetContent(Translate(GetScene(), "ui/application/bundle_error_hint"))
        .SetRightButton(Translate(GetScene(), "ui/general/ok"), nullptr);
}

// A stored address wins over the fallback. With an `App` the fallback is its HTTPS address or
// nothing, never the built-in one. Test for "no server" without a path, as `DoPatchData` does: an
// empty address joined with "patch" gives "/patch", which is not empty.
std::string GameKernel::GetServerAddress(const Platform::Preferences& preferences, std::string_view path)
{
    const App* app = App::Instance();
    const std::string fallback =
        app ? app->HttpsServerAddress().value_or("") : std::string(ShellSettings::BuiltInServerAddress);
    const std::string address = preferences.GetString(ShellSettings::ServerAddressKey, fallback);
    return path.empty() ? address : CombineUrl(address, path);
}

// Trims all slashes at the seam, then puts one back: "server//" and "/patch" give "server/patch".
// An empty path would leave "server/", which is why `GetServerAddress` returns the bare address
// before coming here.
std::string GameKernel::CombineUrl(std::string_view server, std::string_view path)
{
    while (!server.empty() && server.back() == '/')
        server.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return fmt::format("{}/{}", server, path);
}

// Each call starts another counting routine, so call it once per kernel.
void GameKernel::StartLogGameTime()
{
    StartRoutine(EventLogger::LogGameTime(GetScene()));
}

// Inside the class this method hides the type of the same name, hence the qualified
// `Platform::Preferences`.
Platform::Preferences& GameKernel::Preferences() const
{
    return GetScene().Service<Platform::Preferences>();
}

// Here and in the accessors below, a `PlayerSettings` is made for each call, so the kernel holds
// no copy that could go stale.
bool GameKernel::IsPlayMusic() const
{
    return PlayerSettings(GetScene()).IsPlayMusic();
}

void GameKernel::SetPlayMusic(bool value)
{
    PlayerSettings(GetScene()).SetPlayMusic(value);
}

bool GameKernel::IsPlaySound() const
{
    return PlayerSettings(GetScene()).IsPlaySound();
}

void GameKernel::SetPlaySound(bool value)
{
    PlayerSettings(GetScene()).SetPlaySound(value);
}

bool GameKernel::IsUsingSpotlight() const
{
    return PlayerSettings(GetScene()).IsUsingSpotlight();
}

void GameKernel::SetUsingSpotlight(bool value)
{
    PlayerSettings(GetScene()).SetUsingSpotlight(value);
}

bool GameKernel::IsFps30() const
{
    return PlayerSettings(GetScene()).IsFps30();
}

void GameKernel::SetFps30(bool value)
{
    // The setting is stored first and whether or not a handler is set; without one, the new target
    // simply goes nowhere.
    const int target = PlayerSettings(GetScene()).SetFps30(value);
    if (SetTargetFrameRate)
        SetTargetFrameRate(target);
}

int GameKernel::ResolutionLevel() const
{
    return PlayerSettings(GetScene()).ResolutionLevel();
}

void GameKernel::SetResolutionLevel(int value)
{
    PlayerSettings(GetScene()).SetResolutionLevel(value);
}

int GameKernel::MaximumResolutionLevel() const
{
    return PlayerSettings(GetScene()).MaximumResolutionLevel();
}

} // namespace ZEVO::Tolvane
