// The amounts of the effect under way that the `damageAmount` and `healAmount` values read; see ExpressionContext.h.

#include "Engine/Data/Expressions/ExpressionContext.h"

#include "Engine/Data/Effects/EffectKinds.h"

namespace ZEVO::Engine::Data {

// At most one amount is filled in; the other stays zero.
EffectContext EffectContextOf(const EffectBase* effect)
{
    // The type is checked before `As`, which picks the class whose amount is read.
    if (effect && effect->EffectType() == EffectType::Damage)
        return {.DamageAmount = effect->As<EffectDamage>().DamageAmount};
    if (effect && effect->EffectType() == EffectType::Heal)
        return {.HealAmount = effect->As<EffectHeal>().HealAmount};
    return {};
}

EffectContext EffectContextOf(Views::Effect effect)
{
    using Kind = Views::Effect::OneofEffectTypeOneofCase;
    // Null is asked first, so the kind of a null view is not read; it counts as no effect.
    const Kind kind = effect.IsNull() ? Kind::None : effect.OneofEffectTypeCase();
    // The definition's double becomes fixed point here.
    if (kind == Kind::Damage)
        return {.DamageAmount = FP::FromDouble(effect.Damage().DamageAmount())};
    if (kind == Kind::Heal)
        return {.HealAmount = FP::FromDouble(effect.Heal().HealAmount())};
    return {};
}

} // namespace ZEVO::Engine::Data
