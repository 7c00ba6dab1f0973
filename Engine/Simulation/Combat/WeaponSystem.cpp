// Decides how an attack moves through its stages, when its effect is queued and whether it is a critical hit; see
// WeaponSystem.h.

#include "Engine/Simulation/Combat/WeaponSystem.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/Targets.h"
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Units/Loadout.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Weapons = Platform::DynamicBuffer<WeaponBufferElement>;

// Applied to 1, the modifier yields a bare factor for time: at 2, a weapon's timers run down twice
// as fast.
FP AttackSpeed(const WeaponBufferElement& weapon)
{
    return weapon.WeaponModifiers.AttackSpeedModifier.Apply(1);
}

void UpdateStageTimer(WeaponBufferElement& weapon, FP step, WeaponStage nextStage)
{
    // The test comes before the subtraction, so the change of stage takes a frame of its own. With
    // a timer of 0.25 and steps of 0.1, three frames bring it to -0.05 and the fourth changes the
    // stage. The overshoot is dropped, not carried into the next stage.
    if (weapon.StageTimer <= 0) {
        weapon.StageTimer = 0;
        weapon.Stage = nextStage;
    } else {
        weapon.StageTimer -= step;
    }
}

/// Always takes a draw.
bool RollCriticalHit(SimContext& sim, const WeaponBufferElement& weapon)
{
    return sim.Random.NextFP() <
           weapon.WeaponModifiers.CriticalChanceModifier.Apply(InfoOf(sim, weapon).CriticalChance);
}

void EnqueueWeaponEffect(SimContext& sim, Entity attacker, WeaponBufferElement& weapon, bool criticalHit)
{
    const Data::WeaponInfo& info = InfoOf(sim, weapon);
    // The cooldown starts at the damage point, so the back swing runs within it: with a period of
    // 2 and a back swing of 0.5, about 1.5 remain when the swing is over.
    weapon.CooldownTimer = info.Stats.Period;
    // A critical hit without an effect of its own falls back on the normal one; the caster's flag
    // still marks it as critical.
    const int effectId =
        criticalHit && info.CriticalEffectRef.Id() != 0 ? info.CriticalEffectRef.Id() : info.EffectRef.Id();
    EffectCaster caster = EffectCaster::WeaponCaster(attacker, weapon.Id, sim.World);
    caster.IsCriticalHit = criticalHit;
    // A plain attack whose target has died is sent to the target's last known position. A channel
    // needs the entity itself, so nothing is queued once that has gone.
    if (!weapon.Channeled)
        EnqueueEffect(sim, effectId, caster, attacker,
                      IsLivingUnit(sim.World, weapon.Target) ? Target::FromEntity(weapon.Target)
                                                             : Target::FromLocation(weapon.TargetPosition));
    else if (UnitExists(sim.World, weapon.Target))
        EnqueueChannelingEffect(sim, effectId, caster, attacker, weapon.Target, weapon.Id);
    // This event and the next go out even when no channeling effect was queued.
    EnqueueOnUnitUseWeaponEvent(sim, attacker, weapon.Id, weapon.Target, weapon.TargetPosition);

    sim.Outbox.EnqueueActorEvent(
        UnitWeaponDamagePointEvent(attacker, weapon.Id, sim.World.Get<UnitComponent>(attacker)));
}

} // namespace

WeaponSystem::WeaponSystem(SimContext& sim) : SimSystem(sim, "WeaponSystem")
{
    AddQuery(Query().With<PositionComponent, UnitComponent, UnitStatsComponent, WeaponComponent, Weapons>());
    AddQuery(Query().With<Weapons>());
}

