#pragma once

#include "Engine/Simulation/SimSystem.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::Simulation {

/// Keeps the level of every upgrade, and rebuilds the effects that a changed one modifies. It runs right after the
/// action queue, so no effect is replaced while it is being applied. What each change does to an effect is decided in
/// Engine/Data: Upgrades/EffectUpgrade.cpp, and how many of the levels count in `EffectBase::ApplyUpgrade`. Effects
/// only: a data upgrade changes the game data before the game, in `DataManager::ApplyOneDataFieldUpgradeToNativeData`
/// (Game/Shell/Services/DataManagerUpgrades.cpp).
class UpgradeSystem final : public SimSystem {
public:
    explicit UpgradeSystem(SimContext& sim) : SimSystem(sim, "UpgradeSystem") {}

    /// Sets the level, or adds to it. An id without an upgrade is logged and refused.
    void EnqueueUpgradeCommand(int id, int level, bool addition);

    /// Never below 0.
    int UpgradeLevel(int id) const;

private:
    struct UpgradeCommand {
        int Id;
        int Level;
        bool Addition;
    };

    void OnDeterministicUpdate() override;
    bool Rebuild(int effectId, std::string& faults);

    std::vector<UpgradeCommand> m_commandQueue;
    /// Those at level 1 or more.
    Platform::OrderedMap<int, int> m_upgradeLevels;
    /// By effect, the upgrades that apply to it, in the order in which they do.
    Platform::OrderedMap<int, std::vector<int>> m_effectUpgradeSources;
};

} // namespace ZEVO::Engine::Simulation
