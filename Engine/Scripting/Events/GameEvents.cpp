// Decides which of the game's events scripts hear and with what `ZEVO.Triggering...` values: the `ScriptingSystem`
// methods of the simulation's port `IScriptingSystem`.
#include "Engine/Components/Unit.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Scripting/Events/Raise.h"
#include "Engine/Simulation/Effects/Overrides.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Simulation::EffectParties;

// An id that the catalogue lacks gives an empty name instead of a failure. Otherwise the view
// points into the catalogue's item, so nothing is copied here.
template <typename Item>
std::string_view NameOf(const GameData<Item>& catalogue, int id)
{
    return catalogue.Exists(id) ? std::string_view(catalogue.Get(id)->Name) : "";
}

// Scripts get positions as two coordinates, the x and z of the converted vector; y is dropped.
Float2 OnGround(const FVector& position)
{
    return Float3::From(position).xz();
}

// The short form, with the parties alone, leaves the source at its zero value and its name empty.
// The name is copied into a string, so the context does not depend on the view passed in.
EffectContext ContextOf(const EffectParties& parties, EffectDamageSource source = {}, std::string_view sourceName = "")
{
    return EffectContext::From(parties.Caster, parties.Source, parties.Target, parties.TargetLocation, source,
                               std::string(sourceName));
}

/// Scripts hear of weapons and abilities as sources; any other counts as none.
EffectContext ContextOf(const EffectParties& parties, EffectDamageSource source, int sourceId, const SharedData& data)
{
    // The id is looked up in the catalogue that belongs to the source, since the same number can
    // mean a weapon in one and an ability in the other.
    if (source == EffectDamageSource::Weapon)
        return ContextOf(parties, source, NameOf(data.WeaponData, sourceId));
    if (source == EffectDamageSource::Ability)
        return ContextOf(parties, source, NameOf(data.AbilityData, sourceId));
    return ContextOf(parties);
}

/// The fields that tell scripts which definition an event is about.
auto FieldsFor(AbilityFilter*, TriggerContext& context)
{
    // The pointer only selects the overload by its type; callers pass null and it is not read.
    // `std::tie` returns references, so what the caller pushes goes into the context itself and
    // not into copies.
    return std::tie(context.TriggeringAbilityId, context.TriggeringAbilityName);
}

auto FieldsFor(WeaponFilter*, TriggerContext& context)
{
    return std::tie(context.TriggeringWeaponId, context.TriggeringWeaponName);
}

auto FieldsFor(BehaviorFilter*, TriggerContext& context)
{
    return std::tie(context.TriggeringBehaviorId, context.TriggeringBehaviorName);
}

/// An event about one of the unit's abilities, weapons or behaviors.
template <typename Filter>
void RaiseDefinitionEvent(ScriptingSystem& system, const UnitEventManager<Filter>& manager, Entity unit, int id,
                          std::string_view name, Lua::Arguments arguments = {})
{
    // Leaves before any context is changed if no trigger would hear the event.
    if (!IsHeard(manager, unit))
        return;
    ScriptingApi& api = system.GetScriptingApi();
    const auto [idField, nameField] = FieldsFor(static_cast<Filter*>(nullptr), api.Context);
    // The pushes are named locals so that they last through the call below. Unnamed temporaries
    // would end before the triggers run.
    const TriggerContextPush pushedId(idField, id);
    const TriggerContextPush pushedName(nameField, name);
    // The lambda tests the filter on the definition, such as the name of an ability, against the
    // id of this event. It captures by reference, which is fine because the call ends before this
    // function does.
    RaiseUnitEvent(system, manager, unit, arguments, [&](const Filter& filter) { return filter.Passes(api.Sim, id); });
}

/// The closest registration decides: one for this unit in any region hides those for any unit in this region, and is
/// itself hidden by one for both. Those for any unit in any region always run, last.
void RaiseRegionEvent(ScriptingSystem& system, const UnitRegionEventManager& manager, Entity region, Entity unit)
{
    TriggerContext& context = system.GetScriptingApi().Context;
    const TriggerContextPush pushedRegion(context.TriggeringRegion, Region{region});
    const TriggerContextPush pushedUnit(context.TriggeringUnit, Unit{unit});
    // A default entity is null, the key that stands for any region or any unit.
    const Entity any;
    // Take triggers registered for region R with unit U, any region with U, R with any unit, and
    // any with any. An event for R and U then runs the first, third and fourth. Without the first,
    // it runs the second and fourth, and the third is hidden.
    if (!manager.HasTriggers({region, unit}) && manager.HasTriggers({any, unit})) {
        RunTriggers(system, manager, {any, unit});
    } else {
        RunTriggers(system, manager, {region, unit});
        RunTriggers(system, manager, {region, any});
    }
    RunTriggers(system, manager, {any, any});
}

