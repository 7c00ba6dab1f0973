#pragma once

#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
class SubWave;
class Wave;
struct Waypoints;
} // namespace ZEVO::Engine::Data

namespace ZEVO::Engine::Simulation {

/// A sub-wave, and the wave in which it finds those that wait for it.
struct SpawnSource {
    Data::Wave* Wave = nullptr;
    Data::SubWave* SubWave = nullptr;
};

/// One group of a sub-wave on its way out: each member appears at the start of the route after its own delay.
class SpawnGroupTask {
public:
    /// `dispersal` is the group's place across the road.
    SpawnGroupTask(const SimContext& sim, const SpawnSource& source, FP dispersal);

    /// Spawns the members that are due. Their bounty and passive behaviours are those of `currentWave`, whichever wave
    /// they are of.
    void Update(SimContext& sim, const Data::Wave& currentWave, FP deltaTime);
    bool Finished() const { return m_group.empty(); }

private:
    struct Member {
        int UnitTypeId = 0;
        FP Countdown;
        /// To the right of the group's place.
        FP Offset;
    };

    void Spawn(SimContext& sim, const Data::Wave& currentWave, const Member& member) const;

    std::vector<Member> m_group;
    FP m_dispersal;
    SpawnSource m_source;
};

/// The point across the start of the road, at height 0. The route must have a node.
FVector CalcSpawnPositionFlat(const Data::Waypoints& waypoints, FP dispersal);

} // namespace ZEVO::Engine::Simulation
