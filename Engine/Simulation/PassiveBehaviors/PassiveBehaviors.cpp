// Decides how passive behaviours are put on, stacked, switched and taken off; see PassiveBehaviors.h.

#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"

#include "Engine/Components/Transform.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/PassiveBehaviors/Modifiers.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/Elements.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using PassiveBehavior = PassiveBehaviorBufferElement;
namespace Log = Platform::Log;

/// One kind of passive behaviour on one unit.
struct Carrier {
    SimContext& Sim;
    const BehaviorInfo& Info;
    Entity Unit;

    // Looked up at each call instead of being kept, since effects and scripts that run in between
    // may change the unit's buffers.
    Platform::DynamicBuffer<PassiveBehavior>& Behaviors() const { return Sim.World.Buffer<PassiveBehavior>(Unit); }

    void ShowSwitch(bool on) const
    {
        const UnitComponent& unit = Sim.World.Get<UnitComponent>(Unit);
        Sim.Outbox.EnqueueActorEvent(on ? PassiveBehaviorOnEvent(Info.Id, Unit, unit)
                                        : PassiveBehaviorOffEvent(Info.Id, Unit, unit));
    }

    void ShowStacks(int delta) const
    {
        const UnitComponent& unit = Sim.World.Get<UnitComponent>(Unit);
        Sim.Outbox.EnqueueActorEvent(delta > 0 ? PassiveBehaviorStackIncreaseEvent(Info.Id, Unit, unit, delta)
                                               : PassiveBehaviorStackDecreaseEvent(Info.Id, Unit, unit, delta));
    }

    EffectParties Parties(Entity caster, Entity source) const
    {
        return {caster, source, Unit, Sim.World.Get<PositionComponent>(Unit).Value};
    }

    // The sign of delta picks the event, and 0 would count as a decrease, so callers pass a real
    // change. Scripts run in here: a pointer into the unit's list must not be used afterwards.
    void ReportStacks(Entity caster, Entity source, int delta) const
    {
        ShowStacks(delta);
        Sim.Scripts.Raise(delta > 0 ? &IScriptingSystem::OnUnitBehaviorStackIncrease
                                    : &IScriptingSystem::OnUnitBehaviorStackDecrease,
                          Parties(caster, source), Info.Id, Info.Name, delta);
    }

    // The id that comes back has to be kept in AppliedTagInstanceId, since RemoveTags and the
    // recount in StackOnto find the tags by it. Without a tag system it is InvalidTagInstanceId.
    int AddTags(int stacks) const
    {
        return Sim.Tags ? Sim.Tags->AddTags(Unit, GlobalEffectTreeId, Info.Proto.BehaviorTagArray(), stacks)
                        : InvalidTagInstanceId;
    }

    void RemoveTags(const PassiveBehavior& behavior) const
    {
        if (Sim.Tags)
            Sim.Tags->RemoveTag(Unit, behavior.AppliedTagInstanceId);
    }

    // Called after the list, a stack count or Enabled has changed, so that the modifiers are
    // worked out from the new state.
    void Recompute() const
    {
        if (Info.Proto.HasModifiers())
            ResetModifications(Sim, Info.Proto.Modifiers(), Unit);
    }

    // Brings ownership, tags and modifiers in line with the new state without telling anybody. The
    // old tags are taken off even when switching on, so that enabling twice does not leave two
    // sets; the new set is sized by the present stack count.
    void Switch(PassiveBehavior& behavior, bool enabled) const
    {
        SetUnitModification(Sim, enabled, Unit, behavior.UnitModificationData);
        RemoveTags(behavior);
        behavior.AppliedTagInstanceId = enabled ? AddTags(behavior.StackCount) : InvalidTagInstanceId;
        behavior.Enabled = enabled;
        Recompute();
    }

    // Runs the effect on the spot, not through the action queue, so the unit and its list may be
    // different on return. An id of 0 means that there is no effect.
    void ApplyToSelf(int effectId, const EffectCaster& caster) const
    {
        if (effectId != 0)
            ApplyEffect(Sim, effectId, caster, EffectSource::UnitEffectSource(Unit, Sim.World),
                        Target::FromEntity(Unit));
    }
};

