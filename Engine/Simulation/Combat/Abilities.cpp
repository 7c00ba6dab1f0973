// Decides whether an ability may be cast now, and starts it. Its cost is decided in AbilityCosts.cpp, its target in
// AbilityTargets.cpp and its stages in AbilitySystem.cpp.

#include "Engine/Simulation/Combat/Abilities.h"

#include "Engine/Components/Movement.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/AbilitySystem.h"
#include "Engine/Simulation/Combat/Targets.h"
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Units/Elements.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Data::AbilityInfo;
using Result = CheckAbilityResult;

/// Ids come from scripts and from other players, and may be anything.
std::string_view NameOf(const SimContext& sim, int abilityId)
{
    return sim.Data.AbilityData.Exists(abilityId) ? sim.Data.AbilityData.GetAbilityName(abilityId) : "";
}

// For callers to whom a missing ability is an error: it is logged here, and they need only test
// for null. `ApplyAbilityEffect` can do without the ability, so it looks it up directly.
auto* RequireAbility(auto& sim, Entity caster, int abilityId)
{
    auto* const ability = GetAbilityById(sim.World, caster, abilityId);
    if (!ability)
        Platform::Log::Error("Start Ability Error: Cannot find ability with Id <{}> and name <{}> bound to entity <{}>",
                             abilityId, NameOf(sim, abilityId), caster.ToString());
    return ability;
}

Result CheckCaster(const World& world, Entity caster)
{
    // Must come before the stats are read, since the handle may belong to a unit that is gone.
    if (!IsLivingUnit(world, caster))
        return Result::InvalidCaster;
    return world.Get<UnitStatsComponent>(caster).UnitState.SuppressAbility ? Result::AbilitySuppressed
                                                                           : Result::Success;
}

// A target that is a point always passes. A unit has only to exist here; that it is alive is
// checked in `ApplyExecuteAbility`.
bool TargetExists(const World& world, const Target& target)
{
    return !target.IsUnit() || UnitExists(world, target.Entity);
}

// Overwrites what the previous cast left in the ability, including a cancel request. With a
// preparation time it only sets the stage and the timer; without one it goes straight to `Casting`
// and queues the execution. The cost is not paid here but when the cast is executed.
void StartAbility(SimContext& sim, Entity caster, const Target& target, AbilityBufferElement& ability, bool ignoreCost)
{
    ability.Cancel = false;
    ability.IgnoreNextCastCost = ignoreCost;
    ability.Target = target;
    // The offset from caster to target, not scaled to length 1: from (2, 3) to (5, 3) it is (3,
    // 0).
    ability.TargetDirection = target.GetLocation(sim.World) - sim.World.Get<PositionComponent>(caster).Value;
    if (ability.PrepTime > 0) {
        ability.Stage = AbilityStage::PrepTime;
        ability.StageTimer = ability.PrepTime;
    } else {
        ability.Stage = AbilityStage::Casting;
        EnqueueExecuteAbility(sim, ability.Id, caster, target, ignoreCost);
    }

    // The modifier applied to 1 gives the speed factor. At 0 no event is sent, as the duration is
    // divided by it. With 0.5 of preparation, 0.3 of finish, a tick of 0.05 and speed 2, the
    // duration is (0.5 + 0.3 + 0.1) / 2 = 0.45.
    if (const FP speed = ability.AbilityModifiers.AbilitySpeedModifier.Apply(1); speed != 0) {
        sim.Outbox.EnqueueActorEvent(UnitAbilityStartEvent(
            caster, ability.Id, sim.World.Get<UnitComponent>(caster), target, ability.TargetDirection,
            (ability.PrepTime + ability.FinishTime + 2 * ClockOf(sim).ScaledDeltaTime) / FP::Abs(speed)));
    }
    if (!ability.CanCastWhileMoving)
        sim.World.Get<MovementComponent>(caster).SetToIdle();
    // An ability that takes no time before or after the cast leaves the weapon attack alone.
    if (ability.PrepTime > 0 || ability.FinishTime > 0)
        CancelWeaponAttack(sim, caster, true, false);
}

