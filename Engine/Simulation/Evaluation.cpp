#include "Engine/Simulation/Evaluation.h"

#include "Engine/Simulation/Ports/LevelGeometry.h"

namespace ZEVO::Engine::Simulation {

float SimQueries::TerrainHeight(float x, float z) const
{
    return m_sim.Geometry.TerrainHeight(x, z);
}

} // namespace ZEVO::Engine::Simulation
