#pragma once

#include "Engine/Definitions/spawn.view.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
class Wave;
}

namespace ZEVO::Engine::Simulation {

/// Where a wave comes into the camera's area, and what comes that way.
struct WaveIndicator {
    /// On the ground.
    FVector2 Position;
    bool HasFlyer = false;
    Views::SpawnLane::Types::Affinity Affinity{};

    /// Keeps its position, and its affinity if it has one.
    void Merge(const WaveIndicator& other);
};

/// One for each of the wave's routes, but those that lie close together are merged. Without a camera each stands at the
/// start of its route.
std::vector<WaveIndicator> FindWaveIndicators(const SimContext& sim, const Data::Wave& wave);

} // namespace ZEVO::Engine::Simulation
