// Script functions that the game around the level carries out: account, mail, notifications, ads, server time, store
// review, focus, guilds, items and chat. Each goes out as a host command. An answer comes back through the input
// queue, so that it reaches the script in a later frame and a replay finds it without the game.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/HostAnswers.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Json;

/// Server times and the script engine's clock fit the answers' integers until 2038.
std::int32_t UnixSeconds32()
{
    return static_cast<std::int32_t>(UnixSeconds());
}

// Ads, account and devices

bool IsAdsReady(ScriptingApi& side)
{
    // Goes through the logged values, because the host's reply can differ between a game and its
    // replay. Where the level's data has no such function, ads count as not ready.
    return GetLoggedTriggerValue(side, "IsAdsReady",
                                 [&] { return side.Sim.Data.IsAdsReady && side.Sim.Data.IsAdsReady(); });
}

// Registers the callback before it looks for an ad function, so that both ways out have an id to
// answer. Without an ad function the script still hears false through its callback, and need not
// handle a missing answer.
void ShowAds(ScriptingApi& side, Lua::Value callback, bool fallbackToEngineAds)
{
    const int id = side.Owner.Callbacks.RegisterOnce(std::move(callback));
    if (!side.Sim.Data.ShowAds) {
        side.Owner.Callbacks.Answer(id, false);
        return;
    }
    // The ad may end after the level has.
    side.Sim.Data.ShowAds(
        [&owner = side.Owner, alive = side.Alive(), id](bool shown) {
            // The alive token guards the engine reference, so it is tested first; an ad that ends
            // after the level is dropped without a word.
            if (!alive.expired())
                owner.Callbacks.Answer(id, shown);
        },
        fallbackToEngineAds);
}

// Simulation wins, and then the host is not asked at all. Otherwise only a boolean true counts: a
// null answer, or one of another type, means offline.
bool IsOnline(ScriptingApi& side)
{
    return GetLoggedTriggerValue(side, "IsOnline", [&] {
        if (side.Sim.Data.SimulateOnline)
            return true;
        const Json answer = Send(side, "IsOnline");
        return answer.IsBool() && answer.AsBool();
    });
}

// The returned number is the host's id for the notification, the kind of id that
// CancelNotification takes. It is 0 where the host answers with anything but a number, null
// included.
int ScheduleNotification(ScriptingApi& side, const std::string& title, const std::string& body, double timeInSeconds)
{
    const Json id = Send(side, "ScheduleNotification", {Json(title), Json(body), Json(timeInSeconds)});
    return id.IsNumber() ? Platform::TruncateToInt32(id.AsDouble()) : 0;
}

// Hands the id on in whatever type the host gave it, where ScheduleNotification forces an integer.
// Null becomes nil, so a script can tell that there is none.
Lua::Value GetLastNotificationId(ScriptingApi& side)
{
    const Json id = Send(side, "GetLastNotificationId");
    return id.IsNull() ? Lua::Value() : FromJson(side.Owner.Scripts().GetLuaEnv(), id);
}

// Either the host is asked or this machine's clock stands in for it. In both cases the callback is
// registered for one answer and gets an integer.
void GetServerTime(ScriptingApi& side, Lua::Value callback)
{
    if (!side.Sim.Data.SimulateServerTime) {
        AskOnce(side, "GetServerTime", std::move(callback), AnswerKind::Integer);
        return;
    }
    // Registered here by hand, since AskOnce would also send the command to the host.
    const int id = side.Owner.Callbacks.RegisterOnce(std::move(callback));
    side.EnqueueSimulatedTriggerCallback(id, UnixSeconds32());
}

void ShareText(ScriptingApi& side, const std::string& text)
{
    const Platform::Scene* scene = side.Owner.Options().Scene;
    // No scene, no host service and a refused share all end in the same log line. The script is
    // not told, as the function returns nothing.
    Platform::Host* host = scene ? scene->FindService<Platform::Host>() : nullptr;
    // The text may be the player's own, so it is left out of the log.
    if (!host || !host->ShareText(text))
        Platform::Log::Info("There is no share sheet here; the text was not shared.");
}

