// Decides a new unit's weapons, abilities, passive behaviours and tags from its type, and what a morph keeps of them.

#include "Engine/Simulation/Units/Loadout.h"

#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/TagSystem.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using StackGroups = Platform::DynamicBuffer<PassiveBehaviorStackProgressBufferElement>;

/// A passive behaviour as it was before a morph.
struct SavedPassiveBehavior {
    // A copy, because the element in the unit's buffer is gone by the time it is restored.
    PassiveBehaviorBufferElement Behavior;
    StackGroups Groups;
};

// The type must have an entry in the dynamic data, since the result of the lookup is dereferenced
// at once.
const DynamicUnitInfo& ListsOf(const SimContext& sim, const UnitInfo& type)
{
    return *sim.Data.UnitTypeData.DynamicData.Find(type.Id);
}

/// An action by which the unit changes one of its own passive behaviours.
Action OwnPassiveBehaviorAction(SimContext& sim, ActionType type, Entity unit, int behaviorId, int stackCount)
{
    // Caster, source and target are all the same unit.
    return {.Type = type,
            .Caster = EffectCaster::OtherCaster(unit, sim.World),
            .EffectSource = EffectSource::UnitEffectSource(unit, sim.World),
            .Target = Target::FromEntity(unit),
            .Id = behaviorId,
            .StackCount = stackCount};
}

/// Returns those that persist.
std::vector<SavedPassiveBehavior> RemoveAllPassiveBehaviors(SimContext& sim, Entity unit)
{
    // Taken by value, not by reference: the removals below change the unit's buffer, while both
    // loops must walk the list as it was at the start.
    const auto behaviors = sim.World.Buffer<PassiveBehaviorBufferElement>(unit);
    std::vector<SavedPassiveBehavior> persisting;
    for (const PassiveBehaviorBufferElement& behavior : behaviors) {
        // The stack groups live on an entity of their own, which goes with the removal, so they
        // are copied out first. A behaviour without such a buffer is saved with empty groups.
        const auto* groups = sim.World.TryGet<StackGroups>(behavior.StackBufferEntity);
        if (behavior.PersistThroughMorph)
            persisting.push_back({behavior, groups ? *groups : StackGroups()});
    }
    // A second loop, so that everything is saved before the first removal can have side effects.
    // The persisting behaviours are removed as well; their flag travels with the action.
    for (const PassiveBehaviorBufferElement& behavior : behaviors) {
        Action removal = OwnPassiveBehaviorAction(sim, ActionType::RemovePassiveBehavior, unit, behavior.BehaviorId, 0);
        removal.PersistThroughMorph = behavior.PersistThroughMorph;
        sim.Actions->ExecuteAction(removal);
    }
    return persisting;
}

// Works in two steps: applying the behaviour anew gives it valid tags and a stack entity, then the
// saved element is written over the new one to bring back the state that the action does not
// carry.
void RestorePassiveBehavior(SimContext& sim, Entity unit, SavedPassiveBehavior saved)
{
    Action application = OwnPassiveBehaviorAction(sim, ActionType::ApplyPassiveBehaviorInternal, unit,
                                                  saved.Behavior.BehaviorId, saved.Behavior.StackCount);
    application.Duration = saved.Behavior.Duration;
    application.HasDuration = true;
    application.PersistThroughMorph = true;
    sim.Actions->ExecuteAction(application);

    // Fetched only after the action has run, since that changes the buffer and an earlier
    // reference or iterator could dangle.
    auto& behaviors = sim.World.Buffer<PassiveBehaviorBufferElement>(unit);
    const auto fresh =
        std::ranges::find(behaviors, saved.Behavior.BehaviorId, &PassiveBehaviorBufferElement::BehaviorId);
    // The application may have left no such behaviour on the unit; the saved state is then
    // dropped.
    if (fresh == behaviors.end())
        return;
    // Must come before the overwrite, which would copy the flag and so hide that a switch was due.
    // `fresh` is used again afterwards, so the switch must not add or remove elements of this
    // buffer.
    if (fresh->Enabled != saved.Behavior.Enabled)
        SwitchPassiveBehaviorSilently(sim, unit, *fresh, saved.Behavior.Enabled);
    // The old tags and stack entity went with the removal.
    saved.Behavior.AppliedTagInstanceId = fresh->AppliedTagInstanceId;
    saved.Behavior.StackBufferEntity = fresh->StackBufferEntity;
    *fresh = saved.Behavior;
    // By now this is the new stack entity, as the saved handle was replaced above.
    if (auto* groups = sim.World.TryGet<StackGroups>(fresh->StackBufferEntity))
        *groups = std::move(saved.Groups);
}

} // namespace

// Timer and stage follow the same flag, so they agree: with a period of 2 and an initial cooldown
// the weapon starts in Cooldown with 2 left, otherwise in Ready with 0.
WeaponBufferElement NewWeaponElement(const WeaponInfo& weapon)
{
    const auto& stats = weapon.Stats;
    return {.Id = weapon.Id,
            .BackSwingDuration = stats.BackSwing,
            .Channeled = weapon.Channeled,
            .IndependentPreBackSwing = weapon.IndependentPreAndBackSwing,
            .FamilyId = weapon.WeaponFamilyId,
            .Enabled = !weapon.Disabled,
            .CooldownTimer = stats.UseInitialCooldown ? stats.Period : 0,
            .Stage = stats.UseInitialCooldown ? WeaponStage::Cooldown : WeaponStage::Ready,
            .UseCooldownOnEnable = stats.UseCooldownOnEnable,
            .Cooldown = stats.Period};
}

