/*
 * Advances the buffs on units by one frame. OnDeterministicUpdate puts each buff that is neither
 * marked for removal nor locked through a BuffStep, which checks the validators, ages the stacks,
 * fires the periodic effect and cools the damage response. Timers and counters are written
 * straight into the buff, while effects, enabling, disabling, expiry and removal are enqueued as
 * actions. Removing a whole buff also marks it at once, so that later updates pass over it.
 */
#include "Engine/Simulation/Buffs/PassiveBehaviorSystem.h"

#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Evaluation.h"

namespace ZEVO::Engine::Simulation {
namespace {

const Perfetto::PerfettoSimulationMarker CheckDisableMarker("Check Disable Validator");
const Perfetto::PerfettoSimulationMarker CheckRemoveMarker("Check Remove Validator");

/// One buff in one frame.
struct BuffStep {
    SimContext& Sim;
    Evaluator& Job;
    Entity Unit;
    PassiveBehaviorBufferElement& Buff;
    const BehaviorInfo& Info;
    FP DeltaTime;

    /// Unless the buff retains its caster, each context starts an effect tree.
    ExpressionContext NewContext() const
    {
        return {Buff.GetCaster(Unit, Sim.World), EffectSource::UnitEffectSource(Unit, Sim.World),
                Target::FromEntity(Unit)};
    }

    // On a dead unit the disabling validators still run, then the whole buff is removed without
    // its expire effect.
    void Run(bool alive)
    {
        CheckValidators(alive);
        if (!alive)
            return Remove(0);
        // A disabled buff stands still in both duration and period unless
        // UpdateDurationWhileDisabled is set.
        if (Buff.Enabled || Buff.UpdateDurationWhileDisabled) {
            Buff.Progress += DeltaTime;
            if (Info.IsStackIndependent)
                UpdateIndependentStackProgress();
            else
                UpdateDefaultStackProgress();
            Buff.PeriodicProgress += DeltaTime;
        }
        if (Buff.PeriodicInterval > 0 && Buff.PeriodicProgress >= Buff.PeriodicInterval)
            Tick();
        if (Buff.DamageResponseStatus.RemainingCooldown > 0)
            Buff.DamageResponseStatus.RemainingCooldown -= DeltaTime;
    }

    void CheckValidators(bool alive)
    {
        const auto disabling = Info.Proto.BehaviorValidatorsDisableIds();
        const auto removing = Info.Proto.BehaviorValidatorsRemoveIds();
        const bool mayRemove = alive && removing.Count() > 0;
        // Leaves before a context is built, since building one may start an effect tree.
        if (disabling.Count() == 0 && !mayRemove)
            return;
        const ExpressionContext context = NewContext();
        if (disabling.Count() > 0) {
            const auto slice = CheckDisableMarker.Auto();
            // True from the validators means that the buff should be off, so equality means that
            // its state is out of date: true with an enabled buff disables it, false with a
            // disabled one enables it.
            if (Job.ValidateAny(disabling, context) == Buff.Enabled)
                (Buff.Enabled ? EnqueueDisablePassiveBehaviorAction
                              : EnqueueEnablePassiveBehaviorAction)(Sim, Buff.BehaviorId, Unit);
        }
        if (mayRemove) {
            const auto slice = CheckRemoveMarker.Auto();
            if (Job.ValidateAny(removing, context))
                Remove(0);
        }
    }

    void UpdateDefaultStackProgress()
    {
        if (Buff.Duration <= 0 || Buff.Progress < Buff.Duration)
            return;
        // With 5 stacks and 2 removed on each expiry, 3 and then 1 remain; the third time 2 >= 1,
        // and the whole buff expires.
        if (Buff.StacksRemovedOnExpire <= 0 || Buff.StacksRemovedOnExpire >= Buff.StackCount)
            return ProcessBehaviorExpire();
        Remove(Buff.StacksRemovedOnExpire);
        Buff.Progress = 0;
    }

