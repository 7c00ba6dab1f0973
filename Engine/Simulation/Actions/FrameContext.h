#pragma once

#include "Engine/Common/XorShift.h"
#include "Engine/Components/ActorEvent.h"
#include "Engine/Components/Overlays.h"

#include <memory>
#include <vector>

namespace ZEVO::Engine::Data {
class ValidateValidatorJob;
}

namespace ZEVO::Engine::Simulation {

struct SimContext;

/// What the actions and effects of one frame share. The action system renews it before it drains its queue.
struct FrameContext {
    explicit FrameContext(SimContext& sim);
    ~FrameContext();

    /// Takes two draws from the game's generator: one seeds `Random`, the next the evaluator, as every evaluator made
    /// for a job seeds itself.
    void Begin(SimContext& sim);

    /// The frame's evaluator. Using it costs the game's generator nothing.
    Data::ValidateValidatorJob& ValidatorJob() { return *m_validatorJob; }

    XorShift Random;
    bool DrawAllAreaSearch = false;
    bool ShowDamageNumber = false;
    /// Drawn when the queue has run empty.
    std::vector<DebugDrawCommand> DebugDrawCommands;

    /// The launch effect whose impact is being applied, else -1.
    int LaunchMissileEffectId = -1;
    /// Goes with every action event. An impact sets it for as long as it is applied; `Begin` leaves it alone.
    LaunchEffectContext ArmedLaunchEffect;

    /// The memory of `ScratchList`s that are not in use.
    std::vector<std::vector<Entity>> SpareLists;

private:
    FRandom m_firstJobSeed;
    std::unique_ptr<Data::ValidateValidatorJob> m_validatorJob;
};

} // namespace ZEVO::Engine::Simulation
