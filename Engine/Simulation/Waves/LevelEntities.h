#pragma once

#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Spawns the units of the level's "GameEntityList", and queues their initialisation. A faulty entry is logged and
/// skipped.
void LoadGameEntities(SimContext& sim);

} // namespace ZEVO::Engine::Simulation
