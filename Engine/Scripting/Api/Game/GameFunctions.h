#pragma once

#include "Engine/Scripting/Runtime/Api.h"

// The script functions that read and change the game. One whose name ends in Async queues its change as an action; the
// others act at once, unless they give orders or start effects.
namespace ZEVO::Engine::Scripting {

void DeclareGameFunctions(Api api);

// The families, each in the file of its name.
void DeclareUnitCreation(Api api);
void DeclareSimpleUnits(Api api);
void DeclareUnitQueries(Api api);
void DeclareOrders(Api api);
void DeclarePlacement(Api api);
void DeclareVitals(Api api);
void DeclareBehaviors(Api api);
void DeclareTags(Api api);
void DeclareWeapons(Api api);
void DeclareAbilities(Api api);
void DeclareEffects(Api api);
void DeclareDataPaths(Api api);
void DeclarePlayers(Api api);
void DeclareRegions(Api api);
void DeclareRoutes(Api api);
void DeclareWaves(Api api);
void DeclareGameRules(Api api);
void DeclareGameEnd(Api api);
void DeclareSideCommands(Api api);
void DeclareActorActions(Api api);
void DeclareLocalPlayer(Api api);
void DeclareCamera(Api api);
void DeclareLevelHost(Api api);
void DeclareMap(Api api);
void DeclareLines(Api api);
void DeclareSound(Api api);
/// Host commands and services: account, mail, notifications, ads, focus, guilds, items and chat.
void DeclareHostCommands(Api api);
/// The player's identity and the leaderboards.
void DeclareLeaderboards(Api api);
/// The tables `ZEVO.Save`, `ZEVO.Game`, `ZEVO.Event` and `ZEVO.PerformanceTracking`, then `ZEVO.Settings` and
/// `ZEVO.Video`, each in the file of its name.
void DeclareSubApis(Api api);
void DeclareSettingsSubApi(Api api);
void DeclareVideoSubApi(Api api);

} // namespace ZEVO::Engine::Scripting
