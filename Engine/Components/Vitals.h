#pragma once

#include "Engine/Components/Basics.h"

// Health, mana and shield. Each regains `Regeneration` a second once `RegenerationDelay` has run down, in
// `RegenerationSystem::OnDeterministicUpdate` (Engine/Simulation/Units/RegenerationSystem.cpp); `MaxRegenerationDelay`
// is the definition's delay. A hit drains shield before health in `Hit::Drain` (Engine/Simulation/Effects/Damage.cpp).
namespace ZEVO::Engine::Components {

/// From 0 to 1; 0 when there is no maximum.
constexpr FP FractionOf(FP current, FP maximum)
{
    return maximum == 0 ? 0 : FMath::Clamp01(current / maximum);
}

struct UnitHealthComponent {
    FP CurHealth;
    FP MaxHealth;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    FP CurHealthClamped() const { return FMath::Clamp(CurHealth, 0, MaxHealth); }
    void SetCurHealthClamped(FP value) { CurHealth = FMath::Clamp(value, 0, MaxHealth); }
    FP Fraction() const { return FractionOf(CurHealth, MaxHealth); }
    int DisplayCurHealth() const { return Display(CurHealth); }
    int DisplayMaxHealth() const { return Display(MaxHealth); }

    static constexpr bool IsUnitHpTreatedAsDead(FP hp) { return hp < FP::One / 1024; }

private:
    /// A living unit never shows 0.
    static int Display(FP value) { return value > 0 && value < 1 ? 1 : FMath::ToNearestInteger(value); }
};

struct UnitManaComponent {
    FP CurMana;
    FP MaxMana;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    FP CurManaClamped() const { return FMath::Clamp(CurMana, 0, MaxMana); }
    void SetCurManaClamped(FP value) { CurMana = FMath::Clamp(value, 0, MaxMana); }
    FP Fraction() const { return FractionOf(CurMana, MaxMana); }
    int DisplayCurMana() const { return FMath::ToNearestInteger(CurMana); }
    int DisplayMaxMana() const { return FMath::ToNearestInteger(MaxMana); }
};

struct UnitShieldComponent {
    FP CurShield;
    FP MaxShield;
    FP Regeneration;
    FP RegenerationDelay;
    FP MaxRegenerationDelay;

    FP CurShieldClamped() const { return FMath::Clamp(CurShield, 0, MaxShield); }
    void SetCurShieldClamped(FP value) { CurShield = FMath::Clamp(value, 0, MaxShield); }
    FP Fraction() const { return FractionOf(CurShield, MaxShield); }
    int DisplayCurShield() const { return FMath::ToNearestInteger(CurShield); }
    int DisplayMaxShield() const { return FMath::ToNearestInteger(MaxShield); }
};

} // namespace ZEVO::Engine::Components
