// Counts each limited card's structures. It refuses nothing: the HUD refuses a build over the limit
// (`TowerMenuController::OnButtonClick` in Engine/UI/HudPanels/TowerMenuController.cpp).

#include "Engine/Simulation/Rules/TowerBuildLimitSystem.h"

#include "Engine/Components/Unit.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"

#include <algorithm>
#include <limits>

namespace ZEVO::Engine::Simulation {
namespace {

/// A script may well lift a limit by adding the largest number it knows.
int SaturatingAdd(std::int64_t a, std::int64_t b)
{
    using Int = std::numeric_limits<int>;
    // The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 +
    // 10 stays 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(a + b, Int::min(), Int::max()));
}

} // namespace

void TowerBuildLimitSystem::IncreaseTowerBuildLimit(int value)
{
    // Remembered for limits that do not exist yet: after an early raise by 2, `CreateLimits` turns
    // a card's 3 into 5. Limits that exist are raised by the loop.
    m_additionalTowerLimits = SaturatingAdd(m_additionalTowerLimits, value);
    for (auto& [card, limit] : m_limits)
        limit.Limit = SaturatingAdd(limit.Limit, value);
}

TowerBuildLimitSystem::TowerBuildLimitSystem(SimContext& sim) : SimSystem(sim, "TowerBuildLimitSystem")
{
    AddQuery(Query().With<UnitComponent>());
}

void TowerBuildLimitSystem::OnDeterministicUpdate()
{
    if (m_sim.Options.NoTolvane)
        return;
    // The flag, not an empty map, marks the work as done, so a level without limits does not read
    // its settings again in every frame.
    if (!std::exchange(m_limitsCreated, true))
        CreateLimits();
    if (!m_limits.empty())
        CountStructures();
}

void TowerBuildLimitSystem::CreateLimits()
{
    for (const auto entry : m_sim.Data.InGameSettings().TowerBuildLimits()) {
        m_limits[entry.CardId()] = {.Limit = SaturatingAdd(entry.BuildLimit(), m_additionalTowerLimits),
                                    .Name = entry.CardName().ToString()};
    }
}

void TowerBuildLimitSystem::CountStructures()
{
    // Counting afresh lets structures that are gone drop out without any notice of their removal.
    for (auto& [card, limit] : m_limits)
        limit.Built = 0;
    m_world.Each([&](Entity, const UnitComponent& unit) {
        if (unit.CardId() == 0 || unit.UnitType() != UnitType::Structure)
            return;
        // Uses `find`, since `operator[]` would add an entry for each card that has no limit.
        if (const auto limit = m_limits.find(unit.CardId()); limit != m_limits.end())
            ++limit->second.Built;
    });
}

} // namespace ZEVO::Engine::Simulation
