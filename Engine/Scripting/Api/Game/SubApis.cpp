// The small tables below `ZEVO` that group functions by topic: `ZEVO.Save` keeps a level's data from one play to the
// next, `ZEVO.Game` reads the level's multiplayer hand-over, and `ZEVO.Event` reports to analytics.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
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
}

} // namespace ZEVO::Engine::Scripting