void GiveFeedback(SimContext& sim, const AbilityInfo& ability, Result result, const Target& asked, const Target& used)
{
    using enum CommandFeedback::Kind;
    const auto notify = [&](CommandFeedback::Kind kind, const char* text) {
        sim.Outbox.ShowFeedback({kind, {}, text});
    };
    switch (result) {
    case Result::Success:
        // Success is silent except for a rally ability, whose marker goes where the target ended
        // up, not where it was asked for.
        if (ability.IsRallyAbility)
            sim.Outbox.ShowFeedback({CommandRally, used.GetLocation(sim.World)});
        return;
    case Result::FilterFailed:
    case Result::ValidatorFailed:
    case Result::AbilityNotFound:
        // Marks the spot the player asked for, as the checks are given the target by reference.
        // These three results arise only after the target was found to exist, so it can still be
        // located.
        return sim.Outbox.ShowFeedback({CommandFail, asked.GetLocation(sim.World)});
    case Result::AbilityIsBusy:
        return notify(TranslatedNotification, "ui/ingame/spell_is_not_ready");
    case Result::NotEnoughGold:
        return notify(TranslatedNotification, "ui/ingame/need_gear");
    case Result::NotEnoughMana:
        return notify(TranslatedNotification, "ui/ingame/not_enough_mana");
    case Result::NotEnoughHealth:
        return notify(Notification, "not enough cost");
    // The remaining results, such as a target out of range or a suppressed caster, give the player
    // no message.
    default:
        return;
    }
}

// Ends the `Casting` stage one way or the other. The search asks for that stage as well as the id,
// so an ability that has left it in the meantime is logged and not touched. With 3 of 3 charges, a
// cast leaves 2 and starts the cooldown; the next leaves 1 and lets the running cooldown go on.
void SignalAbility(SimContext& sim, Entity caster, int abilityId, bool castSucceeded)
{
    auto& abilities = sim.World.Buffer<AbilityBufferElement>(caster);
    const auto ability = std::ranges::find_if(abilities, [&](const AbilityBufferElement& candidate) {
        return candidate.Id == abilityId && candidate.Stage == AbilityStage::Casting;
    });
    if (ability == abilities.end())
        return Platform::Log::Error(
            "Signal Ability Error: Entity <{}> does not have ability with Id <{}>, and name <{}>", caster.ToString(),
            abilityId, NameOf(sim, abilityId));
    if (!castSucceeded) {
        // A failed cast uses no charge and starts no cooldown.
        ability->Stage = AbilityStage::OnCanceled;
        return;
    }

    // With charges missing already, the cooldown is timing the next of them.
    if (ability->CurrentCharge-- == ability->MaxCharge && !ability->ChargeIgnoreCooldown)
        ability->Cooldown = ability->PeriodModified();
    ability->Stage = ability->FinishTime > 0 ? AbilityStage::FinishTime : AbilityStage::OnFinished;
    if (ability->FinishTime > 0)
        ability->StageTimer = ability->FinishTime;
}

} // namespace

// The source need not have the ability: without it the critical chance from the data is used
// unmodified.
void ApplyAbilityEffect(SimContext& sim, const AbilityInfo& info, Entity source, const Target& target)
{
    const auto* const ability = GetAbilityById(sim.World, source, info.Id);
    const FP chance =
        ability ? ability->AbilityModifiers.CriticalChanceModifier.Apply(info.CriticalChance) : info.CriticalChance;
    EffectCaster caster = EffectCaster::AbilityCaster(source, info.Id, sim.World);
    // A random number is drawn only if the chance is above 0. The draws come from the simulation's
    // shared sequence, so an additional one would shift every later roll. At a chance of 0.25, a
    // roll of 0.2 is critical and one of 0.25 is not.
    caster.IsCriticalHit = chance > 0 && sim.Random.NextFP() < chance;
    // A critical hit without an effect of its own uses the normal one, but the caster stays marked
    // as critical.
    const auto& effect =
        caster.IsCriticalHit && info.CriticalEffectRef.Id() > 0 ? info.CriticalEffectRef : info.EffectRef;
    ApplyEffect(sim, effect.Id(), caster, EffectSource::UnitEffectSource(source, sim.World), target);
}

// Does not check the id, so the ability must be one that the data knows.
const AbilityInfo& InfoOf(const SimContext& sim, const AbilityBufferElement& ability)
{
    return *sim.Data.AbilityData.GetAbility(ability.Id);
}

