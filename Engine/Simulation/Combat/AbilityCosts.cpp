// Decides what an ability costs, and whether its caster can pay it.

#include "Engine/Components/Vitals.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/Elements.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// An amount of 0 or less costs nothing.
struct Cost {
    FP Health, Mana, Gold;
    /// The gold is what a morph adds to the unit's price, and is refunded if that is negative.
    bool IsDifference = false;

    bool TakesGold() const { return IsDifference || Gold > 0; }
};

Cost CostOf(const SimContext& sim, const Data::AbilityInfo& info, Entity caster)
{
    const auto* const ability = GetAbilityById(sim.World, caster, info.Id);
    const AbilityModifiers modifiers = ability ? ability->AbilityModifiers : AbilityModifiers();
    if (info.UseUnitCostDifference && info.EffectRef && info.EffectRef->EffectType() == Data::EffectType::Morph) {
        const auto price = [&](int unitTypeId) {
            const Data::UnitInfo* const type = sim.Data.UnitTypeData.Get(unitTypeId);
            return type ? type->GetComponent<UnitValueComponent>().UnitGoldCost : 0;
        };
        const FP difference = price(info.EffectRef->As<Data::EffectMorph>().TargetEntityRef.Id()) -
                              price(sim.World.Get<UnitComponent>(caster).TypeId());
        return {.Gold = modifiers.AbilityGoldCostModifier.Apply(difference), .IsDifference = true};
    }
    return {modifiers.AbilityHealthCostModifier.Apply(info.HealthCost),
            modifiers.AbilityManaCostModifier.Apply(info.ManaCost),
            modifiers.AbilityGoldCostModifier.Apply(info.GoldCost)};
}

FP PlayerGold(const SimContext& sim, Entity caster)
{
    return sim.Shared->GetPlayerGold(sim.World.Get<UnitComponent>(caster).PlayerId);
}

CheckAbilityResult Check(const SimContext& sim, const Cost& cost, Entity caster)
{
    if (cost.Health > 0 && cost.Health >= sim.World.Get<UnitHealthComponent>(caster).CurHealth)
        return CheckAbilityResult::NotEnoughHealth;
    if (cost.Mana > 0 && cost.Mana > sim.World.Get<UnitManaComponent>(caster).CurMana)
        return CheckAbilityResult::NotEnoughMana;
    if (cost.TakesGold() && cost.Gold > PlayerGold(sim, caster))
        return CheckAbilityResult::NotEnoughGold;
    return CheckAbilityResult::Success;
}

/// Each part is paid as soon as it is found affordable, so a part that can no longer be paid leaves the earlier
/// ones taken: the cast is refused, and what was spent on it is not given back.
bool Pay(SimContext& sim, const Cost& cost, Entity caster)
{
    if (cost.Health > 0) {
        FP& health = sim.World.Get<UnitHealthComponent>(caster).CurHealth;
        if (cost.Health >= health)
            return false;
        health -= cost.Health;
    }
    if (cost.Mana > 0) {
        auto& mana = sim.World.Get<UnitManaComponent>(caster);
        if (cost.Mana > mana.CurMana)
            return false;
        mana.CurMana -= cost.Mana;
        mana.RegenerationDelay = mana.MaxRegenerationDelay;
    }
    if (cost.TakesGold()) {
        if (cost.Gold > PlayerGold(sim, caster))
            return false;
        ApplyAddGold(sim, sim.World.Get<UnitComponent>(caster).PlayerId, -cost.Gold);
    }
    return true;
}

} // namespace

CheckAbilityResult CheckAbilityCost(const SimContext& sim, int abilityId, Entity caster)
{
    const Data::AbilityInfo* const info = sim.Data.AbilityData.GetAbility(abilityId);
    return info ? Check(sim, CostOf(sim, *info, caster), caster) : CheckAbilityResult::AbilityNotFound;
}

bool TryConsumeAbilityCost(SimContext& sim, int abilityId, Entity caster, bool ignoreCost)
{
    const Data::AbilityInfo* const info = sim.Data.AbilityData.GetAbility(abilityId);
    if (!info)
        return false;
    const Cost cost = CostOf(sim, *info, caster);
    if (!ignoreCost && !Pay(sim, cost, caster))
        return false;
    if (info->AddToUnitCost)
        sim.World.Get<UnitValueComponent>(caster).AdditionalCost += cost.Gold;
    return true;
}

} // namespace ZEVO::Engine::Simulation