// True only if the level's trigger context is an object whose IsDev entry is the boolean true. A
// missing entry, the number 1 and the text "true" all count as false.
bool IsDev(ScriptingApi& side)
{
    return GetLoggedTriggerValue(side, "IsDev", [&] {
        const Json& context = side.Sim.Data.TriggerContext;
        const Json* dev = context.IsObject() ? context.Find("IsDev") : nullptr;
        return dev && dev->IsBool() && dev->AsBool();
    });
}

/// The game asks the store for a review, and calls one of the two itself, at once and outside the frames.
void RequestInAppReview(ScriptingApi& side, Lua::Value successCallback, Lua::Value failureCallback)
{
    // The order carries the meaning: the first function stands for success, the second for
    // failure.
    std::vector<ScriptHud::Answer> outcomes;
    for (Lua::Value* callback : {&successCallback, &failureCallback}) {
        // Each function owns a trigger made from its callback, so no callback id is registered and
        // the answer's content is ignored. The triggers are made before the command goes out, so a
        // failure in making them sends nothing.
        outcomes.emplace_back(
            [&owner = side.Owner, alive = side.Alive(), trigger = MakeTrigger(std::move(*callback))](const Json&) {
                // The store's dialog may outlast the level, so the engine is used only while the
                // token is alive.
                if (!alive.expired())
                    owner.RunTrigger(trigger);
            });
    }
    HudOf(side).SendCommandWithAnswers("LaunchAndroidInAppReview", std::move(outcomes), {});
}

// The callback is registered before the HUD is looked for. On a side without one the call still
// succeeds, and the callback is simply not called.
void TriggerOnFocusChange(ScriptingApi& side, Lua::Value callback)
{
    // Persistent, as the focus can change many times in a level.
    const int id = side.Owner.Callbacks.RegisterPersistent(std::move(callback));
    UI::UiManager* ui = UiManagerOf(side);
    if (!ui || !ui->Hud)
        return;
    // This listener carries no alive token. What ends its use of the engine reference is the
    // removal below, so the two must stay together.
    const int listener =
        ui->Hud->AddFocusListener([&owner = side.Owner, id](bool hasFocus) { owner.Callbacks.Answer(id, hasFocus); });
    // The HUD may outlive the level.
    side.OnEnd([manager = Platform::Handle<UI::UiManager>(*ui), listener] {
        // The handle tells whether the manager still exists, and the HUD is read afresh, because
        // either may be gone by the time the level ends.
        if (manager && manager->Hud)
            manager->Hud->RemoveFocusListener(listener);
    });
}

// Match statistics

Lua::Value GetCardDamageStats(ScriptingApi& side)
{
    // Stays empty where the side keeps no statistics, so the script gets an empty table and not
    // nil.
    Json::Object damage;
    if (side.Sim.Statistics) {
        // The braces in double{total} refuse a narrowing conversion: if the total became an
        // integer variable, this would no longer compile.
        for (const auto& [card, total] : side.Sim.Statistics->CardDamageDealt)
            damage.push_back({card, Json(double{total})});
    }
    // Goes through JSON text because the engine's converter takes a text and builds the Lua table
    // from it.
    return side.Owner.Scripts().JsonToLuaTable(Json(std::move(damage)).Dump());
}

void ResetCardDamageStats(ScriptingApi& side)
{
    if (side.Sim.Statistics)
        side.Sim.Statistics->Reset();
}

// Guilds, items and chat: one answer as a table, to the command of the function's own name.

template <const char* Command, typename... Parameters>
void AskTable(ScriptingApi& side, Parameters... parameters, Lua::Value callback)
{
    // The parameter pack stands before the callback, so it cannot be deduced and each registration
    // spells it out: with S, int the script passes a text, a whole number and then the callback.
    // The arguments keep their order in the command. More than four would throw in SendWithAnswer.
    AskOnce(side, Command, std::move(callback), AnswerKind::JsonTable, {Json(std::move(parameters))...});
}

