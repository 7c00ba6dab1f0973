#pragma once

#include "Engine/Components/EffectCaster.h"
#include "Engine/Definitions/Forward.h"

namespace ZEVO::Engine::Data {

class EffectBase;

/// The amounts of the effect under way, for the `damageAmount` and `healAmount` values.
struct EffectContext {
    FP DamageAmount;
    FP HealAmount;
};

/// Zero unless the effect, which may be null, is a damage or a heal. The first form reads the upgraded amounts, the
/// second those of the given definition.
EffectContext EffectContextOf(const EffectBase* effect);
EffectContext EffectContextOf(Views::Effect effect);

/// The situation in which an expression or a validator is judged.
struct ExpressionContext {
    Components::EffectCaster EffectCaster;
    Components::EffectSource EffectSource;
    Target EffectTarget;
    EffectContext Effect;
};

} // namespace ZEVO::Engine::Data
