#pragma once

#include "Engine/Components/Basics.h"
#include "Engine/Definitions/targeting.view.h"

#include <optional>
#include <vector>

namespace ZEVO::Engine::Data {

class SharedData;

/// What validators and expressions ask of the simulation's systems. This base answers for a world that has none; a
/// game's answers are `SimQueries` in Engine/Simulation/Evaluation.cpp, and what they mean to a validator is decided in
/// Validators/ValidatorWalk.cpp.
class WorldQueries {
public:
    struct WaveProgress {
        /// 0 before the first wave.
        int CurrentWaveId = 0;
        bool SpawningOrFinished = false;
    };

    virtual ~WorldQueries() = default;

    /// Appends the units, simple ones excepted, in the order of the spatial grid.
    virtual void GetUnitsInCircle(const FVector& /*centre*/, FP /*radius*/, Views::DistanceCheckModes,
                                  std::vector<Entity>& /*found*/) const
    {}

    virtual std::optional<FVector> NearestWalkablePoint(const FVector&) const { return std::nullopt; }

    /// 0 where there is no terrain.
    virtual float TerrainHeight(float /*x*/, float /*z*/) const { return 0; }

    virtual WaveProgress Waves() const { return {}; }
    virtual int UpgradeLevel(int /*upgradeId*/) const { return 0; }
};

/// All that an evaluation may read. It owns nothing and is copied freely.
struct WorldView {
    const World& EntityManager;
    const Data::SharedData& SharedData;
    const WorldQueries& Queries;
};

} // namespace ZEVO::Engine::Data
