// Decides the steps of start-up and their order, the language chosen for the system, and the hand-over of the loading
// page; see GameLaunch.h.
#include "Game/Shell/Launch/GameLaunch.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"
#include "Game/Shell/Launch/LaunchPagePopup.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Game/Shell/Services/AttributionManager.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"

#include <cmath>
#include <cstdlib>

namespace ZEVO::Tolvane {

using namespace Platform;
namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

// The track is made on first use and shared by the slices of this launch.
const Engine::Common::Perfetto::PerfettoTrack& Track()
{
    static const Engine::Common::Perfetto::PerfettoTrack track("Loading", "GameLaunch");
    return track;
}

/// The system's language as a tag such as "zh-TW", from the locale of the process.
std::string SystemLanguage()
{
    // The first variable with a usable value wins, in the order in which POSIX ranks them. "C" and
    // "POSIX" name no language, so the next variable is tried. The text is returned raw, such as
    // "de_DE.UTF-8", and `LanguageForSystem` cuts it up; an empty result ends as English there.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX")
            return value;
    }
    return {};
}

} // namespace

void GameLaunch::BuildScene(Scene& scene)
{
    SceneObject& page = scene.Instantiate(*scene.Assets().Require<ObjectTemplate>(StartPage::TemplateAddress));
    page.Name = "StartPage";
    StartPage& startPage = page.Add<StartPage>();
    SceneObject* popupObject = page.Find("Popup");
    LaunchPagePopup* popup = nullptr;
    // The popup is optional in the template. Without it `popup` stays null, and the later steps
    // check for that.
    if (popupObject) {
        // Its buttons are found before it wakes, so that it can connect them.
        popupObject->SetActive(true);
        popup = &popupObject->Add<LaunchPagePopup>();
        popup->Close();
    }
    SceneObject& launcher = scene.Create("GameLaunch");
    // The launcher is kept inactive while its page and popup are filled in, because `OnCreate`
    // already uses `Popup` and would otherwise run before it is set.
    launcher.SetActive(false);
    GameLaunch& launch = launcher.Add<GameLaunch>();
    launch.Page = startPage;
    launch.Popup = popup;
    launcher.SetActive(true);
}

std::string GameLaunch::LanguageForSystem(std::string_view system)
{
    // "zh_TW.UTF-8" and "zh-Hant" alike: the language, then its script or region.
    const std::string_view language = system.substr(0, system.find_first_of("_-.@"));
    // For "zh_TW.UTF-8" the language is "zh" and the rest "TW.UTF-8", which is why the tests below
    // look only at how the rest starts. A bare "zh" has an empty rest and becomes simplified
    // Chinese.
    const std::string_view rest = system.size() > language.size() ? system.substr(language.size() + 1) : "";
    struct Entry {
        std::string_view Code;
        std::string_view Name;
    };
    static constexpr Entry Names[] = {{"ar", "Arabic"},   {"fr", "French"}, {"de", "German"},     {"it", "Italian"},
                                      {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"},
                                      {"es", "Spanish"},  {"th", "Thai"}};
    if (language == "zh") {
        const bool traditional =
            rest.starts_with("TW") || rest.starts_with("HK") || rest.starts_with("MO") || rest.starts_with("Hant");
        return traditional ? "Chinese (Traditional)" : "Chinese (Simplified)";
    }
    // The region plays no part here: "pt_BR" and "pt_PT" both give Portuguese. Codes must match
    // exactly and in small letters; one that is not listed, such as "nl", ends as English.
    for (const Entry& entry : Names) {
        if (language == entry.Code)
            return std::string(entry.Name);
    }
    return "English";
}

// With version "1.4", patch "7" and resource version "abcdef0123" the text is "1.4.7", then
// "abcdef01" on a second line. An empty patch adds no dot, and a missing resource version no
// second line.
std::string GameLaunch::VersionText(const std::string& appVersion, const std::string& patch,
                                    const std::optional<std::string>& resVersion)
{
    std::string text = appVersion;
    if (!patch.empty())
        text += "." + patch;
    if (resVersion)
        text += "\n" + resVersion->substr(0, 8);
    return text;
}

// Tells the diagnoser how far the launch has come. States given before `OnCreate` has fetched the
// diagnoser are dropped.
void GameLaunch::State(const std::string& state)
{
    if (m_diagnoser)
        m_diagnoser->UpdateState(state);
}

// Counts from `OnCreate` until `AfterLoadingPage` sets `m_stoppedAt`; from then on the same number
// is returned.
double GameLaunch::ElapsedMilliseconds() const
{
    return m_stoppedAt.value_or(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started).count());
}

