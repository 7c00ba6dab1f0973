// Decides how the modifiers of several passive behaviours fold into one (`BehaviorModifier::Accumulate`);
// Engine/Simulation/PassiveBehaviors/Modifiers.cpp works them out for a unit.

#include "Engine/Components/BehaviorModifier.h"

namespace ZEVO::Engine::Components {
namespace {

void Fold(BehaviorModifier& total, const BehaviorModifier& other, int count, FP multiplier)
{
    total.Scaled += other.Scaled * count;
    total.Unscaled += other.Unscaled * count;
    total.AdditiveFactor += other.AdditiveFactor * count;
    total.PositiveUnifiedFactor = FMath::Max(total.PositiveUnifiedFactor, other.PositiveUnifiedFactor);
    total.NegativeUnifiedFactor = FMath::Min(total.NegativeUnifiedFactor, other.NegativeUnifiedFactor);
    total.MultiplierFactor = (1 + total.MultiplierFactor) * multiplier - 1;
}

} // namespace

void BehaviorModifier::Accumulate(const BehaviorModifier& other)
{
    Fold(*this, other, 1, 1 + other.MultiplierFactor);
}

void BehaviorModifier::Accumulate(const BehaviorModifier& other, int count)
{
    Fold(*this, other, count, FMath::PowWhole(FMath::Max(1 + other.MultiplierFactor, 0), count));
}

} // namespace ZEVO::Engine::Components