    void UpdateIndependentStackProgress()
    {
        int expired = 0;
        // Each group of stacks has its own age, and Buff.Progress plays no part in expiry here.
        // With groups of 2 and 3 in a buff of 5, the first to run out takes its 2 stacks along; if
        // both run out in one frame, the buff expires.
        for (auto& group : Sim.World.Buffer<PassiveBehaviorStackProgressBufferElement>(Buff.StackBufferEntity)) {
            group.Progress += DeltaTime;
            expired += Buff.Duration > 0 && group.Progress >= Buff.Duration ? group.StackCount : 0;
        }
        if (expired >= Buff.StackCount)
            ProcessBehaviorExpire();
        else if (expired > 0)
            Remove(expired);
    }

    void ProcessBehaviorExpire()
    {
        if (Buff.ExpireEffect > 0 && Buff.Enabled)
            Enqueue(Buff.ExpireEffect);
        EnqueueExpirePassiveBehaviorAction(Sim, Buff.BehaviorId, Unit);
        Remove(0);
    }

    /// At most once a frame, however short the interval.
    void Tick()
    {
        if (const auto expressions = Info.Proto.PeriodicIntervalExpressions(); expressions.Count() > 0) {
            Buff.PeriodicInterval = MakeManagedEvaluator(Sim).Accumulate(expressions, NewContext()) +
                                    FP::FromDouble(Info.Proto.PeriodicInterval());
        }
        if (Buff.Enabled && Buff.PeriodicEffectCount != 0) {
            if (Buff.PeriodicEffect != 0)
                Enqueue(Buff.PeriodicEffect);
            // A count of 3 gives three ticks and stops at 0. A negative count never reaches 0 and
            // so ticks without end; the comparison keeps INT32_MIN from overflowing.
            Buff.PeriodicEffectCount -= Buff.PeriodicEffectCount > INT32_MIN;
        }
        // The remainder is kept so that ticks do not drift: with an interval of 1, a progress of
        // 1.02 leaves 0.02.
        Buff.PeriodicProgress -= Buff.PeriodicInterval;
    }

    void Enqueue(int effectId) const
    {
        const ExpressionContext context = NewContext();
        EnqueueEffect(Sim, effectId, context.EffectCaster, context.EffectSource, context.EffectTarget);
    }

    /// 0 stacks is the whole buff.
    void Remove(int stacks)
    {
        // Only a full removal is marked; a buff that loses some of its stacks goes on being
        // stepped.
        if (stacks == 0)
            Buff.RemoveState = PassiveBehaviorRemoveState::Remove;
        EnqueueRemovePassiveBehaviorAction(Sim, Buff.BehaviorId, stacks, EffectCaster::OtherCaster(Unit, Sim.World),
                                           EffectSource::UnitEffectSource(Unit, Sim.World), Target::FromEntity(Unit),
                                           false);
    }
};

} // namespace

PassiveBehaviorSystem::PassiveBehaviorSystem(SimContext& sim) : SimSystem(sim, "PassiveBehaviorSystem")
{
    AddQuery(Query().With<Platform::DynamicBuffer<PassiveBehaviorBufferElement>>());
}

void PassiveBehaviorSystem::OnDeterministicUpdate()
{
    ValidateValidatorJob job = MakeValidatorJob(m_sim);
    m_world.Each([&](Entity unit, Platform::DynamicBuffer<PassiveBehaviorBufferElement>& buffs,
                     const UnitStatsComponent& stats) {
        for (PassiveBehaviorBufferElement& buff : buffs) {
            const BehaviorInfo& info = *m_sim.Data.BehaviorData.Get(buff.BehaviorId);
            // Locked behaviors are neither aged nor removed here, even on a dead unit.
            if (buff.RemoveState != PassiveBehaviorRemoveState::Remove && !info.Proto.Locked())
                BuffStep{m_sim, job, unit, buff, info, m_clock.ScaledDeltaTime}.Run(stats.Alive());
        }
    });
}

} // namespace ZEVO::Engine::Simulation
