// The members that the game's Lua code calls on `Host.LuaManager`: settings, time, assets, device and restart.
#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Engine/Presentation/Renderers/Weather/WeatherManager.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/UI/HudManager/HudManager.h"
#include "Game/Shell/Kernel/PlayerSettings.h"
#include "Game/Shell/Lua/HostBindings.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Components/Light.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Lua/State.h"
#include "Platform/Net/Codecs.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

namespace ZEVO::Tolvane {

namespace {

using Engine::Presentation::GpuAnimationManager;

/// How long a translation may take, in frame time.
constexpr float TranslationTimeoutSeconds = 10;

/// Whether a code point joins the character before it rather than starting one: combining marks, joiners,
/// variation selectors and skin tones.
bool ExtendsCharacter(char32_t c)
{
    // The ranges are tested on one code point alone, without its neighbours. U+0301, the combining
    // acute accent, is inside the first range, so "e" followed by it stays one character for
    // `GetNameStringLength`.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200C || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

/// An asset as Lua sees it: its `name`, its `address` and, for text, its `text`.
class AssetRef : public Lua::Object {
public:
    // The members capture `this`, so an `AssetRef` must stay where it was made; it is handed to
    // Lua through a shared pointer and not copied.
    AssetRef(std::string address, std::shared_ptr<Platform::Asset> asset)
        : m_address(std::move(address)), m_asset(std::move(asset)), m_members(*this)
    {
        m_members.Field("name", [this] { return Lua::Value(m_asset->Name); });
        m_members.Field("address", [this] { return Lua::Value(m_address); });
        m_members.Field("text", [this]() -> Lua::Value {
            // An asset that is not a text gives nil for `text` rather than an error, so a script
            // can test for it.
            const auto* text = dynamic_cast<const Platform::TextAsset*>(m_asset.get());
            return text ? Lua::Value(std::string(text->Text())) : Lua::Value();
        });
    }

    std::string TypeName() const override { return "Asset"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    std::string m_address;
    // Holding the asset here keeps it loaded for as long as Lua holds the reference.
    std::shared_ptr<Platform::Asset> m_asset;
    LuaMembers m_members;
};

// The path and the callback are taken by value because the routine outlives the call that made it.
// `type` is only a reference and must outlive the routine; the callers here pass the static `Type`
// members.
Platform::Routine LoadAssetRoutine(Platform::Scene& scene, std::string path, const Platform::AssetType& type,
                                   Lua::Value callback)
{
    // Waits a frame first, so the callback does not run in the same step as the routine's start,
    // even when the asset could be had at once.
    co_await Platform::NextFrame();
    std::shared_ptr<Platform::Asset> asset = scene.Assets().Load(path, type);
    // The callback is called on failure too, with nil, so a script waiting for it always learns
    // the outcome of the load.
    if (callback.IsFunction())
        callback.Call({asset ? Lua::Value(std::make_shared<AssetRef>(path, std::move(asset))) : Lua::Value()});
}

Platform::Routine InstantiateRoutine(LuaManager& manager, std::string key, Lua::Value callback, Lua::Value parent,
                                     bool keepWorldSpace)
{
    co_await Platform::NextFrame();
    Platform::Scene& scene = manager.GetScene();
    const std::shared_ptr<Platform::ObjectTemplate> source = scene.Assets().Load<Platform::ObjectTemplate>(key);
    Lua::Value result;
    if (source) {
        // The parent is resolved after the wait and the load, not when Lua made the call, so it is
        // the object's state at this moment that counts.
        Platform::SceneObject* under = SceneObjectRef::Unwrap(parent);
        Platform::SceneObject& made = scene.Instantiate(*source);
        // With `keepWorldSpace` the new object stays where it is in the world and its local pose
        // is adapted; otherwise its local pose is kept and it moves with the parent. Without a
        // parent the pose is left alone.
        if (under)
            made.SetParent(under, keepWorldSpace ? Platform::Keep::WorldPose : Platform::Keep::LocalPose);
        result = SceneObjectRef::Wrap(&made);
    } else {
        // A missing template is logged, sent as an event and reported as a broken asset, but not
        // thrown: the callback below still runs, with nil.
        Platform::Log::Error("Cannot find asset: {}", key);
        manager.Environment().LogEvent("Application Error", Platform::Json(Platform::Json::Object{
                                                                {"type", "FailedToLoadAsset"}, {"stringValue", key}}));
        manager.Environment().ReportBrokenAssets();
    }
    if (callback.IsFunction())
        callback.Call({result});
}

Platform::Routine WaitForTicket(Platform::RoutineSet::Ticket ticket)
{
    // A ticket expires when the routine it stands for is over, so this turns a routine that runs
    // elsewhere into one that a script can wait for. The reference is to the parameter, which
    // lives in this routine's own frame.
    co_await Platform::WaitUntil([&ticket] { return ticket.expired(); });
}

Platform::Routine ReloadAnimation(LuaManager& manager)
{
    for (const char* module : {"Animation.AnimationDataBase", "Animation.AnimationDirector"}) {
        const std::string path = LuaManager::SourcePath(module);
        std::shared_ptr<Platform::TextAsset> source;
        // The load hands its result to a callback, which puts it in `source`; the routine goes on
        // once the load is over. The captured local stays valid meanwhile, since it lives in the
        // suspended routine.
        co_await manager.GetScene().Assets().LoadAsync<Platform::TextAsset>(
            path, [&source](std::shared_ptr<Platform::TextAsset> loaded) { source = std::move(loaded); });
        // A module whose source could not be loaded keeps its present entry in the table, and the
        // other is still replaced.
        if (source)
            manager.LuaFiles()[path] = source->Data;
    }
    // Run only after both sources are in the table, so that modules required again by the Lua side
    // come from the new texts.
    manager.LuaEnv().Run("GameMain.ReloadAnimation()", "chunk");
}

Platform::Routine Translate(Platform::Scene& scene, std::string text, Lua::Value onTranslated, Lua::Value onFailed)
{
    // Without a localization service the text is translated to English.
    const auto* localization = scene.FindService<Platform::Localization>();
    MachineTranslation::Request request{
        .Text = std::move(text), .From = "auto", .To = localization ? localization->CurrentLanguageCode() : "en"};
    // The service may answer after this routine has ended, or never; a late answer finds nobody listening.
    const auto answer = std::make_shared<std::optional<MachineTranslation::Answer>>();
    // The answer is shared with the callback instead of being captured by reference, since on a
    // timeout this routine's frame is gone while the service may still hold the callback.
    OutsideServices::Current().Translation->Translate(
        request, [answer](MachineTranslation::Answer given) { answer->emplace(std::move(given)); });
    // Counted in real frame time, as the game code's own waits are, so that a paused game still gives up.
    for (float waited = 0; !*answer; waited += scene.Time().UnscaledDelta) {
        // The loop tests for an answer before it tests the time, so one that arrives in the frame
        // in which the limit is reached still counts, and one given at once costs no frame. With
        // frames of 0.5 s the routine gives up after 20 of them.
        if (waited >= TranslationTimeoutSeconds) {
            if (onFailed.IsFunction())
                onFailed.Call({"Time Out"});
            co_return;
        }
        co_await Platform::NextFrame();
    }
    const MachineTranslation::Answer result = std::move(**answer);
    // Exactly one of the two callbacks is called for an answer: `onFailed` with the error's text,
    // or `onTranslated` with the translation. A callback that is not a function is skipped.
    if (result.Error) {
        Platform::Log::Warning("Auto Translation Failed: {}", *result.Error);
        if (onFailed.IsFunction())
            onFailed.Call({*result.Error});
    } else if (onTranslated.IsFunction()) {
        onTranslated.Call({result.Text});
    }
}

Platform::Routine Authenticate(LuaManager& manager, Lua::Value callback)
{
    Engine::Common::EngineUtil::LogTiming("Start Game Authentication.");
    struct Outcome {
        bool Answered = false, Success = false;
        std::string Status;
    };
    // The service may answer after this routine has ended.
    const auto outcome = std::make_shared<Outcome>();
    // The service is held for the whole routine, so the later `SignedIn` asks the same one, even
    // if the current service is exchanged during the wait.
    const std::shared_ptr<GamesService> games = OutsideServices::Current().Games;
    games->Authenticate([outcome](bool success, std::string status) { *outcome = {true, success, std::move(status)}; });
    // There is no time limit here, unlike in `Translate`: the routine waits until the service
    // answers, and the callback is not called before that.
    co_await Platform::WaitUntil([&] { return outcome->Answered; });
    // Success is logged only if an account is there as well. A success without an account logs
    // nothing, and the callback still receives true.
    if (const std::optional<GamesService::Account> account = games->SignedIn(); outcome->Success && account) {
        Engine::Common::EngineUtil::LogTiming(
            "Game Authentication Succeeded: \n      ID: " + Platform::Escaped(account->Id) +
            "\n      Name: " + Platform::Escaped(account->Name));
    } else if (!outcome->Success) {
        manager.Environment().LogEvent("Application Error",
                                       Platform::Json(Platform::Json::Object{{"type", "Game Authentication Failed"},
                                                                             {"stringValue", outcome->Status}}));
    }
    if (callback.IsFunction())
        callback.Call({outcome->Success, outcome->Status});
}

/// The signed-in account's id or name, or nil.
Lua::Value AccountField(std::string GamesService::Account::*field)
{
    // Asked anew at each call, so the result follows a sign-in or sign-out. The pointer to member
    // lets one function serve both the id and the name.
    const std::optional<GamesService::Account> account = OutsideServices::Current().Games->SignedIn();
    return account ? Lua::Value((*account).*field) : Lua::Value();
}

class LuaManagerObject : public Lua::Object {
public:
    // The members are registered once, as closures over `this` and the manager. The object must
    // therefore not be copied, and the manager has to outlive it.
    explicit LuaManagerObject(LuaManager& manager) : m_manager(manager), m_members(*this)
    {
        AddCoreMembers();
        AddSettings();
        AddTimeAndIdentifiers();
        AddWorldAndAssets();
        AddDeviceMembers();
    }

    std::string TypeName() const override { return "LuaManager"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }
    void Set(const Lua::Value& key, const Lua::Value& value) override { m_members.Set(key, value); }

private:
    Platform::Scene& Scene() const { return m_manager.GetScene(); }
    Platform::Preferences& Preferences() const { return Scene().Service<Platform::Preferences>(); }

    // Takes a function that makes the routine, not a routine already made. The result is only
    // handed to Lua and not started here, so what it captures must be copies that stay valid until
    // it runs.
    Lua::Value Routine(std::function<Platform::Routine()> make) const
    {
        return Lua::Value(m_manager.MakeRoutine(std::move(make)));
    }

    PlayerSettings Settings() const { return PlayerSettings(Scene()); }

    void AddCoreMembers()
    {
        LuaManager& manager = m_manager;
        m_members.Method("LuaRequire", [&manager](std::string name, std::optional<std::string> chunk) {
            // Of a module's results Lua gets only the first, or nil if there are none. The chunk
            // name falls back to "chunk" when the script leaves it out.
            const std::vector<Lua::Value> results = manager.LuaRequire(name, chunk.value_or("chunk"));
            return results.empty() ? Lua::Value() : results.front();
        });
        m_members.Method("FullGc", [&manager] { manager.FullGc(); });
        m_members.Method("SetFocusChangeCallback",
                         [&manager](Lua::Value callback) { manager.SetFocusChangeCallback(std::move(callback)); });
        m_members.Method("SetBackButtonCallback",
                         [&manager](Lua::Value callback) { manager.SetBackButtonCallback(std::move(callback)); });
        // Lua strings may hold any bytes, so the encoded data travels as a string in both
        // directions; it need not be readable text.
        m_members.Method("Encode", [&manager](std::string data) {
            const Platform::Bytes encoded = LuaManager::Encode(manager.EncodeParameters(), Platform::AsBytes(data));
            return std::string(Platform::AsText(encoded));
        });
        m_members.Method("MaybeDecode", [&manager](std::string data) {
            const Platform::Bytes decoded =
                LuaManager::MaybeDecode(manager.EncodeParameters(), Platform::AsBytes(data), manager.Environment());
            return std::string(Platform::AsText(decoded));
        });
        m_members.Method("SyncFileSystem", [] { LuaManager::SyncFileSystem(); });
        m_members.Field("LuaUiBinder", [&manager] { return manager.LuaUiBinder(); });
        // Each read makes a new `SourceTable`, but all of them work on the manager's one map, so a
        // change through one is seen through the others.
        m_members.Field("m_luaFileDic", [&manager] { return MakeSourceTable(manager); });
        m_members.Field(
            "MemoryWarningFlag", [&manager] { return Lua::Value(manager.MemoryWarningFlag); },
            [&manager](const Lua::Value& value) { manager.MemoryWarningFlag = value.AsBool(); });
        // A static of `LuaManager`, like the project and its token below, so its value does not
        // belong to this one manager.
        m_members.Field(
            "ArcadeMode", [] { return Lua::Value(LuaManager::ArcadeMode); },
            [](const Lua::Value& value) { LuaManager::ArcadeMode = value.AsBool(); });
        m_members.Field(
            "ArcadeProject",
            [&manager]() -> Lua::Value {
                if (!LuaManager::ArcadeProject)
                    return {};
                // Built afresh at each read. Changing a field of the returned table does not reach
                // the stored project; a script has to assign a whole table.
                const Lua::Value project = manager.LuaEnv().NewTable();
                project.Set("name", LuaManager::ArcadeProject->Name);
                project.Set("id", LuaManager::ArcadeProject->Id);
                return project;
            },
            [](const Lua::Value& value) {
                // A table replaces the entry, with `id` narrowed to 32 bits; any other value, nil
                // included, clears it.
                if (value.IsTable())
                    LuaManager::ArcadeProject = LuaManager::ArcadeProjectEntry{
                        value.Get("name").AsString(), static_cast<std::int32_t>(value.Get("id").AsInteger())};
                else
                    LuaManager::ArcadeProject.reset();
            });
        m_members.Field(
            "ArcadeProjectToken",
            [] { return LuaManager::ArcadeProjectToken ? Lua::Value(*LuaManager::ArcadeProjectToken) : Lua::Value(); },
            [](const Lua::Value& value) {
                LuaManager::ArcadeProjectToken =
                    value.IsNil() ? std::nullopt : std::optional<std::string>(value.AsString());
            });
    }

    static Lua::Value MakeSourceTable(LuaManager& manager);

    void AddSettings()
    {
        // Each a switch that the player changes, stored as an integer.
        using Get = bool (PlayerSettings::*)() const;
        using Set = void (PlayerSettings::*)(bool) const;
        // The accessors are kept as pointers to members, so one pair of closures serves all three
        // switches. The closures copy the pointers, because the list itself is gone after the
        // loop.
        for (const auto& [member, get, set] :
             {std::tuple<const char*, Get, Set>{"IsPlayMusic", &PlayerSettings::IsPlayMusic,
                                                &PlayerSettings::SetPlayMusic},
              {"IsPlaySound", &PlayerSettings::IsPlaySound, &PlayerSettings::SetPlaySound},
              {"IsUsingSpotlight", &PlayerSettings::IsUsingSpotlight, &PlayerSettings::SetUsingSpotlight}}) {
            m_members.Field(
                member, [this, get] { return Lua::Value((Settings().*get)()); },
                [this, set](const Lua::Value& value) { (Settings().*set)(value.AsBool()); });
        }
        m_members.Field(
            "IsFps30", [this] { return Lua::Value(Settings().IsFps30()); },
            [this](const Lua::Value& value) {
                // What `SetFps30` returns is passed on as the target frame rate, so the change
                // takes effect at once and is not merely stored.
                m_manager.Environment().SetTargetFrameRate(Settings().SetFps30(value.AsBool()));
            });
        m_members.Field(
            "ResolutionLevel", [this] { return Lua::Value(Settings().ResolutionLevel()); },
            [this](const Lua::Value& value) { Settings().SetResolutionLevel(static_cast<int>(value.AsInteger())); });
        m_members.Field(
            "IsUsingDynamicShadow", [this] { return Lua::Value(Settings().IsUsingDynamicShadow()); },
            [this](const Lua::Value& value) { Settings().SetUsingDynamicShadow(value.AsBool()); });
        // Registered without a setter, as are the two members after it: these are values that
        // scripts can only read.
        m_members.Field("MaximumResolutionLevel", [this] { return Lua::Value(Settings().MaximumResolutionLevel()); });
        m_members.Field("AbleUseDynamicShadow", [this] { return Lua::Value(Settings().AbleUseDynamicShadow()); });
        m_members.Field("ResVersion", [this] { return Lua::Value(m_manager.Environment().ResourceVersion()); });
        m_members.Method("UpdateDefaultShadowForUser", [this](Lua::Value) {
            // Devices with up to 2048 MB of system memory get the simple shadow as their default:
            // 2048 counts as small, 3072 does not. The argument from Lua is accepted and ignored.
            GpuAnimationManager::SetDefaultSimpleShadow(
                Scene(), Engine::Assets::DeviceProfile::Of(Scene()).Device().SystemMemoryMb <= 2048);
            m_manager.Environment().SetUserProperty("Use Dynamic Shadow",
                                                    GpuAnimationManager::SettingsUseDynamicShadow(Scene()));
        });
        // The engine uploads on the main thread; the two budgets are kept for the code that tunes them.
        m_members.Field(
            "AsyncUploadTimeSlice", [this] { return Lua::Value(m_manager.AsyncUploadTimeSlice()); },
            [this](const Lua::Value& value) {
                m_manager.SetAsyncUploadTimeSlice(static_cast<int>(value.AsInteger()));
            });
        m_members.Field(
            "AsyncUploadBufferSize", [this] { return Lua::Value(m_manager.AsyncUploadBufferSize()); },
            [this](const Lua::Value& value) {
                m_manager.SetAsyncUploadBufferSize(static_cast<int>(value.AsInteger()));
            });
    }

    void AddTimeAndIdentifiers()
    {
        m_members.Field("UnixTimeBase", [] { return Lua::Value("1970-01-01T00:00:00"); });
        m_members.Field("DateTimeUtcNowString", [] { return Lua::Value(LuaHost::DateTimeUtcNowString()); });
        m_members.Method("GetUnixTime", [] {
            return static_cast<std::int64_t>(
                std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        });
        // Takes seconds since 1970 and splits them by the device's own time zone, so the same
        // number can give different hours, or even days, on two devices.
        m_members.Method("GetLocalTime", [this](std::int64_t seconds) {
            const std::time_t time = static_cast<std::time_t>(seconds);
            std::tm local{};
            localtime_r(&time, &local);
            const Lua::Value table = m_manager.LuaEnv().NewTable();
            // The C library counts years from 1900 and months from 0, so a `tm_year` of 125 and a
            // `tm_mon` of 0 become year 2025 and month 1.
            table.Set("year", local.tm_year + 1900);
            table.Set("month", local.tm_mon + 1);
            table.Set("day", local.tm_mday);
            table.Set("hour", local.tm_hour);
            table.Set("minute", local.tm_min);
            table.Set("second", local.tm_sec);
            return table;
        });
        m_members.Method("NewUuid", [] { return NewUuid(); });
        // Drawn anew at each call, so it has no relation to an identifier that `NewUuid` gave
        // before.
        m_members.Method("NewPassword", [] { return NewUuid(); });
        m_members.Method("GetNameStringLength", [](std::string name) { return GetNameStringLength(name); });
    }

    void AddWorldAndAssets()
    {
        LuaManager& manager = m_manager;
        m_members.Method("LoadTerrain", [this](std::string path) {
            // An existing terrain object is used again, and one is created only when the scene has
            // none, so repeated loads do not pile up objects.
            auto* terrain = Scene().FindFirst<Engine::Terrain::TerrainIo>();
            if (!terrain)
                terrain = &Scene().Create("Terrain").Add<Engine::Terrain::TerrainIo>();
            // The load begins here, while the closure is being made, and not when the routine
            // first runs. The routine only waits for its ticket; it is started at once and
            // returned so that the script can wait for it too.
            const std::shared_ptr<LuaRoutine> routine = m_manager.MakeRoutine(
                [ticket = terrain->LoadFileWithCoroutine(path, true)] { return WaitForTicket(ticket); });
            m_manager.StartLuaRoutine(routine);
            return Lua::Value(routine);
        });
        m_members.Method("DestroyTerrain", [this] {
            if (auto* terrain = Scene().FindFirst<Engine::Terrain::TerrainIo>())
                terrain->Object().Destroy();
        });
        // Searches with `Search::All`, unlike `DestroyTerrain`, which uses the default search.
        // When there is no renderer the call does nothing.
        m_members.Method("DestroyGpuAnimationManager", [this] {
            if (auto* renderer = Scene().FindFirst<GpuAnimationManager>(Platform::Search::All))
                renderer->Object().Destroy();
        });
        m_members.Method("LoadWeather", [this](int timeOfDay, int weather, bool rain, bool snow, bool cloud) {
            using Engine::Presentation::WeatherManager;
            auto* manager = Scene().FindFirst<WeatherManager>();
            if (!manager)
                manager = &Scene().Create("Weather").Add<WeatherManager>();
            Platform::Handle<WeatherManager> handle = *manager;
            // As with the terrain, `StartRoutine` sets the load going on the weather manager right
            // away, and the Lua routine only follows its ticket.
            const std::shared_ptr<LuaRoutine> routine = m_manager.MakeRoutine(
                [ticket = manager->StartRoutine(manager->LoadDataAndInit(timeOfDay, weather, rain, snow, cloud,
                                                                         false))] { return WaitForTicket(ticket); });
            m_manager.StartLuaRoutine(routine);
            return Lua::Value(routine);
        });
        m_members.Method("GetLight", [this] {
            for (Platform::Light* light : Scene().FindAll<Platform::Light>()) {
                // The first light that is running is returned, in the order of the search; nil
                // means that there is none.
                if (light->IsRunning())
                    return ComponentRef::Wrap(light);
            }
            return Lua::Value();
        });
        // Returns a routine that has not been started, in contrast to `LoadTerrain`: the asset is
        // loaded only once the script runs it. The path and callback are copied into the closure
        // for that reason.
        m_members.Method("LoadAsset", [this](std::string path, Lua::Value callback) {
            return Routine(
                [this, path, callback] { return LoadAssetRoutine(Scene(), path, Platform::Asset::Type, callback); });
        });
        m_members.Method("LoadSprite", [this](std::string path, Lua::Value callback) {
            return Routine(
                [this, path, callback] { return LoadAssetRoutine(Scene(), path, Platform::Sprite::Type, callback); });
        });
        m_members.Method("Instantiate",
                         [&manager](std::string key, Lua::Value callback, Lua::Value parent, bool keepWorldSpace) {
                             return Lua::Value(manager.MakeRoutine([&manager, key, callback, parent, keepWorldSpace] {
                                 return InstantiateRoutine(manager, key, callback, parent, keepWorldSpace);
                             }));
                         });
        m_members.Method("UnloadResources", [&manager] {
            // Cleared at the call itself, not when the returned routine runs. That routine is
            // empty and is there for scripts that wait for the unload.
            manager.MemoryWarningFlag = false;
            // Assets are shared while held and freed when the last holder lets go, so the unload is done at once.
            return Lua::Value(manager.MakeRoutine([] { return Platform::Routine(); }));
        });
        m_members.Method("ReloadLuaAnimation", [&manager] {
            // Started here and not returned, so the script has nothing to wait for; the reload
            // goes on over the following frames.
            manager.StartLuaRoutine(manager.MakeRoutine([&manager] { return ReloadAnimation(manager); }));
        });
        m_members.Method("SetupCanvasForPortraitMode", [](Lua::Value canvas, float width, float height) {
            Platform::SceneObject* object = SceneObjectRef::Unwrap(canvas);
            // Checked because the call below needs a reference to a real object; a wrong argument
            // thus becomes an error that the script can see.
            if (!object)
                throw Lua::Error("SetupCanvasForPortraitMode needs the canvas's object.");
            return Engine::UI::HudManager::SetupCanvasForPortraitMode(*object, width, height);
        });
        m_members.Method("ShowPerformanceStatsOverlay",
                         [this] { Engine::Player::PerformanceStatsOverlay::Show(Scene()); });
    }

    void AddDeviceMembers()
    {
        LuaManager& manager = m_manager;
        m_members.Method("AccountAuthenticate", [&manager](Lua::Value callback) {
            return Lua::Value(manager.MakeRoutine([&manager, callback] { return Authenticate(manager, callback); }));
        });
        m_members.Method("AccountAuthenticated",
                         [] { return OutsideServices::Current().Games->SignedIn().has_value(); });
        m_members.Method("GetAccountId", [] { return AccountField(&GamesService::Account::Id); });
        m_members.Method("GetAccountName", [] { return AccountField(&GamesService::Account::Name); });
        m_members.Method("Translate", [this](std::string text, Lua::Value onTranslated, Lua::Value onFailed) {
            return Routine(
                [this, text, onTranslated, onFailed] { return Translate(Scene(), text, onTranslated, onFailed); });
        });
        m_members.Method("CopyToClipboard",
                         [&manager](std::string text) { manager.Environment().CopyToClipboard(text); });
        // Both platform questions are answered with a fixed false, so scripts take neither their
        // iPhone nor their Android branches.
        m_members.Method("IsIPhonePlayer", [] { return false; });
        m_members.Method("IsAndroidPlayer", [] { return false; });
        m_members.Method("Is64BitProcess", [] { return sizeof(void*) == 8; });
        // Accepted and without effect, so scripts may call it without asking whether a review can
        // be shown.
        m_members.Method("RequestAppStoreReview", [] {});
        m_members.Method("RestartApplication", [&manager] {
            // The mark and the time are recorded before the restart is requested, so they are in
            // place whatever the restart does to the running game.
            manager.Environment().MarkRestarting();
            manager.Environment().SetCrashKey("Restart Time", LuaHost::DateTimeUtcNowString());
            manager.Environment().SoftRestart();
        });
        m_members.Method("QuitApplication", [&manager] {
            // The game state is closed before quitting, since nothing after `Quit` can be relied
            // on to run.
            manager.Environment().EndGameState();
            manager.Environment().Quit(0);
        });
        m_members.Method("UpdateLaunchState",
                         [&manager](std::string state) { manager.Environment().UpdateLaunchState(state); });
        m_members.Method("SetLaunchProperty", [&manager](std::string key, std::string value) {
            manager.Environment().SetLaunchProperty(key, value);
        });
        m_members.Method("FinishLaunch", [&manager] { manager.Environment().FinishLaunch(); });
    }

    LuaManager& m_manager;
    LuaMembers m_members;
};

/// The source table for Lua: reading a path gives its source, assigning one replaces it for later `require`s.
class SourceTable : public Lua::Object {
public:
    explicit SourceTable(LuaManager& manager) : m_manager(manager) {}

    std::string TypeName() const override { return "LuaFiles"; }
    Lua::Value Get(const Lua::Value& key) override
    {
        // A path that is not in the table reads as nil, as in a plain Lua table. The text returned
        // is a copy, so the stored source changes only through an assignment.
        const auto found = m_manager.LuaFiles().find(key.AsString());
        return found == m_manager.LuaFiles().end() ? Lua::Value()
                                                   : Lua::Value(std::string(Platform::AsText(found->second)));
    }
    void Set(const Lua::Value& key, const Lua::Value& value) override
    {
        // Assigning nil does not remove an entry but is an error, like every other value that is
        // not a string.
        if (!key.IsString() || !value.IsString())
            throw Lua::Error("The Lua sources are texts by path.");
        m_manager.LuaFiles()[key.AsString()] = Platform::ToBytes(value.AsString());
    }
    std::vector<std::pair<Lua::Value, Lua::Value>> Pairs() override
    {
        // The pairs are copied before the script sees them, so it may assign sources while it goes
        // through them without disturbing the iteration.
        std::vector<std::pair<Lua::Value, Lua::Value>> pairs;
        for (const auto& [path, source] : m_manager.LuaFiles())
            pairs.emplace_back(path, std::string(Platform::AsText(source)));
        return pairs;
    }

private:
    LuaManager& m_manager;
};

// Defined outside the class because `SourceTable` is declared only after `LuaManagerObject`.
Lua::Value LuaManagerObject::MakeSourceTable(LuaManager& manager)
{
    return Lua::Value(std::make_shared<SourceTable>(manager));
}

} // namespace

Lua::Value MakeLuaManagerObject(LuaManager& manager)
{
    return Lua::Value(std::make_shared<LuaManagerObject>(manager));
}

// Measures a name by the bytes of each visible character: one less than its UTF-8 bytes, but at
// least 1. "a" counts 1, "é" 1, a Chinese character of three bytes 2 and an emoji of four bytes 3,
// so "aé中" gives 4. An empty name gives 0.
std::int32_t GetNameStringLength(std::string_view name)
{
    std::int32_t length = 0;
    int clusterBytes = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The first byte of a UTF-8 sequence tells its length; for example 0xC3 begins two bytes
        // and 0xE4 three.
        const int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the first byte: 0x1F remains for two bytes, 0x0F
        // for three, 0x07 for four. For "é", 0xC3 gives 3, and the next byte 0xA9 adds its low six
        // bits: 3 × 64 + 0x29 = 0xE9.
        char32_t code = bytes == 1 ? lead : lead & (0x7F >> bytes);
        for (int k = 1; k < bytes && i + k < name.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
        // A code point that starts a new character closes the one before it. The test for zero
        // bytes covers the start of the name, where there is nothing to close, so a leading
        // combining mark simply opens the first character.
        if (clusterBytes > 0 && !ExtendsCharacter(code)) {
            length += std::max(1, clusterBytes - 1);
            clusterBytes = 0;
        }
        // An extending mark adds its bytes to the open character: "e" with U+0301 is 1 + 2 = 3
        // bytes and counts 2, while the single code point "é" counts 1.
        clusterBytes += bytes;
        i += bytes;
    }
    // The last character has no successor to close it, so it is counted here.
    if (clusterBytes > 0)
        length += std::max(1, clusterBytes - 1);
    return length;
}

std::string NewUuid()
{
    // From the system's secure source, so that no identifier tells anything of another or of a password.
    const Platform::Bytes bytes = Platform::RandomBytes(16);
    std::uint64_t high = 0, low = 0;
    for (int i = 0; i < 8; ++i) {
        // The first eight bytes fill `high` and the rest `low`, the earliest byte ending up at the
        // top, so the text shows the bytes in the order they were drawn.
        high = high << 8 | bytes[i];
        low = low << 8 | bytes[8 + i];
    }
    // Sets the four version bits to 4, the mark of a random UUID, so the third group of the text
    // always begins with "4".
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Sets the top two bits to 10, the standard variant, so the fourth group begins with 8, 9, a
    // or b. The other 122 bits stay random.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // The widths pad with zeros, so the text always has 36 characters in groups of 8, 4, 4, 4 and
    // 12, even when a group starts with zero digits.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}
} // namespace ZEVO::Tolvane
