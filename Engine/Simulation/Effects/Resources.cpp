// The effects on health, mana, gold and bounty, and the sale of a unit; see Resources.h.

#include "Engine/Simulation/Effects/Resources.h"

#include "Engine/Components/Vitals.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/UnitState.h"

namespace ZEVO::Engine::Simulation {

ApplyEffectResult ApplyEffectHeal(SimContext& sim, const EffectCall& call)
{
    World& world = sim.World;
    const auto& effect = call.Effect.As<EffectHeal>();
    const Views::EffectHeal heal = call.Proto().Heal();
    const Resolved<Entity> unit = call.FullUnit(heal.WhichUnit());
    if (!unit)
        return unit.Result;
    call.Show(*unit);

    const Entity caster = call.Caster.Entity;
    // A copy, written back below only if the unit is alive and the amount positive.
    auto health = world.Get<UnitHealthComponent>(*unit);
    FP amount = call.Sum(heal.Expressions()) + effect.HealAmount;
    // A percentage is a fraction of the target's maximum: 0.2 of 500 heals 100. The caster's heal
    // modifier applies to plain amounts only, and only while the caster exists.
    if (effect.ValueType == Views::ValueType::Percentage)
        amount *= health.MaxHealth;
    else if (UnitExists(world, caster))
        amount = world.Get<UnitPropertyModifierComponent>(caster).HealModifier.Apply(amount);

    // The event and the statistics carry the uncapped amount: scripts use it to reward overhealing.
    if (world.Get<UnitStatsComponent>(*unit).Alive() && amount > 0) {
        sim.Scripts.Raise(&IScriptingSystem::OnUnitHeal,
                          {caster, call.Source.Entity, *unit, world.Get<PositionComponent>(*unit).Value},
                          amount.AsFloat());
        health.SetCurHealthClamped(health.CurHealth + amount);
        world.Get<UnitHealthComponent>(*unit) = health;
    }
    // Credits the caster's topmost existing ancestor, so healing by a summoned unit counts for the
    // one above it. Without a caster nothing is counted.
    if (UnitExists(world, caster)) {
        sim.Statistics->AddCardDamageHeal(heal.CardName(),
                                          GetEffectOwnerCardName(sim, call.Caster, GetAncestor(world, caster)), amount);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectAddGold(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().AddGold().Target());
    if (unit) {
        const FP amount = call.Effect.As<EffectAddGold>().Amount;
        // The gold goes to the player of the resolved unit, who need not be the caster's.
        ApplyAddGold(sim, sim.World.Get<UnitComponent>(*unit).PlayerId, amount);
        call.Show(*unit);
        if (call.Proto().AddGold().DisplayInUi())
            sim.Outbox.AddUiMessage(AddGoldEffectMessage{*unit, sim.World.Get<PositionComponent>(*unit), amount});
    }
    return unit.Result;
}

ApplyEffectResult ApplyEffectConsumeMana(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().ConsumeMana().Target());
    if (unit) {
        call.Show(call.Target.Entity);
        auto& mana = sim.World.Get<UnitManaComponent>(*unit);
        mana.SetCurManaClamped(mana.CurMana - call.Effect.As<EffectConsumeMana>().Amount);
        // Starts the wait for regeneration anew at its full length, however little mana was taken.
        mana.RegenerationDelay = mana.MaxRegenerationDelay;
    }
    return unit.Result;
}

ApplyEffectResult ApplyEffectSell(SimContext& sim, const EffectCall& call)
{
    const Entity unit = call.Target.Entity;
    // Tells a call that had no target unit from one whose unit no longer exists.
    if (!UnitExists(sim.World, unit))
        return unit.IsNull() ? ApplyEffectResult::InvalidTarget : ApplyEffectResult::EffectFailure;

    const auto& effect = call.Effect.As<EffectSell>();
    const auto& value = sim.World.Get<UnitValueComponent>(unit);
    FP refund = effect.Refund;
    // With a refund of 0.5, a unit cost of 100 and an additional cost of 60, this gives 50 if only
    // the unit's cost counts, and 80 otherwise. A plain value is paid as it stands, and any other
    // type throws before gold changes hands.
    if (effect.ValueType == Views::ValueType::Percentage)
        refund *= effect.UnitCostOnly ? value.UnitGoldCost : value.UnitGoldCost + value.AdditionalCost;
    else if (effect.ValueType != Views::ValueType::Value)
        throw std::out_of_range("Unknown value type " + Native::EnumName(effect.ValueType));
    // The player is read and paid while the unit is still there; its removal is only queued, after
    // the effect has been shown.
    ApplyAddGold(sim, sim.World.Get<UnitComponent>(unit).PlayerId, refund);
    call.Show(unit);
    EnqueueRemoveUnitAction(sim, unit);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectChangeBounty(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().SetBounty().WhichUnit());
    if (unit) {
        call.Show(call.Target.Entity);
        // The amount is passed on as it is, without adding the unit's present bounty here.
        ApplySetUnitBounty(sim, *unit, call.Effect.As<EffectSetBounty>().Amount);
    }
    return unit.Result;
}

} // namespace ZEVO::Engine::Simulation