void GameLaunch::OnCreate()
{
    const auto slice = Track().Auto("Awake");
    Scene& scene = GetScene();
    Preferences& preferences = scene.Service<Preferences>();
    m_started = std::chrono::steady_clock::now();
    // The clock holds the scene by reference and the preferences go in as a pointer, so both must
    // outlive their use by the log.
    GameStateUserPropertyLog::SetUp(&preferences, [&scene] { return scene.Time().UnscaledNow; });
    GameStateUserPropertyLog::SetGameLaunchState();
    // This has to come before the first `State` call, which would otherwise go nowhere.
    m_diagnoser = GameLaunchDiagnoser::GetOrCreate(scene);

    // `RunStart` and `ShellSettings::GameServer` read the app through `App::Instance`, so it is
    // loaded here, ahead of them.
    App::LoadInstance(scene.Assets());
    ClearCachesIfNeeded();

    State("Awake.uuid");
    if (const std::string uuid = preferences.GetString("uuid"); !uuid.empty())
        CrashReportingManager::Metadata()["uuid"] = uuid;
    CrashReportingManager::Metadata()["Launch Time"] = LuaHost::DateTimeUtcNowString();
    State("Awake.ThreadPriority");
    State("Awake.Log");
    EngineUtil::LogTiming("GameLaunch awake");
    State("Awake.PerformanceStatsOverlay");
    Engine::Player::PerformanceStatsOverlay::MaybeShow(scene);
    State("Awake.Language");
    CheckDefaultSystemLanguage();
    State("Awake.TapToContinue");
    State("Awake.Popup");
    if (Popup)
        Popup->Close();
    State("Awake.LoadingBar");
    // The game server follows from the app configuration wherever it is needed: `ShellSettings::GameServer`
    // (Kernel/ShellSettings.cpp) chooses it, so there is nothing to choose here.
    State("AfterAwake");
}

void GameLaunch::ClearCachesIfNeeded()
{
    // Assets come from the built content, so there is no downloaded cache to clear: only the marks are kept right.
    Preferences& preferences = GetScene().Service<Preferences>();
    // Each mark is written only when it would change, so a usual launch leaves the preferences
    // untouched here.
    if (preferences.GetInt("NeedToClearCache") == 1)
        preferences.SetInt("NeedToClearCache", 0);
    if (preferences.GetString("Cached Bundle Version") != ApplicationVersion())
        preferences.SetString("Cached Bundle Version", ApplicationVersion());
}

void GameLaunch::CheckDefaultSystemLanguage()
{
    // A language that is already stored wins over the system's, so the system is asked only while
    // there is no choice yet.
    if (!GetScene().Service<Preferences>().HasKey(Localization::PreferenceKey))
        SetCurrentLanguage(LanguageForSystem(SystemLanguage()));
}

void GameLaunch::SetCurrentLanguage(const std::string& language)
{
    // The localisation service is preferred when the scene has one; otherwise the choice goes
    // straight into the preferences, under the same key that `CheckDefaultSystemLanguage` looks
    // for.
    if (auto* localization = GetScene().FindService<Localization>())
        localization->ChooseLanguage(language);
    else
        GetScene().Service<Preferences>().SetString(Localization::PreferenceKey, language);
}

void GameLaunch::OnStart()
{
    StartRoutine(RunStart());
}

bool GameLaunch::DisableSocialSdk() const
{
    // The file's presence alone is the switch; its content is not read.
    const Path marker = Engine::Player::PlayerServices::Of(GetScene()).DataDirectory / DisableSocialSdkFile;
    if (!FileExists(marker))
        return false;
    Log::Info("The social network's kit is switched off by {}.", marker.string());
    return true;
}

Routine GameLaunch::InitializeSocialSdk()
{
    const std::shared_ptr<SocialSdk> social = OutsideServices::Current().Social;
    if (social->IsInitialized()) {
        social->ActivateApp();
        co_return;
    }
    // The flag is shared with the callback rather than held in this routine alone, so a callback
    // that comes after the routine is gone still writes to living memory.
    auto done = std::make_shared<bool>(false);
    social->Initialize([done] { *done = true; });
    // The launch goes no further until the kit calls back, looking once a frame.
    while (!*done)
        co_await NextFrame();
    // The callback says only that the attempt is over, so the outcome is asked for separately. A
    // kit that is not available passes without an error, and in no case does the launch stop here.
    if (social->IsInitialized())
        social->ActivateApp();
    else if (social->IsAvailable())
        Log::Error("The social network's kit did not initialise.");
}

