// Decides how each cast moves through its stages, and how cooldowns and charges run down; see AbilitySystem.h.

#include "Engine/Simulation/Combat/AbilitySystem.h"

#include "Engine/Common/Build.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Units/Loadout.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Abilities = Platform::DynamicBuffer<AbilityBufferElement>;

/// A negative speed slows time down by its amount rather than turn it back.
FP Scaled(FP deltaTime, FP speed)
{
    // At a speed of -2 a frame of 0.1 counts as 0.05. A speed of 0 takes the multiplying branch,
    // so time stands still and nothing is divided by zero.
    return speed < 0 ? deltaTime / FP::Abs(speed) : deltaTime * speed;
}

FP AbilitySpeed(const AbilityBufferElement& ability)
{
    // Applied to 1, the modifier yields a plain factor. It scales both the stage timers and, on
    // top of their own modifier, the cooldowns.
    return ability.AbilityModifiers.AbilitySpeedModifier.Apply(1);
}

// Grants one charge each time the cooldown has run out, and restarts the period while charges are
// still missing. With 1 charge of 3 and no cooldown left, the ability goes to 2 and begins a new
// period, which already loses this frame's time below. At full charges the cooldown stays at or
// below 0.
void UpdateAbilityCooldown(AbilityBufferElement& ability, FP deltaTime)
{
    if (ability.Cooldown <= 0 && !ability.ChargeIgnoreCooldown) {
        // A count above the maximum, as an unclamped change can leave, is cut back to the maximum
        // here.
        ability.CurrentCharge =
            ability.CurrentCharge < ability.MaxCharge ? ability.CurrentCharge + 1 : ability.MaxCharge;
        if (ability.CurrentCharge < ability.MaxCharge)
            ability.Cooldown = ability.PeriodModified();
    }
    if (ability.Cooldown > 0)
        ability.Cooldown -=
            Scaled(deltaTime, ability.AbilityModifiers.CooldownSpeedModifier.Apply(1) * AbilitySpeed(ability));
}

void UpdateStageTimer(AbilityBufferElement& ability, FP deltaTime, bool suppressed, AbilityStage nextStage)
{
    // Ending the cast comes before the timer, so a cancelled, disabled or suppressed ability does
    // not reach its next stage even if its time is up.
    if (ability.Cancel || !ability.Enabled || suppressed) {
        ability.Stage = AbilityStage::OnCanceled;
    } else if (ability.StageTimer <= 0) {
        // The timer is tested before it is reduced, so the stage changes one frame after the timer
        // has run down.
        ability.StageTimer = 0;
        ability.Stage = nextStage;
    } else {
        ability.StageTimer -= Scaled(deltaTime, AbilitySpeed(ability));
    }
}

// OnCanceled and OnFinished are left out, so the unit is free again in the frame in which a cast
// enters one of them.
bool OccupiesItsUnit(const AbilityBufferElement& ability)
{
    using enum AbilityStage;
    const AbilityStage stage = ability.Stage;
    return stage == PrepTime || stage == OnCastBegan || stage == Casting || stage == FinishTime;
}

} // namespace

AbilitySystem::AbilitySystem(SimContext& sim) : SimSystem(sim, "AbilitySystem")
{
    AddQuery(Query()
                 .With<UnitComponent, UnitStatsComponent, AbilityComponent, MovementComponent, WeaponComponent,
                       Abilities>());
}

