// Answers the questions that validators and expressions ask of a game. What they mean is decided by Engine/Data's
// `Evaluator` (Engine/Data/Expressions/Evaluator.cpp, Engine/Data/Validators/ValidatorWalk.cpp).

#include "Engine/Simulation/Evaluation.h"

#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Engine/Simulation/Movement/GridPartitionSystem.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"

namespace ZEVO::Engine::Simulation {

// Without a grid the list is left untouched, not cleared, so the caller must pass in one that is
// fit to be read afterwards.
void SimQueries::GetUnitsInCircle(const FVector& centre, FP radius, Views::DistanceCheckModes mode,
                                  std::vector<Entity>& found) const
{
    if (m_sim.Grid)
        m_sim.Grid->GetUnitsInCircle(centre, radius, mode, found);
}

std::optional<FVector> SimQueries::NearestWalkablePoint(const FVector& point) const
{
    // A game without pathfinding gives no point, and ApplyEffectSpawn then keeps the position it
    // had.
    return m_sim.Pathfinding ? m_sim.Pathfinding->PointQuery(point) : std::nullopt;
}

SimQueries::WaveProgress SimQueries::Waves() const
{
    if (!m_sim.Spawn)
        return {};
    const SpawnStatus status = m_sim.Spawn->Status();
    // The flag holds while a wave is spawning and after it has finished; in any other status the
    // wave id is still given, with the flag false.
    return {m_sim.Spawn->CurrentWaveId(), status == SpawnStatus::Spawning || status == SpawnStatus::Finished};
}

int SimQueries::UpgradeLevel(int upgradeId) const
{
    // Without an upgrade system the answer is 0, the same as for an upgrade that has no level.
    return m_sim.Upgrades ? m_sim.Upgrades->UpgradeLevel(upgradeId) : 0;
}

float SimQueries::TerrainHeight(float x, float z) const
{
    return m_sim.Geometry.TerrainHeight(x, z);
}

} // namespace ZEVO::Engine::Simulation