// The first check that fails decides the result, and with it the feedback, so their order is
// visible to the player. The ability itself is not changed until `StartAbility`, after all of them
// have passed.
Result TryStartAbilityInternal(SimContext& sim, int abilityId, Entity caster, Target& target, bool ignoreCost)
{
    const AbilitySystem::StartMarkers& step = sim.Abilities->Markers;
    const auto timed = [](const Perfetto::PerfettoSimulationMarker& marker, auto check) {
        // Must live until the check returns, as the sample's scope is what gets measured.
        const auto sample = marker.Auto();
        return check();
    };

    if (const Result result = timed(step.Caster, [&] { return CheckCaster(sim.World, caster); });
        result != Result::Success)
        return result;
    if (!timed(step.Target, [&] { return TargetExists(sim.World, target); }))
        return Result::InvalidTarget;
    // The pointer leads into the caster's buffer and is used again at the end, so no check in
    // between may add or remove abilities.
    AbilityBufferElement* const ability = RequireAbility(sim, caster, abilityId);
    if (!ability)
        return Result::AbilityNotFound;
    if (!timed(step.Ready, [&] { return AbilityIsReady(*ability); }))
        return Result::AbilityIsBusy;
    // Only asks whether the cost can be paid. `TryConsumeAbilityCost` takes it when the cast is
    // executed, and may still fail then.
    const Result cost =
        ignoreCost ? Result::Success : timed(step.Cost, [&] { return CheckAbilityCost(sim, abilityId, caster); });
    if (cost != Result::Success)
        return cost;

    const AbilityInfo& info = InfoOf(sim, *ability);
    Data::ManagedEvaluator evaluator = MakeManagedEvaluator(sim);
    if (!timed(step.Filter, [&] { return CheckTargetUnitFilter(sim, caster, target, info); }))
        return Result::FilterFailed;
    if (!timed(step.Arc, [&] { return CheckAbilityArc(sim, caster, target, info); }))
        return Result::OutOfArc;
    if (!timed(step.Range, [&] { return CheckRangeMode(sim, abilityId, caster, target); }))
        return Result::OutOfRange;
    if (!timed(step.Validators, [&] { return CheckAbilityValidators(sim, evaluator, caster, target, info); }))
        return Result::ValidatorFailed;
    if (!timed(step.Family, [&] { return CheckAbilityFamily(sim, caster, info, Unrelated::Compete); }))
        return Result::AbilityIsBusy;
    timed(step.Start, [&] { StartAbility(sim, caster, target, *ability, ignoreCost); });
    return Result::Success;
}

Result TryStartAbility(SimContext& sim, int abilityId, Entity caster, Target& target, bool ignoreCost,
                       bool allowFeedbackMsg)
{
    // Copied first, because the call below may change `target`; failures are shown at the original
    // one.
    const Target asked = target;
    const Result result = TryStartAbilityInternal(sim, abilityId, caster, target, ignoreCost);
    // Raised when the ability starts, which may be well before it takes effect if it has a
    // preparation time.
    if (result == Result::Success)
        EnqueueOnCastAbilityEvent(sim, caster, abilityId, target);

    // The caster may be gone, so its component is only tried for. Feedback is limited to manual
    // abilities of the local player's units, and the id is checked before its data is read.
    const auto* const unit = sim.World.TryGet<UnitComponent>(caster);
    if (allowFeedbackMsg && unit && unit->PlayerId == sim.Data.CurrentPlayerId &&
        sim.Data.AbilityData.Exists(abilityId)) {
        const AbilityInfo& info = *sim.Data.AbilityData.GetAbility(abilityId);
        if (info.CastType == Views::Ability::Types::CastType::Manual)
            GiveFeedback(sim, info, result, asked, target);
    }
    return result;
}

