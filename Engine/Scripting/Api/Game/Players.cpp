// Script functions of players: the current one, a match's players and names, heroes, owners, teams and gold.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/UnitState.h"

namespace ZEVO::Engine::Scripting {
namespace {

// The side is checked before anything is read, so a script that does not run in the presentation
// gets an exception instead of an id.
int GetCurrentPlayerId(ScriptingApi& side)
{
    if (!side.IsPresentation())
        throw std::logic_error("GetCurrentPlayerId can only be used in presentation scripts.");
    return side.Sim.Data.CurrentPlayerId;
}

/// `idx` counts from 1.
std::optional<ScriptHud::MultiplayerPlayer> FindMultiplayerPlayer(ScriptingApi& side, int idx)
{
    // The lookup behind both functions that take an `idx`: it separates "there is no list of
    // players", an empty result, from "the list has no such place", an exception.
    const auto players = HudOf(side).MultiplayerPlayers();
    // A missing list is no error. The callers turn the empty result into their own answer: no
    // name, or the id -1.
    if (!players)
        return std::nullopt;
    // Both ends are checked before the subtraction below. In a match of 4, `idx` 1 to 4 passes,
    // while 0 and 5 throw; with an empty list no `idx` passes. `std::ssize` is signed, so the
    // comparison with an int mixes no signedness.
    if (idx < 1 || idx > std::ssize(*players))
        throw std::out_of_range(fmt::format("There is no player {} in a match of {}.", idx, players->size()));
    // Turns the script's count from 1 into an index from 0: `idx` 1 reads element 0. The player is
    // returned by value, so the result does not depend on the local list.
    return (*players)[idx - 1];
}

std::optional<std::string> GetMultiplayerGamePlayerDisplayName(ScriptingApi& side, int idx)
{
    const auto player = FindMultiplayerPlayer(side, idx);
    return player ? std::optional(player->Name) : std::nullopt;
}

// The -1 means that there is no list of multiplayer players. An `idx` outside an existing list
// does not give -1 but throws from `FindMultiplayerPlayer`.
int GetMultiplayerGamePlayerId(ScriptingApi& side, int idx)
{
    const auto player = FindMultiplayerPlayer(side, idx);
    return player ? player->Id : -1;
}

std::optional<std::string> DefaultHero(ScriptingApi& side)
{
    const auto hero = side.Sim.Data.InGameSettings().DefaultHero();
    // An empty setting becomes no value rather than an empty string, so a script can test for a
    // missing hero directly.
    return hero.Empty() ? std::nullopt : std::optional(hero.ToString());
}

// Copies the configured names in their order, duplicates included. With none configured the script
// gets an empty list, unlike `DefaultHero`, which then gives no value.
std::vector<std::string> ExtraHeros(ScriptingApi& side)
{
    std::vector<std::string> names;
    for (const auto hero : side.Sim.Data.InGameSettings().ExtraHeros())
        names.push_back(hero.ToString());
    return names;
}

void SetUnitOwner(ScriptingApi& side, const Unit& unit, int playerId)
{
    // The unit is resolved first, since `ApplySetUnitOwner` needs an entity. If that fails, the
    // call changes nothing and the script runs on.
    if (const auto entity = ResolveOrLog(side, unit, "SetUnitOwner called on invalid unit {0}"))
        ApplySetUnitOwner(side.Sim, *entity, playerId);
}

// Sets the team of one unit, through the unit's entity. `SetPlayerTeamId` below goes by player id
// to the shared data instead and names no unit.
void SetUnitTeamId(ScriptingApi& side, const Unit& unit, int teamId)
{
    if (const auto entity = ResolveOrLog(side, unit, "SetUnitTeamId called on invalid unit {0}"))
        ApplySetUnitTeamId(side.Sim, *entity, teamId);
}

void SetPlayerTeamId(ScriptingApi& side, int playerId, int teamId)
{
    side.Sim.Shared->SetPlayerTeamId(playerId, teamId);
}

int GetPlayerTeamId(ScriptingApi& side, int playerId)
{
    return side.Sim.Shared->GetPlayerTeamId(playerId);
}

// The operation is a template argument, so each instantiation is a script function of its own with
// the same signature. `DeclarePlayers` makes four of them: add and set, both as an `Apply` and as
// an `Enqueue` operation. A further operation must accept the simulation, the player id and the
// amount in this order. The amount is passed on as given, so a negative one reaches the operation
// too.
template <auto Operation>
void ChangeGold(ScriptingApi& side, int playerId, int amount)
{
    Operation(side.Sim, playerId, amount);
}

int GetGold(ScriptingApi& side, int playerId)
{
    // The shared data does not hold the gold as a plain int; `AsInt` makes the whole number that
    // scripts see.
    return side.Sim.Shared->GetPlayerGold(playerId).AsInt();
}

} // namespace

// The first string of an `Add` is the name by which scripts call the function, so changing it
// breaks the scripts that use it. In the editor texts, %1 stands for the first argument, %2 for
// the second, and so on, so reordering parameters means renumbering the text.
void DeclarePlayers(Api api)
{
    api.Add("GetPlayerCount", [](ScriptingApi& side) { return side.Sim.Data.PlayerCount; })
        .Editor("Player", "Get Player Count", "Player Count");
    api.Add("GetCurrentPlayerId", GetCurrentPlayerId).Editor("Player", "Get Current Player Id", "Current Player Id");
    api.Add("GetMultiplayerGamePlayerDisplayName", GetMultiplayerGamePlayerDisplayName, {"idx"})
        .Editor("Multiplayer", "Get Player Display Name", "%1nth Player Display Name, starting from 1")
        .Unrecorded();
    api.Add("GetMultiplayerGamePlayerId", GetMultiplayerGamePlayerId, {"idx"})
        .Editor("Multiplayer", "Get Player Id", "%1nth Player Id, starting from 1")
        .Unrecorded();
    api.Add("DefaultHero", DefaultHero).Editor("Unit", "Get Default Hero Unit Name", "Default Hero").HideInWiki();
    api.Add("ExtraHeros", ExtraHeros).Doc("Unit").HideInWiki();

    api.Add("SetUnitOwner", SetUnitOwner, {"unit", "playerId"})
        .Editor("Unit", "Set Unit Owner Player Id", "Set unit %1 belongs to player %2");
    api.Add("SetUnitTeamId", SetUnitTeamId, {"unit", "teamId"})
        .Editor("Unit", "Set Unit Team Id", "Set unit %1 belongs to team %2");
    api.Add("SetPlayerTeamId", SetPlayerTeamId, {"playerId", "teamId"})
        .Editor("Player", "Set player team id", "Set player %1 belongs to team %2");
    api.Add("GetPlayerTeamId", GetPlayerTeamId, {"playerId"})
        .Editor("Player", "Get player team id", "Get player %1 team id");

    api.Add("AddGold", ChangeGold<Simulation::ApplyAddGold>, {"playerId", "amount"})
        .Editor("Player", "Add Player Gold", "Add %2 gold to player %1");
    // The Async functions differ from their namesakes in the operation alone: `EnqueueAddGold`
    // here, `ApplyAddGold` above. Arguments and editor text are the same, so a change to one text
    // belongs in the other as well.
    api.Add("AddGoldAsync", ChangeGold<Simulation::EnqueueAddGold>, {"playerId", "amount"})
        .Editor("Player", "Add Player Gold", "Add %2 gold to player %1")
        .HideInWiki();
    api.Add("SetGold", ChangeGold<Simulation::ApplySetGold>, {"playerId", "amount"})
        .Editor("Player", "Set Player Gold", "Set player %1 gold to %2");
    api.Add("SetGoldAsync", ChangeGold<Simulation::EnqueueSetGold>, {"playerId", "amount"})
        .Editor("Player", "Set Player Gold", "Set player %1 gold to %2")
        .HideInWiki();
    api.Add("GetGold", GetGold, {"playerId"}).Editor("Player", "Get Player Gold", "Gold of player %1");
}

} // namespace ZEVO::Engine::Scripting
