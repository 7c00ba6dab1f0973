// Script functions of the game's end: victory and defeat of a player, the end detection switched off, and the end
// figures (`LogEndGame...`), which `EndGameStatistics` counts.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Statistics = Simulation::EndGameStatistics;
using Names = std::vector<std::string>;

// The optional result is passed on as it is, so a call without one hands over an empty optional
// and not an empty text. The victory is only enqueued, and the script runs on after the call.
void SetVictoryForPlayer(ScriptingApi& side, int player, const std::optional<std::string>& result)
{
    side.Sim.EndGame->EnqueueVictoryForPlayer(player, result);
}

void SetDefeatForPlayer(ScriptingApi& side, int player, const std::optional<std::string>& result)
{
    side.Sim.EndGame->EnqueueDefeatForPlayer(player, result);
}

// Detection goes off first, whichever callbacks are given. A callback that is given replaces the
// stored trigger, and nil leaves the stored one in place: a call with only a defeat callback keeps
// a victory callback from an earlier call.
void DisableGameEndDetection(ScriptingApi& side, const Lua::Value& victoryCallback, const Lua::Value& defeatCallback)
{
    side.Sim.EndGame->DisableGameEndDetection();
    if (!victoryCallback.IsNil())
        side.Owner.Triggers.Victory = MakeTrigger(victoryCallback);
    if (!defeatCallback.IsNil())
        side.Owner.Triggers.Defeat = MakeTrigger(defeatCallback);
}

// One body for the statistics methods that take a name and a value. The registrations below pass
// it by address, with no call from which to deduce Value, so they spell the type out; that type
// also is the one the script's argument must become.
template <auto Method, typename Value>
void Record(ScriptingApi& side, const std::string& name, const Value& value)
{
    (side.Sim.EndGame->Statistics.*Method)(name, value);
}

// Stands apart from Record because the unit has to become an entity first. A unit that resolves to
// none records nothing and raises no error, so the name may be absent from the end figures.
void LogEndGameUnitHpPercentage(ScriptingApi& side, const std::string& name, const Unit& unit)
{
    if (const auto entity = Resolve(side, unit))
        side.Sim.EndGame->Statistics.RecordUnitHpPercentage(name, *entity);
}

} // namespace

void DeclareGameEnd(Api api)
{
    // Names no player, unlike SetVictoryForPlayer, and takes no result.
    api.Add("SetVictory", [](ScriptingApi& side) { side.Sim.EndGame->EnqueueVictory(); })
        .Editor("Game", "Set Victory", "End with victory");
    api.Add("SetDefeat", [](ScriptingApi& side) { side.Sim.EndGame->EnqueueDefeat(); })
        .Editor("Game", "Set Defeat", "End with defeat");
    api.Add("SetVictoryForPlayer", SetVictoryForPlayer, {"player", Arg("result") = nullptr})
        .Editor("Game", "Set Victory For Player", "End with victory for player %1 with result %2");
    api.Add("SetDefeatForPlayer", SetDefeatForPlayer, {"player", Arg("result") = nullptr})
        .Editor("Game", "Set Defeat For Player", "End with defeat for player %1 with result %2");
    api.Add("DisableGameEndDetection", DisableGameEndDetection,
            {Arg("victoryCallback") = nullptr, Arg("defeatCallback") = nullptr})
        .Doc("Game")
        .HideInWiki();
    // Only switches detection on. The triggers that DisableGameEndDetection stored are not cleared
    // here.
    api.Add("EnableGameEndDetection", [](ScriptingApi& side) { side.Sim.EndGame->EnableGameEndDetection(); })
        .Doc("Game")
        .HideInWiki();

    api.Add("OverwriteShipHp", [](ScriptingApi& side, int hp) { side.Sim.EndGame->Statistics.OverwriteShipHp(hp); },
            {"hp"})
        .Doc("Log")
        .HideInWiki();
    // Hands the method's return value on to the script, where the LogEndGame functions return
    // nothing.
    api.Add("RecordShipHp", [](ScriptingApi& side) { return side.Sim.EndGame->Statistics.RecordShipHp(); })
        .Doc("Tower Defense");
    api.Add("LogEndGameStringValue", Record<&Statistics::RecordStringValue, std::string>, {"name", "value"})
        .Doc("Log")
        .HideInWiki();
    api.Add("LogEndGameNumberValue", Record<&Statistics::RecordNumberValue, double>, {"name", "value"})
        .Doc("Log")
        .HideInWiki();
    api.Add("LogEndGameBooleanValue", Record<&Statistics::RecordBooleanValue, bool>, {"name", "value"})
        .Doc("Log")
        .HideInWiki();
    // The script passes a list of unit names, not units, so no entity is resolved on this side.
    api.Add("LogEndGameUnitsTotalHp", Record<&Statistics::RecordUnitsTotalHp, Names>, {"name", "unitNames"})
        .Doc("Log")
        .HideInWiki();
    api.Add("LogEndGameUnitHps", Record<&Statistics::RecordUnitHps, Names>, {"name", "unitNames"})
        .Doc("Log")
        .HideInWiki();
    api.Add("LogEndGameUnitHpPercentage", LogEndGameUnitHpPercentage, {"name", "u"}).Doc("Log").HideInWiki();
}

} // namespace ZEVO::Engine::Scripting
