#include "Engine/Simulation/Effects/UpgradeSystem.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {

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
        for (const auto& [effectId, steps] : m_sim.Data.UpgradeData.Get(command.Id)->EffectUpgrades)
            affected.Add(effectId);
    }

    bool valid = true;
    std::string faults;
    for (const int effectId : affected)
        valid &= Rebuild(effectId, faults);
    if (!valid)
        Platform::Log::Error("Upgraded data has failed validation: {}", faults);
}

bool UpgradeSystem::Rebuild(int effectId, std::string& faults)
{
    EffectBase& effect = *m_sim.Data.EffectData.GetEffect(effectId);
    effect.BeginUpgrade();
    for (const auto& [id, level] : m_upgradeLevels) {
        if (const auto* const steps = m_sim.Data.UpgradeData.Get(id)->EffectUpgrades.Find(effectId)) {
            for (const UpgradeInfo::Step& step : *steps)
                effect.ApplyUpgrade(level, step.Range, step.Upgrade);
        }
    }
    return effect.EndUpgrade(m_sim.Data, faults);
}

} // namespace ZEVO::Engine::Simulation