void ApplyExecuteAbility(SimContext& sim, int abilityId, Entity source, const Target& target, bool ignoreCost)
{
    // Without the unit there is no ability to signal. One that exists but is dead goes on, so that
    // its cast is ended as failed.
    if (!UnitExists(sim.World, source))
        return;
    // The cost comes last, so nothing is paid when the caster or the target has died since the
    // start.
    const bool succeeds = IsLivingUnit(sim.World, source) &&
                          (!target.IsUnit() || IsLivingUnit(sim.World, target.Entity)) &&
                          TryConsumeAbilityCost(sim, abilityId, source, ignoreCost);
    // Called for both outcomes, or a failed cast would stay in `Casting`.
    SignalAbility(sim, source, abilityId, succeeds);
    if (!succeeds)
        return;

    const AbilityInfo& info = *sim.Data.AbilityData.GetAbility(abilityId);
    ApplyAbilityEffect(sim, info, source, target);
    sim.Scripts.Raise(&IScriptingSystem::OnUnitUseAbility, source, abilityId, info.Name, target.Entity,
                      target.GetLocation(sim.World));
    if (info.ManaCost >= 1 && sim.Data.UnitTypeData.Get(sim.World.Get<UnitComponent>(source).TypeId())->Name == "Ship")
        sim.Statistics->AddManaConsumed(info.ManaCost);
}

// Gives the first usable ability in the order of the buffer, or 0 if there is none. Unlike a
// start, it checks neither arc nor range, so an ability returned here can still be refused by
// `TryStartAbility`.
int GetValidAbility(SimContext& sim, Data::Evaluator& job, Entity caster, const Target& target,
                    bool isAutoCastTargetAbility)
{
    if (CheckCaster(sim.World, caster) != Result::Success || !TargetExists(sim.World, target))
        return 0;
    for (const AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(caster)) {
        const AbilityInfo& info = InfoOf(sim, ability);
        // For an automatic cast, only abilities that are set to auto and aim at a target are
        // considered; otherwise all are.
        const bool wanted = !isAutoCastTargetAbility || (ability.CastType == AbilityCastType::Auto &&
                                                         info.Type == Views::Ability::Types::AbilityType::Target);
        // The validators are given only the target's entity, not a point, and are not called at
        // all for an ability without any.
        if (wanted && AbilityIsReady(ability) && CheckAbilityCost(sim, ability.Id, caster) == Result::Success &&
            CheckTargetUnitFilter(sim, caster, target, info) &&
            (info.ValidatorRefs.empty() ||
             CheckAbilityValidators(sim, job, caster, Target::FromEntity(target.Entity), info)) &&
            CheckAbilityFamily(sim, caster, info, Unrelated::Coexist))
            return ability.Id;
    }
    return 0;
}

// Only leaves a request: the stage does not change here. `|=` keeps a request made earlier, even
// if this call would spare the ability.
void CancelAbilities(SimContext& sim, Entity unit, bool preserveCanCastWhileMoving)
{
    for (AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(unit))
        ability.Cancel |= ability.IsBeingCast() && !(preserveCanCastWhileMoving && ability.CanCastWhileMoving);
}

// An ability that the caster lacks counts as not ready, and is logged as an error.
bool AbilityIsReady(const SimContext& sim, int abilityId, Entity caster)
{
    const AbilityBufferElement* const ability = RequireAbility(sim, caster, abilityId);
    return ability && AbilityIsReady(*ability);
}

// False also for a missing ability, whatever the stage asked for, with the same log entry.
bool AbilityIsInStage(const SimContext& sim, int abilityId, Entity caster, AbilityStage stage)
{
    const AbilityBufferElement* const ability = RequireAbility(sim, caster, abilityId);
    return ability && ability->Stage == stage;
}

// With the flag set, abilities that can be cast while moving do not count, so a unit casting only
// those reads as free.
bool IsManualAbilityCasting(const SimContext& sim, Entity unit, bool ignoreCanCastWhileMovingAbility)
{
    return std::ranges::any_of(sim.World.Buffer<AbilityBufferElement>(unit), [&](const AbilityBufferElement& ability) {
        return ability.IsBeingCast() && ability.CastType == AbilityCastType::Manual &&
               !(ignoreCanCastWhileMovingAbility && ability.CanCastWhileMoving);
    });
}

// If several abilities carry the tag, the first in the buffer wins. The tag must match exactly,
// and 0 means that none has it.
int TryGetAbilityIdByTag(const SimContext& sim, std::string_view tag, Entity caster)
{
    for (const AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(caster)) {
        if (std::ranges::count(InfoOf(sim, ability).AbilityTags, tag) > 0)
            return ability.Id;
    }
    return 0;
}

} // namespace ZEVO::Engine::Simulation
