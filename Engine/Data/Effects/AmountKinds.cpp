// The kinds of effect that change health, mana, gold and levels: their fields read and their names resolved. What each
// does in play is decided in Engine/Simulation/Effects: `ApplyEffectDamage` in Damage.cpp, `ApplyEffectHeal`,
// `ApplyEffectSell` and the gold and mana effects in Resources.cpp, `ApplyEffectModifyUnit` in UnitEffects.cpp.

#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Effects/EffectBuilder.h"
#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"

namespace ZEVO::Engine::Data {
namespace {

using Modification = Views::EffectModifyUnit::Types::ModifyType;

// Gives a change that states no type the default of its kind: `EffectModifyUnit` passes `Set` for
// cooldowns and `Add` for mana, shield and charge counts.
Modification OrElse(Modification given, Modification fallback)
{
    return given == Modification::NoneModifyType ? fallback : given;
}

/// Checks which abilities a change names. True if it names none, and so means them all.
template <typename View>
bool MeansAllAbilities(View change, EffectBuilder& builder)
{
    using Case = typename View::OneofAbilityNameTypeOneofCase;
    switch (change.OneofAbilityNameTypeCase()) {
    case Case::None:
        // Choosing no name type at all is the plain way to mean every ability.
        return true;
    case Case::AbilityFamily:
    case Case::AbilityTag:
        // A family or a tag narrows the change, and neither is looked up here.
        return false;
    case Case::AbilityName:
        // Called for its check alone; the ability it finds is not kept. An empty name still counts
        // as naming none, so the change then applies to all.
        builder.Reference(change.AbilityName(), builder.Catalogues().AbilityData, "ability reference");
        return change.AbilityName().Empty();
    }
    // The switch has no default, so a value outside its cases ends up here. It is reported and
    // answered with false, which keeps a bad value from widening the change to every ability.
    builder.Fail("Invalid ability name type <{}>.\n", Native::EnumName(change.OneofAbilityNameTypeCase()));
    return false;
}

} // namespace

void EffectDamage::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    DamageAmount = FP::FromDouble(proto.Damage().DamageAmount());
    // Zero is allowed. A negative amount is reported to the builder, whose verdict
    // `EffectBase::Validate` returns, but the field keeps it.
    if (DamageAmount < 0)
        builder.Fail("Invalid damage amount {}.\n", DamageAmount.ToString());
}

void EffectHeal::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    ValueType = proto.Heal().ValueType();
    HealAmount = FP::FromDouble(proto.Heal().HealAmount());
    // Same rule as for damage: 0 passes, and -5 is reported and kept.
    if (HealAmount < 0)
        builder.Fail("Invalid heal amount {}.\n", HealAmount.ToString());
}

void EffectSell::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    ValueType = proto.Sell().ValueType();
    Refund = FP::FromDouble(proto.Sell().Refund());
    UnitCostOnly = proto.Sell().UnitCostOnly();
}

void EffectAddGold::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    Amount = proto.AddGold().Amount();
}

void EffectConsumeMana::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    Amount = proto.ConsumeMana().Amount();
}

void EffectSetBounty::BuildDataAndReferences(Views::Effect proto, EffectBuilder&)
{
    Amount = FP::FromDouble(proto.SetBounty().Amount());
}

// An effect makes one kind of change: the first branch that is present decides the type, and the
// abilities are looked at only for cooldowns and charge counts.
void EffectModifyUnit::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const Views::EffectModifyUnit modify = proto.ModifyUnit();
    if (modify.HasModifyMana()) {
        ModifyType = OrElse(modify.ModifyMana().ModifyType(), Modification::Add);
    } else if (modify.HasModifyShield()) {
        ModifyType = OrElse(modify.ModifyShield().ModifyType(), Modification::Add);
    } else if (modify.HasModifyAbilityCooldown()) {
        ModifyType = OrElse(modify.ModifyAbilityCooldown().ModifyType(), Modification::Set);
        // `|=` does not short-circuit, so the ability name is checked even if the flag is already
        // set. It can turn the flag on but not off.
        ApplyToAllAbilities |= MeansAllAbilities(modify.ModifyAbilityCooldown(), builder);
    } else if (modify.HasModifyAbilityChargeCount()) {
        ModifyType = OrElse(modify.ModifyAbilityChargeCount().ModifyType(), Modification::Add);
        ApplyToAllAbilities |= MeansAllAbilities(modify.ModifyAbilityChargeCount(), builder);
    } else {
        // None of the four changes is present, so there is nothing to apply, and the case found is
        // named in the report.
        builder.Fail("Invalid type <{}>.\n", Native::EnumName(modify.OneofModifyUnitTypeCase()));
    }
}

void EffectModifyUpgradeLevel::BuildDataAndReferences(Views::Effect proto, EffectBuilder& builder)
{
    const std::string name = proto.ModifyUpgradeLevel().Name().ToString();
    // The upgrade is kept by id, so its name is looked up only when the effect is built. An id of
    // 0 stands for an unknown name.
    UpgradeId = builder.Catalogues().UpgradeData.IdOf(name);
    if (UpgradeId == 0)
        builder.FailWith(fmt::format("Cannot find upgrade named \"{}\".", Platform::Escaped(name)));
}

} // namespace ZEVO::Engine::Data
