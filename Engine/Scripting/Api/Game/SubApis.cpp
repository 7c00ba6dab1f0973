// The small tables below `ZEVO` that group functions by topic: `ZEVO.Save` keeps a level's data from one play to the
// next, `ZEVO.Game` reads the level's multiplayer hand-over, `ZEVO.Event` reports to analytics and `ZEVO.Settings`
// asks the game around the level about the player's accounts.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Platform/Lua/JsonValues.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Json;

void SaveSet(ScriptingApi& side, const std::string& key, const Lua::Value& value)
{
    if (value.IsNil())
        side.Sim.Data.MapSaveData.Remove(key);
    else
        side.Sim.Data.MapSaveData[key] = Lua::ToJson(value);
}

Lua::Value SaveGet(ScriptingApi& side, const std::string& key)
{
    const Json* value = side.Sim.Data.MapSaveData.Find(key);
    return value ? FromJson(side.Owner.Scripts().GetLuaEnv(), *value) : Lua::Value();
}

void SaveCommit(ScriptingApi& side)
{
    if (side.Sim.Data.CommitMapSaveData)
        side.Sim.Data.CommitMapSaveData();
}

void SaveSetMapEntry(ScriptingApi& side, const std::string& entry)
{
    if (side.Sim.Data.SetMapEntry)
        side.Sim.Data.SetMapEntry(entry);
}

/// A text of the level's start context, or nil.
std::optional<std::string> ContextText(ScriptingApi& side, std::string_view key)
{
    const Json* value = side.Sim.Data.TriggerContext.IsObject() ? side.Sim.Data.TriggerContext.Find(key) : nullptr;
    return value && value->IsString() ? std::optional(value->AsString()) : std::nullopt;
}

void EventLog(ScriptingApi& side, const std::string& key, const Lua::Value& parameters)
{
    side.Sim.Host.LogEvent(key, parameters.IsNil() ? Json(Json::Object()) : Lua::ToJson(parameters));
}

/// A host query that counts as yes only when the host answers the boolean true.
template <const char* Command>
bool AskHost(ScriptingApi& side)
{
    const Json answer = HudOf(side).SendCommand(Command, {});
    return answer.IsBool() && answer.AsBool();
}

constexpr char IsSocialLoginConnected[] = "IsSocialLoginConnected";
constexpr char IsGoogleConnected[] = "IsGoogleConnected";
constexpr char IsAppleConnected[] = "IsAppleConnected";

void RestoreSaveDataByIndex(ScriptingApi& side, int index)
{
    // The first place is where the answering forms put their answer function; this command has none.
    HudOf(side).SendCommand("ResetSavedMapDataByIndex", {Json(), Json(index)});
}

void SendSupportEmail(ScriptingApi& side, const std::string& subject, const std::string& content)
{
    HudOf(side).SendCommand("SendSupportEmail", {Json(subject), Json(content)});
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

    api.In("Event").Unrecorded().Add("Log", EventLog, {"key", Arg("table") = nullptr}).Doc("Log");

    // The host's answers differ between a game and its replay, so these are not compared.
    const Api settings = api.In("Settings").Unrecorded();
    settings.Add("IsSocialLoginConnected", AskHost<IsSocialLoginConnected>).Doc("Settings");
    settings.Add("IsGoogleConnected", AskHost<IsGoogleConnected>).Doc("Settings");
    settings.Add("IsAppleConnected", AskHost<IsAppleConnected>).Doc("Settings");
    settings.Add("RestoreSaveDataByIndex", RestoreSaveDataByIndex, {"index"}).Doc("Settings");
    settings.Add("SendSupportEmail", SendSupportEmail, {"subject", "content"}).Doc("Settings");
}

} // namespace ZEVO::Engine::Scripting
