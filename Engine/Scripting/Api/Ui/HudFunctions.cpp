// The level's requests of the built-in HUD: its views of units and abilities, which go to every machine as UI
// commands through the outbox, and the tutorial helpers, messages and screen effects, which act on this machine's HUD
// alone. Without a HUD the latter do nothing.

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/Events/EventManager.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Engine/UI/Frames/InGameUi.h"
#include "Engine/UI/Hud/UiManager.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Scripting {
namespace {

using Components::UiCommand;
using Components::UiCommandType;

constexpr int UnitStatusTypeGeneral = 0;
constexpr int UnitStatusTypeShip = 2;
constexpr int UnitStatusTypeSpeechBubble = 6;
constexpr int UnitStatusTypeDotManaBar = 8;
constexpr int UnitStatusTypeDotHealthBar = 9;
constexpr int UnitStatusTypeUnitLabel = 10;

/// Null where this side shows no HUD, as in a replay checked without a window.
UI::MatchHud* HudIn(ScriptingApi& side)
{
    auto* ui = dynamic_cast<ScriptedUi*>(side.Owner.InGameUi());
    return ui ? ui->Host().GetUiManager().Hud : nullptr;
}

template <auto Command, typename... Values>
void TellHud(ScriptingApi& side, Values... values)
{
    if (UI::MatchHud* hud = HudIn(side))
        (hud->*Command)(values...);
}

void OpenUrl(ScriptingApi& side, const std::string& url)
{
    auto* ui = dynamic_cast<ScriptedUi*>(side.Owner.InGameUi());
    if (ui)
        Assets::OpenUrl(ui->Host().GetUiManager().GetScene(), url);
}

// Views of units and abilities

void Send(ScriptingApi& side, UiCommand command, const Unit& unit)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    if (!entity)
        return;
    command.BindingEntity = *entity;
    side.Sim.Outbox.EnqueueUiCommand(command);
}

void ShowAbilitiesUi(ScriptingApi& side, int id, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::ShowAbilitiesUi, .TypeId = id}, unit);
}

void ShowAbilitiesUiInSlot(ScriptingApi& side, int id, const Unit& unit, int slotKey)
{
    Send(side, {.Type = UiCommandType::ShowAbilitiesUi, .TypeId = id, .UiSlotKey = slotKey}, unit);
}

void HideAbilitiesUi(ScriptingApi& side, int id, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::HideAbilitiesUi, .TypeId = id}, unit);
}

void ShowAbilitiesUiForPlayer(ScriptingApi& side, int id, const Unit& unit, int player)
{
    Send(side, {.Type = UiCommandType::ShowAbilitiesUi, .TypeId = id, .PlayerId = player}, unit);
}

void HideAbilitiesUiForPlayer(ScriptingApi& side, int id, const Unit& unit, int player)
{
    Send(side, {.Type = UiCommandType::HideAbilitiesUi, .TypeId = id, .PlayerId = player}, unit);
}

void ShowUnitStatusUi(ScriptingApi& side, int id, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::ShowUnitStatusUi, .TypeId = id}, unit);
}

void ShowUnitStatusUiForPlayer(ScriptingApi& side, int id, const Unit& unit, int player)
{
    Send(side, {.Type = UiCommandType::ShowUnitStatusUi, .TypeId = id, .PlayerId = player}, unit);
}

void ShowUnitStatusUiInSlot(ScriptingApi& side, int id, const Unit& unit, int slotKey)
{
    Send(side, {.Type = UiCommandType::ShowUnitStatusUi, .TypeId = id, .UiSlotKey = slotKey}, unit);
}

void HideUnitStatusUi(ScriptingApi& side, int id, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::HideUnitStatusUi, .TypeId = id}, unit);
}

void HideUnitStatusUiForPlayer(ScriptingApi& side, int id, const Unit& unit, int player)
{
    Send(side, {.Type = UiCommandType::HideUnitStatusUi, .TypeId = id, .PlayerId = player}, unit);
}

