// Keeps each upgrade's level, and rebuilds the effects that it changes. What an upgrade does to a field is decided in
// Engine/Data/Upgrades/EffectUpgrade.cpp.

#include "Engine/Simulation/Effects/UpgradeSystem.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

constexpr int FreePlace = 0;

/// An upgrade that leaves frees its place in the order for the next one that comes.
void SetSource(std::vector<int>& sources, int upgradeId, bool applies)
{
    if (const auto known = std::ranges::find(sources, upgradeId); known != sources.end()) {
        *known = applies ? upgradeId : FreePlace;
    } else if (applies) {
        const auto place = std::ranges::find(sources, FreePlace);
        (place != sources.end() ? *place : sources.emplace_back()) = upgradeId;
    }
}

} // namespace

void UpgradeSystem::EnqueueUpgradeCommand(int id, int level, bool addition)
{
    if (m_sim.Data.UpgradeData.Exists(id))
        m_commandQueue.push_back({id, level, addition});
    else
        Platform::Log::Error("There is no upgrade with the id {} to change.", id);
}

int UpgradeSystem::UpgradeLevel(int id) const
{
    const int* const level = m_upgradeLevels.Find(id);
    return level ? *level : 0;
}

void UpgradeSystem::OnDeterministicUpdate()
{
    if (m_commandQueue.empty())
        return;
    Platform::OrderedSet<int> affected;
    for (const UpgradeCommand& command : std::exchange(m_commandQueue, {})) {
        const std::int64_t level = std::int64_t{command.Level} + (command.Addition ? UpgradeLevel(command.Id) : 0);
        if (level < 1)
            m_upgradeLevels.Remove(command.Id);
        else
            m_upgradeLevels.Set(command.Id, static_cast<int>(std::min<std::int64_t>(level, INT32_MAX)));
        for (const auto& [effectId, steps] : m_sim.Data.UpgradeData.Get(command.Id)->EffectUpgrades) {
            affected.Add(effectId);
            // The command's own level decides, not the new one: adding 0 or less takes the upgrade off its
            // effects until a later command gives it a positive level, though it keeps its level.
            SetSource(m_effectUpgradeSources[effectId], command.Id, command.Level > 0);
        }
    }

    bool valid = true;
    std::string faults;
    for (const int effectId : affected)
        valid &= Rebuild(effectId, faults);
    if (!valid)
        Platform::Log::Error("Upgraded data has failed validation: {}", Platform::Log::Lines{faults});
}

bool UpgradeSystem::Rebuild(int effectId, std::string& faults)
{
    EffectBase& effect = *m_sim.Data.EffectData.GetEffect(effectId);
    effect.BeginUpgrade();
    for (const int id : m_effectUpgradeSources[effectId]) {
        if (id == FreePlace || UpgradeLevel(id) == 0)
            continue;
        for (const UpgradeInfo::Step& step : *m_sim.Data.UpgradeData.Get(id)->EffectUpgrades.Find(effectId))
            effect.ApplyUpgrade(UpgradeLevel(id), step.Range, step.Upgrade);
    }
    return effect.EndUpgrade(m_sim.Data, faults);
}

} // namespace ZEVO::Engine::Simulation
