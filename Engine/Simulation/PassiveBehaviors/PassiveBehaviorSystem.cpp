// Decides when a passive behaviour's periods fire, its stacks grow and it expires; see PassiveBehaviorSystem.h.

#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviorSystem.h"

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

/// One passive behaviour in one frame.
struct PassiveBehaviorStep {
    SimContext& Sim;
    Evaluator& Job;
    Entity Unit;
    PassiveBehaviorBufferElement& Behavior;
    const BehaviorInfo& Info;
    FP DeltaTime;

    /// Unless the passive behaviour retains its caster, each context starts an effect tree.
    ExpressionContext NewContext() const
    {
        return {Behavior.GetCaster(Unit, Sim.World), EffectSource::UnitEffectSource(Unit, Sim.World),
                Target::FromEntity(Unit)};
    }

    // Validators go first, so a dead unit's passive behaviour can still be queued for switching on
    // or off before it is removed. A removal found by the validators does not cut the step short:
    // the clocks below still advance in that frame.
    void Run(bool alive)
    {
        CheckValidators(alive);
        if (!alive)
            return Remove(0);
        // While disabled, both the duration and the period stand still, unless
        // UpdateDurationWhileDisabled keeps them running.
        if (Behavior.Enabled || Behavior.UpdateDurationWhileDisabled) {
            Behavior.Progress += DeltaTime;
            if (Info.IsStackIndependent)
                UpdateIndependentStackProgress();
            else
                UpdateDefaultStackProgress();
            Behavior.PeriodicProgress += DeltaTime;
        }
        if (Behavior.PeriodicInterval > 0 && Behavior.PeriodicProgress >= Behavior.PeriodicInterval)
            Tick();
        if (Behavior.DamageResponseStatus.RemainingCooldown > 0)
            Behavior.DamageResponseStatus.RemainingCooldown -= DeltaTime;
    }

    void CheckValidators(bool alive)
    {
        const auto disabling = Info.Proto.BehaviorValidatorsDisableIds();
        const auto removing = Info.Proto.BehaviorValidatorsRemoveIds();
        // A dead unit's passive behaviour is removed by Run in any case, so asking the removing
        // validators would queue the removal twice.
        const bool mayRemove = alive && removing.Count() > 0;
        if (disabling.Count() == 0 && !mayRemove)
            return;
        const ExpressionContext context = NewContext();
        if (disabling.Count() > 0) {
            const auto slice = CheckDisableMarker.Auto();
            // The two sides are equal exactly when a switch is due: enabled while a disabling
            // validator holds, or disabled while none does. Enabled itself changes when the queued
            // action runs.
            if (Job.ValidateAny(disabling, context) == Behavior.Enabled)
                (Behavior.Enabled ? EnqueueDisablePassiveBehaviorAction
                                  : EnqueueEnablePassiveBehaviorAction)(Sim, Behavior.BehaviorId, Unit);
        }
        if (mayRemove) {
            const auto slice = CheckRemoveMarker.Auto();
            if (Job.ValidateAny(removing, context))
                Remove(0);
        }
    }

    void UpdateDefaultStackProgress()
    {
        if (Behavior.Duration <= 0 || Behavior.Progress < Behavior.Duration)
            return;
        // Stacks can go in portions. With 5 stacks and 2 removed on expiry, the count goes 5, 3, 1
        // as the duration runs out, and the third time 2 >= 1 ends the whole passive behaviour.
        if (Behavior.StacksRemovedOnExpire <= 0 || Behavior.StacksRemovedOnExpire >= Behavior.StackCount)
            return ProcessBehaviorExpire();
        Remove(Behavior.StacksRemovedOnExpire);
        Behavior.Progress = 0;
    }

    void UpdateIndependentStackProgress()
    {
        // Stack groups age separately here, and Behavior.Progress plays no part. With groups of 2
        // and 3 stacks of which the first has reached the duration, expired is 2 and 3 stacks
        // stay. A duration of 0 or less never expires.
        int expired = 0;
        for (auto& group : Sim.World.Buffer<PassiveBehaviorStackProgressBufferElement>(Behavior.StackBufferEntity)) {
            group.Progress += DeltaTime;
            expired += Behavior.Duration > 0 && group.Progress >= Behavior.Duration ? group.StackCount : 0;
        }
        if (expired >= Behavior.StackCount)
            ProcessBehaviorExpire();
        else if (expired > 0)
            Remove(expired);
    }

    void ProcessBehaviorExpire()
    {
        // The order of queueing matters: ExpirePassiveBehavior raises its event only while the
        // passive behaviour is still on the unit, so its action is queued ahead of the removal.
        if (Behavior.ExpireEffect > 0 && Behavior.Enabled)
            Enqueue(Behavior.ExpireEffect);
        EnqueueExpirePassiveBehaviorAction(Sim, Behavior.BehaviorId, Unit);
        Remove(0);
    }

    /// At most once a frame, however short the interval.
    void Tick()
    {
        // NewPassiveBehavior sets the interval from the base value alone. The expressions are
        // added from the first tick on and evaluated anew at each one.
        if (const auto expressions = Info.Proto.PeriodicIntervalExpressions(); expressions.Count() > 0) {
            Behavior.PeriodicInterval = MakeManagedEvaluator(Sim).Accumulate(expressions, NewContext()) +
                                        FP::FromDouble(Info.Proto.PeriodicInterval());
        }
        // A tick while disabled uses up the interval but none of the count. A count of 3 fires
        // three times and stops at 0; a negative count never reaches 0 and so has no end, and the
        // comparison with INT32_MIN keeps it from wrapping round.
        if (Behavior.Enabled && Behavior.PeriodicEffectCount != 0) {
            if (Behavior.PeriodicEffect != 0)
                Enqueue(Behavior.PeriodicEffect);
            Behavior.PeriodicEffectCount -= Behavior.PeriodicEffectCount > INT32_MIN;
        }
        Behavior.PeriodicProgress -= Behavior.PeriodicInterval;
    }

    void Enqueue(int effectId) const
    {
        const ExpressionContext context = NewContext();
        EnqueueEffect(Sim, effectId, context.EffectCaster, context.EffectSource, context.EffectTarget);
    }

    /// 0 stacks is the whole passive behaviour.
    void Remove(int stacks)
    {
        // The mark takes effect at once, ahead of the queued action: OnDeterministicUpdate skips
        // the passive behaviour from then on, and ApplyPassiveBehavior makes a new one instead of
        // stacking onto it.
        if (stacks == 0)
            Behavior.RemoveState = PassiveBehaviorRemoveState::Remove;
        EnqueueRemovePassiveBehaviorAction(Sim, Behavior.BehaviorId, stacks, EffectCaster::OtherCaster(Unit, Sim.World),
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
    m_world.Each([&](Entity unit, Platform::DynamicBuffer<PassiveBehaviorBufferElement>& behaviors,
                     const UnitStatsComponent& stats) {
        // The references into the buffer hold because a step changes its element in place and
        // leaves additions and removals to queued actions.
        for (PassiveBehaviorBufferElement& behavior : behaviors) {
            const BehaviorInfo& info = *m_sim.Data.BehaviorData.Get(behavior.BehaviorId);
            if (behavior.RemoveState != PassiveBehaviorRemoveState::Remove && !info.Proto.Locked())
                PassiveBehaviorStep{m_sim, job, unit, behavior, info, m_clock.ScaledDeltaTime}.Run(stats.Alive());
        }
    });
}

} // namespace ZEVO::Engine::Simulation
