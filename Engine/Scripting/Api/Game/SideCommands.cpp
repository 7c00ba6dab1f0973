// Script functions between the two sides: commands sent each way, the update callback, and the data that the simulation
// shares with the presentation (`SharedDataSystem` counts its keys).
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Keeps one callback per player. A second registration for the same player is reported and the
// first callback stays, so a script cannot replace it by registering again.
void TriggerAddSimulationCommandEvent(ScriptingApi& side, int player, const Lua::Value& callback)
{
    auto& callbacks = side.Owner.Triggers.SimulationCommand;
    if (callbacks.contains(player))
        side.ReportError(
            fmt::format("Simulation command callback for player {0} has already been registered.", player));
    else
        callbacks.emplace(player, MakeTrigger(callback));
}

void SendSimulationCommand(ScriptingApi& side, std::string_view command)
{
    // The command is counted before it is queued, so if the count throws, nothing is sent.
    side.CountQueuedCommand(command);
    // The command goes out under the current player's id, the key by which
    // `TriggerAddSimulationCommandEvent` stores its callbacks. The script cannot name another
    // player here.
    side.Sim.Input->Commands().EnqueueSimulationCommandEvent(side.Sim.Data.CurrentPlayerId, command);
}

// There is a single slot: a later registration silently replaces the earlier one, unlike
// simulation commands, where the first stays.
void TriggerAddPresentationCommandEvent(ScriptingApi& side, const Lua::Value& callback)
{
    side.Owner.Triggers.PresentationCommand = MakeTrigger(callback);
}

// The opposite direction to `SendSimulationCommand`: here the script names the player that the
// command is for.
void SendPresentationCommand(ScriptingApi& side, int player, std::string_view command)
{
    side.CountQueuedCommand(command);
    EnqueuePresentationCommandEvent(side.Sim, player, command);
}

void TriggerAddUpdateEvent(ScriptingApi& side, const Lua::Value& callback)
{
    // Update callbacks add up: registering the same function twice stores two triggers.
    side.Owner.Triggers.Update.push_back(MakeTrigger(callback));
}

void ShareDataWithPresentation(ScriptingApi& side, std::string_view key, const Lua::Value& data)
{
    // What is stored is a read-only view, so the script that fetches it cannot change the
    // simulation's data through it. Sharing again under the same key goes through the same call.
    side.Sim.Shared->ShareWithPresentation(key, CreateReadOnlyView(data));
}

Lua::Value GetSharedDataFromSimulation(ScriptingApi& side, std::string_view key)
{
    const std::any* const shared = side.Sim.Shared->SharedWithPresentation(key);
    // The cast must match what `ShareDataWithPresentation` stores: if the shared value had another
    // type than `Lua::Value`, `std::any_cast` would throw. A key without data gives an empty value
    // instead of an error.
    return shared ? std::any_cast<Lua::Value>(*shared) : Lua::Value();
}

} // namespace

void DeclareSideCommands(Api api)
{
    api.Add("TriggerAddSimulationCommandEvent", TriggerAddSimulationCommandEvent, {"player", "callback"})
        .Event("General", "Simulation Command", "When player %1 receives simulation command");
    api.Add("SendSimulationCommand", SendSimulationCommand, {"command"}).Doc("General").Unrecorded();
    api.Add("TriggerAddPresentationCommandEvent", TriggerAddPresentationCommandEvent, {"callback"})
        .Event("General", "Presentation Command", "When the current player receives presentation command");
    api.Add("SendPresentationCommand", SendPresentationCommand, {"player", "command"}).Doc("General").Unrecorded();
    api.Add("TriggerAddUpdateEvent", TriggerAddUpdateEvent, {"callback"}).Event("General", "Update", "On every update");
    api.Add("ShareDataWithPresentation", ShareDataWithPresentation, {"key", "data"}).Doc("General").Unrecorded();
    api.Add("GetSharedDataFromSimulation", GetSharedDataFromSimulation, {"key"}).Doc("General").Unrecorded();
}

} // namespace ZEVO::Engine::Scripting