// Used for effects and effect hooks alike. The triggers are found by effect id, without a unit,
// and get the effect context both as a `Triggering` value and as their argument.
void RaiseEffectEvent(ScriptingSystem& system, const EventManager<int>& manager, int effectId,
                      const EffectContext& effect)
{
    ScriptingApi& api = system.GetScriptingApi();
    const TriggerContextPush pushedContext(api.Context.TriggeringEffectContext, effect);
    const TriggerContextPush pushedId(api.Context.TriggeringEffectId, effectId);
    const TriggerContextPush pushedName(api.Context.TriggeringEffectName, NameOf(api.Sim.Data.EffectData, effectId));
    RunTriggers(system, manager, effectId, {effect});
}

} // namespace

void ScriptingSystem::OnUnitSpawn(Entity unit)
{
    RaiseUnitEvent(*this, Triggers.UnitSpawn, unit);
}

void ScriptingSystem::OnUnitDamage(int effectId, const Parties& parties, EffectDamageSource damageSourceType,
                                   int damageSourceId, float amount, bool critical)
{
    const Entity unit = parties.Target;
    // A critical hit raises two events, so it goes on if either is heard. A normal hit goes on
    // only for `UnitDamage`: if just `UnitCriticalDamage` has triggers, it stops here.
    if (!IsHeard(Triggers.UnitDamage, unit) && !(critical && IsHeard(Triggers.UnitCriticalDamage, unit)))
        return;
    TriggerContext& context = m_api.Context;
    // Built once, because both events below use the same context.
    const EffectContext effect = ContextOf(parties, damageSourceType, damageSourceId, m_api.Sim.Data);
    // Stands outside the `try` so that the name also holds for the critical event further down.
    const TriggerContextPush pushedName(context.TriggeringEffectName, NameOf(m_api.Sim.Data.EffectData, effectId));
    try {
        const TriggerContextPush pushedCritical(context.TriggeringEffectIsCritical, critical);
        const TriggerContextPush pushedContext(context.TriggeringEffectContext, effect);
        // The unit is the one that was hit, not the one that dealt the damage. The amount comes
        // first in the arguments.
        RaiseUnitEvent(*this, Triggers.UnitDamage, unit, {amount, Unit{unit}},
                       [&](const CriticalFilter& filter) { return filter.Passes(critical); });
    } catch (const std::invalid_argument& contradictoryFilter) {
        // `CriticalFilter::Passes` throws if both of its flags are set. That ends the walk over
        // the damage triggers, is logged through the host, and skips the critical event as well.
        return m_engine.Host().LogApplicationException(contradictoryFilter.what());
    }
    if (critical) {
        const TriggerContextPush pushedContext(context.TriggeringEffectContext, effect);
        // Passes no test for critical hits, as the branch itself already ensures that.
        RaiseUnitEvent(*this, Triggers.UnitCriticalDamage, unit, {amount, Unit{unit}});
    }
}

void ScriptingSystem::OnUnitHeal(const Parties& parties, float amount)
{
    // Checked first so that no effect context is built for a heal that nobody hears.
    if (!IsHeard(Triggers.UnitHeal, parties.Target))
        return;
    const TriggerContextPush pushed(m_api.Context.TriggeringEffectContext, ContextOf(parties));
    RaiseUnitEvent(*this, Triggers.UnitHeal, parties.Target, {amount, Unit{parties.Target}});
}

void ScriptingSystem::OnUnitDied(Entity unit, Entity killingUnit)
{
    // The triggers are those of the unit that died; its killer is handed over as the argument.
    RaiseUnitEvent(*this, Triggers.UnitDied, unit, {Unit{killingUnit}});
}