void WeaponSystem::OnDeterministicUpdate()
{
    // All the unit types are changed first and the units matched once afterwards, so many commands
    // cost a single pass over the units.
    for (const LoadoutCommand& command : m_updateUnitWeaponQueue)
        ChangeUnitType(command);
    if (!m_updateUnitWeaponQueue.empty())
        UpdateUnitWeapon(EveryUnitType);
    m_updateUnitWeaponQueue.clear();

    m_world.Each([&](Entity unit, const UnitStatsComponent& stats, WeaponComponent& component, Weapons& weapons) {
        // Once an ability has interrupted one weapon, it interrupts all that follow it.
        bool interrupted = stats.UnitState.SuppressWeapon || stats.Dead();
        for (int index = 0; index < std::ssize(weapons); ++index) {
            WeaponBufferElement& weapon = weapons[index];
            interrupted |= !weapon.IndependentPreBackSwing && component.BlockedByAbility;
            UpdateWeapon(unit, component, weapon, index, interrupted);
            // Follows the target while it lives. When it dies the last position stays, and an
            // attack that carries on regardless is aimed there.
            if (stats.Alive() && weapon.Enabled && IsLivingUnit(m_world, weapon.Target))
                weapon.TargetPosition = m_world.Get<PositionComponent>(weapon.Target).Value;
        }
    });

    // The queued starts and stops are sent before the damage points below, so the actor events of
    // a swing that began before this update keep their order.
    for (const PlayAnimationCmd& command : m_playAnimationQueue)
        Show(command);
    m_playAnimationQueue.clear();

    auto next = m_castEffectQueue.begin();
    // `next` moves past a command before its result is known, so the one that returns false is
    // erased too. If B of A, B and C is out of range, A and B go and C waits for the next update.
    while (next != m_castEffectQueue.end() && ProcessCastEffect(*next++)) {
    }
    m_castEffectQueue.erase(m_castEffectQueue.begin(), next);

    // Comes last, so channels that began in this update are checked in it as well.
    ProcessChannelingWeapons();
}

void WeaponSystem::UpdateWeapon(Entity unit, WeaponComponent& component, WeaponBufferElement& weapon, int index,
                                bool interrupted)
{
    // Attack speed shortens the cooldown as well as the swings: at 1.5, a period of 3 passes in 2.
    const FP step = m_clock.ScaledDeltaTime * AttackSpeed(weapon);
    // The cooldown stands still during a channel, so the whole period follows once the channel has
    // ended.
    if (weapon.CooldownTimer > 0 && weapon.Stage != WeaponStage::Channeling)
        weapon.CooldownTimer -= step;
    // Only marks the swing. The stop event and the release of the unit come in the next update, in
    // the OnCanceled case below.
    if (weapon.IsSwinging() && (interrupted || !weapon.Enabled)) {
        weapon.Stage = WeaponStage::OnCanceled;
        return;
    }

    switch (weapon.Stage) {
    case WeaponStage::PreSwing:
        UpdateStageTimer(weapon, step, WeaponStage::OnDamagePoint);
        break;
    case WeaponStage::OnDamagePoint:
        // The effect waits until every unit has been updated, while the weapon moves on to its
        // next stage here. `ProcessCastEffect` runs later in the same update and may still
        // overrule that stage with a cancel.
        m_castEffectQueue.push_back({unit, weapon.Id, index});
        AfterDamagePoint(unit, weapon, index);
        break;
    case WeaponStage::BackSwing:
        UpdateStageTimer(weapon, step, WeaponStage::OnFinished);
        break;
    case WeaponStage::Cooldown:
        if (weapon.CooldownTimer <= 0)
            weapon.Stage = WeaponStage::Ready;
        break;
    case WeaponStage::OnCanceled:
    case WeaponStage::OnFinished:
        // Another weapon may be the one that holds the unit, if this one swings independently. Its
        // claim must stay.
        if (component.CurrentFiringWeaponId == weapon.Id)
            component.CurrentFiringWeaponId = 0;
        // A swing canceled before its damage point has set no new period, so it waits only for
        // what is left of the old one.
        weapon.Stage = WeaponStage::Cooldown;
        m_playAnimationQueue.push_back({ActorEventType::UnitWeaponStop, unit, weapon.Id});
        break;
    // Ready waits for `StartWeapon`, and Channeling for `ProcessChannelingWeapons` to end it.
    default:
        break;
    }
}