/// False if the change is refused: independent stacks share one duration.
bool UpdateDuration(const BehaviorInfo& info, const PassiveBehaviorApplication& how, FP& duration)
{
    if (!how.UpdatedDuration)
        return true;
    // Asking for the duration that is already in use is no change and is accepted. On refusal the
    // duration stays untouched, so the callers can log the value that remains in force.
    if (info.IsStackIndependent)
        return !how.ExtendDuration && duration == *how.UpdatedDuration;
    // With a duration of 5 and an update of 3, extending gives 8 and replacing gives 3.
    duration = how.ExtendDuration ? duration + *how.UpdatedDuration : *how.UpdatedDuration;
    return true;
}

PassiveBehavior NewPassiveBehavior(World& world, const BehaviorInfo& info, int count)
{
    const Views::Behavior proto = info.Proto;
    // The values that change during play are copied into the element, so one unit's passive
    // behaviour can be altered without touching the shared data. A locked one starts disabled.
    PassiveBehavior behavior{.BehaviorId = info.Id,
                             .StackCount = count,
                             .Duration = FP::FromDouble(proto.Duration()),
                             .PeriodicInterval = FP::FromDouble(proto.PeriodicInterval()),
                             .StacksRemovedOnExpire = info.StacksRemovedOnExpire,
                             .PeriodicEffect = info.PeriodicEffect.Id(),
                             .PeriodicEffectCount = proto.PeriodicEffectCount(),
                             .ExpireEffect = info.ExpireEffect.Id(),
                             .Enabled = !proto.Locked(),
                             .PersistThroughMorph = proto.PersistThroughMorph(),
                             .UpdateDurationWhileDisabled = proto.UpdateDurationWhileDisabled()};
    if (proto.HasDamageResponse())
        behavior.DamageResponseStatus.Cooldown = FP::FromDouble(proto.DamageResponse().Cooldown());
    // Independent stacks keep their clocks in a buffer on an entity of its own, beginning with one
    // group that holds the whole count at progress 0. RemovePassiveBehavior destroys that entity.
    if (info.IsStackIndependent)
        behavior.StackBufferEntity =
            world.Create(Platform::DynamicBuffer<PassiveBehaviorStackProgressBufferElement>{{0, count}});
    return behavior;
}

// Records the state to set together with the state to go back to. It has to run before
// SetUnitModification, or the new owner would be recorded as the original one.
PassiveBehavior::UnitModification CaptureModification(const Carrier& carrier, const ExpressionContext& context)
{
    const World& world = carrier.Sim.World;
    const Views::Behavior::Types::UnitModifier modifier = carrier.Info.Proto.UnitModifier();
    PassiveBehavior::UnitModification change;
    if (modifier.Ownership() != UnitRole::None) {
        // If no owner is found, the error is logged and the ownership part stays at its defaults;
        // the passive behaviour is still put on.
        if (const auto owner = GetEffectUnit(world, modifier.Ownership(), context.EffectCaster, context.EffectSource,
                                             context.EffectTarget, Presence::FullUnit)) {
            const auto& to = world.Get<UnitComponent>(*owner);
            const auto& from = world.Get<UnitComponent>(carrier.Unit);
            change = {.TargetPlayerId = to.PlayerId,
                      .TargetTeamId = to.TeamId,
                      .OriginalPlayerId = from.PlayerId,
                      .OriginalTeamId = from.TeamId};
        } else {
            Log::Error("Failed to get unit modifier owner target.");
        }
    }
    const auto& ai = world.Get<TdBehaviorComponent>(carrier.Unit);
    // The unit's behaviour type is replaced only if the modifier names one other than DoNothing
    // and the unit's own is enabled.
    if (const auto type = static_cast<BehaviorType>(modifier.TargetBehaviorType());
        type != BehaviorType::DoNothing && ai.Enabled) {
        change.OriginalBehaviorType = ai.TdBehaviorType;
        change.TargetBehaviorType = type;
    }
    return change;
}

