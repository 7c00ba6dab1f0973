// The small tables below `ZEVO` that group functions by topic: `ZEVO.Save` keeps a level's data from one play to the
// next, `ZEVO.Game` reads the level's multiplayer hand-over and hears of the level's end, `ZEVO.Event` reports to
// analytics and `ZEVO.PerformanceTracking` measures how smoothly the level runs here.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/HostAnswers.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/UI/GameUi/MatchHud.h"
#include "Engine/UI/MatchDiagnostics/PerformanceTrackingSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/JsonValues.h"

#include <algorithm>
#include <utility>

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Json;
using StandardEvent = ScriptHost::StandardEvent;

// Save

/// What one saved key counts under `MaxSavedData`.
std::size_t SavedEntries(std::string_view key, const Json& value)
{
    return 1 + Simulation::EntriesOfText(key.size()) + Simulation::EntriesOfText(value.Dump().size());
}

/// What all of `saved` counts, each key as `SavedEntries` does.
std::size_t SavedEntries(const Json& saved)
{
    std::size_t entries = 0;
    for (const auto& [key, value] : saved.Members())
        entries += SavedEntries(key, value);
    return entries;
}

/// What the saved data counted as the player's file gave it, worked out before the scripts first change it.
std::size_t ReadEntries(Data::SharedData& data)
{
    if (!data.MapSaveDataReadEntries)
        data.MapSaveDataReadEntries = SavedEntries(data.MapSaveData);
    return *data.MapSaveDataReadEntries;
}

// The limit counts only the keys that this game's scripts set, as they set them: the keys that the player's file held
// before differ from one machine to the next, and the same script must fail at the same call on each. A key of the
// file that a script sets again counts from then on, and one set to nil counts no more. A change that adds nothing
// never meets the limit, since what is counted never goes past it.
void SaveSet(ScriptingApi& side, const std::string& key, const Lua::Value& value)
{
    using Simulation::MaxSavedData;
    Data::SharedData& data = side.Sim.Data;
    ReadEntries(data);
    const auto held = data.MapSaveDataSet.find(key);
    const std::size_t others = data.MapSaveDataSetEntries - (held != data.MapSaveDataSet.end() ? held->second : 0);
    if (value.IsNil()) {
        data.MapSaveData.Remove(key);
        if (held != data.MapSaveDataSet.end())
            data.MapSaveDataSet.erase(held);
        data.MapSaveDataSetEntries = others;
        return;
    }
    Json json = Lua::ToJson(value);
    const std::size_t entries = SavedEntries(key, json);
    if (others + entries > MaxSavedData)
        throw Simulation::LevelLimitError(
            fmt::format("The level's scripts would save more than {} keys (each KiB of a key or value counted as one "
                        "more), the most that a level may save.",
                        MaxSavedData));
    data.MapSaveData[key] = std::move(json);
    data.MapSaveDataSet.insert_or_assign(key, entries);
    data.MapSaveDataSetEntries = others + entries;
}

Lua::Value SaveGet(ScriptingApi& side, const std::string& key)
{
    const Json* value = side.Sim.Data.MapSaveData.Find(key);
    return value ? FromJson(side.Owner.Scripts().GetLuaEnv(), *value) : Lua::Value();
}

// Each game may add up to the limit to what the file held, so the file has a bound of its own, which only this
// machine's file sees: a commit whose whole counts past it, and past what the file held as it was read, is not
// written, and the file keeps what it had. The game goes on as it would: what a commit writes is never read back in
// the same game.
void SaveCommit(ScriptingApi& side)
{
    using Simulation::MaxSavedFileData;
    Data::SharedData& data = side.Sim.Data;
    if (!data.CommitMapSaveData)
        return;
    const std::size_t read = ReadEntries(data);
    if (const std::size_t whole = read + data.MapSaveDataSetEntries;
        whole > MaxSavedFileData && SavedEntries(data.MapSaveData) > std::max(read, MaxSavedFileData)) {
        if (!std::exchange(data.MapSaveDataCommitRefused, true))
            Platform::Log::Error("The level's saved data would count more than {} keys (each KiB of a key or value "
                                 "counted as one more), the most that a player's saved data may hold: it is not "
                                 "written, and the saved data keeps what it had.",
                                 MaxSavedFileData);
        return;
    }
    data.CommitMapSaveData();
}

void SaveSetMapEntry(ScriptingApi& side, const std::string& entry)
{
    if (side.Sim.Data.SetMapEntry)
        side.Sim.Data.SetMapEntry(entry);
}

// Game

/// A text of the level's start context, or nil.
std::optional<std::string> ContextText(ScriptingApi& side, std::string_view key)
{
    const Json* value = side.Sim.Data.TriggerContext.IsObject() ? side.Sim.Data.TriggerContext.Find(key) : nullptr;
    return value && value->IsString() ? std::optional(value->AsString()) : std::nullopt;
}

/// The game controller hears of it through the HUD; a level without one has nobody to hand over to.
template <auto Handover, typename... Texts>
void HandOver(ScriptingApi& side, const Texts&... texts)
{
    if (UI::MatchHud* hud = MatchHudOf(side))
        (hud->*Handover)(texts...);
    else
        Platform::Log::Info("A multiplayer hand-over was asked for; this level has no game controller to do it.");
}