template <int Property>
void ShowBar(ScriptingApi& side, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::ShowUnitStatusUi, .TypeId = UnitStatusTypeGeneral, .Property = Property}, unit);
}

UiCommand::WorldOffset OffsetOf(const Offset& offset)
{
    return {static_cast<float>(offset.right), static_cast<float>(offset.up), static_cast<float>(offset.front)};
}

void ShowSpeechBubbleWithOptions(ScriptingApi& side, const Unit& unit, int width, const std::string& content,
                                 const std::string& title, const TextOptions& options)
{
    Send(side,
         {.Type = UiCommandType::ShowUnitStatusUi,
          .TypeId = UnitStatusTypeSpeechBubble,
          .Property = width,
          .Title = title,
          .Text = content,
          .Offset = OffsetOf(options.offset)},
         unit);
}

void ShowSpeechBubble(ScriptingApi& side, const Unit& unit, int width, const std::string& content,
                      const std::string& title)
{
    ShowSpeechBubbleWithOptions(side, unit, width, content, title, {});
}

void HideSpeechBubble(ScriptingApi& side, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::HideUnitStatusUi, .TypeId = UnitStatusTypeSpeechBubble}, unit);
}

void ShowUnitLabelWithOptions(ScriptingApi& side, const Unit& unit, const std::string& content,
                              const UnitLabelOptions& options)
{
    Send(side,
         {.Type = UiCommandType::ShowUnitStatusUi,
          .TypeId = UnitStatusTypeUnitLabel,
          .Text = content,
          .Offset = OffsetOf(options.offset),
          .AttachmentPosition = options.GetUnitAttachmentPosition()},
         unit);
}

void ShowUnitLabel(ScriptingApi& side, const Unit& unit, const std::string& content)
{
    ShowUnitLabelWithOptions(side, unit, content, {});
}

void HideUnitLabel(ScriptingApi& side, const Unit& unit)
{
    Send(side, {.Type = UiCommandType::HideUnitStatusUi, .TypeId = UnitStatusTypeUnitLabel}, unit);
}