void ScriptingSystem::OnUnitRemoved(Entity unit)
{
    // The event must come before the cleanup. The other way round, the triggers registered on this
    // unit would be gone before they could hear of its removal.
    RaiseUnitEvent(*this, Triggers.UnitRemoved, unit);
    Triggers.RemoveAllTriggersFromEntity(unit);
}

void ScriptingSystem::OnUnitMoveCommand(Entity unit, const FVector& targetPosition)
{
    RaiseUnitEvent(*this, Triggers.UnitMoveCommand, unit, {OnGround(targetPosition)});
}

void ScriptingSystem::OnUnitUseWeapon(Entity unit, int weaponId, Entity target, const FVector& targetPosition)
{
    // The simulation gives only the id of a weapon, so its name is looked up here, while the
    // ability and behavior events below receive theirs.
    RaiseDefinitionEvent(*this, Triggers.UseWeapon, unit, weaponId, NameOf(m_api.Sim.Data.WeaponData, weaponId),
                         {Unit{target}, OnGround(targetPosition)});
}

void ScriptingSystem::OnUnitSelected(Entity unit)
{
    RaiseUnitEvent(*this, Triggers.UnitSelected, unit);
}

void ScriptingSystem::OnUnitDeselected(Entity unit)
{
    RaiseUnitEvent(*this, Triggers.UnitDeselected, unit);
}

void ScriptingSystem::OnUnitIdle(Entity unit)
{
    RaiseUnitEvent(*this, Triggers.UnitIdle, unit);
}

void ScriptingSystem::OnUnitEnterRegion(Entity region, Entity unit)
{
    RaiseRegionEvent(*this, Triggers.UnitEnterRegion, region, unit);
}

void ScriptingSystem::OnUnitLeaveRegion(Entity region, Entity unit)
{
    RaiseRegionEvent(*this, Triggers.UnitLeaveRegion, region, unit);
}

void ScriptingSystem::OnUnitAbilityOnOff(Entity unit, int abilityId, Name name, bool isOn)
{
    // Raises just the combined event, with the new state as its argument. The separate `AbilityOn`
    // and `AbilityOff` events have their own methods, and neither is raised from here.
    RaiseDefinitionEvent(*this, Triggers.AbilityOnOff, unit, abilityId, name, {isOn});
}

void ScriptingSystem::OnUnitAbilityOn(Entity unit, int abilityId, Name name)
{
    RaiseDefinitionEvent(*this, Triggers.AbilityOn, unit, abilityId, name);
}

void ScriptingSystem::OnUnitAbilityOff(Entity unit, int abilityId, Name name)
{
    RaiseDefinitionEvent(*this, Triggers.AbilityOff, unit, abilityId, name);
}

void ScriptingSystem::OnUnitActivateAbility(Entity unit, int abilityId, Name name)
{
    RaiseDefinitionEvent(*this, Triggers.ActivateAbility, unit, abilityId, name);
}

void ScriptingSystem::OnUnitDeactivateAbility(Entity unit, int abilityId, Name name)
{
    RaiseDefinitionEvent(*this, Triggers.DeactivateAbility, unit, abilityId, name);
}

void ScriptingSystem::OnUnitCastAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position)
{
    RaiseDefinitionEvent(*this, Triggers.CastAbility, unit, abilityId, name, {Unit{target}, OnGround(position)});
}

void ScriptingSystem::OnUnitUseAbility(Entity unit, int abilityId, Name name, Entity target, const FVector& position)
{
    RaiseDefinitionEvent(*this, Triggers.UseAbility, unit, abilityId, name, {Unit{target}, OnGround(position)});
}

void ScriptingSystem::OnUnitBehaviorAdd(const Parties& parties, int behaviorId, Name name)
{
    // The event belongs to the unit that has the behavior, the target of the parties. The caster
    // is reachable through the context in the arguments, which names no weapon or ability as
    // source.
    RaiseDefinitionEvent(*this, Triggers.BehaviorAdd, parties.Target, behaviorId, name, {ContextOf(parties)});
}

void ScriptingSystem::OnUnitBehaviorStackIncrease(const Parties& parties, int behaviorId, Name name, int delta)
{
    RaiseDefinitionEvent(*this, Triggers.BehaviorStackIncrease, parties.Target, behaviorId, name,
                         {ContextOf(parties), delta});
}