void AbilitySystem::OnDeterministicUpdate()
{
    // Loadouts change before the units are stepped, because the cast queue filled below refers to
    // abilities by their index in the buffer. All commands are applied first, so that one sweep
    // over the units is enough.
    for (const LoadoutCommand& command : m_updateUnitAbilityQueue)
        ChangeUnitType(command);
    if (!m_updateUnitAbilityQueue.empty())
        UpdateUnitAbility(EveryUnitType);
    m_updateUnitAbilityQueue.clear();

    m_world.Each([&](Entity unit, const UnitStatsComponent& stats, MovementComponent& movement,
                     WeaponComponent& weapons, Abilities& abilities) {
        // Both blocks are rebuilt every frame from the abilities that occupy the unit after their
        // step.
        weapons.BlockedByAbility = movement.Blocked = false;
        for (int index = 0; index < std::ssize(abilities); ++index) {
            AbilityBufferElement& ability = abilities[index];
            UpdateAbilityCooldown(ability, m_clock.ScaledDeltaTime);
            UpdateStage(unit, ability, index, static_cast<bool>(stats.UnitState.SuppressAbility));
            if (OccupiesItsUnit(ability)) {
                weapons.BlockedByAbility = true;
                movement.Blocked = !ability.CanCastWhileMoving;
            }
        }
    });

    // An automatic cast targets its own caster and pays its cost. The result is not needed: an
    // ability that is still Ready is queued again in the next frame.
    for (const auto& [caster, abilityId] : m_autoAbilityValidateQueue) {
        Target self = Target::FromEntity(caster);
        TryStartAbilityInternal(m_sim, abilityId, caster, self, false);
    }
    for (const auto& [caster, abilityId] : m_abilityStopAnimationQueue)
        ShowStop(caster, abilityId);
    for (const CastAbilityCmd& command : m_castAbilityQueue)
        ProcessCastAbility(command);
    for (const auto& [caster, abilityId, isOn] : m_abilityOnOffQueue)
        EnqueueAbilityOnOffEvent(m_sim, caster, abilityId, isOn);

    m_autoAbilityValidateQueue.clear();
    m_abilityStopAnimationQueue.clear();
    m_castAbilityQueue.clear();
    m_abilityOnOffQueue.clear();
}

void AbilitySystem::UpdateStage(Entity unit, AbilityBufferElement& ability, int index, bool suppressed)
{
    using Stage = AbilityStage;
    switch (ability.Stage) {
    // Neither stage moves on by itself. Cancel is not looked at during Casting, so a request made
    // then does not stop the effect.
    case Stage::None:
    case Stage::Casting:
        break;
    case Stage::Ready:
        // Drops a request that came while nothing was being cast; otherwise it would end the next
        // cast in its preparation.
        ability.Cancel = false;
        if (ability.Enabled && ability.CastType == AbilityCastType::Auto)
            m_autoAbilityValidateQueue.push_back({unit, ability.Id});
        break;
    case Stage::NoCharge:
        // An ability whose maximum is below 1 stays in NoCharge.
        if (ability.MaxCharge >= 1) {
            ability.Cooldown = ability.PeriodModified();
            ability.CurrentCharge = 0;
            ability.Stage = Stage::Cooldown;
        }
        break;
    case Stage::PrepTime:
        UpdateStageTimer(ability, m_clock.ScaledDeltaTime, suppressed, Stage::OnCastBegan);
        break;
    case Stage::FinishTime:
        UpdateStageTimer(ability, m_clock.ScaledDeltaTime, suppressed, Stage::OnFinished);
        break;
    case Stage::Cooldown:
        // The cooldown was reduced just before this, so Ready can come one frame ahead of the
        // charge, which UpdateAbilityCooldown grants at its next call. That is why AbilityIsReady
        // also looks at the charge.
        if (ability.Cooldown <= 0) {
            ability.Stage = Stage::Ready;
            m_abilityOnOffQueue.push_back({unit, ability.Id, true});
        }
        break;
    case Stage::OnCastBegan:
        m_castAbilityQueue.push_back({unit, index});
        // Set before the queue is served, so that ProcessCastAbility can still turn the stage into
        // OnCanceled.
        ability.Stage = Stage::Casting;
        break;
    case Stage::OnCanceled:
    case Stage::OnFinished:
        // Both flags hold for one cast only, so a cast without cost does not make the following
        // one free.
        ability.Cancel = ability.IgnoreNextCastCost = false;
        // With charges left the ability can be cast again at once, even while the cooldown for the
        // next charge is running.
        ability.Stage = ability.CurrentCharge != 0 ? Stage::Ready : Stage::Cooldown;
        if (ability.CurrentCharge == 0)
            m_abilityOnOffQueue.push_back({unit, ability.Id, false});
        m_abilityStopAnimationQueue.push_back({unit, ability.Id});
        break;
    default:
        throw std::out_of_range("An ability is in no known stage.");
    }
}

