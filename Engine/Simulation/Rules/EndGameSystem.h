#pragma once

#include "Engine/Components/EndResult.h"
#include "Engine/Simulation/Input/InputPorts.h"
#include "Engine/Simulation/Rules/EndGameStatistics.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Decides when the level is over, and keeps each player's result. By its own rules player 1 loses once the ship has
/// been removed, and wins once the waves have finished and no enemy unit is left, dead or alive.
class EndGameSystem final : public SimSystem, public GameEndPort {
public:
    explicit EndGameSystem(SimContext& sim);
    ~EndGameSystem() override;

    bool GameEnded() const { return m_gameEnded; }
    const Components::PlayerEndResults& PlayerEndResults() const { return m_playerEndResults; }
    /// A player without a result is logged, and has won.
    EndStatus GetEndStatusForPlayer(int player) const;

    /// These end the game in the system's next update. Until then a player's later result replaces the earlier one;
    /// after it they do nothing.
    void EnqueueVictoryForPlayer(int player, std::optional<std::string> data = {});
    void EnqueueDefeatForPlayer(int player, std::optional<std::string> data = {});
    void EnqueueVictory();
    void EnqueueDefeat() override;

    /// Without detection the system's own rules end nothing. The scripts hear of the first that is met, once a level.
    void DisableGameEndDetection() { m_disableGameEndDetection = true; }
    void EnableGameEndDetection() { m_disableGameEndDetection = false; }

    bool HasShip() const;
    bool FindEnemy() const;

    /// The figures as they were at the end or, before it, as they are now.
    const Platform::Json& GetEndGameStats();

    EndGameStatistics Statistics;

private:
    void OnDeterministicUpdate() override;
    void Declare(int player, PlayerEndResult result);
    void DetectResult();
    EndStatus StatusByTheRules();
    void DoGameEnd();

    Components::PlayerEndResults m_playerEndResults;
    bool m_shipSpawned = false;
    bool m_disableGameEndDetection = false;
    bool m_gameEndReported = false;
    bool m_gameEnded = false;
};

} // namespace ZEVO::Engine::Simulation
