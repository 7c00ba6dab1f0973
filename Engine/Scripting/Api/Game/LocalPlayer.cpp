// Script functions of the local player's pointer, the camera's clamp, feedback messages and translations; what they
// read of this machine passes through the logged values, and the simulation side's translations are untranslated.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Scripting/Api/Ui/HudAccess.h"
#include "Engine/UI/GameUi/Translations.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

namespace ZEVO::Engine::Scripting {
namespace {

Float2 LoggedTargetPosition(ScriptingApi& side, std::string_view key)
{
    return Float2::From(GetLoggedTriggerValue(side, key, [&] { return HudOf(side).TargetPosition(); }));
}

Float2 GetMouseWorldPosition2D(ScriptingApi& side)
{
    return LoggedTargetPosition(side, "GetMousePosition2D");
}

Float2 GetTouchWorldPosition2D(ScriptingApi& side)
{
    return LoggedTargetPosition(side, "GetTouchPosition2D");
}

Float2 GetSwipeScreenPosition(ScriptingApi& side)
{
    return Float2::From(
        GetLoggedTriggerValue(side, "GetSwipeScreenPosition", [&] { return HudOf(side).TouchSwipePosition(); }));
}

template <bool Enable>
void SetMouseTracking(ScriptingApi& side, int playerId)
{
    if (IsLocalPlayer(side, playerId))
        side.Sim.Input->Settings().EnabledMouseTracking = Enable;
}

void SetEnabledCameraClamp(ScriptingApi& side, bool set)
{
    HudOf(side).SetDisablePanClip(!set);
}

void SetEnabledCameraClampForPlayer(ScriptingApi& side, int player, bool set)
{
    if (IsLocalPlayer(side, player))
        SetEnabledCameraClamp(side, set);
}

void ShowFeedbackMessage(ScriptingApi& side, const std::string& message)
{
    RequireHudMessageFits("ShowFeedbackMessage", message.size());
    HudOf(side).ShowNotification(message);
}

/// The presentation side shows the text in the player's language. The simulation side gets the text that the level's
/// data gives before any translation, which is the same on every machine: a player's choice of language must not change
/// what the game does, nor which limit it meets when.
std::string GetTranslationText(ScriptingApi& side, const std::string& key, const Lua::Value& parameters)
{
    std::string text = side.IsPresentation() ? HudOf(side).Translate(key)
                                             : side.UntranslatedTexts().GetTranslationResolvingReferences(key);
    if (text.empty() && !key.empty()) {
        // Scripts may ask for a missing key in every frame.
        side.ReportRepeatedError("calls of GetTranslationText with invalid translation keys",
                                 "Script: GetTranslationText called with invalid translation key: " +
                                     Platform::Log::Name(key));
        return "Invalid translation key: " + key;
    }
    if (parameters.IsNil())
        return text;
    for (const auto& [name, value] : parameters.Entries()) {
        if (!name.ToString().empty() && !value.ToString().empty())
            text = Platform::ReplaceAll(text, "{[" + name.ToString() + "]}", value.ToString());
    }
    return text;
}

} // namespace

void DeclareLocalPlayer(Api api)
{
    api.Add("GetMousePosition2D", GetMouseWorldPosition2D)
        .Editor("Input", "Get Mouse Position", "Mouse Position")
        .Deprecated("2022-11-14", "0.0.0", "Use GetMouseWorldPosition2D() instead.", "GetMouseWorldPosition2D");
    api.Add("GetMouseWorldPosition2D", GetMouseWorldPosition2D).Editor("Input", "Get Mouse Position", "Mouse Position");
    api.Add("GetTouchPosition2D", GetTouchWorldPosition2D)
        .Editor("Input", "Get Touch Position", "Touch Position")
        .Deprecated("2022-11-14", "0.0.0", "Use GetTouchWorldPosition2D() instead.", "GetTouchWorldPosition2D");
    api.Add("GetTouchWorldPosition2D", GetTouchWorldPosition2D).Editor("Input", "Get Touch Position", "Touch Position");
    api.Add("GetSwipeScreenPosition", GetSwipeScreenPosition)
        .Editor("Input", "Get Swipe Screen Position", "Swipe Screen Position");
    api.Add("StartMouseTracking", SetMouseTracking<true>, {"playerId"})
        .Editor("Input", "Start Tracking Player Mouse Position", "track player %1")
        .Unrecorded();
    api.Add("StopMouseTracking", SetMouseTracking<false>, {"playerId"})
        .Editor("Input", "Stop Tracking Player Mouse Position", "stop tracking player %1")
        .Unrecorded();

    api.Add("SetEnabledCameraClamp", SetEnabledCameraClamp, {"set"})
        .Editor("Camera", "Set Camera Clamp", "Set camera clamp to %1")
        .Unrecorded();
    api.Add("SetEnabledCameraClampForPlayer", SetEnabledCameraClampForPlayer, {"player", "set"})
        .Editor("Camera", "Set Camera Clamp For Player", "Set camera clamp to %2 for player %1")
        .Unrecorded();
    api.Add("ShowFeedbackMessage", ShowFeedbackMessage, {"message"})
        .Editor("UI", "Show Feedback Message", "Show feedback %1")
        .Unrecorded();
    api.Add("SetSpeedTurbo", [](ScriptingApi& side, bool turbo) { HudOf(side).SetSpeedTurbo(turbo); }, {"turbo"})
        .Doc("General")
        .HideInWiki()
        .Unrecorded();
    api.Add("GetTranslationText", GetTranslationText, {"key", "parameters"}).Doc("Service").Unrecorded();
}

} // namespace ZEVO::Engine::Scripting
