#include "Engine/Simulation/Actions/FrameContext.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/Host.h"

namespace ZEVO::Engine::Simulation {

// The evaluator's seeds are a sequence of their own, so that its random values do not repeat those of `Random`.
FrameContext::FrameContext(SimContext& sim)
    : m_jobSeeds(~sim.Data.RandomSeed),
      m_validatorJob(std::make_unique<Data::ValidateValidatorJob>(ViewOf(sim), m_jobSeeds))
{}

FrameContext::~FrameContext() = default;

void FrameContext::Begin(SimContext& sim)
{
    Random = XorShift::SeededFrom(sim.Random);
    const DeveloperToggles toggles = sim.Host.Toggles();
    DrawAllAreaSearch = toggles.DrawAllAreaSearch;
    ShowDamageNumber = toggles.ShowDamageNumber;
    DebugDrawCommands.clear();
    LaunchMissileEffectId = -1;

    // In place: a steady frame allocates nothing.
    std::destroy_at(m_validatorJob.get());
    std::construct_at(m_validatorJob.get(), ViewOf(sim), m_jobSeeds);
}

} // namespace ZEVO::Engine::Simulation
