// The level's views of units and abilities in the built-in HUD: bars, labels, speech bubbles and ability menus. They
// go to every machine as UI commands through the outbox, so that each machine's HUD shows them.

#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/HudAccess.h"
#include "Engine/Simulation/Ports/Outbox.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Components::UiCommand;
using Components::UiCommandType;

// Builds a UiCommand for each show or hide call and passes it to Send, which ties it to the unit's
// entity and queues it. The templates around Send only fix the command type, the view id and at
// most one further field, so that most Lua functions are plain instantiations. Tap hints and hero
// slots also need a direct call to the HUD through TellHud, next to the queued command.
// DeclareUnitViewFunctions gives all of these their Lua names and their phrases in the editor.
constexpr int UnitStatusTypeGeneral = 0;
constexpr int UnitStatusTypeShip = 2;
constexpr int UnitStatusTypeHero = 3;
constexpr int UnitStatusTypeClickHelper = 4;
constexpr int UnitStatusTypeSpeechBubble = 6;
constexpr int UnitStatusTypeDotManaBar = 8;
constexpr int UnitStatusTypeDotHealthBar = 9;
constexpr int UnitStatusTypeUnitLabel = 10;

/// Shows or hides view `id` of the unit on every machine, unless the command names one player.
void Send(ScriptingApi& side, UiCommand command, const Unit& unit)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    // A unit without an entity ends the call quietly: nothing is queued and the script gets no
    // error.
    if (!entity)
        return;
    // Set here for every caller, so none of them fills it in. The command is a copy, so the
    // caller's own one stays unchanged.
    command.BindingEntity = *entity;
    side.Sim.Outbox.EnqueueUiCommand(command);
}

template <UiCommandType Type>
void SendView(ScriptingApi& side, int id, const Unit& unit)
{
    Send(side, {.Type = Type, .TypeId = id}, unit);
}

/// The same with one more field: the slot, or the only player who sees it.
template <UiCommandType Type, std::int32_t UiCommand::*Field>
void SendViewWith(ScriptingApi& side, int id, const Unit& unit, int value)
{
    UiCommand command{.Type = Type, .TypeId = id};
    // The member pointer picks the field at compile time. ShowAbilitiesUiForPlayer with id 7 and
    // player 2 sends TypeId 7 and PlayerId 2, and leaves UiSlotKey at its default.
    command.*Field = value;
    Send(side, std::move(command), unit);
}

constexpr UiCommandType ShowStatus = UiCommandType::ShowUnitStatusUi;
constexpr UiCommandType HideStatus = UiCommandType::HideUnitStatusUi;

/// The tap hint on a unit lets a tutorial's player touch it while the game world is blocked.
template <auto Show, typename... Extra>
void ShowStatusWhitelistingHints(ScriptingApi& side, int id, const Unit& unit, Extra... extra)
{
    // Only id 4 on a unit that has an entity is whitelisted; the view itself is sent for any id.
    // Extra is empty for the plain version and one int for the version that names a player.
    if (const std::optional<Entity> entity = Resolve(side, unit); entity && id == UnitStatusTypeClickHelper)
        TellHud<&UI::MatchHud::WhitelistUnit>(side, *entity);
    Show(side, id, unit, extra...);
}

void ShowUnitStatusUiInSlot(ScriptingApi& side, int id, const Unit& unit, int slotKey)
{
    SendViewWith<ShowStatus, &UiCommand::UiSlotKey>(side, id, unit, slotKey);
    // Send drops a unit without an entity and does not say so, hence the second Resolve: without
    // it the hero's slot would be shown for a unit whose view never comes.
    if (id == UnitStatusTypeHero && Resolve(side, unit))
        TellHud<&UI::MatchHud::SetHeroStatusVisible>(side, slotKey, true);
}

void HideUnitStatusUi(ScriptingApi& side, int id, const Unit& unit)
{
    // The hero's slot goes at once, while its view is still there to name it.
    if (const std::optional<Entity> entity = Resolve(side, unit); entity && id == UnitStatusTypeHero)
        TellHud<&UI::MatchHud::HideHeroStatusOf>(side, *entity);
    // Sent for heroes too, since the HUD call above deals only with the slot.
    SendView<HideStatus>(side, id, unit);
}

template <int Property>
void ShowBar(ScriptingApi& side, const Unit& unit)
{
    // The kind of bar travels in Property, while TypeId stays at the general view: ShowDotManaBar
    // sends TypeId 0 with Property 8.
    Send(side, {.Type = ShowStatus, .TypeId = UnitStatusTypeGeneral, .Property = Property}, unit);
}

UiCommand::WorldOffset OffsetOf(const Offset& offset)
{
    // Goes through ToVector, as GetOffset does, so that the offset in a command and the one a
    // script reads have the same axis order.
    const UI::Vec3 v = ToVector(offset);
    return {v.x, v.y, v.z};
}