Routine GameLaunch::RunStart()
{
    const auto slice = Track().Auto("Start");
    Scene& scene = GetScene();
    Preferences& preferences = scene.Service<Preferences>();
    State("Start");
    if (Page)
        Page->Init({0.2f, 0.8f});
    EngineUtil::LogTiming("GameLaunch start");
    // The wait for the kit comes before the event logger and attribution are set up, so these
    // start only once it is over.
    if (!DisableSocialSdk())
        co_await InitializeSocialSdk();

    State("EventLogger.Init");
    EventLogger::Init(scene);
    State("InitializeAttribution");
    MonoSingleton<AttributionManager>::Create(scene).Initialize();

    const std::string stored = preferences.GetString(Localization::PreferenceKey, "English");
    // With a configuration, only an app without localisation is forced to English, and a stored
    // Thai or Arabic stays. The check on those two languages applies when there is no
    // configuration.
    if (const App* app = App::Instance(); app && app->Configuration()) {
        if (!app->HasLocalization())
            SetCurrentLanguage("English");
        if (app->EntryPoint() == "[ARCADE]")
            ArcadeMode = true;
    } else if (stored == "Thai" || stored == "Arabic") {
        // The game's own texts have no right-to-left or Thai layout.
        SetCurrentLanguage("English");
    }
    // The preference is read again instead of using `stored`, since the lines above may have
    // changed the language.
    EventLogger::SetUserPropertyString("Language", preferences.GetString(Localization::PreferenceKey, "English"));
    EngineUtil::LogTiming("Before game kernel create");
    // An exception thrown inside the awaited routine comes out at the `co_await`, so this covers
    // the whole of `DoStartLoading`. `std::bad_alloc` is caught first because it is itself a
    // `std::exception`.
    try {
        co_await DoStartLoading();
    } catch (const std::bad_alloc&) {
        // Memory gone ends the run as such, not as the game's failure to start.
        throw;
    } catch (const std::exception& error) {
        // Nothing after this step can run without what failed.
        Failure = error.what();
        State("Failed");
        scene.RequestQuit();
    }
}

Routine GameLaunch::DoStartLoading()
{
    // The launch object can be destroyed while this routine waits. The handle then turns empty,
    // and it is tested before members are used again after the longer waits.
    Handle<GameLaunch> self(this);
    Scene& scene = GetScene();
    State("DoStartLoading");
    SetLoadingProgress(0);
    // The catalogue is the built content's, ready from the start; it has no hash of its own.
    co_await NextFrame();
    // With no resource version, the text set just below is the application version alone, until a
    // patch adds its number.
    GameKernel::ResVersion.reset();
    Log::Info("Res Hash after update: {}", GameKernel::ResVersion.value_or(""));
    UpdateVersionText("");

    EngineUtil::LogTiming("Before game kernel create");
    GameKernel& kernel = MonoSingleton<GameKernel>::Create(scene);
    Handle<GameKernel> kernelHandle(kernel);
    kernel.SetPopupObject(Popup.Get());
    EngineUtil::LogTiming("After game kernel create");

    State("LoadLanguage");
    // The result comes through a callback, not from the wait itself, so it is kept in shared
    // memory that both sides can reach.
    auto failed = std::make_shared<bool>(false);
    {
        const auto slice = Track().Auto("LoadLanguage");
        // Each routine is a named local: the callbacks then live in this frame, not in a temporary of the wait.
        Routine load = kernel.LoadLanguage([failed] { *failed = true; });
        co_await load;
    }
    co_await NextFrame();
    if (!self || !kernelHandle)
        co_return;
    // One more try is made, in English. It gets no failure callback, so loading goes on whatever
    // comes of it.
    if (*failed) {
        SetCurrentLanguage("English");
        Routine again = kernelHandle->LoadLanguage(nullptr);
        co_await again;
    }
    if (Page)
        Page->EnableTipText();

    // The callback may come when the launch is gone, hence the test of `self` before the version
    // text is touched.
    Routine patch = kernelHandle->DownloadPatchData(PatchWaitSeconds, [self](const std::string& version) {
        if (self)
            self->UpdateVersionText(version);
    });
    co_await patch;
    if (!self || !kernelHandle)
        co_return;
    SetLoadingProgress(0.2f);
    // `Initialize` is a plain call that is not waited for, so this frame lets the page show 20%
    // before the work starts.
    co_await NextFrame();

    kernelHandle->Initialize();
    // Milliseconds since `OnCreate`, sent later with the "Scene Enter" event.
    m_loadingTime["ServicesInitialized"] = ElapsedMilliseconds();
    SetLoadingProgress(0.8f);
    EngineUtil::LogTiming("Load completed. Init lua.");
    if (LuaHost* host = LuaHost::Instance()) {
        // Lua's own progress from 0 to 1 is laid over the last fifth of the bar: 0.5 becomes 0.5 *
        // 0.2 + 0.8 = 0.9. Without a Lua host the bar stays at 0.8.
        Routine init = host->InitLua([self](float progress) {
            if (self)
                self->SetLoadingProgress(progress * 0.2f + 0.8f);
        });
        co_await init;
    }
    // Only the launch is checked this time, as the kernel is not used again in this routine.
    if (!self)
        co_return;
    EngineUtil::LogTiming("After lua init");
    if (Page)
        Page->FinishOnePhaseLoading();
    co_await NextFrame();
    LoadingCompleted();
}