void WeaponSystem::StartWeapon(Entity unit, Entity target, int weaponIndex)
{
    WeaponBufferElement& weapon = m_world.Buffer<WeaponBufferElement>(unit).at(weaponIndex);
    const Data::WeaponStats& stats = InfoOf(m_sim, weapon).Stats;
    // Equal bounds take no draw, so weapons with a fixed delay leave the shared random sequence as
    // it was. A draw here would shift every later one.
    const FP delay = stats.RandomPreSwingDelayMin == stats.RandomPreSwingDelayMax
                         ? stats.RandomPreSwingDelayMin
                         : m_sim.Random.Next(stats.RandomPreSwingDelayMin, stats.RandomPreSwingDelayMax);
    weapon.Target = target;
    weapon.TargetPosition = m_world.Get<PositionComponent>(target).Value;
    // The direction is fixed for the whole attack, unlike the position, which each update
    // refreshes.
    weapon.TargetDirection = weapon.TargetPosition - m_world.Get<PositionComponent>(unit).Value;
    weapon.Stage = WeaponStage::PreSwing;
    weapon.StageTimer = delay + stats.PreSwing;
    // Claims the unit for this weapon until the swing finishes or is canceled. Independent weapons
    // make no claim and so can swing beside others.
    if (!weapon.IndependentPreBackSwing)
        m_world.Get<WeaponComponent>(unit).CurrentFiringWeaponId = weapon.Id;

    // After a pre-swing the hit is rolled again, and this roll only picks the animation.
    const bool critical = RollCriticalHit(m_sim, weapon);
    // The attack's animation is decided here: a `UnitWeaponStart` actor event (sent by `Show`) that lasts until the
    // back swing is over, at the weapon's attack speed. The unit's actors carry it out: their definition picks the
    // clip, `BaseActorController::MatchActionTerm` keeps the weapon as its clip key, and
    // `ModelActorController::PlayAnimation` stretches the clip to this duration.
    const FP duration = (weapon.StageTimer + weapon.BackSwingDuration + m_clock.ScaledDeltaTime) / AttackSpeed(weapon);
    // Timers run faster by the attack speed, so the duration is divided by it: 0.3 of pre-swing,
    // 0.5 of back swing and a frame of 0.1 make 0.9, which lasts 0.6 at a speed of 1.5. The
    // command waits in the queue until the next update.
    m_playAnimationQueue.push_back({ActorEventType::UnitWeaponStart, unit, weapon.Id, target, duration,
                                    weapon.TargetDirection.x0z().normalized(), critical});
    // With neither pre-swing nor delay, the damage point falls within this call. The roll above
    // then counts for the hit too, and `ProcessCastEffect` is not involved.
    if (weapon.StageTimer <= 0) {
        EnqueueWeaponEffect(m_sim, unit, weapon, critical);
        AfterDamagePoint(unit, weapon, weaponIndex);
    }
}

void WeaponSystem::AfterDamagePoint(Entity unit, WeaponBufferElement& weapon, int index)
{
    if (weapon.Channeled) {
        weapon.Stage = WeaponStage::Channeling;
        // The entry keeps its own copy of the target, and it is that copy that is checked for as
        // long as the channel lasts.
        m_channelingEntityList.push_back({unit, weapon.Target, index});
    } else {
        weapon.SetToBackSwing();
    }
}

void WeaponSystem::Show(const PlayAnimationCmd& command)
{
    // A unit can be gone by the time its queued command is shown, and its component is read next.
    if (!UnitExists(m_world, command.Attacker))
        return;
    const UnitComponent& unit = m_world.Get<UnitComponent>(command.Attacker);
    m_sim.Outbox.EnqueueActorEvent(command.Type == ActorEventType::UnitWeaponStart
                                       ? UnitWeaponStartEvent(command.Attacker, command.WeaponId, unit,
                                                              command.Defender, command.Direction, command.Duration,
                                                              command.IsCriticalHit)
                                       : UnitWeaponStopEvent(command.Attacker, command.WeaponId, unit));
}

bool WeaponSystem::ProcessCastEffect(const CastEffectCmd& command)
{
    // While a damage point was postponed, the unit's weapons may have changed.
    WeaponBufferElement* const weapon = WeaponAt(command.Attacker, command.WeaponIndex);
    // True means that the command is settled, here by dropping it, and that the caller may go on
    // to the next.
    if (!weapon || weapon->Id != command.WeaponId)
        return true;

    const Data::WeaponInfo& info = InfoOf(m_sim, *weapon);
    // A weapon with `ForceCastFollowthrough` attacks even though its target has died; any other
    // gives up and forgets the target.
    if (!IsLivingUnit(m_world, weapon->Target) && !info.ForceCastFollowthrough) {
        weapon->Stage = WeaponStage::OnCanceled;
        weapon->Target = {};
        return true;
    }
    // The buffer lets a target step back during the pre-swing: with a range of 10 and a buffer of
    // 2, the attack still lands at 12. A negative buffer switches the check off.
    const FP reach = Data::ExtendedRange(ModifiedRange(info.Stats, *weapon), command.Attacker, weapon->Target, m_world,
                                         info.DistanceCheckMode, info.DistanceExtendMode) +
                     info.Stats.BufferRange;
    if (info.Stats.BufferRange >= 0 &&
        GroundDistanceSquared(m_world, command.Attacker, weapon->TargetPosition) > reach * reach) {
        // Replaces the stage that `AfterDamagePoint` has already set.
        weapon->Stage = WeaponStage::OnCanceled;
        return false;
    }
    EnqueueWeaponEffect(m_sim, command.Attacker, *weapon, RollCriticalHit(m_sim, *weapon));
    return true;
}

