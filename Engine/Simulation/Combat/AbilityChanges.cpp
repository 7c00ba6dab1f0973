// Changes of cooldowns, periods and charges from effects and scripts; see AbilityChanges.h.

#include "Engine/Simulation/Combat/AbilityChanges.h"

#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Units/Elements.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Modify = Views::EffectModifyUnit::Types;

// The case that is set in the change picks the comparison: the exact name, the family, or at least
// one equal tag. With no case set nothing matches, so such a change reaches abilities only through
// ApplyToAllAbilities.
template <typename Change>
bool Selects(Change change, const Data::AbilityInfo& ability)
{
    using Case = typename Change::OneofAbilityNameTypeOneofCase;
    switch (change.OneofAbilityNameTypeCase()) {
    case Case::AbilityName:
        return change.AbilityName() == ability.Name;
    case Case::AbilityFamily:
        return change.AbilityFamily() == ability.Proto.Family();
    case Case::AbilityTag:
        return std::ranges::any_of(ability.AbilityTags,
                                   [&](const std::string& tag) { return change.AbilityTag() == tag; });
    default:
        return false;
    }
}

// A percentage of 0.5 on a modified period of 8 gives 4; for another value type the amount is used
// as it stands.
FP Seconds(const AbilityBufferElement& ability, Views::ValueType valueType, FP amount)
{
    return valueType == Views::ValueType::Percentage ? ability.PeriodModified() * amount : amount;
}

void SetCharge(AbilityBufferElement& ability, std::int64_t charge, bool clamp)
{
    // Without the clamp the bounds are those of the 32-bit field, so the cast below cannot wrap.
    // With it, 2 charges of 3 plus 5 arrive as 7 and are stored as 3, and a negative sum is stored
    // as 0.
    const std::int64_t least = clamp ? 0 : INT32_MIN;
    const std::int64_t most = clamp ? ability.MaxCharge : INT32_MAX;
    ability.CurrentCharge = static_cast<std::int32_t>(std::max(least, std::min(charge, most)));
}

} // namespace

bool TryModifyAbilityCooldown(SimContext& sim, int abilityId, Entity unit, Views::ValueType valueType, FP amount)
{
    AbilityBufferElement* const ability = GetAbilityById(sim.World, unit, abilityId);
    // Replaces what was left of the cooldown instead of adding to it.
    if (ability)
        ability->Cooldown = Seconds(*ability, valueType, amount);
    return ability;
}

bool TryModifyAbilityPeriod(SimContext& sim, int abilityId, Entity unit, FP period)
{
    AbilityBufferElement* const ability = GetAbilityById(sim.World, unit, abilityId);
    if (ability)
        ability->PeriodBase = period;
    return ability;
}

void SetAbilityCurrentCharge(SimContext& sim, Entity unit, int abilityId, int charge, bool clampChargeCount)
{
    if (AbilityBufferElement* const ability = GetAbilityById(sim.World, unit, abilityId))
        SetCharge(*ability, charge, clampChargeCount);
}

void ModifyAbilityCooldownByType(SimContext& sim, Entity unit, Modify::ModifyAbilityCooldown change,
                                 const Data::EffectModifyUnit& effect)
{
    for (AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(unit)) {
        // Set starts from 0, another modify type from the cooldown that is left: with 3 left, an
        // amount of 2 gives 2 or 5. A result of 0 or less counts as run out in AbilitySystem.
        if (effect.ApplyToAllAbilities || Selects(change, InfoOf(sim, ability)))
            ability.Cooldown = (effect.ModifyType == Modify::ModifyType::Set ? 0 : ability.Cooldown) +
                               Seconds(ability, change.ValueType(), FP::FromDouble(change.Amount()));
    }
}

void ModifyAbilityChargeCountByType(SimContext& sim, Entity unit, Modify::ModifyAbilityChargeCount change,
                                    const Data::EffectModifyUnit& effect)
{
    for (AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(unit)) {
        // The base is 64 bits wide so that the sum cannot overflow before SetCharge bounds it.
        const std::int64_t base = effect.ModifyType == Modify::ModifyType::Set ? 0 : ability.CurrentCharge;
        if (effect.ApplyToAllAbilities || Selects(change, InfoOf(sim, ability)))
            SetCharge(ability, base + change.Amount(), change.Clamp());
    }
}

} // namespace ZEVO::Engine::Simulation