/// Gives the number of stacks.
int CreatePassiveBehavior(const Carrier& carrier, const ExpressionContext& context,
                          const PassiveBehaviorApplication& how)
{
    SimContext& sim = carrier.Sim;
    const Views::Behavior proto = carrier.Info.Proto;
    // A maximum of 0 means no limit. With a maximum of 3, a request for 5 gives 3 stacks.
    const int count = proto.MaxStackCount() > 0 ? std::min(proto.MaxStackCount(), how.Count) : how.Count;
    PassiveBehavior behavior = NewPassiveBehavior(sim.World, carrier.Info, count);
    // A refused duration does not stop the application: the stacks are made with the duration from
    // the data.
    if (!UpdateDuration(carrier.Info, how, behavior.Duration)) {
        Log::Error(
            "Independent stack behavior's duration cannot be changed. Behavior \"{}\" newlly added stacks will still "
            "use {} as duration.",
            carrier.Info.Name, behavior.Duration.ToString());
    }
    // Drawn after the update, so the random part comes on top of a replaced or extended duration.
    // A duration of 0 never expires, and a random part would make it finite.
    if (behavior.Duration > 0 && proto.DurationRandomAddition() > 0)
        behavior.Duration += sim.Random.Next(FP::Zero, FP::FromDouble(proto.DurationRandomAddition()));
    if (proto.HasUnitModifier())
        behavior.UnitModificationData = CaptureModification(carrier, context);
    // One that starts disabled gets neither tags nor the unit modification here; Switch adds both
    // when it is enabled.
    if (behavior.Enabled) {
        behavior.AppliedTagInstanceId = carrier.AddTags(count);
        SetUnitModification(sim, true, carrier.Unit, behavior.UnitModificationData);
    }
    if (how.RetainCaster)
        behavior.RetainedCaster = context.EffectCaster;
    // Adding may move the buffer's elements, so pointers and iterators into the list taken before
    // this are no longer valid. The modifiers are recomputed once the new element is in the list.
    carrier.Behaviors().push_back(behavior);
    carrier.Recompute();
    return count;
}

/// Gives the number of stacks added.
int StackOnto(const Carrier& carrier, PassiveBehavior& behavior, const EffectCaster& caster,
              const PassiveBehaviorApplication& how)
{
    const BehaviorInfo& info = carrier.Info;
    // The clock is not reset where it stands still, that is, for a disabled passive behaviour that
    // does not age while disabled.
    if (info.RefreshStack && (behavior.Enabled || behavior.UpdateDurationWhileDisabled))
        behavior.Progress = 0;
    if (!UpdateDuration(info, how, behavior.Duration)) {
        Log::Error(
            "Independent stack behavior's duration cannot be changed, behavior \"{}\" newlly added stack will still "
            "use {} as duration.",
            info.Name, behavior.Duration.ToString());
    }
    const int maxCount = info.Proto.MaxStackCount();
    // At the maximum no stack is added, yet the clock, the duration and the retained caster are
    // still updated.
    const bool hasRoom = maxCount == 0 || behavior.StackCount < maxCount;
    const int added =
        hasRoom ? behavior.AddStackCount(carrier.Sim.World, info.IsStackIndependent, how.Count, maxCount) : 0;
    if (how.RetainCaster)
        behavior.RetainedCaster = caster;
    // Sets the tags of the existing instance to the total for all stacks. This must follow
    // AddStackCount, since it reads the new StackCount.
    for (const auto tag : info.Proto.BehaviorTagArray()) {
        if (carrier.Sim.Tags) {
            carrier.Sim.Tags->SetTagCount(carrier.Unit, behavior.AppliedTagInstanceId, tag.Name().ToString(),
                                          TagSystem::StackedCount(tag.Count(), behavior.StackCount));
        }
    }
    if (hasRoom)
        carrier.Recompute();
    return added;
}

/// A shield counts for its caster's card as a barrier and as healing.
void CountShield(SimContext& sim, Views::Behavior behavior, Entity caster)
{
    if (!behavior.HasModifiers() || !behavior.Modifiers().HasMaxShieldModifier() || !UnitExists(sim.World, caster))
        return;
    const Views::BehaviorModifier shield = behavior.Modifiers().MaxShieldModifier();
    // The scaled value wins if it is positive, and the two are never summed: 20 scaled and 50
    // unscaled count as 20, 0 and 50 as 50, 0 and -5 as 0.
    const FP amount = FP::FromDouble(shield.Scaled() > 0 ? shield.Scaled() : std::max(shield.Unscaled(), 0.0));
    const GameStatistics::Card card = GetUnitCardName(sim, GetAncestor(sim.World, caster));
    sim.Statistics->AddCardDamageBarrier({}, card, amount);
    sim.Statistics->AddCardDamageHeal({}, card, amount);
}

// Summing in 64 bits keeps a large base from overflowing before the clamp: INT32_MAX plus 1 stays
// INT32_MAX, and 2 plus -5 gives 0. ApplyEffectApplyBehavior raises that 0 to 1, while for
// RemovePassiveBehavior it means all stacks.
int CountOf(int base, FP expressions)
{
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{base} + expressions.AsInt(), 0, INT32_MAX));
}

} // namespace

