#pragma once

#include "Engine/Components/EffectCaster.h"

namespace ZEVO::Engine::Data {

class EffectBase;

/// The amounts of the effect under way, for the `damageAmount` and `healAmount` values.
struct EffectContext {
    FP DamageAmount;
    FP HealAmount;
};

/// The situation in which an expression or a validator is judged.
struct ExpressionContext {
    Components::EffectCaster EffectCaster;
    Components::EffectSource EffectSource;
    Target EffectTarget;
    EffectContext Effect;
};

} // namespace ZEVO::Engine::Data
