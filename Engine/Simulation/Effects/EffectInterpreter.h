#pragma once

#include "Engine/Common/Tracing.h"
#include "Engine/Components/Action.h"
#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Core/LogBudget.h"

#include <array>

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
    /// Cut chains that are reported; those after are cut all the same.
    static constexpr int ReportedChains = 10;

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

    /// The first effects of a run of tails, which have left the stack by the time that the run is cut: enough to name
    /// a cycle of them.
    struct TailRun {
        std::array<const Data::EffectBase*, EffectChainDepthLimitPerFrame> First;
        std::size_t Count = 0;

        void Add(const Data::EffectBase* effect)
        {
            if (Count < First.size())
                First[Count++] = effect;
        }
    };

    SimContext& m_sim;
    std::vector<const Data::EffectBase*> m_effectChainStack;
    /// A level may make a chain that is cut in every frame.
    Platform::LogBudget m_chainReports{
        ReportedChains, Platform::LogLevel::Error,
        fmt::format("More than {} effect chains were cut; the others are not reported.", ReportedChains)};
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
