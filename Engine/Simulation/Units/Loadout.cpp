#include "Engine/Simulation/Units/Loadout.h"

#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Actions/ActionSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Buffs/Buffs.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/TagSystem.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using StackGroups = Platform::DynamicBuffer<PassiveBehaviorStackProgressBufferElement>;

/// A buff as it was before a morph.
struct SavedBuff {
    PassiveBehaviorBufferElement Buff;
    StackGroups Groups;
};

const DynamicUnitInfo& ListsOf(const SimContext& sim, const UnitInfo& type)
{
    return *sim.Data.UnitTypeData.DynamicData.Find(type.Id);
}

/// An action by which the unit changes one of its own buffs.
Action OwnBuffAction(SimContext& sim, ActionType type, Entity unit, int behaviorId, int stackCount)
{
    return {.Type = type,
            .Caster = EffectCaster::OtherCaster(unit, sim.World),
            .EffectSource = EffectSource::UnitEffectSource(unit, sim.World),
            .Target = Target::FromEntity(unit),
            .Id = behaviorId,
            .StackCount = stackCount};
}

/// Returns those that persist.
std::vector<SavedBuff> RemoveAllBuffs(SimContext& sim, Entity unit)
{
    const auto buffs = sim.World.Buffer<PassiveBehaviorBufferElement>(unit);
    std::vector<SavedBuff> persisting;
    for (const PassiveBehaviorBufferElement& buff : buffs) {
        const auto* groups = sim.World.TryGet<StackGroups>(buff.StackBufferEntity);
        if (buff.PersistThroughMorph)
            persisting.push_back({buff, groups ? *groups : StackGroups()});
    }
    for (const PassiveBehaviorBufferElement& buff : buffs) {
        Action removal = OwnBuffAction(sim, ActionType::RemovePassiveBehavior, unit, buff.BehaviorId, 0);
        removal.PersistThroughMorph = buff.PersistThroughMorph;
        sim.Actions->ExecuteAction(removal);
    }
    return persisting;
}

void RestoreBuff(SimContext& sim, Entity unit, SavedBuff saved)
{
    Action application = OwnBuffAction(sim, ActionType::ApplyPassiveBehaviorInternal, unit, saved.Buff.BehaviorId,
                                       saved.Buff.StackCount);
    application.Duration = saved.Buff.Duration;
    application.HasDuration = true;
    application.PersistThroughMorph = true;
    sim.Actions->ExecuteAction(application);

    auto& buffs = sim.World.Buffer<PassiveBehaviorBufferElement>(unit);
    const auto fresh = std::ranges::find(buffs, saved.Buff.BehaviorId, &PassiveBehaviorBufferElement::BehaviorId);
    if (fresh == buffs.end())
        return;
    if (fresh->Enabled != saved.Buff.Enabled)
        SwitchBuffSilently(sim, unit, *fresh, saved.Buff.Enabled);
    // The old tags and stack entity went with the removal.
    saved.Buff.AppliedTagInstanceId = fresh->AppliedTagInstanceId;
    saved.Buff.StackBufferEntity = fresh->StackBufferEntity;
    *fresh = saved.Buff;
    if (auto* groups = sim.World.TryGet<StackGroups>(fresh->StackBufferEntity))
        *groups = std::move(saved.Groups);
}

} // namespace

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
    if (ability.MaxCharge == 0) {
        element.Stage = AbilityStage::NoCharge;
    } else if (proto.Stats().UseInitialCooldown()) {
        element.Cooldown = element.PeriodModified();
        element.Stage = AbilityStage::Cooldown;
    } else {
        element.CurrentCharge = std::max(ability.MaxCharge, 0);
    }
    return element;
}

void InitWeaponData(SimContext& sim, Entity unit, const UnitInfo& type)
{
    const DynamicUnitInfo& lists = ListsOf(sim, type);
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
    abilities.clear();
    for (const int id : lists.AbilityList)
        abilities.push_back(NewAbilityElement(*sim.Data.AbilityData.GetAbility(id)));

    const int onStart = type.Proto.References().OnStartAbilityId();
    if (onStart == 0)
        return;
    if (std::ranges::count(lists.AbilityList, onStart) == 0)
        abilities.push_back(NewAbilityElement(*sim.Data.AbilityData.GetAbility(onStart)));
    EnqueueStartAbility(sim, onStart, unit, Target::FromEntity(unit));
}

void InitPassiveBehaviors(SimContext& sim, Entity unit, const UnitInfo& type, bool morph)
{
    ActorEvent morphEvent = UnitEvent(sim, ActorEventType::UnitMorph, unit);
    morphEvent.MorphTargetUnitType = type.Id;

    std::vector<SavedBuff> persisting = RemoveAllBuffs(sim, unit);
    if (morph)
        sim.Outbox.EnqueueActorEvent(morphEvent);
    for (SavedBuff& saved : persisting)
        RestoreBuff(sim, unit, std::move(saved));
    for (const int id : ListsOf(sim, type).BehaviorList)
        sim.Actions->ExecuteAction(OwnBuffAction(sim, ActionType::ApplyPassiveBehaviorInternal, unit, id, 1));
}

void ApplyInitialTags(SimContext& sim, Entity unit, const UnitInfo& type)
{
    if (!sim.Tags)
        return;
    for (const auto tag : type.Proto.References().TagList())
        sim.Tags->AddTag(unit, GlobalEffectTreeId, tag.Name().ToString(), tag.Duration(), tag.Count());
}

} // namespace ZEVO::Engine::Simulation