/// An item map goes as its keys and its counts, in the map's order.
std::pair<Json, Json> ItemLists(const Lua::Value& items)
{
    // The two lists run in step, one entry each per item. With gem = 2 and key = 5, in that order,
    // the keys are gem, key and the counts 2, 5.
    Json::Array keys;
    Json::Array counts;
    const Json map = Lua::ToJson(items);
    if (map.IsObject()) {
        for (const auto& [key, count] : map.Members()) {
            // Throws before anything is sent, because both callers build the lists before they
            // ask.
            if (!count.IsNumber())
                throw std::invalid_argument(
                    fmt::format("The count of item {} is not a number.", Platform::Log::Name(key)));
            keys.emplace_back(key);
            counts.emplace_back(Platform::TruncateToInt32(count.AsDouble()));
        }
    } else if (!map.IsNull() && !(map.IsArray() && map.Items().empty())) {
        // Reached by a list with entries or by a single value. Nil and an empty array have passed
        // the test above and give two empty lists; an empty Lua table has no keys by which to tell
        // a map from a list, so it has to be accepted as an array as well.
        throw std::invalid_argument("Items are a table from item key to count.");
    }
    return {Json(std::move(keys)), Json(std::move(counts))};
}

// The items are split first, so a bad table leaves no callback registered.
void ClaimPuzzleChest(ScriptingApi& side, const Lua::Value& items, Lua::Value callback)
{
    auto [keys, counts] = ItemLists(items);
    AskOnce(side, "PelmarshClaimPuzzleChest", std::move(callback), AnswerKind::JsonTable, {keys, counts});
}

// The target goes in front of the two lists. That makes three of the four places that
// SendWithAnswer allows.
void SendItemsToPlayer(ScriptingApi& side, const std::string& target, const Lua::Value& items, Lua::Value callback)
{
    auto [keys, counts] = ItemLists(items);
    AskOnce(side, "PelmarshSendItemsToPlayer", std::move(callback), AnswerKind::JsonTable,
            {Json(target), keys, counts});
}

template <const char* Key>
void RegisterDataTransactionCallback(ScriptingApi& side, Lua::Value callback)
{
    // The command is the same for every registration. Which transactions the script hears of is
    // told by the key, the name of another command, sent as the only argument. Answers may come
    // any number of times.
    Subscribe(side, "RegisterDataTransactionCallback", std::move(callback), {Json(Key)});
}

// A string literal cannot be a template argument, but a named array can. The macro makes the
// array's text from its identifier, so the two cannot drift apart.
#define ZEVO_COMMAND_NAME(name) constexpr char name[] = #name;
// The identifier is also the text sent to the host, so renaming one here changes the command
// itself.
ZEVO_COMMAND_NAME(PelmarshCreateGuild)
ZEVO_COMMAND_NAME(PelmarshLeaveGuild)
ZEVO_COMMAND_NAME(PelmarshPullGuild)
ZEVO_COMMAND_NAME(PelmarshSearchGuild)
ZEVO_COMMAND_NAME(PelmarshApplyForGuild)
ZEVO_COMMAND_NAME(PelmarshPullGuildApplicants)
ZEVO_COMMAND_NAME(PelmarshResponseToJoinGuild)
ZEVO_COMMAND_NAME(PelmarshKickOutGuildMember)
ZEVO_COMMAND_NAME(PelmarshUpdateGuildSettings)
ZEVO_COMMAND_NAME(PelmarshUpdateGuildBadge)
ZEVO_COMMAND_NAME(PelmarshUpdatePlayerBadge)
ZEVO_COMMAND_NAME(PelmarshPostContribution)
ZEVO_COMMAND_NAME(PelmarshPromoteGuildMember)
ZEVO_COMMAND_NAME(PelmarshDemoteGuildMember)
ZEVO_COMMAND_NAME(PelmarshUpdateGuildSkill)
ZEVO_COMMAND_NAME(PelmarshGetGuildMessages)
ZEVO_COMMAND_NAME(PelmarshClaimPuzzleChest)
ZEVO_COMMAND_NAME(PelmarshSendItemsToPlayer)
ZEVO_COMMAND_NAME(PelmarshPostRequestItemMessage)
ZEVO_COMMAND_NAME(PelmarshPostGuildChatMessage)
ZEVO_COMMAND_NAME(StandaloneGetItemInventory)
ZEVO_COMMAND_NAME(StandaloneGetUserItemInventory)
ZEVO_COMMAND_NAME(StandalonePostChatMessage)
ZEVO_COMMAND_NAME(StandalonePullChatMessages)
#undef ZEVO_COMMAND_NAME

