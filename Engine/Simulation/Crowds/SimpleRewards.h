#pragma once

// What the players get out of a crowd: its loot (`SimpleLootSystem`) and their statistics (`SimplePlayerStatsSystem`).

#include "Engine/Simulation/Crowds/SimpleUnits.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

/// Eight numbers for each player. An id out of range, of a player or of a statistic, counts as 0.
class SimplePlayerStatsSystem final : public SimSystem {
public:
    static constexpr int StatsCount = 8;
    /// The others are the level's to use.
    static constexpr int DamageDealt = 0, Kills = 2;

    explicit SimplePlayerStatsSystem(SimContext& sim);

    float GetPlayerStats(int playerId, int statsId) const;

    /// Takes effect at the next update, before that frame is counted.
    void ResetPlayerStats() { m_reset = true; }

private:
    void OnDeterministicUpdate() override;
    std::size_t GetStatsIndex(int playerId, int statsId) const;

    std::vector<FP> m_playerStats;
    bool m_reset = false;
};

/// Lets dying units drop pick-ups: simple units that add to a statistic of whoever touches them, and vanish.
class SimpleLootSystem final : public SimSystem {
public:
    explicit SimpleLootSystem(SimContext& sim);

    /// Units drop the first loot unless they are given another. A name that is used again moves to the new loot. Throws
    /// `LevelLimitError` past `MaxSimpleLoots`, keeping nothing.
    void RegisterLoot(std::string name, SimpleUnitOptions unitOptions, CollisionOptions collisionOptions,
                      CollisionStatsApplierOptions statsOptions);

    /// An unknown name changes nothing.
    void AddLootData(Entity unit, std::string_view lootName, FP dropRate);

private:
    struct Loot {
        std::string Name;
        SimpleUnitOptions UnitOptions;
        Simulation::CollisionOptions CollisionOptions;
        CollisionStatsApplierOptions StatsOptions;
    };

    void OnDeterministicUpdate() override;
    void Drop(int lootId, const FVector& position);

    /// By id.
    std::vector<Loot> m_loots;
    /// What `m_loots` counts under `MaxSimpleLoots`.
    std::size_t m_lootEntries = 0;
};

} // namespace ZEVO::Engine::Simulation