void GameLaunch::LoadingCompleted()
{
    EventLogger::LogEvent("Launch Scene Loaded", std::string_view());
    State("LoadingCompleted");
    // The launch and the page must both outlive a change of scene, because the game code may load
    // one before it gives the page back. `AfterLoadingPage` removes the launch object in the end.
    Object().KeepAcrossScenes();
    if (Page)
        Page->Object().KeepAcrossScenes();
    LuaHost* host = LuaHost::Instance();
    if (!host) {
        Log::Error("There is no Lua game code to hand the loading page to.");
        return;
    }
    Handle<GameLaunch> self(this);
    // The page is looked up when the game code asks for it, so it gets null if the launch or the
    // page has gone by then. The second callback is the one that finishes the launch.
    host->LaunchLuaEntry([self] { return self ? self->Page.Get() : nullptr; },
                         [self](StartPage* page) {
                             if (self)
                                 self->AfterLoadingPage(page);
                         });
}

void GameLaunch::AfterLoadingPage(StartPage* /*loadingPage*/)
{
    if (GameKernel* kernel = GameKernel::Instance())
        kernel->StartLogGameTime();
    // This freezes `ElapsedMilliseconds`, so the total does not grow with the work below. The cast
    // on the next line drops the fraction: 5321.7 is logged as 5321.
    m_stoppedAt = ElapsedMilliseconds();
    m_loadingTime["TotalLoadTimeMs"] = static_cast<std::int64_t>(*m_stoppedAt);
    // The game code may have started a level before it let go of the page.
    if (const Engine::Player::ZEVOPlayer* player = Engine::Player::PlayerServices::Of(GetScene()).Instance.Get()) {
        // These two times are added only when a player exists, so the event can go out without
        // them.
        const Engine::Player::LoadTimeData& times = player->GetLoadTimeData();
        m_loadingTime["DataLoadTimeMs"] = times.TotalLevelDataLoadingTime();
        m_loadingTime["GameScriptsLoadTimeMs"] = std::chrono::duration<double, std::milli>(times.GameScripts).count();
    }
    EventLogger::LogEvent("Scene Enter", m_loadingTime);
    State("AfterLoadingPage");
    // Destruction comes last, after the event has been sent from `m_loadingTime`, which belongs to
    // this object.
    Object().Destroy();
}

void GameLaunch::SetLoadingProgress(float progress)
{
    // The counter's name is registered once, on the first call, and its id reused afterwards.
    static const Engine::Perfetto::NameId counter = Engine::Perfetto::RegisterName("GameLaunchProgress");
    Engine::Perfetto::PresentationCounter(counter, progress);
    if (Page)
        Page->SetLoadingProgress(progress);
    EngineUtil::LogTiming("Loading progress is {}", progress);
    // The percentage is rounded up, so 0.123 is reported as "Loading 13%", and 0.995 already as
    // 100%.
    State(fmt::format("Loading {}%", static_cast<int>(std::ceil(progress * 100))));
}

void GameLaunch::UpdateVersionText(const std::string& patch)
{
    // The whole text is built afresh each time, so a call with an empty patch also removes an
    // earlier patch number.
    if (Page)
        Page->SetVersionText(VersionText(ApplicationVersion(), patch, GameKernel::ResVersion));
}

} // namespace ZEVO::Tolvane