using S = std::string;

// For AskTable functions, the list of names must follow the template's types and end with the
// callback, which AskTable adds as its last parameter.
void DeclareSocial(Api api)
{
    // Recording is switched off once for the whole group, so a function added through this object
    // needs no call of its own for it.
    const Api social = api.Unrecorded();
    social.Add("PelmarshCreateGuild", AskTable<PelmarshCreateGuild, S>, {"guildName", "callback"}).HideInWiki();
    social.Add("PelmarshLeaveGuild", AskTable<PelmarshLeaveGuild>, {"callback"}).HideInWiki();
    social.Add("PelmarshPullGuild", AskTable<PelmarshPullGuild>, {"callback"}).HideInWiki();
    social.Add("PelmarshSearchGuild", AskTable<PelmarshSearchGuild, S>, {"guildNameOrTag", "callback"}).HideInWiki();
    social.Add("PelmarshApplyForGuild", AskTable<PelmarshApplyForGuild, S>, {"guildId", "callback"}).HideInWiki();
    social.Add("PelmarshPullGuildApplicants", AskTable<PelmarshPullGuildApplicants>, {"callback"}).HideInWiki();
    // The boolean is sent as a JSON boolean between the player's id and the answer, not as a
    // number.
    social
        .Add("PelmarshResponseToJoinGuild", AskTable<PelmarshResponseToJoinGuild, S, bool>,
             {"targetPlayerUuid", "accept", "callback"})
        .HideInWiki();
    social.Add("PelmarshKickOutGuildMember", AskTable<PelmarshKickOutGuildMember, S>, {"targetPlayerUuid", "callback"})
        .HideInWiki();
    // The join type is passed as a plain number and not checked on this side.
    social
        .Add("PelmarshUpdateGuildSettings", AskTable<PelmarshUpdateGuildSettings, S, int>,
             {"announcement", "guildJoinType", "callback"})
        .HideInWiki();
    // Three numbers of the same type, so nothing but their order tells them apart; the names and
    // the command must agree on it.
    social
        .Add("PelmarshUpdateGuildBadge", AskTable<PelmarshUpdateGuildBadge, int, int, int>,
             {"background", "pattern", "icon", "callback"})
        .HideInWiki();
    social
        .Add("PelmarshUpdatePlayerBadge", AskTable<PelmarshUpdatePlayerBadge, int, int, int>,
             {"background", "pattern", "icon", "callback"})
        .HideInWiki();
    social.Add("PelmarshPostContribution", AskTable<PelmarshPostContribution, int>, {"contribution", "callback"})
        .HideInWiki();
    social.Add("PelmarshPromoteGuildMember", AskTable<PelmarshPromoteGuildMember, S>, {"targetPlayerUuid", "callback"})
        .HideInWiki();
    social.Add("PelmarshDemoteGuildMember", AskTable<PelmarshDemoteGuildMember, S>, {"targetPlayerUuid", "callback"})
        .HideInWiki();
    social.Add("PelmarshUpdateGuildSkill", AskTable<PelmarshUpdateGuildSkill, S, int>, {"key", "level", "callback"})
        .HideInWiki();
    // The command sent is the template argument, and here it differs from the name that scripts
    // use.
    social.Add("PelmarshPullMessages", AskTable<PelmarshGetGuildMessages, int>, {"limit", "callback"}).HideInWiki();
    // Functions that take an item table have bodies of their own, because AskTable would send the
    // table as one argument and not as keys and counts.
    social.Add("PelmarshClaimPuzzleChest", ClaimPuzzleChest, {"items", "callback"}).HideInWiki();
    social.Add("PelmarshSendItemsToPlayer", SendItemsToPlayer, {"targetPlayerUuid", "items", "callback"}).HideInWiki();
    social
        .Add("PelmarshPostRequestItemMessage", AskTable<PelmarshPostRequestItemMessage, S, int, int>,
             {"key", "value", "limit", "callback"})
        .HideInWiki();
    social.Add("PelmarshPostGuildChatMessage", AskTable<PelmarshPostGuildChatMessage, S>, {"content", "callback"})
        .HideInWiki();
    social.Add("StandaloneGetItemInventory", AskTable<StandaloneGetItemInventory, S>, {"key", "callback"}).HideInWiki();
    social.Add("StandaloneGetUserItemInventory", AskTable<StandaloneGetUserItemInventory>, {"callback"}).HideInWiki();
    social
        .Add("StandalonePostChatMessage", AskTable<StandalonePostChatMessage, S, S>,
             {"targetPlayerUuid", "content", "callback"})
        .HideInWiki();
    social
        .Add("StandalonePullChatMessages", AskTable<StandalonePullChatMessages, S, int>,
             {"targetPlayerUuid", "limit", "callback"})
        .HideInWiki();

    // Command names serve as keys from here on: the script subscribes to the results of that
    // command instead of sending it.
    social
        .Add("RegisterPelmarshCreateGuildCallback", RegisterDataTransactionCallback<PelmarshCreateGuild>, {"callback"})
        .HideInWiki();
    social
        .Add("RegisterPelmarshClaimPuzzleChestCallback", RegisterDataTransactionCallback<PelmarshClaimPuzzleChest>,
             {"callback"})
        .HideInWiki();
    social
        .Add("RegisterPelmarshSendItemsToPlayerCallback", RegisterDataTransactionCallback<PelmarshSendItemsToPlayer>,
             {"callback"})
        .HideInWiki();
    // Subscribes under the function's own name and without a key, so the shared template does not
    // fit.
    social
        .Add("StandaloneRegisterOnReceiveMessageCallback",
             [](ScriptingApi& side, Lua::Value callback) {
                 Subscribe(side, "StandaloneRegisterOnReceiveMessageCallback", std::move(callback));
             },
             {"callback"})
        .HideInWiki();
}

} // namespace