void DeclareViews(Api api)
{
    api.Add("ShowAbilitiesUi", ShowAbilitiesUi, {"id", "unit"})
        .Editor("UI", "Show Ability UI", "Show abilities UI %1 for %2");
    api.Add("ShowAbilitiesUiInSlot", ShowAbilitiesUiInSlot, {"id", "unit", "slotKey"})
        .Editor("UI", "Show Ability UI At Position", "Show abilities UI %1 for %2 in slot %3");
    api.Add("HideAbilitiesUi", HideAbilitiesUi, {"id", "unit"})
        .Editor("UI", "Hide Ability UI", "Hide abilities UI %1 for %2");
    api.Add("ShowAbilitiesUiForPlayer", ShowAbilitiesUiForPlayer, {"id", "unit", "player"})
        .Editor("UI", "Show Abilities UI For Player", "Show abilities UI %1 for %2 for player %3");
    api.Add("HideAbilitiesUiForPlayer", HideAbilitiesUiForPlayer, {"id", "unit", "player"})
        .Editor("UI", "Hide Abilities UI For Player", "Hide abilities UI %1 for %2 for player %3");
    api.Add("ShowUnitStatusUi", ShowUnitStatusUi, {"id", "unit"})
        .Editor("UI", "Show Unit Status UI", "Show unit status UI %1 for %2");
    api.Add("ShowUnitStatusUiForPlayer", ShowUnitStatusUiForPlayer, {"id", "unit", "player"})
        .Editor("UI", "Show Unit Status UI For Player", "Show unit status UI %1 for %2 for player %3");
    api.Add("ShowUnitStatusUiInSlot", ShowUnitStatusUiInSlot, {"id", "unit", "slotKey"})
        .Editor("UI", "Show Unit Status UI At Position", "Show unit status UI %1 on %2 in slot %3");
    api.Add("HideUnitStatusUi", HideUnitStatusUi, {"id", "unit"})
        .Editor("UI", "Hide Unit Status UI", "Hide unit status UI %1 on %2");
    api.Add("HideUnitStatusUiForPlayer", HideUnitStatusUiForPlayer, {"id", "unit", "player"})
        .Editor("UI", "Hide Unit Status UI For Player", "Hide unit status UI %1 on %2 for player %3");
    api.Add("ShowDotManaBar", ShowBar<UnitStatusTypeDotManaBar>, {"unit"})
        .Editor("Tower Defense", "Show Mana Bar (dot-style)", "Show dot-mana bar on %1");
    api.Add("ShowDotHealthBar", ShowBar<UnitStatusTypeDotHealthBar>, {"unit"})
        .Editor("Tower Defense", "Show Health Bar (dot-style)", "Show dot-health bar on %1");
    api.Add("ShowShipHealthBar", ShowBar<UnitStatusTypeShip>, {"unit"})
        .Editor("Tower Defense", "Show Health Bar (hero-unit)", "Show ship health bar on %1");
    api.Add("ShowSpeechBubble", ShowSpeechBubble, {"unit", "width", "content", "title"})
        .Editor("UI", "Show Speech Bubble", "Show speech bubble %3 with title %4 on %1 (width %2)");
    api.Add("ShowSpeechBubble", ShowSpeechBubbleWithOptions, {"unit", "width", "content", "title", "options"})
        .Doc("UI");
    api.Add("HideSpeechBubble", HideSpeechBubble, {"unit"})
        .Editor("UI", "Hide Speech Bubble", "Hide speech bubble of %1");
    api.Add("ShowUnitLabel", ShowUnitLabel, {"unit", "content"}).Editor("UI", "Show Unit Label", "Show label %2 on %1");
    api.Add("ShowUnitLabel", ShowUnitLabelWithOptions, {"unit", "content", "options"}).Doc("UI");
    api.Add("HideUnitLabel", HideUnitLabel, {"unit"}).Editor("UI", "Hide Unit Label", "Hide label on %1");
}

// This machine's HUD

void ShowCallWaveIndicators(ScriptingApi& side)
{
    // The buttons stand where the waves enter the area that shows now.
    if (side.Sim.Spawn)
        side.Sim.Spawn->UpdateWaveIndicators();
    TellHud<&UI::MatchHud::SetCallWaveIndicators>(side, true);
}

void ShowFloatingText(ScriptingApi& side, float x, float y, float z, const std::string& content)
{
    TellHud<&UI::MatchHud::ShowFloatingText>(side, UI::Vec3(x, y, z), content, UI::Vec3(0), 0.0f, 0, 1.0f);
}

void ShowFloatingTextWithOptions(ScriptingApi& side, Float3 position, const std::string& content, float stayDuration,
                                 int animationType, float animationDuration, const TextOptions& options)
{
    const UI::Vec3 offset(options.offset.right, options.offset.up, options.offset.front);
    TellHud<&UI::MatchHud::ShowFloatingText>(side, UI::Vec3(position.x, position.y, position.z), content, offset,
                                             stayDuration, animationType, animationDuration);
}

void ShowMessageWithButtonText(ScriptingApi& side, const std::string& title, const std::string& content,
                               const std::string& button, std::optional<std::string> image1,
                               std::optional<std::string> image2, std::optional<std::string> image3)
{
    std::vector<std::string> images;
    for (std::optional<std::string>* image : {&image1, &image2, &image3}) {
        if (*image)
            images.push_back(std::move(**image));
    }
    TellHud<&UI::MatchHud::ShowMessage>(side, title, content, button, images);
}

void ShowWorldPositionHelper(ScriptingApi& side, float x, float z)
{
    TellHud<&UI::MatchHud::ShowPositionHelper>(side, UI::Vec3(x, 0, z));
}

void SetQuestionButton(ScriptingApi& side, Lua::Value callback)
{
    side.Owner.Triggers.QuestionButton = MakeTrigger(callback);
    TellHud<&UI::MatchHud::ShowQuestionButton>(side);
}

