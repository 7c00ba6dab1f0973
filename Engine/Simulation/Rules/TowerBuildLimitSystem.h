#pragma once

#include "Engine/Simulation/SimSystem.h"

#include <map>

namespace ZEVO::Engine::Simulation {

/// Counts the structures of each card that the level limits. It refuses nothing: the rule is decided where a build over
/// the limit is refused, on this count, in the HUD (Engine/UI/HudPanels/TowerMenuController.cpp, `OnButtonClick`),
/// which gets it through Engine/UI/UiState/UiFrames.cpp. The limits come from the level's in-game settings, to which
/// the game adds its own (`DataManager::AddTowerBuildLimit`, Game/Shell/Services/DataManagerUpgrades.cpp), and a
/// script raises them all (`IncreaseTowerBuildLimit`).
class TowerBuildLimitSystem final : public SimSystem {
public:
    struct BuildLimit {
        int Built = 0;
        /// Below 1 there is no limit.
        int Limit = 0;
        std::string Name;

        int Available() const { return Built < Limit ? Limit - Built : 0; }
        bool Limited() const { return Limit >= 1 && Built >= Limit; }
    };

    explicit TowerBuildLimitSystem(SimContext& sim);

    /// By card id. Empty before the first frame, and in a level that is played without the game around it.
    const std::map<int, BuildLimit>& Limits() const { return m_limits; }
    /// Changes every card's limit.
    void IncreaseTowerBuildLimit(int value);

    /// Tells the HUD to ignore the limits.
    bool NoLimits = false;

private:
    void OnDeterministicUpdate() override;
    void CreateLimits();
    void CountStructures();

    std::map<int, BuildLimit> m_limits;
    bool m_limitsCreated = false;
    int m_additionalTowerLimits = 0;
};

} // namespace ZEVO::Engine::Simulation