void ShowSpeechBubbleWithOptions(ScriptingApi& side, const Unit& unit, int width, const std::string& content,
                                 const std::string& title, const TextOptions& options)
{
    // Both texts are counted before Send, so they count even when the unit has no entity and
    // nothing is queued.
    side.CountQueuedCommand(title);
    side.CountQueuedCommand(content);
    // Property holds the width here but the kind of bar in ShowBar, so its meaning depends on
    // TypeId.
    Send(side,
         {.Type = ShowStatus,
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

void ShowUnitLabelWithOptions(ScriptingApi& side, const Unit& unit, const std::string& content,
                              const UnitLabelOptions& options)
{
    side.CountQueuedCommand(content);
    Send(side,
         {.Type = ShowStatus,
          .TypeId = UnitStatusTypeUnitLabel,
          .Text = content,
          .Offset = OffsetOf(options.offset),
          .AttachmentPosition = options.GetUnitAttachmentPosition()},
         unit);
}

void ShowUnitLabel(ScriptingApi& side, const Unit& unit, const std::string& content)
{
    // Default options go through the same path, so a plain label gets the attachment position that
    // GetUnitAttachmentPosition gives for untouched options.
    ShowUnitLabelWithOptions(side, unit, content, {});
}

template <int TypeId>
void HideStatusView(ScriptingApi& side, const Unit& unit)
{
    SendView<HideStatus>(side, TypeId, unit);
}

Float3 GetOffset(const Offset& options)
{
    return Float3::From(ToVector(options));
}

} // namespace

void DeclareUnitViewFunctions(Api api)
{
    constexpr UiCommandType ShowAbilities = UiCommandType::ShowAbilitiesUi;
    constexpr UiCommandType HideAbilities = UiCommandType::HideAbilitiesUi;
    api.Add("ShowAbilitiesUi", SendView<ShowAbilities>, {"id", "unit"})
        .Editor("UI", "Show Ability UI", "Show abilities UI %1 for %2");
    api.Add("ShowAbilitiesUiInSlot", SendViewWith<ShowAbilities, &UiCommand::UiSlotKey>, {"id", "unit", "slotKey"})
        .Editor("UI", "Show Ability UI At Position", "Show abilities UI %1 for %2 in slot %3");
    api.Add("HideAbilitiesUi", SendView<HideAbilities>, {"id", "unit"})
        .Editor("UI", "Hide Ability UI", "Hide abilities UI %1 for %2");
    api.Add("ShowAbilitiesUiForPlayer", SendViewWith<ShowAbilities, &UiCommand::PlayerId>, {"id", "unit", "player"})
        .Editor("UI", "Show Abilities UI For Player", "Show abilities UI %1 for %2 for player %3");
    api.Add("HideAbilitiesUiForPlayer", SendViewWith<HideAbilities, &UiCommand::PlayerId>, {"id", "unit", "player"})
        .Editor("UI", "Hide Abilities UI For Player", "Hide abilities UI %1 for %2 for player %3");
    api.Add("ShowUnitStatusUi", ShowStatusWhitelistingHints<SendView<ShowStatus>>, {"id", "unit"})
        .Editor("UI", "Show Unit Status UI", "Show unit status UI %1 for %2");
    // Extra has to be spelled out as int here. Left out, as in the entry above, it would be empty,
    // and the player would not reach SendViewWith.
    api.Add("ShowUnitStatusUiForPlayer",
            ShowStatusWhitelistingHints<SendViewWith<ShowStatus, &UiCommand::PlayerId>, int>, {"id", "unit", "player"})
        .Editor("UI", "Show Unit Status UI For Player", "Show unit status UI %1 for %2 for player %3");
    api.Add("ShowUnitStatusUiInSlot", ShowUnitStatusUiInSlot, {"id", "unit", "slotKey"})
        .Editor("UI", "Show Unit Status UI At Position", "Show unit status UI %1 on %2 in slot %3");
    api.Add("HideUnitStatusUi", HideUnitStatusUi, {"id", "unit"})
        .Editor("UI", "Hide Unit Status UI", "Hide unit status UI %1 on %2");
    api.Add("HideUnitStatusUiForPlayer", SendViewWith<HideStatus, &UiCommand::PlayerId>, {"id", "unit", "player"})
        .Editor("UI", "Hide Unit Status UI For Player", "Hide unit status UI %1 on %2 for player %3");
    api.Add("ShowDotManaBar", ShowBar<UnitStatusTypeDotManaBar>, {"unit"})
        .Editor("Tower Defense", "Show Mana Bar (dot-style)", "Show dot-mana bar on %1");
    api.Add("ShowDotHealthBar", ShowBar<UnitStatusTypeDotHealthBar>, {"unit"})
        .Editor("Tower Defense", "Show Health Bar (dot-style)", "Show dot-health bar on %1");
    api.Add("ShowShipHealthBar", ShowBar<UnitStatusTypeShip>, {"unit"})
        .Editor("Tower Defense", "Show Health Bar (hero-unit)", "Show ship health bar on %1");
    // The placeholders count the arguments in the order of the name list: %1 is the unit, %2 the
    // width, %3 the content and %4 the title. Reordering the list means renumbering the phrase.
    api.Add("ShowSpeechBubble", ShowSpeechBubble, {"unit", "width", "content", "title"})
        .Editor("UI", "Show Speech Bubble", "Show speech bubble %3 with title %4 on %1 (width %2)");
    // Shares its Lua name with the entry above and differs by the extra `options` argument. Only
    // the shorter form has an editor phrase; the same holds for ShowUnitLabel.
    api.Add("ShowSpeechBubble", ShowSpeechBubbleWithOptions, {"unit", "width", "content", "title", "options"})
        .Doc("UI");
    api.Add("HideSpeechBubble", HideStatusView<UnitStatusTypeSpeechBubble>, {"unit"})
        .Editor("UI", "Hide Speech Bubble", "Hide speech bubble of %1");
    api.Add("ShowUnitLabel", ShowUnitLabel, {"unit", "content"}).Editor("UI", "Show Unit Label", "Show label %2 on %1");
    api.Add("ShowUnitLabel", ShowUnitLabelWithOptions, {"unit", "content", "options"}).Doc("UI");
    api.Add("HideUnitLabel", HideStatusView<UnitStatusTypeUnitLabel>, {"unit"})
        .Editor("UI", "Hide Unit Label", "Hide label on %1");
    api.Add("GetOffset", GetOffset, {"options"});
}

} // namespace ZEVO::Engine::Scripting