void ApplyPassiveBehavior(SimContext& sim, int behaviorId, const EffectCaster& caster, const EffectSource& source,
                          const Target& target, const PassiveBehaviorApplication& how)
{
    const auto* const stats = sim.World.TryGet<UnitStatsComponent>(target.Entity);
    // A target without unit stats, a dead one and an unknown id all end as a null info, which the
    // check below turns into a silent return.
    const BehaviorInfo* const info = stats && stats->Alive() ? sim.Data.BehaviorData.Get(behaviorId) : nullptr;
    const ExpressionContext context{caster, source, target};
    if (!info || !ValidateAll(ViewOf(sim), sim.Random, info->BehaviorValidatorsApply, context))
        return;

    // One whose removal is queued is as good as gone, and gets a successor.
    const Carrier carrier{sim, *info, target.Entity};
    const auto existing = std::ranges::find_if(carrier.Behaviors(), [&](const PassiveBehavior& behavior) {
        return behavior.BehaviorId == behaviorId && behavior.RemoveState != PassiveBehaviorRemoveState::Remove;
    });
    const bool isNew = existing == carrier.Behaviors().end();
    // Worked out now because `existing` cannot be relied on later: the start effect and the
    // scripts below may change the list. A disabled passive behaviour gets no refresh effect.
    const bool refreshed = !isNew && info->RefreshStack && existing->Enabled;
    // The list, tags and stats are complete before any effect or script runs, so those see the
    // passive behaviour in its new state.
    const int added = isNew ? CreatePassiveBehavior(carrier, context, how) : StackOnto(carrier, *existing, caster, how);

    const EffectCaster effectCaster = how.RetainCaster ? caster : EffectCaster::OtherCaster(carrier.Unit, sim.World);
    // A morph leaves out the start effect, the switch-on event and OnUnitBehaviorAdd, but its
    // stacks are still reported below.
    if (isNew && !how.Morph) {
        carrier.ApplyToSelf(info->StartEffect.Id(), effectCaster);
        carrier.ShowSwitch(true);
        sim.Scripts.Raise(&IScriptingSystem::OnUnitBehaviorAdd, carrier.Parties(caster.Entity, source.Entity),
                          behaviorId, info->Name);
    }
    // Stacking at the maximum adds 0, which ReportStacks would pass on as a decrease.
    if (added >= 1)
        carrier.ReportStacks(caster.Entity, source.Entity, added);
    if (isNew)
        CountShield(sim, info->Proto, caster.Entity);
    if (refreshed)
        carrier.ApplyToSelf(info->RefreshEffect.Id(), effectCaster);
}

void ApplyPassiveBehavior(SimContext& sim, int behaviorId, Entity caster, Entity source, Entity target,
                          const PassiveBehaviorApplication& how)
{
    ApplyPassiveBehavior(sim, behaviorId, EffectCaster::OtherCaster(caster, sim.World),
                         EffectSource::UnitEffectSource(source, sim.World), Target::FromEntity(target), how);
}

void RemovePassiveBehavior(SimContext& sim, int behaviorId, Entity caster, Entity source, Entity target, int count)
{
    PassiveBehavior* const found = GetPassiveBehaviorById(sim.World, target, behaviorId);
    if (!found)
        return;
    const Carrier carrier{sim, *sim.Data.BehaviorData.Get(behaviorId), target};
    // With 5 stacks, a count of 2 leaves 3 and is reported as -2. Counts of 0, 5 or 7 fall through
    // to the removal of the whole passive behaviour.
    if (count > 0 && count < found->StackCount) {
        found->RemoveStackCount(sim.World, carrier.Info.IsStackIndependent, count);
        carrier.Recompute();
        carrier.ReportStacks(caster, source, -count);
        return;
    }

    // Copied because `found` points into the list and is invalid once the element is erased, while
    // the steps below still need its stacks, tags, modification and caster.
    const PassiveBehavior behavior = *found;
    carrier.Behaviors().erase(carrier.Behaviors().begin() + (found - carrier.Behaviors().data()));
    sim.World.Destroy(behavior.StackBufferEntity);
    // The element has left the list by now, so the modifiers are recomputed without it, and
    // scripts told of the lost stacks no longer find it there.
    carrier.Recompute();
    carrier.ReportStacks(caster, source, -behavior.StackCount);
    carrier.RemoveTags(behavior);
    carrier.ShowSwitch(false);
    SetUnitModification(sim, false, target, behavior.UnitModificationData);
    // The final effect is skipped for a disabled passive behaviour. Its caster comes from the
    // copy, so a retained caster still counts after the removal.
    if (behavior.Enabled && carrier.Info.FinalEffect)
        carrier.ApplyToSelf(carrier.Info.FinalEffect.Id(), behavior.GetCaster(target, sim.World));
    sim.Scripts.Raise(&IScriptingSystem::OnUnitBehaviorRemoved, target, behaviorId, carrier.Info.Name);
}