void RegisterOnDestroyCallback(ScriptingApi& side, Lua::Value callback)
{
    side.Owner.Triggers.OnDestroy.push_back(MakeTrigger(std::move(callback)));
}

// Event

/// Which values are taken is decided by `ScriptingEngine::LogEvent` and `ScriptingEngine::SetUserProperty`
/// (Engine/Scripting/Runtime/ScriptingEngine.cpp).
void EventLog(ScriptingApi& side, const std::string& key, const Lua::Value& parameters)
{
    side.Owner.Scripts().LogEvent(key, parameters);
}

void SetUserProperty(ScriptingApi& side, const std::string& key, const Lua::Value& value)
{
    side.Owner.Scripts().SetUserProperty(key, value);
}

template <StandardEvent Event>
void LogStandardEvent(ScriptingApi& side, const std::string& name)
{
    HostOf(side).LogStandardEvent(Event, name);
}

// PerformanceTracking

/// Null in a level that nobody watches.
UI::PerformanceTrackingSystem* Tracker(const ScriptingApi& side)
{
    return side.Owner.Worlds.GetExistingPresentationSystem<UI::PerformanceTrackingSystem>();
}

void ResetStats(ScriptingApi& side)
{
    if (UI::PerformanceTrackingSystem* tracker = Tracker(side))
        tracker->ResetPerformanceStats();
}

Lua::Value CollectStats(ScriptingApi& side)
{
    // A replay gets the figures of the game that it shows, not its own.
    const std::string stats = GetLoggedTriggerValue(side, "Performance.CollectStats", [&] {
        UI::PerformanceTrackingSystem* tracker = Tracker(side);
        return tracker ? tracker->CollectPerformanceStats().Dump() : Json(Json::Object()).Dump();
    });
    return side.Owner.Scripts().JsonToLuaTable(stats);
}

} // namespace

void DeclareSubApis(Api api)
{
    const Api save = api.In("Save");
    save.Add("Set", SaveSet, {"key", "value"}).Doc("Save");
    save.Add("Get", SaveGet, {"key"}).Doc("Save");
    save.Add("Commit", SaveCommit).Doc("Save").Unrecorded();
    save.Add("SetMapEntry", SaveSetMapEntry, {"entry"}).Doc("Save").Unrecorded();

    const Api game = api.In("Game");
    game.Add("GetMultiplayerLevel", [](ScriptingApi& side) { return ContextText(side, "MultiplayerLevel"); })
        .Doc("Game");
    game.Add("GetMultiplayerData", [](ScriptingApi& side) { return ContextText(side, "MultiplayerData"); }).Doc("Game");
    game.Add("GetMultiplayerResult", [](ScriptingApi& side) { return ContextText(side, "MultiplayerResult"); })
        .Doc("Game");
    game.Add("RegisterOnDestroyCallback", RegisterOnDestroyCallback, {"callback"}).Doc("Game");
    const Api handover = game.Unrecorded();
    handover
        .Add("EnterMultiplayerLevel", HandOver<&UI::MatchHud::EnterMultiplayerLevel, std::string, std::string>,
             {"level", "data"})
        .Doc("Game");
    handover.Add("ExitMultiplayerLevel", HandOver<&UI::MatchHud::ExitMultiplayerLevel, std::string>, {"result"})
        .Doc("Game");

    const Api event = api.In("Event").Unrecorded();
    event.Add("Log", EventLog, {"key", Arg("table") = nullptr}).Doc("Log");
    event.Add("SetUserProperty", SetUserProperty, {"key", "value"}).Doc("Log");
    event
        .Add("SetGameState", [](ScriptingApi& side, const std::string& state) { HostOf(side).SetGameState(state); },
             {"state"})
        .Doc("Log");
    event
        .Add("LogView",
             [](ScriptingApi& side, const std::string& name, const std::string& contentId) {
                 HostOf(side).LogView(name, contentId);
             },
             {"name", "contentId"})
        .Doc("Log");
    event
        .Add("LogRating",
             [](ScriptingApi& side, const std::string& name, double value) { HostOf(side).LogRating(name, value); },
             {"name", "value"})
        .Doc("Log");
    event.Add("LogLevelComplete", LogStandardEvent<StandardEvent::LevelComplete>, {"name"}).Doc("Log");
    event.Add("LogAchievement", LogStandardEvent<StandardEvent::Achievement>, {"name"}).Doc("Log");
    event.Add("LogAddToCart", LogStandardEvent<StandardEvent::AddToCart>, {"name"}).Doc("Log");
    event.Add("LogAddToWishList", LogStandardEvent<StandardEvent::AddToWishList>, {"name"}).Doc("Log");
    event.Add("LogCheckoutStart", LogStandardEvent<StandardEvent::CheckoutStart>, {"name"}).Doc("Log");
    event.Add("LogRegistrationComplete", LogStandardEvent<StandardEvent::RegistrationComplete>, {"name"}).Doc("Log");
    event.Add("LogSearch", LogStandardEvent<StandardEvent::Search>, {"name"}).Doc("Log");
    event.Add("LogTutorialComplete", LogStandardEvent<StandardEvent::TutorialComplete>, {"name"}).Doc("Log");

    const Api performance = api.In("PerformanceTracking");
    performance.Unrecorded().Add("ResetStats", ResetStats).Doc("Performance");
    performance.Add("CollectStats", CollectStats).Doc("Performance");
}

} // namespace ZEVO::Engine::Scripting
