#pragma once

#include "Engine/Common/Tracing.h"
#include "Engine/Components/Action.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
class EffectBase;
}

namespace ZEVO::Engine::Simulation {

struct EffectCall;

/// Walks effect trees. A set or a switch hands its last child back as a *tail*, which is applied after the parent has
/// finished, so that a chain of them does not nest.
class EffectInterpreter {
public:
    /// An effect at this depth is refused. Those above it go on, and count from zero again.
    static constexpr std::size_t EffectChainDepthLimitPerFrame = 34;

    /// Cycles that branch, or that consist of tails, get past that guard. These end the outermost effect.
    static constexpr int MaxTrueDepth = 200;
    static constexpr int MaxTailsInARow = 1000;

    explicit EffectInterpreter(SimContext& sim);

    /// Frees the overrides of the frame before.
    void BeginFrame();

    void Apply(int effectId, const EffectCaster& caster, const EffectSource& source, const Target& target);

private:
    // These give the tail, or 0.
    int ApplyWithOverrides(const EffectCall& call);
    int Step(const EffectCall& call);
    int Dispatch(const EffectCall& call);

    void RunTails(int effectId, const EffectCaster& caster, const EffectSource& source, const Target& target,
                  int (EffectInterpreter::*apply)(const EffectCall&));
    void ReportChain();

    SimContext& m_sim;
    std::vector<const Data::EffectBase*> m_effectChainStack;
    int m_trueDepth = 0;
    bool m_abandoned = false;
    Native::NativeArena m_effectStorage;
    std::vector<Perfetto::PerfettoSimulationMarker> m_effectProfilerMarkers;
};

/// Applies an effect and all that it leads to, at once. Scripts may run. An id without an effect is logged.
inline void ApplyEffect(SimContext& sim, int effectId, const EffectCaster& caster, const EffectSource& source,
                        const Target& target)
{
    sim.Interpreter->Apply(effectId, caster, source, target);
}

/// Starts a weapon's channel, or goes on with an enumeration after its delay. No overrides apply.
void ApplyEffectWithParameter(SimContext& sim, const Action& action);

} // namespace ZEVO::Engine::Simulation