void AbilitySystem::ShowStop(Entity caster, int abilityId)
{
    m_sim.Outbox.EnqueueActorEvent(UnitAbilityStopEvent(caster, abilityId, m_world.Get<UnitComponent>(caster)));
}

void AbilitySystem::ProcessCastAbility(const CastAbilityCmd& command)
{
    AbilityBufferElement& ability = m_world.Buffer<AbilityBufferElement>(command.Caster)[command.AbilityIndex];
    const Data::AbilityInfo& info = InfoOf(m_sim, ability);
    // Existence is tested first, since the filter expects a target entity to be a unit. A target
    // that is not a unit goes straight to the filter.
    const bool targetIsGone = ability.Target.IsUnit() && !UnitExists(m_world, ability.Target.Entity);
    if (!targetIsGone && CheckTargetUnitFilter(m_sim, command.Caster, ability.Target, info))
        return EnqueueExecuteAbility(m_sim, ability.Id, command.Caster, ability.Target, ability.IgnoreNextCastCost);

    // The cast is refused before it is executed, which is when costs are paid. The next step leads
    // it to Ready or Cooldown and queues the stop event.
    ability.Stage = AbilityStage::OnCanceled;
    if (Build::OutputDebugLog)
        Platform::Log::Warning(
            "Ability with name <{}> cannot be cast on this target. Target no longer exists or filter failed.",
            info.Name);
}

void AbilitySystem::AddUnitAbility(int unitId, int abilityId)
{
    // The type has to change first, because UpdateUnitAbility compares each unit with the type's
    // revision.
    ChangeUnitType({true, unitId, abilityId});
    UpdateUnitAbility(unitId);
}

void AbilitySystem::RemoveUnitAbility(int unitId, int abilityId)
{
    ChangeUnitType({false, unitId, abilityId});
    UpdateUnitAbility(unitId);
}

void AbilitySystem::ChangeUnitType(const LoadoutCommand& command)
{
    Data::DynamicUnitTypeData& types = m_sim.Data.UnitTypeData.DynamicData;
    // An added id must be known to the ability data, as UpdateUnitAbility dereferences the entry
    // when it builds the new element. A removal needs no such check.
    if (!command.Add)
        types.RemoveUnitAbility(command.UnitId, command.Id);
    else if (command.Id != 0 && m_sim.Data.AbilityData.GetAbility(command.Id))
        types.AddUnitAbility(command.UnitId, command.Id);
}

void AbilitySystem::UpdateUnitAbility(int unitId)
{
    m_world.Each([&](Entity unit, const UnitComponent& identity, AbilityComponent& component, Abilities& abilities) {
        const Data::DynamicUnitInfo* const type = m_sim.Data.UnitTypeData.DynamicData.Find(identity.TypeId());
        // Skips units whose type has no dynamic entry, units of other types, and those that
        // already match the type's current revision.
        if (!type || (unitId != EveryUnitType && unitId != identity.TypeId()) ||
            component.UnitDataRevision == type->Revision)
            return;
        // An ability dropped in mid-cast no longer passes through OnCanceled, so its off and stop
        // events are sent from here.
        const auto dropped = [&](const AbilityBufferElement& ability) {
            if (ability.IsBeingCast() && ability.Stage != AbilityStage::OnCastBegan) {
                EnqueueAbilityOnOffEvent(m_sim, unit, ability.Id, false);
                ShowStop(unit, ability.Id);
            }
        };
        MatchLoadout(abilities, type->AbilityList, dropped,
                     [&](int id) { return NewAbilityElement(*m_sim.Data.AbilityData.GetAbility(id)); });
        // Marks the unit as up to date, so later sweeps pass over it until the type's revision
        // differs again.
        component.UnitDataRevision = type->Revision;
    });
}

} // namespace ZEVO::Engine::Simulation
