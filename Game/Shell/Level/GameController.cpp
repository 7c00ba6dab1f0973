// Decides what the level's end, restart, quit, host commands and level changes do in the shell: through the current Lua
// scene, or else on the pending level and a reload; see GameController.h. Whether a restart reaches it at all is the
// HUD's (`MatchEnd::RestartMatch`, Engine/UI/HudManager/MatchEnd.cpp).
#include "Game/Shell/Level/GameController.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/Runtime/ScriptHost.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Level/ButtonClickSound.h"
#include "Game/Shell/Level/LuaOverlayPage.h"
#include "Game/Shell/Services/AdvertisementManager.h"
#include "Game/Shell/Services/GameControllerSettings.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Lua/Binding.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Lua/State.h"

namespace ZEVO::Tolvane {

using namespace Platform;
using Engine::Player::LevelSource;
using Engine::Player::PlayerServices;

namespace {

/// The game's Lua state, or null without the Lua host.
const Lua::State* GameLua()
{
    // The pointer only borrows the host's state, so it is fetched again for each use and no member
    // of the controller keeps it.
    LuaHost* host = LuaHost::Instance();
    return host ? &host->LuaEnv() : nullptr;
}

/// Asked anew each time: the game code may switch scenes at any moment.
Lua::Value LuaScene()
{
    const Lua::State* lua = GameLua();
    // A nil value stands both for no Lua host and for game code without a current scene. Callers
    // test only `IsNil` and then take the path that works without Lua.
    if (!lua)
        return {};
    return lua->Run("return SceneManager:GetInstance().current_scene", "chunk");
}

// Fetches one of the game's Lua singletons: "DataManager" runs `return DataManager:GetInstance()`.
// Callers pass the result again as the first argument of each function they take from it, because
// `Get` yields a plain function and Lua's colon syntax, which would supply `self`, is not in play
// here.
Lua::Value LuaManagerTable(std::string_view name)
{
    const Lua::State* lua = GameLua();
    if (!lua)
        return {};
    // The name is ours, never a caller's.
    return lua->Run(fmt::format("return {}:GetInstance()", name), "chunk");
}

Lua::Value ToLua(const Json& value)
{
    const Lua::State* lua = GameLua();
    // JSON null becomes nil without a conversion, and so does any value while there is no Lua
    // state to build tables in.
    return lua && !value.IsNull() ? Lua::FromJson(*lua, value) : Lua::Value();
}

} // namespace

// Searches the scene at each call and gives null when it holds no player, so callers must check
// the result or hand it to code that accepts null.
Engine::Player::ZEVOPlayer* GameController::Player() const
{
    return GetScene().FindFirst<Engine::Player::ZEVOPlayer>();
}

const std::vector<std::unique_ptr<Engine::Scripting::ScriptingEngine>>& GameController::GetScriptingEngineList() const
{
    // The function returns a reference, so the empty case needs a list that outlives the call; a
    // local one would dangle.
    static const std::vector<std::unique_ptr<Engine::Scripting::ScriptingEngine>> none;
    const Engine::Player::ZEVOPlayer* player = Player();
    return player && player->ScriptingEngineProvider ? player->ScriptingEngineProvider->GetScriptingEngineList() : none;
}

void GameController::OnCreate()
{
    // The plugin captures `this`. The id that `Add` returns is the only means kept here to take it
    // out again.
    m_overlayPage = Engine::Player::PerformanceStatsOverlay::OnGuiPlugins.Add([this] { DrawLuaPage(); });
}

void GameController::OnDestroy()
{
    // Must run before the controller is gone: the overlay's list is static and would otherwise go
    // on calling a destroyed object.
    Engine::Player::PerformanceStatsOverlay::OnGuiPlugins.Remove(m_overlayPage);
}

void GameController::DrawLuaPage()
{
    // The figures are gathered only while they show: the overlay draws every frame.
    std::vector<std::string> lines;
    if (m_lua) {
        // The order fixes the numbers on the page. With the Lua host and two engines, lua[0] is
        // the game's state and lua[1] and lua[2] are the engines; without the host, the engines
        // start at lua[0].
        std::vector<const Lua::State*> states;
        if (const Lua::State* game = GameLua())
            states.push_back(game);
        for (const auto& engine : GetScriptingEngineList())
            states.push_back(&engine->GetLuaEnv());
        lines = LuaOverlayPage::Lines(Player(), states);
    }
    // Called even while the page is off, since this is what draws the toggle. A click that turns
    // it on comes after the lines were gathered, so the figures first appear at the next draw.
    LuaOverlayPage::Draw(m_lua, lines);
}

void GameController::OnStart()
{
    Preferences& preferences = GetScene().Service<Preferences>();
    // `ForceDebugLog` is tested first, so when it is set the stored choice is not even read.
    // Otherwise the build's value is handed over as the default for the preference.
    Engine::Build::OutputDebugLog = ForceDebugLog || GameControllerSettings::GetEnableDebugLog(
                                                         preferences, Build.EngineConfiguration.OutputDebugLog);
    // Cheats have no such override: the result comes from the preference and the build's default
    // alone. Both flags are set before the check for a player, so they take effect even in a scene
    // without one.
    Engine::Build::EnableCheat =
        GameControllerSettings::GetEnableCheat(preferences, Build.EngineConfiguration.EnableCheat);

    Engine::Player::ZEVOPlayer* player = Player();
    if (!player)
        return;
    // The level's script engines come from here, where developer tools find them; the player takes the provider when
    // its worlds are made, frames after this. One that the player was given stays.
    if (!player->ScriptingEngineProvider) {
        // An existing script host of the scene is shared; one is added only when none is found.
        auto* host = GetScene().FindService<Engine::Scripting::ScriptHost>();
        m_scriptingEngineProvider = std::make_shared<Engine::Scripting::ScriptingEngineProvider>(
            host ? *host : GetScene().AddService<Engine::Scripting::ScriptHost>());
        player->ScriptingEngineProvider = m_scriptingEngineProvider;
    }
    // A project of the platform plays without this game's cards or upgrades. The flag is read at each call, so that a
    // source that the player takes later is judged by its own.
    const auto ownGame = [player] { return !player->Source().NoTolvane; };
    // Makes a callback that asks `SimulationManager` for a list of module names. The callback
    // keeps `function` as a view and not as a copy, so pass only text that outlives the player's
    // callbacks, such as the string literals below.
    const auto cardModules = [ownGame](std::string_view function) -> std::function<std::vector<std::string>()> {
        return [ownGame, function]() -> std::vector<std::string> {
            // Another project's level and a missing manager both end as nil here, so one check
            // answers both with an empty list.
            const Lua::Value manager = ownGame() ? LuaManagerTable("SimulationManager") : Lua::Value();
            if (manager.IsNil())
                return {};
            const Lua::Value modules = manager.Get(std::string(function)).Call({manager});
            std::vector<std::string> names;
            // Anything but a table counts as no modules, so a Lua function that returns nothing is
            // fine.
            if (modules.IsTable()) {
                for (const Lua::Value& item : modules.Items())
                    names.push_back(item.ToString());
            }
            return names;
        };
    };
    player->OnBeforeLoad = cardModules("GetCardModules");
    player->OnBeforePreload = cardModules("GetCardModulesInPreload");
    player->OnDataFileLoaded = [ownGame](Engine::Native::NativeDataFile& data) {
        if (ownGame())
            SimulationManager::ApplyUpgradeToHost(data);
    };
    // The preload form hands back a routine, so the skipped case must return one too: an empty
    // one.
    player->OnDataFilePreloaded = [ownGame](Engine::Native::NativeDataFile& data) {
        return ownGame() ? SimulationManager::ApplyUpgradeInPreload(data) : Platform::Routine();
    };
    // The level asks for its own data with an empty key: the data are kept under the level's folder name, so that
    // each level keeps its own.
    const auto levelKey = [scene = &GetScene(), player](const std::string& key) -> std::string {
        // A key given by the level is used as it stands; only the empty key is replaced.
        if (!key.empty())
            return key;
        if (!player->Source().Level.empty())
            return player->Source().Level;
        // Used while the player's own source has no level. If that is "" and the pending level is
        // "maps/a", the data go under "maps/a"; with no pending level either, the key stays empty.
        const std::optional<LevelSource>& pending = PlayerServices::Of(*scene).OverridingLevelSource;
        return pending ? pending->Level : std::string();
    };
    player->OnGetMapSaveData = [levelKey](const std::string& key) -> std::string {
        const Lua::Value manager = LuaManagerTable("DataManager");
        if (manager.IsNil())
            return {};
        const Lua::Value save = manager.Get("GetMapSaveData").Call({manager, levelKey(key)});
        // Without a manager, or when Lua answers with something other than a string, the level
        // sees an empty save and no error.
        return save.IsString() ? save.AsString() : std::string();
    };
    player->OnSetMapSaveData = [levelKey](const std::string& key, const std::string& save) {
        // Without the manager the save is dropped silently; the level gets no sign of it.
        if (const Lua::Value manager = LuaManagerTable("DataManager"); !manager.IsNil())
            manager.Get("SetMapSaveData").Call({manager, levelKey(key), save});
    };
    player->OnSetMapEntry = [levelKey](const std::string& key, const std::string& entry) {
        if (const Lua::Value manager = LuaManagerTable("DataManager"); !manager.IsNil())
            manager.Get("SetMapEntry").Call({manager, levelKey(key), entry});
    };
    player->OnIsAdsReady = [] {
        AdvertisementManager* ads = AdvertisementManager::Instance();
        return ads && ads->IsRewardedVideoReady();
    };
    // This lambda captures `this`, and others here capture the player or the scene by raw pointer,
    // which is why the controller has to live as long as the level scene.
    player->OnCommand = [this](std::string_view command, const Json::Array& arguments,
                               std::vector<Engine::Scripting::ScriptHud::Answer> answers) {
        return OnCommand(std::string(command), arguments, std::move(answers));
    };
    player->OnShowAds = [](std::function<void(bool)> callback, bool fallback) {
        AdvertisementManager* ads = AdvertisementManager::Instance();
        if (!ads) {
            // The caller waits for an answer, so without an advertisement manager it is told at
            // once that no ad was shown.
            callback(false);
            return;
        }
        // The choice must be made before playing, and it is set on each call, so an earlier
        // fallback request does not carry over to the next ad.
        ads->UseMediation(!fallback);
        ads->PlayRewardedVideo(std::move(callback));
    };
}

void GameController::OnUpdate()
{
    // Both values start at 0, so an untouched `TargetFrameRate` never calls the host. After a
    // change to 60 the host is told once, not at every frame; a later change back to 0 is passed
    // on as well.
    if (TargetFrameRate != m_lastFrameRate) {
        m_lastFrameRate = TargetFrameRate;
        if (SetTargetFrameRate)
            SetTargetFrameRate(TargetFrameRate);
    }
    const Engine::Player::ZEVOPlayer* player = Player();
    if (!m_failureReported && player && !player->Failure.empty()) {
        // Set before the report, whose result is ignored: the player's failure text stays, and
        // without the flag it would be logged and sent to Lua at every update.
        m_failureReported = true;
        ReportFailure(player->Failure);
    }
}

bool GameController::ReportFailure(const std::string& reason)
{
    Log::Error("The level cannot be played: {}", reason);
    // A level that did not load has no HUD to leave it by: the game takes the player away and says why.
    const Lua::Value scene = LuaScene();
    if (scene.IsNil())
        return false;
    // A scene without an `OnFailed` function counts as not taking the failure, just like no scene
    // at all. The error has been logged by then in either case.
    const Lua::Value failed = scene.Get("OnFailed");
    if (failed.IsNil())
        return false;
    failed.Call({scene, reason});
    return true;
}

void GameController::LoadScene(const std::string& name)
{
    // A scene that is not nil proves that the Lua state exists, so `GameLua()` needs no check of
    // its own below.
    if (const Lua::Value scene = LuaScene(); !scene.IsNil()) {
        // The name goes in as a value, never as source.
        GameLua()->Load("SceneManager:GetInstance():SwitchScene(..., true)", "chunk").Call({name});
        return;
    }
    GetScene().Load(name);
}

Json GameController::StatsToJson(const Engine::UI::GameStats& stats)
{
    // These keys are what the Lua code reads, so renaming one here breaks its scripts without a
    // compile error. The braces reject a narrowing conversion if a field's type changes.
    return Json(Json::Object{{"ShipHp", double{stats.ShipHp}},
                             {"GameTime", std::int64_t{stats.GameTime}},
                             {"Wave", std::int64_t{stats.Wave}},
                             {"GoldUsed", std::int64_t{stats.GoldUsed}},
                             {"GoldLeft", std::int64_t{stats.GoldLeft}},
                             {"ExtraEventAttributes", stats.ExtraEventAttributes}});
}

void GameController::Restart(const Engine::UI::GameStats& stats)
{
    // As in the other handlers, a Lua scene takes over completely: the return keeps the native
    // path from reloading the scene a second time.
    if (const Lua::Value scene = LuaScene(); !scene.IsNil()) {
        scene.Get("OnRestart").Call({scene, ToLua(StatsToJson(stats))});
        return;
    }
    // An editor that plays the level first puts back what it changed.
    if (const std::function<void()>& restart = PlayerServices::Of(GetScene()).OnRestartEditor)
        restart();
    // Loading the scene under the name it already has starts it over; the pending level is left as
    // it is, so the same level is played again.
    LoadScene(GetScene().LoadedName());
}

void GameController::Quit(const Engine::UI::GameStats& stats)
{
    if (const Lua::Value scene = LuaScene(); !scene.IsNil()) {
        scene.Get("OnQuit").Call({scene, ToLua(StatsToJson(stats))});
        return;
    }
    // Without a pending level there is nothing here to leave, and the request is ignored.
    if (!PlayerServices::Of(GetScene()).OverridingLevelSource)
        return;
    // An empty previous level means that no multiplayer level was entered, so quitting ends the
    // program; otherwise it leads back to the level before.
    if (MultiplayerPreviousLevel.empty())
        GetScene().RequestQuit();
    else
        ReturnToPreviousLevel();
}

void GameController::OnVictory(const Engine::UI::GameStats& stats, bool showContinueHelper)
{
    if (const Lua::Value scene = LuaScene(); !scene.IsNil()) {
        scene.Get("OnVictory").Call({scene, ToLua(StatsToJson(stats)), showContinueHelper});
        return;
    }
    // Without Lua, a victory leaves the level only when there is a previous one to return to. A
    // plain level stays up, and `Restart` or `Quit` decides what follows.
    if (PlayerServices::Of(GetScene()).OverridingLevelSource && !MultiplayerPreviousLevel.empty())
        ReturnToPreviousLevel();
}

void GameController::OnDefeated(const Engine::UI::GameStats& stats, bool showReplayHelper)
{
    if (const Lua::Value scene = LuaScene(); !scene.IsNil()) {
        scene.Get("OnDefeated").Call({scene, ToLua(StatsToJson(stats)), showReplayHelper});
        return;
    }
    if (PlayerServices::Of(GetScene()).OverridingLevelSource && !MultiplayerPreviousLevel.empty())
        ReturnToPreviousLevel();
}

void GameController::ReturnToPreviousLevel()
{
    // The optional is used without a check: callers must have made sure that a pending level
    // exists and that `MultiplayerPreviousLevel` is not empty.
    std::optional<LevelSource>& source = PlayerServices::Of(GetScene()).OverridingLevelSource;
    source->Level = MultiplayerPreviousLevel;
    source->DataContext = Json(Json::Object{{"MultiplayerData", MultiplayerGameData}});
    // Cleared only after both values have gone into the source. Emptying them marks the return as
    // done, so the next `Quit` ends the program and does not come back here.
    MultiplayerPreviousLevel.clear();
    MultiplayerGameData.clear();
    LoadScene(GetScene().LoadedName());
}

Json GameController::OnCommand(const std::string& command, const Json::Array& arguments)
{
    return OnCommand(command, arguments, {});
}

void GameController::SetButtonClickSound(SceneObject& ui, std::shared_ptr<AudioClip> clip)
{
    // A button without the component is left alone, and the clip is then simply released.
    if (auto* sound = ui.Get<ButtonClickSound>())
        sound->SetClickSound(std::move(clip));
}

Json GameController::OnCommand(const std::string& command, const Json::Array& arguments,
                               std::vector<Engine::Scripting::ScriptHud::Answer> answers)
{
    const Lua::State* lua = GameLua();
    const Lua::Value scene = LuaScene();
    // Null is the answer both when nobody listens and when the game's function returns nothing, so
    // a caller cannot tell the two apart.
    if (!lua || scene.IsNil())
        return {};
    const Lua::Value function = scene.Get("OnCommand");
    if (!function.IsFunction())
        return {};
    // The answering forms put their answer functions first; the game may call them at once or at any later time.
    const Lua::Value array = lua->NewTable();
    // Lua arrays count from 1, and one index runs on through both loops: two answers and three
    // arguments take places 1 to 2 and 3 to 5.
    int index = 1;
    for (Engine::Scripting::ScriptHud::Answer& answer : answers)
        array.Set(index++,
                  Lua::Function([answer = std::move(answer)](Lua::Value value) { answer(Lua::ToJson(value)); }));
    for (const Json& argument : arguments)
        array.Set(index++, ToLua(argument));
    return Lua::ToJson(function.Call({scene, command, array}));
}

void GameController::PlayLevel(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                               const std::string& targetLevelName)
{
    if (!LuaScene().IsNil()) {
        // With a Lua scene, the change of level travels as an ordinary host command, and its
        // answer is dropped.
        OnCommand("PlayLevel", Json::Array{Json(baseLevelEntry), Json(targetLevelPath), Json(targetLevelName)});
        return;
    }
    std::optional<LevelSource>& source = PlayerServices::Of(GetScene()).OverridingLevelSource;
    if (!source)
        return;
    source->LevelName = targetLevelName;
    source->Level = targetLevelPath;
    source->BaseLevelEntry = baseLevelEntry;
    // Save data edited for the level before must not leak into the new one, so both sets are
    // emptied before the reload.
    source->ModifiedSaveData.clear();
    source->ModifiedMapSaveData.clear();
    source->LoadLevelFromDisk = true;
    LoadScene(GetScene().LoadedName());
}

void GameController::PlayLevelWithData(const std::string& baseLevelEntry, const std::string& targetLevelPath,
                                       const std::string& targetLevelName, const std::string& data,
                                       const std::vector<std::string>& usedUnits)
{
    Json::Array units(usedUnits.begin(), usedUnits.end());
    if (!LuaScene().IsNil()) {
        OnCommand("PlayLevelWithData", Json::Array{Json(baseLevelEntry), Json(targetLevelPath), Json(targetLevelName),
                                                   Json(data), Json(units)});
        return;
    }
    std::optional<LevelSource>& source = PlayerServices::Of(GetScene()).OverridingLevelSource;
    if (!source)
        return;
    // Has to come before `PlayLevel`, which reloads the scene at its end and does not touch
    // `DataContext`.
    source->DataContext = Json(Json::Object{{"PlayLevelData", data}, {"PlayLevelUsedUnits", Json(std::move(units))}});
    PlayLevel(baseLevelEntry, targetLevelPath, targetLevelName);
}

void GameController::EnterMultiplayerLevel(const std::string& level, const std::string& data)
{
    if (!LuaScene().IsNil()) {
        // The scene only shows that the game's code is running; the request itself goes to its
        // `SimulationManager`.
        const Lua::Value manager = LuaManagerTable("SimulationManager");
        manager.Get("EnterMultiplayerLevel").Call({manager, level, data});
        return;
    }
    std::optional<LevelSource>& source = PlayerServices::Of(GetScene()).OverridingLevelSource;
    if (!source)
        return;
    // The current level must be saved before `Level` is overwritten two steps later. The data are
    // kept beside it in a static, which survives the reload.
    MultiplayerPreviousLevel = source->Level;
    MultiplayerGameData = data;
    source->Level = level;
    LoadScene(GetScene().LoadedName());
}

void GameController::ExitMultiplayerLevel(const std::string& result)
{
    if (!LuaScene().IsNil()) {
        const Lua::Value manager = LuaManagerTable("SimulationManager");
        manager.Get("ExitMultiplayerLevel").Call({manager, result});
        return;
    }
    std::optional<LevelSource>& source = PlayerServices::Of(GetScene()).OverridingLevelSource;
    if (!source)
        return;
    source->Level = MultiplayerPreviousLevel;
    // The next start of the level gets the data given on entry together with the result, so it can
    // pick up from there.
    source->DataContext = Json(Json::Object{{"MultiplayerData", MultiplayerGameData}, {"MultiplayerResult", result}});
    LoadScene(GetScene().LoadedName());
}

bool GameController::LogDevEvents() const
{
    // The HUD and the rest of the shell share this one static switch.
    return EventLogger::LogDevEvents;
}

void GameController::LogEvent(std::string_view name, const Json& parameters)
{
    EventLogger::LogEvent(std::string(name), parameters);
}

} // namespace ZEVO::Tolvane
