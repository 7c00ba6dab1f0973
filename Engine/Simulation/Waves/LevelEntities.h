#pragma once

#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// Spawns the units of the level's "GameEntityList", and queues their initialisation. A faulty entry is logged and
/// skipped; memory gone (`std::bad_alloc`) and a limit of the level's (`LevelLimitError`) are no entry's fault, and
/// pass on.
void LoadGameEntities(SimContext& sim);

} // namespace ZEVO::Engine::Simulation