void DeclareHostCommands(Api api)
{
    // Stays recorded, unlike the host commands below, because its result is a logged value.
    api.Add("IsAdsReady", IsAdsReady).Doc("Game");
    // Turns recording off for itself alone, since it is declared before the unrecorded group.
    api.Add("ShowAds", ShowAds, {"callback", Arg("fallbackToEngineAds") = false}).Doc("Game").Unrecorded();
    api.Add("IsOnline", IsOnline).Doc("Game");

    // Commands whose answers come at once differ between a game and its replay, so their calls are not compared.
    const Api host = api.Unrecorded();
    // Whatever the host answers at once is dropped, so the script learns nothing of a failure.
    host.Add("ShowSettings", [](ScriptingApi& side) { Send(side, "ShowSettings"); }).Doc("Game");
    host.Add("GetSaveDataHistory",
             [](ScriptingApi& side, int count, Lua::Value callback) {
                 AskOnce(side, "GetSaveDataHistory", std::move(callback), AnswerKind::JsonTable, {Json(count)});
             },
             {"count", "callback"})
        .Doc("Game");
    // The first place is where the answering forms put their answer function; this command has none.
    host.Add("ResetSavedMapDataByIndex",
             [](ScriptingApi& side, int index) {
                 // The null only holds the first place, so that the index lands in the second.
                 Send(side, "ResetSavedMapDataByIndex", {Json(), Json(index)});
             },
             {"index"})
        .Doc("Game");
    host.Add("GetMail",
             [](ScriptingApi& side, Lua::Value callback, bool forceFetch) {
                 // The command's name is in the plural, unlike the script function's. The flag is
                 // always sent, as false where the script leaves it out.
                 AskOnce(side, "GetMails", std::move(callback), AnswerKind::JsonTable, {Json(forceFetch)});
             },
             {"callback", Arg("forceFetch") = false})
        .Doc("Game");
    // The id goes in the first place, with no null before it as in ResetSavedMapDataByIndex.
    host.Add("DeleteMail", [](ScriptingApi& side, int instanceId) { Send(side, "DeleteMail", {Json(instanceId)}); },
             {"instanceId"})
        .Doc("Game");
    host.Add("ScheduleNotification", ScheduleNotification, {"title", "body", "timeInSeconds"}).Doc("Game");
    host.Add("CancelNotification", [](ScriptingApi& side, int id) { Send(side, "CancelNotification", {Json(id)}); },
             {"id"})
        .Doc("Game");
    host.Add("GetLastNotificationId", GetLastNotificationId).Doc("Game");
    // Widened to 64 bits before the sign is changed, because negating the smallest 32-bit integer
    // would overflow.
    host.Add("ShowSendSMS",
             [](ScriptingApi& side, int platform) { Send(side, "ShowSendSMS", {Json(-std::int64_t{platform})}); },
             {"platform"})
        .Doc("Game");
    host.Add("RestartApplication", [](ScriptingApi& side) { Send(side, "RestartApplication"); }).Doc("Game");
    host.Add("RequestAppStoreReview", [](ScriptingApi&) {}).Doc("Game");
    host.Add("GetServerTime", GetServerTime, {"callback"}).Doc("Game");
    // Sends no arguments of its own, so the host finds null in all four places after the answer
    // function.
    host.Add("GetReferralCode",
             [](ScriptingApi& side, Lua::Value callback) {
                 AskOnce(side, "GetReferralCode", std::move(callback), AnswerKind::JsonTable);
             },
             {"callback"})
        .Doc("Game");
    host.Add("UseReferralCode",
             [](ScriptingApi& side, const std::string& code, Lua::Value callback) {
                 AskOnce(side, "UseReferralCode", std::move(callback), AnswerKind::JsonTable, {Json(code)});
             },
             {"code", "callback"})
        .Doc("Game");
    // Declared on the recorded object although it stands among the host functions, as its result
    // is logged.
    api.Add("IsDev", IsDev).Doc("Game");
    host.Add("ShareText", ShareText, {"text"}).Doc("Game");
    host.Add("RequestInAppReview", RequestInAppReview, {"successCallback", "failureCallback"}).Doc("Game");
    // The value announced to the callback is the boolean that the focus listener passes to Answer.
    host.Add("TriggerOnFocusChange", TriggerOnFocusChange, {"callback"})
        .Event("General", "Focus Change", "When the game gains or loses focus")
        .Passes<bool>("has_focus");
    // Not a logged value: a replay sees its own loading time.
    host.Add("GetLevelDataLoadingTime", [](ScriptingApi& side) { return HudOf(side).LevelDataLoadingTime(); })
        .Doc("Game");
    host.Add("GarbageCollect", [](ScriptingApi& side) { side.Owner.Scripts().GarbageCollect(); }).Doc("Game");
    // The memory in use can differ from one run to the next, so the size is logged like the other
    // values of this machine.
    api.Add("GetLuaMemorySize",
            [](ScriptingApi& side) {
                return GetLoggedTriggerValue(side, "GetLuaMemorySize",
                                             [&] { return side.Owner.Scripts().GetMemorySize(); });
            })
        .Doc("Game");
    // Reads this machine's clock in whole seconds, the same source as a simulated server time, but
    // returns at once and needs no callback.
    api.Add("GetLuaOsTime",
            [](ScriptingApi& side) {
                return GetLoggedTriggerValue(side, "GetLuaOsTime", [] { return UnixSeconds32(); });
            })
        .Doc("Game")
        .HideInWiki();

    // The statistics functions work on the simulation's own counts and ask no host, so they stay
    // recorded.
    api.Add("GetCardDamageStats", GetCardDamageStats).Doc("Game");
    api.Add("ResetCardDamageStats", ResetCardDamageStats).Doc("Game");

    // Gets the recorded object, as it switches recording off for its functions itself.
    DeclareSocial(api);
}

} // namespace ZEVO::Engine::Scripting
