// Declares every family of the game's script functions in one list; their bodies are in the files beside this one.
#include "Engine/Scripting/Api/Game/GameFunctions.h"

namespace ZEVO::Engine::Scripting {

void DeclareGameFunctions(Api api)
{
    DeclareUnitCreation(api);
    DeclareSimpleUnits(api);
    DeclareUnitQueries(api);
    DeclareOrders(api);
    DeclarePlacement(api);
    DeclareVitals(api);
    DeclareBehaviors(api);
    DeclareTags(api);
    DeclareWeapons(api);
    DeclareAbilities(api);
    DeclareEffects(api);
    DeclareDataPaths(api);
    DeclarePlayers(api);
    DeclareRegions(api);
    DeclareRoutes(api);
    DeclareWaves(api);
    DeclareGameRules(api);
    DeclareGameEnd(api);
    DeclareSideCommands(api);
    DeclareActorActions(api);
    DeclareLocalPlayer(api);
    DeclareCamera(api);
    DeclareLevelHost(api);
    DeclareMap(api);
    DeclareLines(api);
    DeclareSound(api);
    DeclareHostCommands(api);
    DeclareLeaderboards(api);
    DeclareSubApis(api);
    DeclareSettingsSubApi(api);
    DeclareVideoSubApi(api);
}

} // namespace ZEVO::Engine::Scripting