void SetBackButton(ScriptingApi& side, Lua::Value callback)
{
    side.Owner.Triggers.BackButton = MakeTrigger(callback);
}

/// The wave counter (0), the gold counter (1) and the speed button (2).
template <bool Show>
void SetShowSystemUi(ScriptingApi& side, int typeId)
{
    if (typeId < 0 || typeId > 2) {
        side.ReportError(fmt::format("{}SystemUi error: unsupported type id <{}>", Show ? "Show" : "Hide", typeId));
        return;
    }
    TellHud<&UI::MatchHud::SetShowSystemUi>(side, Show, typeId);
}

void DeclareHelpers(Api api)
{
    using UI::MatchHud;
    api.Add("ShowCallWaveIndicators", ShowCallWaveIndicators)
        .Editor("Tower Defense", "Show Call Wave Indicators", "Show call wave indicators");
    api.Add("HideCallWaveIndicators",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetCallWaveIndicators>(side, false); })
        .Editor("Tower Defense", "Hide Call Wave Indicators", "Hide call wave indicators");
    api.Add("ShowWaveIndicatorHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetWaveIndicatorHelper>(side, true); })
        .Editor("Tutorial", "Show Wave Indicator Helper", "Show wave indicator helper");
    api.Add("HideWaveIndicatorHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetWaveIndicatorHelper>(side, false); })
        .Editor("Tutorial", "Hide Wave Indicator Helper", "Hide wave indicator helper");
    api.Add("UseBossWaveIndicator", [](ScriptingApi& side) { TellHud<&MatchHud::SetHasBoss>(side, true); })
        .Editor("Tower Defense", "Use Boss Wave Indicator", "Use boss wave indicator");
    api.Add("ShowObjectiveText", TellHud<&MatchHud::ShowObjective, std::string>, {"text"})
        .Editor("UI", "Show Objective Text", "Show objective %1");
    api.Add("HideObjective", TellHud<&MatchHud::HideObjective>).Editor("UI", "Hide Objective", "Hide objective");
    api.Add("ShowMessageWithButtonText", ShowMessageWithButtonText,
            {"title", "content", "button", Arg("image1") = nullptr, Arg("image2") = nullptr, Arg("image3") = nullptr})
        .Editor("UI", "Show Message Board",
                "Show message title %1 content %2 button %3 (image1 %4 image2 %5 image3 %6)");
    api.Add("ShowMessageClickHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::ShowMessageClickHelper>(side, true); })
        .Doc("Tower Defense");
    api.Add("HideMessageClickHelper",
            [](ScriptingApi& side) { TellHud<&MatchHud::ShowMessageClickHelper>(side, false); })
        .Doc("Tower Defense");
    api.Add("ShowWorldPositionHelper", ShowWorldPositionHelper, {"x", "z"})
        .Editor("Tutorial", "Show Helper At Position", "Show position helper at (%1, %2)");
    api.Add("HideWorldPositionHelper", TellHud<&MatchHud::HidePositionHelper>)
        .Editor("Tutorial", "Hide Position Helper", "Hide position helper");
    api.Add("ShowHeroHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroClickHelper>(side, slot, true); }, {"slot"})
        .Editor("Tower Defense", "Show Hero Helper", "Show hero helper in slot %1");
    api.Add("HideHeroHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroClickHelper>(side, slot, false); }, {"slot"})
        .Editor("Tower Defense", "Hide Hero Helper", "Hide hero helper in slot %1");
    api.Add("ShowHeroSkillHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroSkillClickHelper>(side, slot, true); },
            {"slot"})
        .Doc("Tower Defense");
    api.Add("HideHeroSkillHelper",
            [](ScriptingApi& side, int slot) { TellHud<&MatchHud::ShowHeroSkillClickHelper>(side, slot, false); },
            {"slot"})
        .Doc("Tower Defense");
    api.Add("ShowVictoryContinueHelper", TellHud<&MatchHud::ShowVictoryContinueHelper>).Doc("Tower Defense");
    api.Add("ShowDefeatReplayHelper", TellHud<&MatchHud::ShowDefeatReplayHelper>).Doc("Tower Defense");
    api.Add("SuppressEndgamePause", TellHud<&MatchHud::SetSuppressEndgamePause, bool>, {"suppress"})
        .Doc("Tower Defense");
    api.Add("HideFastForwardButton", TellHud<&MatchHud::HideFastForwardButton>).Doc("UI");
    api.Add("DisableQuitButton", TellHud<&MatchHud::DisableQuitButton>).Doc("UI");
    api.Add("ShowShipSpellMenu",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, true, false); })
        .Doc("Tower Defense");
    api.Add("ShowShipSpellMenuAnimated",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, true, true); })
        .Doc("Tower Defense");
    api.Add("HideShipSpellMenu",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, false, false); })
        .Doc("Tower Defense");
    api.Add("HideShipSpellMenuAnimated",
            [](ScriptingApi& side) { TellHud<&MatchHud::SetShipSpellMenuShown>(side, false, true); })
        .Doc("Tower Defense");
    api.Add("BlockAllShipSpells", TellHud<&MatchHud::BlockAllShipSpells>).Doc("Tower Defense");
    api.Add("UnblockAllShipSpells", TellHud<&MatchHud::UnblockAllShipSpells>).Doc("Tower Defense");
    api.Add("HideScreenMask", TellHud<&MatchHud::HideScreenMask>).Doc("UI");
    api.Add("ShowSlowMotionEffect", [](ScriptingApi& side) { TellHud<&MatchHud::ShowSlowMotionEffect>(side, true); })
        .Doc("UI");
    api.Add("HideSlowMotionEffect", [](ScriptingApi& side) { TellHud<&MatchHud::ShowSlowMotionEffect>(side, false); })
        .Doc("UI");
    api.Add("ShowSystemUi", SetShowSystemUi<true>, {"typeId"}).Editor("UI", "Show System UI", "Show system UI %1");
    api.Add("HideSystemUi", SetShowSystemUi<false>, {"typeId"}).Editor("UI", "Hide System UI", "Hide system UI %1");
    api.Add("SetUnitHealthBarUiScale", TellHud<&MatchHud::SetUnitHealthBarUiScale, float>, {"scale"}).Doc("UI");
    api.Add("SetGoldRewardTextScale", TellHud<&MatchHud::SetGoldRewardTextScale, float>, {"scale"}).Doc("UI");
    api.Add("ShowFloatingText", ShowFloatingText, {"x", "y", "z", "content"}).Doc("UI");
    api.Add("ShowFloatingTextWithOptions", ShowFloatingTextWithOptions,
            {"pos", "content", "stayDuration", "animationType", "animationDuration", "options"})
        .Doc("UI");
    api.Add("ShowJoystick", [](ScriptingApi& side, int id) { TellHud<&MatchHud::SetShowJoystick>(side, id, true); },
            {Arg("joystickId") = 0})
        .Doc("Input");
    api.Add("HideJoystick", [](ScriptingApi& side, int id) { TellHud<&MatchHud::SetShowJoystick>(side, id, false); },
            {Arg("joystickId") = 0})
        .Doc("Input");
    api.Add("SetQuestionButton", SetQuestionButton, {"callback"}).Doc("Input");
    api.Add("SetBackButton", SetBackButton, {"callback"}).Doc("Input");
    // At the end of a game the HUD pauses the input unless told not to.
    api.Add("SetEndgamePause",
            [](ScriptingApi& side, bool toPause) { TellHud<&MatchHud::SetSuppressEndgamePause>(side, !toPause); },
            {"toPause"})
        .Doc("Game");
    api.Add("OpenUrl", OpenUrl, {"url"}).Doc("Game");
}

} // namespace

void DeclareHudFunctions(Api api)
{
    DeclareViews(api);
    DeclareHelpers(api.Unrecorded());
}

} // namespace ZEVO::Engine::Scripting