void WeaponSystem::ProcessChannelingWeapons()
{
    // The index advances only past entries that stay. A removed one is replaced by the last, which
    // must be checked in the same place: when A of A, B, C ends, the list is C, B and the index is
    // still 0.
    for (std::size_t i = 0; i < m_channelingEntityList.size();) {
        const auto [attacker, target, index] = m_channelingEntityList[i];
        WeaponBufferElement* const weapon = WeaponAt(attacker, index);
        // The order matters. The range test is true for a missing weapon, so `weapon` is known to
        // exist by the time the filter is read through it.
        if (UnitExists(m_world, attacker) && IsLivingUnit(m_world, target) &&
            !TargetIsOutOfWeaponRange(m_sim, attacker, target, index) &&
            FilterIncludes(m_world, InfoOf(m_sim, *weapon).TargetFilter, attacker, target)) {
            ++i;
            continue;
        }
        // The unit or its weapon may be gone; then only the entry is removed.
        if (weapon)
            weapon->SetToBackSwing();
        m_channelingEntityList[i] = m_channelingEntityList.back();
        m_channelingEntityList.pop_back();
    }
}

WeaponBufferElement* WeaponSystem::WeaponAt(Entity unit, int index) const
{
    // The queues hold an index and look the weapon up anew each time, because a unit's weapons can
    // change between updates. The index must not be negative.
    Weapons* const weapons = m_world.TryBuffer<WeaponBufferElement>(unit);
    return weapons && index < std::ssize(*weapons) ? &(*weapons)[index] : nullptr;
}

void WeaponSystem::AddUnitWeapon(int unitId, int weaponId)
{
    ChangeUnitType({true, unitId, weaponId});
    UpdateUnitWeapon(unitId);
}

void WeaponSystem::RemoveUnitWeapon(int unitId, int weaponId)
{
    ChangeUnitType({false, unitId, weaponId});
    UpdateUnitWeapon(unitId);
}

void WeaponSystem::ChangeUnitType(const LoadoutCommand& command)
{
    Data::DynamicUnitTypeData& types = m_sim.Data.UnitTypeData.DynamicData;
    // A weapon is added only if there is data for it, since `UpdateUnitWeapon` later reads that
    // data without a test. Removal needs no such check.
    if (!command.Add)
        types.RemoveUnitWeapon(command.UnitId, command.Id);
    else if (command.Id != 0 && m_sim.Data.WeaponData.Get(command.Id))
        types.AddUnitWeapon(command.UnitId, command.Id);
}

void WeaponSystem::UpdateUnitWeapon(int unitId)
{
    m_world.Each([&](Entity unit, const UnitComponent& identity, WeaponComponent& component, Weapons& weapons) {
        // Types without dynamic data have nothing to match. An equal revision means that the unit
        // has already been brought up to date, so a repeated call leaves it alone.
        const Data::DynamicUnitInfo* const type = m_sim.Data.UnitTypeData.DynamicData.Find(identity.TypeId());
        if (!type || (unitId != EveryUnitType && unitId != identity.TypeId()) ||
            component.UnitDataRevision == type->Revision)
            return;
        // Runs while the element still exists. Once erased, the weapon never reaches its
        // OnCanceled stage, so the stop event and the release of the unit have to happen here;
        // otherwise the unit would go on naming a weapon it no longer has.
        const auto dropped = [&](const WeaponBufferElement& weapon) {
            if (weapon.IsCasting())
                Show({ActorEventType::UnitWeaponStop, unit, weapon.Id});
            if (component.CurrentFiringWeaponId == weapon.Id)
                component.CurrentFiringWeaponId = 0;
        };
        MatchLoadout(weapons, type->WeaponList, dropped,
                     [&](int id) { return NewWeaponElement(*m_sim.Data.WeaponData.GetWeaponInfo(id)); });
        component.UnitDataRevision = type->Revision;
    });
}

} // namespace ZEVO::Engine::Simulation
