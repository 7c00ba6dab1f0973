#pragma once

// Validators and expressions, evaluated against a game. This file evaluates nothing: it binds Engine/Data's `Evaluator`
// (Expressions/Evaluator.h) to a game, with the game's views and generator and `SimQueries`, which answers the
// evaluator's questions from the systems. What each kind means is decided in Engine/Data: Expressions/Evaluator.cpp for
// expressions, Validators/ValidatorWalk.cpp for validators.

#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

inline Data::WorldView ViewOf(const SimContext& sim)
{
    return {sim.World, sim.Data, *sim.Queries};
}

/// Takes one draw from the game's generator.
inline Data::ValidateValidatorJob MakeValidatorJob(SimContext& sim)
{
    return {ViewOf(sim), sim.Random};
}

inline Data::ManagedEvaluator MakeManagedEvaluator(SimContext& sim)
{
    return {ViewOf(sim), sim.Random};
}

/// Answers an evaluation's questions from the game's systems.
class SimQueries final : public Data::WorldQueries {
public:
    explicit SimQueries(const SimContext& sim) : m_sim(sim) {}

    void GetUnitsInCircle(const FVector& centre, FP radius, Views::DistanceCheckModes mode,
                          std::vector<Entity>& found) const override;
    std::optional<FVector> NearestWalkablePoint(const FVector& point) const override;
    WaveProgress Waves() const override;
    int UpgradeLevel(int upgradeId) const override;
    float TerrainHeight(float x, float z) const override;

private:
    const SimContext& m_sim;
};

} // namespace ZEVO::Engine::Simulation
