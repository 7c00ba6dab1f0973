#pragma once

// What passive behaviours do to one number.

#include "Engine/Components/Basics.h"

namespace ZEVO::Engine::Components {

/// What passive behaviours do to one number. The default value changes nothing.
struct BehaviorModifier {
    /// Added before the factors.
    FP Scaled;
    /// Added after the factors.
    FP Unscaled;
    /// Factors that add up.
    FP AdditiveFactor;
    /// Of these only the strongest bonus and the strongest penalty count.
    FP PositiveUnifiedFactor;
    FP NegativeUnifiedFactor;
    /// Factors that compound.
    FP MultiplierFactor;

    FP UnifiedFactor() const { return PositiveUnifiedFactor + NegativeUnifiedFactor; }
    /// Unified factors that cancel out count as none.
    bool IsEmpty() const
    {
        return Scaled == 0 && Unscaled == 0 && AdditiveFactor == 0 && UnifiedFactor() == 0 && MultiplierFactor == 0;
    }

    FP Apply(FP value) const
    {
        return (value + Scaled) * (1 + AdditiveFactor) * (1 + UnifiedFactor()) * (1 + MultiplierFactor) + Unscaled;
    }

    void Accumulate(const BehaviorModifier& other);
    /// Folds in `count` stacks. Unlike the single form, this counts a multiplier below -1 as -1.
    void Accumulate(const BehaviorModifier& other, int count);

    friend bool operator==(const BehaviorModifier&, const BehaviorModifier&) = default;
};

/// An optional value of fixed layout: all zeros when absent.
template <typename T>
struct OrNull {
    bool HasValue = false;
    Padding<alignof(T) - 1> Pad;
    T Value;

    OrNull() = default;
    OrNull(const T& value) : HasValue(true), Value(value) {}
};

using BehaviorModifierOrNull = OrNull<BehaviorModifier>;

} // namespace ZEVO::Engine::Components
