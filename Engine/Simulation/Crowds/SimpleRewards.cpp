// The loot that simple units drop, and the players' statistics of crowds; see SimpleRewards.h.

#include "Engine/Simulation/Crowds/SimpleRewards.h"

#include "Engine/Components/Transform.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

using namespace SimpleComponents;

// Each player has a row of StatsCount numbers in one flat list, so player 2's statistic 2 lies at
// 2 * 8 + 2 = 18. Ids run from 0 to PlayerCount inclusive. The two ids are checked apart: a bad
// player with statistic 2 still reaches index 2.
std::size_t SimplePlayerStatsSystem::GetStatsIndex(int playerId, int statsId) const
{
    const std::size_t player = playerId >= 0 && playerId <= m_sim.Data.PlayerCount ? playerId : 0;
    return player * StatsCount + (statsId >= 0 && statsId < StatsCount ? statsId : 0);
}

float SimplePlayerStatsSystem::GetPlayerStats(int playerId, int statsId) const
{
    const std::size_t index = GetStatsIndex(playerId, statsId);
    // The list grows only when something is added, so a valid index may lie past its end and reads
    // as 0.
    return index < m_playerStats.size() ? m_playerStats[index].AsFloat() : 0;
}

SimplePlayerStatsSystem::SimplePlayerStatsSystem(SimContext& sim) : SimSystem(sim, "SimplePlayerStatsSystem")
{
    AddQuery(Query().With<Platform::DynamicBuffer<ReceivedDamage>>());
    AddQuery(Query().With<PlayerStatsUpdate>());
}

void SimplePlayerStatsSystem::OnDeterministicUpdate()
{
    // The exchange lowers the flag as it reads it, so one request clears the totals once.
    if (std::exchange(m_reset, false))
        m_playerStats.clear();
    const auto add = [this](int playerId, int statsId, FP delta) {
        const std::size_t index = GetStatsIndex(playerId, statsId);
        // The max keeps the list from shrinking: with 19 entries, an addition at index 2 must not
        // cut off the other players' totals.
        m_playerStats.resize(std::max(m_playerStats.size(), index + 1));
        m_playerStats[index] += delta;
    };
    m_world.Each([&](Entity, const Platform::DynamicBuffer<ReceivedDamage>& hits) {
        for (const ReceivedDamage& hit : hits)
            add(hit.SourcePlayerId, DamageDealt, hit.Value);
    });
    m_world.Each([&](Entity entity, const PlayerStatsUpdate& update) {
        add(update.PlayerId, update.StatsId, update.Delta);
        // Destroying the entity makes the request count once; left alive, it would be added again
        // at the next update.
        m_world.Destroy(entity);
    });
}

void SimpleLootSystem::RegisterLoot(std::string name, SimpleUnitOptions unitOptions, CollisionOptions collisionOptions,
                                    CollisionStatsApplierOptions statsOptions)
{
    // Each registration is kept, under a name used before too, since units may hold the earlier loot's id.
    const std::size_t entries = 1 + EntriesOfText(name.size() + unitOptions.TypeName.size());
    // Written as a subtraction because m_lootEntries never passes the maximum, so the difference
    // cannot wrap, whereas a sum with a huge entry count might.
    if (entries > MaxSimpleLoots - m_lootEntries)
        throw LevelLimitError(fmt::format("The level's scripts would register more than {} loots (each KiB of their "
                                          "names counted as one more), the most that a level may register.",
                                          MaxSimpleLoots));
    // The place in the list becomes the loot's id, so entries must not be removed or reordered.
    // The strings are moved from here, which is why their sizes were counted before.
    m_loots.push_back({std::move(name), std::move(unitOptions), collisionOptions, statsOptions});
    m_lootEntries += entries;
}

void SimpleLootSystem::AddLootData(Entity unit, std::string_view lootName, FP dropRate)
{
    // Searched from the newest back, so that with the same name at ids 0 and 3 the unit gets 3.
    for (int id = static_cast<int>(m_loots.size()) - 1; id >= 0; --id) {
        if (m_loots[id].Name == lootName) {
            m_world.Add(unit, SimpleLootComponent{id, dropRate});
            return;
        }
    }
}

SimpleLootSystem::SimpleLootSystem(SimContext& sim) : SimSystem(sim, "SimpleLootSystem")
{
    AddQuery(Query().With<SimpleLootComponent, PositionComponent, SimpleTags::Dying>().Without<DestroyTimer>());
}

void SimpleLootSystem::OnDeterministicUpdate()
{
    // The timer comes at the end of a unit's first dying frame, so each is seen here once.
    m_world.Each(Query().With<SimpleTags::Dying>().Without<DestroyTimer>(),
                 [&](Entity, const SimpleLootComponent& loot, const PositionComponent& position) {
                     // The roll is made before the rate matters, so a unit with rate 0 also
                     // advances the shared random sequence. Skipping it would change later rolls.
                     if (m_sim.Random.Next(FP::Zero, FP::One) < loot.DropRate)
                         Drop(loot.LootId, position.Value);
                 });
}

void SimpleLootSystem::Drop(int lootId, const FVector& position)
{
    // Simple units are created with loot id 0, so this is also reached when a level has registered
    // no loot at all.
    if (lootId >= std::ssize(m_loots)) {
        Platform::Log::Error("A simple unit cannot drop loot {}: it is not registered.", lootId);
        return;
    }
    const Loot& loot = m_loots[lootId];
    const Entity pickUp =
        CreateSimpleUnit(m_sim, 1, loot.UnitOptions, loot.CollisionOptions, position, FQuaternion::identity, {});
    // The pick-up exists at once, but this and the next call wait for the end of the frame, so it
    // gives nothing before then.
    SetCollisionStatsApplierComponentData(m_sim, pickUp, loot.StatsOptions);
    SetCollisionDestroySelfComponentData(m_sim, pickUp);
}

} // namespace ZEVO::Engine::Simulation
