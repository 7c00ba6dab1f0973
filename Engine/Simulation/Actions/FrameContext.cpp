// Renews, before each drain, what the actions and effects of one frame share; see FrameContext.h.

#include "Engine/Simulation/Actions/FrameContext.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/Host.h"

namespace ZEVO::Engine::Simulation {

// The evaluator made before the first update seeds itself from a generator of its own, so that making the context
// leaves the game's sequence alone.
FrameContext::FrameContext(SimContext& sim)
    : m_firstJobSeed(~sim.Data.RandomSeed),
      m_validatorJob(std::make_unique<Data::ValidateValidatorJob>(ViewOf(sim), m_firstJobSeed))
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
    std::construct_at(m_validatorJob.get(), ViewOf(sim), sim.Random);
}

} // namespace ZEVO::Engine::Simulation
