// Script functions that reach the level's host: the level's name, playing another level, the data handed to the level,
// consumable items and remote images.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Lua/JsonValues.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Json;

// Scripts may leave out both data and usedUnits, which then arrive as no value and nil and lead to
// the plain PlayLevel.
void PlayLevel(ScriptingApi& side, const std::string& path, const std::string& displayName,
               const std::optional<std::string>& data, const Lua::Value& usedUnits)
{
    // Presence counts, not content: an empty data text still takes this branch. When only data is
    // given, the nil usedUnits goes through LuaTableToStringList as well.
    if (data || !usedUnits.IsNil())
        HudOf(side).PlayLevelWithData(path, displayName, data, side.Owner.Scripts().LuaTableToStringList(usedUnits));
    else
        HudOf(side).PlayLevel(path, displayName);
}

// The value may be of any JSON kind and is converted into the scripts' own Lua environment. A key
// that is not in the context gives an empty Lua value, not an error.
Lua::Value GetDataContextValue(ScriptingApi& side, std::string_view key)
{
    const Json* value = side.Sim.Data.TriggerContext.Find(key);
    return value ? FromJson(side.Owner.Scripts().GetLuaEnv(), *value) : Lua::Value();
}

std::optional<std::string> GetPlayLevelData(ScriptingApi& side)
{
    const Json* data = side.Sim.Data.TriggerContext.Find("PlayLevelData");
    // Only a text counts. A number or table under this key is treated like a missing one, although
    // GetDataContextValue would hand it out.
    return data && data->IsString() ? std::optional(data->AsString()) : std::nullopt;
}

int GetConsumableItemCount(ScriptingApi& side, const std::string& key)
{
    // The host is asked inside the lambda, so that GetLoggedTriggerValue decides about the call
    // and handles its result.
    return GetLoggedTriggerValue(side, "GetConsumableItemCount", [&] {
        const Json count = HudOf(side).SendCommand("GetConsumableItemCount", {Json(key)});
        // A null answer means no items. The host's number is cut to a whole one, so 3.9 counts as
        // 3.
        return count.IsNull() ? 0 : Platform::TruncateToInt32(count.AsDouble());
    });
}

// Sign is 1 for adding and -1 for reducing.
template <int Sign>
void ChangeConsumableItem(ScriptingApi& side, const std::string& key, int amount)
{
    // Both directions use the one host command: reducing by 5 sends -5, and reducing by -5 sends
    // 5. The product is made in double because negating the lowest int would overflow an int.
    HudOf(side).SendCommand("AddConsumableItem", {Json(key), Json(Platform::TruncateToInt32(double{Sign} * amount))});
}

void LogEvent(ScriptingApi& side, std::string_view name, std::string_view json)
{
    // An empty text is not valid JSON and would not parse, so it stands for no parameters.
    const Json parameters = json.empty() ? Json(Json::Object()) : Json::Parse(json);
    // Text such as "[1]" or "5" parses well but has no named parameters, so it is refused before
    // the host sees it.
    if (!parameters.IsObject())
        throw std::invalid_argument("LogEvent takes its parameters as a JSON object.");
    side.Sim.Host.LogEvent(name, parameters);
}

void PelmarshDownloadRemoteImages(ScriptingApi& side, int projectId, const ScriptHud::Names& remoteImages,
                                  const Lua::Value& callback)
{
    // Keeps the first of each name in the given order: a, b, a becomes a, b. Each name is compared
    // with those already kept, which suits short lists.
    ScriptHud::Names distinct;
    for (const std::string& image : remoteImages) {
        if (std::ranges::count(distinct, image) == 0)
            distinct.push_back(image);
    }
    // The callback is looked at only once the images have loaded, when no script is left to hear an error but the log.
    HudOf(side).LoadRemoteImages(projectId, distinct, [&owner = side.Owner, callback](const ScriptHud::Names& loaded) {
        // This may run long after the script function has returned, so it holds a copy of the
        // callback and no reference to side. The owner is held by reference and must still exist
        // when the images arrive.
        try {
            owner.RunTrigger(MakeTrigger(callback), {loaded});
        } catch (const std::invalid_argument& notAFunction) {
            // Only invalid_argument ends here; any other exception goes on to the code that
            // reported the images.
            owner.Scripts().Host().LogApplicationException(notAFunction.what());
        }
    });
}

} // namespace

void DeclareLevelHost(Api api)
{
    api.Add("GetLevel", [](ScriptingApi& side) { return HudOf(side).Level(); })
        .Editor("Map", "Get Current Map Path", "Current level")
        .HideInWiki()
        .Unrecorded();
    api.Add("GetLevelName", [](ScriptingApi& side) { return HudOf(side).LevelName(); })
        .Editor("Map", "Get Current Map Name", "Current level name")
        .Unrecorded();
    api.Add("PlayLevel", PlayLevel, {"path", "displayName", Arg("data") = nullptr, Arg("usedUnits") = nullptr})
        .Doc("Map")
        .Unrecorded();
    api.Add("GetPlayLevelData", GetPlayLevelData).Editor("Map", "Get Play Level Data", "Current level data");
    api.Add("GetDataContextValue", GetDataContextValue, {"key"}).Doc("General").HideInWiki();
    // GetDataContextValue with a fixed key, so a missing deck gives the same empty value.
    api.Add("GetPlayerDeckCards", [](ScriptingApi& side) { return GetDataContextValue(side, "PlayerDeckCards"); })
        .Doc("Player")
        .HideInWiki();

    // Recorded, unlike the two changes below, because its answer comes back into the script.
    api.Add("GetConsumableItemCount", GetConsumableItemCount, {"key"}).Doc("Game").HideInWiki();
    // Adding and reducing are the same template with opposite signs, so a change to it affects
    // both functions.
    api.Add("AddConsumableItem", ChangeConsumableItem<1>, {"key", "amount"}).Doc("Game").HideInWiki().Unrecorded();
    api.Add("ReduceConsumableItem", ChangeConsumableItem<-1>, {"key", "amount"}).Doc("Game").HideInWiki().Unrecorded();
    api.Add("LogEvent", LogEvent, {"name", "json"}).Doc("Log").HideInWiki().Unrecorded();
    api.Add("PelmarshDownloadRemoteImages", PelmarshDownloadRemoteImages, {"projectId", "remoteImages", "callback"})
        .Doc("General")
        .HideInWiki()
        .Unrecorded();
}

} // namespace ZEVO::Engine::Scripting
