// `ZEVO.Settings`: the player's settings of this machine, the save history, and the accounts that the player signs in
// with. The accounts and the save history belong to the game around the level, and are asked for as host commands.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/HostAnswers.h"
#include "Engine/Scripting/ScriptingSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Json;

/// A host query that counts as yes only when the host answers the boolean true.
template <const char* Command>
bool AskHost(ScriptingApi& side)
{
    const Json answer = Send(side, Command);
    return answer.IsBool() && answer.AsBool();
}

/// An account command that the game answers once with a text.
template <const char* Command>
void AskAccount(ScriptingApi& side, Lua::Value callback)
{
    AskOnce(side, Command, std::move(callback), AnswerKind::Text);
}

#define ZEVO_COMMAND_NAME(name) constexpr char name[] = #name;
ZEVO_COMMAND_NAME(IsSocialLoginConnected)
ZEVO_COMMAND_NAME(ConnectSocialLogin)
ZEVO_COMMAND_NAME(DisconnectSocialLogin)
ZEVO_COMMAND_NAME(RestoreAccountBySocialLogin)
ZEVO_COMMAND_NAME(IsGoogleConnected)
ZEVO_COMMAND_NAME(ConnectGoogle)
ZEVO_COMMAND_NAME(DisconnectGoogle)
ZEVO_COMMAND_NAME(RestoreAccountByGoogle)
ZEVO_COMMAND_NAME(IsAppleConnected)
ZEVO_COMMAND_NAME(ConnectApple)
ZEVO_COMMAND_NAME(DisconnectApple)
ZEVO_COMMAND_NAME(RestoreAccountByApple)
#undef ZEVO_COMMAND_NAME

void RestoreSaveDataByIndex(ScriptingApi& side, int index)
{
    // The first place is where the answering forms put their answer function; this command has none.
    Send(side, "ResetSavedMapDataByIndex", {Json(), Json(index)});
}

void SendSupportEmail(ScriptingApi& side, const std::string& subject, const std::string& content)
{
    Send(side, "SendSupportEmail", {Json(subject), Json(content)});
}

void DeclareAccounts(const Api& settings)
{
    settings.Add("IsSocialLoginConnected", AskHost<IsSocialLoginConnected>).Doc("Settings");
    settings.Add("ConnectSocialLogin", AskAccount<ConnectSocialLogin>, {"callback"}).Doc("Settings");
    settings.Add("DisconnectSocialLogin", AskAccount<DisconnectSocialLogin>, {"callback"}).Doc("Settings");
    settings.Add("RestoreAccountBySocialLogin", AskAccount<RestoreAccountBySocialLogin>, {"callback"}).Doc("Settings");
    settings.Add("IsGoogleConnected", AskHost<IsGoogleConnected>).Doc("Settings");
    settings.Add("ConnectGoogle", AskAccount<ConnectGoogle>, {"callback"}).Doc("Settings");
    settings.Add("DisconnectGoogle", AskAccount<DisconnectGoogle>, {"callback"}).Doc("Settings");
    settings.Add("RestoreAccountByGoogle", AskAccount<RestoreAccountByGoogle>, {"callback"}).Doc("Settings");
    settings.Add("IsAppleConnected", AskHost<IsAppleConnected>).Doc("Settings");
    settings.Add("ConnectApple", AskAccount<ConnectApple>, {"callback"}).Doc("Settings");
    settings.Add("DisconnectApple", AskAccount<DisconnectApple>, {"callback"}).Doc("Settings");
    settings.Add("RestoreAccountByApple", AskAccount<RestoreAccountByApple>, {"callback"}).Doc("Settings");
}

} // namespace

void DeclareSettingsSubApi(Api api)
{
    // The settings and the host's answers differ between machines and between a game and its replay, so these calls
    // are not compared.
    const Api settings = api.In("Settings").Unrecorded();

    settings
        .Add("SetSelectedLanguage",
             [](ScriptingApi& side, const std::string& language) { HostOf(side).SetSelectedLanguage(language); },
             {"language"})
        .Doc("Settings");
    settings.Add("GetSelectedLanguage", [](ScriptingApi& side) { return HostOf(side).GetSelectedLanguage(); })
        .Doc("Settings");
    settings.Add("GetDisplayLanguage", [](ScriptingApi& side) { return HostOf(side).GetDisplayLanguage(); })
        .Doc("Settings");

    settings.Add("GetResolutionLevel", [](ScriptingApi& side) { return HostOf(side).GetResolutionLevel(); })
        .Doc("Settings");
    settings
        .Add("SetResolutionLevel", [](ScriptingApi& side, int level) { HostOf(side).SetResolutionLevel(level); },
             {"level"})
        .Doc("Settings");
    settings.Add("IsDynamicShadowEnabled", [](ScriptingApi& side) { return HostOf(side).IsDynamicShadowEnabled(); })
        .Doc("Settings");
    settings
        .Add("SetDynamicShadowEnabled",
             [](ScriptingApi& side, bool enable) { HostOf(side).SetDynamicShadowEnabled(enable); }, {"enable"})
        .Doc("Settings");
    settings.Add("IsFps30", [](ScriptingApi& side) { return HostOf(side).IsFps30(); }).Doc("Settings");
    settings
        .Add("SetFps30Enabled", [](ScriptingApi& side, bool enable) { HostOf(side).SetFps30Enabled(enable); },
             {"enable"})
        .Doc("Settings");

    settings
        .Add("GetSaveDataHistory",
             [](ScriptingApi& side, int count, Lua::Value callback) {
                 AskOnce(side, "GetSaveDataHistory", std::move(callback), AnswerKind::JsonTable, {Json(count)});
             },
             {"count", "callback"})
        .Doc("Settings");
    settings.Add("RestoreSaveDataByIndex", RestoreSaveDataByIndex, {"index"}).Doc("Settings");
    settings
        .Add("UploadSaveData",
             [](ScriptingApi& side, Lua::Value callback) {
                 AskOnce(side, "UploadSaveData", std::move(callback), AnswerKind::JsonTable);
             },
             {"callback"})
        .Doc("Settings");
    settings.Add("SendSupportEmail", SendSupportEmail, {"subject", "content"}).Doc("Settings");

    DeclareAccounts(settings);
}

} // namespace ZEVO::Engine::Scripting