void ExpirePassiveBehavior(SimContext& sim, int behaviorId, Entity target)
{
    // An earlier action may have taken the passive behaviour off before this one runs, and then
    // nothing is raised.
    if (GetPassiveBehaviorById(sim.World, target, behaviorId))
        sim.Scripts.Raise(&IScriptingSystem::OnUnitBehaviorExpire, target, behaviorId,
                          sim.Data.BehaviorData.Get(behaviorId)->Name);
}

void ApplyEnableDisablePassiveBehavior(SimContext& sim, int behaviorId, Entity target, bool toEnabled)
{
    PassiveBehavior* const behavior = GetPassiveBehaviorById(sim.World, target, behaviorId);
    if (!behavior)
        return;
    const Carrier carrier{sim, *sim.Data.BehaviorData.Get(behaviorId), target};
    // The pointer is used for the last time here; the scripts raised below may change the list.
    // The present state is not compared, so a repeated call is reported again.
    carrier.Switch(*behavior, toEnabled);
    carrier.ShowSwitch(toEnabled);
    sim.Scripts.Raise(&IScriptingSystem::OnUnitBehaviorEnabledDisabled, toEnabled, target, behaviorId,
                      carrier.Info.Name);
}

void SwitchPassiveBehaviorSilently(SimContext& sim, Entity unit, PassiveBehavior& behavior, bool enabled)
{
    // Acts on the element given instead of searching by id, which matters when a unit carries a
    // second one of the same kind whose removal is queued.
    Carrier{sim, *sim.Data.BehaviorData.Get(behavior.BehaviorId), unit}.Switch(behavior, enabled);
}

ApplyEffectResult ApplyEffectApplyBehavior(SimContext& sim, const EffectCall& call)
{
    const Views::EffectApplyBehavior effect = call.Proto().ApplyBehavior();
    const Resolved<Entity> unit = call.Unit(effect.Target());
    if (!unit)
        return unit.Result;
    PassiveBehaviorApplication how{.ExtendDuration = effect.ExtendDuration(), .RetainCaster = effect.RetainCaster()};
    // With a base duration of 0 the passive behaviour keeps its own duration, and the expressions
    // are not evaluated.
    if (effect.Duration() != 0)
        how.UpdatedDuration = FP::FromDouble(effect.Duration()) + call.Sum(effect.Expressions());
    // At least one stack is applied: 1 plus -3 is clamped to 0 by CountOf and then raised to 1.
    how.Count = std::max(CountOf(effect.StackCount(), call.Sum(effect.StackCountExpressions())), 1);
    ApplyPassiveBehavior(sim, call.Effect.As<EffectApplyBehavior>().PassiveBehavior.Id(), call.Caster, call.Source,
                         Target::FromEntity(*unit), how);
    call.Show(call.Target.Entity);
    // Success means that the effect's unit was resolved. A refusal by the validators or a dead
    // unit is not passed on.
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectRemoveBehavior(SimContext& sim, const EffectCall& call)
{
    const Views::EffectRemoveBehavior effect = call.Proto().RemoveBehavior();
    const Resolved<Entity> unit = call.Unit(effect.Target());
    if (unit) {
        RemovePassiveBehavior(sim, call.Effect.As<EffectRemoveBehavior>().PassiveBehavior.Id(), call.Caster.Entity,
                              call.Source.Entity, *unit,
                              CountOf(effect.StackCount(), call.Sum(effect.StackCountExpressions())));
        call.Show(call.Target.Entity);
    }
    // Holds the reason if the unit could not be resolved. A unit without the passive behaviour
    // gives no failure.
    return unit.Result;
}

} // namespace ZEVO::Engine::Simulation