AbilityBufferElement NewAbilityElement(const AbilityInfo& ability)
{
    const Views::Ability proto = ability.Proto;
    AbilityBufferElement element{
        .Id = ability.Id,
        .CastType = static_cast<AbilityCastType>(ability.CastType),
        .PrepTime = ability.PrepTime,
        .FinishTime = ability.FinishTime,
        .CanCastWhileMoving = proto.CanCastWhileMoving(),
        .PeriodBase = ability.Period,
        .Enabled = !proto.Disabled(),
        .ChargeIgnoreCooldown = proto.ChargeIgnoreCooldown(),
        .Hide = proto.Hide(),
        .Highlight = proto.Highlight(),
        .MaxCharge = ability.MaxCharge < 0 ? AbilityBufferElement::UnlimitedCharges : ability.MaxCharge,
        .Stage = AbilityStage::Ready,
        .UseCooldownOnEnable = proto.Stats().UseCooldownOnEnable(),
    };
    // Zero charges win over an initial cooldown. A maximum of 3 without initial cooldown starts
    // Ready with 3 charges; with one, it starts in Cooldown and no charges are granted here.
    if (ability.MaxCharge == 0) {
        element.Stage = AbilityStage::NoCharge;
    } else if (proto.Stats().UseInitialCooldown()) {
        // Asked of the element, not of the ability data, and so only after the base period has
        // been filled in.
        element.Cooldown = element.PeriodModified();
        element.Stage = AbilityStage::Cooldown;
    } else {
        // A negative maximum means unlimited: -1 sets the cap to UnlimitedCharges above, while the
        // current charge starts at 0 rather than -1.
        element.CurrentCharge = std::max(ability.MaxCharge, 0);
    }
    return element;
}

void InitWeaponData(SimContext& sim, Entity unit, const UnitInfo& type)
{
    const DynamicUnitInfo& lists = ListsOf(sim, type);
    // Returning before the reset also leaves the old data revision in the component, matching the
    // weapons that stay.
    if (lists.WeaponList.empty())
        return;
    sim.World.Get<WeaponComponent>(unit) = {.UnitDataRevision = lists.Revision};
    auto& weapons = sim.World.Buffer<WeaponBufferElement>(unit);
    weapons.clear();
    for (const int id : lists.WeaponList)
        weapons.push_back(NewWeaponElement(*sim.Data.WeaponData.GetWeaponInfo(id)));
}

void InitAbilityData(SimContext& sim, Entity unit, const UnitInfo& type)
{
    const DynamicUnitInfo& lists = ListsOf(sim, type);
    sim.World.Get<AbilityComponent>(unit) = {.UnitDataRevision = lists.Revision};
    auto& abilities = sim.World.Buffer<AbilityBufferElement>(unit);
    // Unlike weapons, abilities are cleared even if the new type lists none.
    abilities.clear();
    for (const int id : lists.AbilityList)
        abilities.push_back(NewAbilityElement(*sim.Data.AbilityData.GetAbility(id)));

    const int onStart = type.Proto.References().OnStartAbilityId();
    if (onStart == 0)
        return;
    // The ability to be started must be in the buffer, but not twice. With a list of 5 and 7, an
    // on-start id of 9 gives 5, 7, 9, while an id of 7 adds nothing.
    if (std::ranges::count(lists.AbilityList, onStart) == 0)
        abilities.push_back(NewAbilityElement(*sim.Data.AbilityData.GetAbility(onStart)));
    EnqueueStartAbility(sim, onStart, unit, Target::FromEntity(unit));
}

void InitPassiveBehaviors(SimContext& sim, Entity unit, const UnitInfo& type, bool morph)
{
    ActorEvent morphEvent = UnitEvent(sim, ActorEventType::UnitMorph, unit);
    morphEvent.MorphTargetUnitType = type.Id;

    std::vector<SavedPassiveBehavior> persisting = RemoveAllPassiveBehaviors(sim, unit);
    if (morph)
        sim.Outbox.EnqueueActorEvent(morphEvent);
    // Restored before the type's own list is applied. A behaviour that is both saved and listed is
    // therefore applied a second time below, with one stack, on top of its restored state.
    for (SavedPassiveBehavior& saved : persisting)
        RestorePassiveBehavior(sim, unit, std::move(saved));
    for (const int id : ListsOf(sim, type).BehaviorList)
        sim.Actions->ExecuteAction(
            OwnPassiveBehaviorAction(sim, ActionType::ApplyPassiveBehaviorInternal, unit, id, 1));
}

void ApplyInitialTags(SimContext& sim, Entity unit, const UnitInfo& type)
{
    if (!sim.Tags)
        return;
    // The tags are global, and each gets a bundle of its own. By the rules of `AddTag`, a duration
    // of 0 or less makes the tag permanent, and a count below 1 adds none.
    for (const auto tag : type.Proto.References().TagList())
        sim.Tags->AddTag(unit, GlobalEffectTreeId, tag.Name().ToString(), tag.Duration(), tag.Count());
}

} // namespace ZEVO::Engine::Simulation
