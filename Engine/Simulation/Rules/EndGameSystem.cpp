// Decides when the level is over, and each player's result (`StatusByTheRules`, `DetectResult`).

#include "Engine/Simulation/Rules/EndGameSystem.h"

#include "Engine/Components/Unit.h"
#include "Engine/Data/PlayerInfo.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Ai/BehaviorSystem.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

using Data::PlayerInfo::DefaultEnemyTeamId;
using Data::PlayerInfo::DefaultPlayerId;

EndGameSystem::EndGameSystem(SimContext& sim) : SimSystem(sim, "EndGameSystem"), Statistics(sim)
{
    // The input system reaches this object through a bare pointer, which the destructor has to
    // take back before the object is gone.
    sim.Input->SetGameEnd(this);
}

EndGameSystem::~EndGameSystem()
{
    m_sim.Input->SetGameEnd(nullptr);
}

EndStatus EndGameSystem::GetEndStatusForPlayer(int player) const
{
    if (const auto found = m_playerEndResults.find(player); found != m_playerEndResults.end())
        return found->second.Status;
    Platform::Log::Error("Failed to get end status for player. Unknown player ID: {}.", player);
    return EndStatus::Victory;
}

void EndGameSystem::EnqueueVictoryForPlayer(int player, std::optional<std::string> data)
{
    Declare(player, {EndStatus::Victory, std::move(data)});
}

void EndGameSystem::EnqueueDefeatForPlayer(int player, std::optional<std::string> data)
{
    Declare(player, {EndStatus::Defeat, std::move(data)});
}

void EndGameSystem::EnqueueVictory()
{
    EnqueueVictoryForPlayer(DefaultPlayerId);
}

void EndGameSystem::EnqueueDefeat()
{
    EnqueueDefeatForPlayer(DefaultPlayerId);
}

void EndGameSystem::Declare(int player, PlayerEndResult result)
{
    // Once the game has ended the results are fixed, so they keep matching what `DoGameEnd`
    // recorded.
    if (!m_gameEnded)
        m_playerEndResults[player] = std::move(result);
}

bool EndGameSystem::HasShip() const
{
    return UnitExists(m_world, m_sim.Ai->ShipEntity);
}

bool EndGameSystem::FindEnemy() const
{
    bool found = false;
    m_world.Each([&](Entity, const UnitComponent& unit) { found |= unit.TeamId == DefaultEnemyTeamId; });
    return found;
}

const Platform::Json& EndGameSystem::GetEndGameStats()
{
    // After the end the figures collected by `DoGameEnd` are returned unchanged, even if the world
    // has moved on since.
    if (!m_gameEnded)
        Statistics.CollectEndGameEventAttributes();
    return Statistics.EndGameStats();
}

void EndGameSystem::OnDeterministicUpdate()
{
    if (m_gameEnded)
        return;
    // A result declared since the last update takes precedence: neither the toggles nor the rules
    // are looked at then.
    if (m_playerEndResults.empty())
        DetectResult();
    // Tested again because `DetectResult` may just have declared a result, which then ends the
    // game in this same update.
    if (!m_playerEndResults.empty())
        DoGameEnd();
}

void EndGameSystem::DetectResult()
{
    // The toggles work even while detection is disabled. If both are set, the player wins.
    if (const DeveloperToggles toggles = m_sim.Host.Toggles(); toggles.WinFlag || toggles.LoseFlag) {
        Declare(DefaultPlayerId, {toggles.WinFlag ? EndStatus::Victory : EndStatus::Defeat, {}});
        return;
    }

    // Worked out even without detection, since it also notes that the ship has appeared and the
    // scripts still need the event.
    const EndStatus status = StatusByTheRules();
    if (status == EndStatus::Playing)
        return;
    if (!m_disableGameEndDetection)
        Declare(DefaultPlayerId, {status, {}});
    else if (!std::exchange(m_gameEndReported, true))
        EnqueueGameEndEvent(m_sim, status == EndStatus::Victory);
}

EndStatus EndGameSystem::StatusByTheRules()
{
    // A missing ship means defeat only after one has been seen; otherwise the level would be lost
    // before its ship is placed. Defeat is tested before victory, so losing the ship in the same
    // update as the last enemy is a defeat.
    if (HasShip())
        m_shipSpawned = true;
    else if (m_shipSpawned)
        return EndStatus::Defeat;
    return m_sim.Spawn->Status() == SpawnStatus::Finished && !FindEnemy() ? EndStatus::Victory : EndStatus::Playing;
}

void EndGameSystem::DoGameEnd()
{
    // Set before the results are handed over, so that no later declaration can alter them.
    m_gameEnded = true;
    m_sim.Input->Proxy().RecordEndGameResult(m_playerEndResults);
    Statistics.CollectEndGameEventAttributes();
}

} // namespace ZEVO::Engine::Simulation