void ScriptingSystem::OnUnitBehaviorStackDecrease(const Parties& parties, int behaviorId, Name name, int delta)
{
    // `delta` is passed on as it comes, as for an increase; its sign is not changed here.
    RaiseDefinitionEvent(*this, Triggers.BehaviorStackDecrease, parties.Target, behaviorId, name,
                         {ContextOf(parties), delta});
}

void ScriptingSystem::OnUnitBehaviorRemoved(Entity unit, int behaviorId, Name name)
{
    // No parties are known here, so these triggers get no effect context, unlike those for adding
    // or stacking.
    RaiseDefinitionEvent(*this, Triggers.BehaviorRemove, unit, behaviorId, name);
}

void ScriptingSystem::OnUnitBehaviorExpire(Entity unit, int behaviorId, Name name)
{
    RaiseDefinitionEvent(*this, Triggers.BehaviorExpire, unit, behaviorId, name);
}

void ScriptingSystem::OnUnitBehaviorEnabledDisabled(bool enabled, Entity unit, int behaviorId, Name name)
{
    // The conditional picks one of two managers by reference, without a copy, which needs both to
    // have the same type.
    RaiseDefinitionEvent(*this, enabled ? Triggers.BehaviorEnabled : Triggers.BehaviorDisabled, unit, behaviorId, name);
}

void ScriptingSystem::OnEffect(int effectId, const Parties& parties)
{
    // Spares building the context for effects without a registration.
    if (HasEffect(effectId))
        RaiseEffectEvent(*this, Triggers.Effects, effectId, ContextOf(parties));
}

const Simulation::EffectFieldOverwriteSystem* ScriptingSystem::EffectOverwrites() const
{
    // The system keeps ownership. The result is null while there are no overwrites.
    return m_effectFieldOverwrites.get();
}

void ScriptingSystem::OnEffectHook(int effectId, Simulation::EffectHookContext& hook)
{
    // Makes the hook reachable for API functions that the triggers call. It points to the caller's
    // object, so it must not be kept beyond this call.
    const TriggerContextPush pushed(m_currentEffectHook, &hook);
    const Simulation::EffectCall& call = hook.Call;
    const World& world = m_api.Sim.World;
    // A target that still exists is asked for its location now. If there is none, or it is gone,
    // the location stored in the call is used, so a hook on a point on the ground also gets a
    // position.
    const FVector location =
        UnitExists(world, call.Target.Entity) ? call.Target.GetLocation(world) : call.Target.Location;
    const Parties parties{call.Caster.Entity, call.Source.Entity, call.Target.Entity, location};
    // Unlike `OnEffect`, a hook knows what the caster used, so scripts can also learn the name of
    // the weapon or ability.
    RaiseEffectEvent(*this, Triggers.EffectHooks, effectId,
                     ContextOf(parties, call.Caster.Source, call.Caster.SourceId, m_api.Sim.Data));
}

void ScriptingSystem::OnGoldChanged(int playerId, float amountChanged)
{
    // The event concerns a player and no unit, so it is raised on the null entity, where triggers
    // on any unit are kept. Scripts get the change as an integer.
    RaiseUnitEvent(*this, Triggers.GoldChanged, Entity(), {playerId, Platform::TruncateToInt32(amountChanged)});
}

void ScriptingSystem::OnWaveStatusChange(int waveId, Name status)
{
    // The wave and its status reach the triggers through the context alone; there are no
    // arguments.
    const TriggerContextPush pushedId(m_api.Context.TriggeringWaveId, waveId);
    const TriggerContextPush pushedStatus(m_api.Context.TriggeringWaveStatus, status);
    RaiseUnitEvent(*this, Triggers.WaveStatusChange, Entity());
}

void ScriptingSystem::OnWaveCalled(float remainingSeconds)
{
    RaiseUnitEvent(*this, Triggers.CallWave, Entity(), {remainingSeconds});
}

void ScriptingSystem::OnGenerateNextWave(int waveId)
{
    const TriggerContextPush pushed(m_api.Context.TriggeringWaveId, waveId);
    // A slot and not a manager: there is no key to look up and no filter to pass.
    RunSlot(*this, Triggers.NextSpawnWave);
}

void ScriptingSystem::OnGameEnd(bool victory)
{
    // Runs one of the two slots, never both.
    RunSlot(*this, victory ? Triggers.Victory : Triggers.Defeat);
}

} // namespace ZEVO::Engine::Scripting
