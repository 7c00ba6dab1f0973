#pragma once

// A unit's weapons and their stages (`WeaponBufferElement`, `WeaponComponent`): `WeaponSystem::StartWeapon` and
// `WeaponSystem::UpdateWeapon` in Engine/Simulation/Combat/WeaponSystem.cpp decide a swing, and `ResetModifications` in
// Engine/Simulation/PassiveBehaviors/Modifiers.cpp sets its `WeaponModifiers` from the unit's passive behaviours.

#include "Engine/Components/BehaviorModifier.h"

namespace ZEVO::Engine::Components {

enum class WeaponStage : std::int32_t {
    None,
    Ready,
    PreSwing,
    Channeling,
    BackSwing,
    Cooldown,
    OnDamagePoint,
    OnCanceled,
    OnFinished,
};

struct WeaponModifiers {
    /// Applied to 1, it is the pace of the swings and of the cooldown.
    BehaviorModifier AttackSpeedModifier;
    BehaviorModifier WeaponRangeModifier;
    BehaviorModifier WeaponScanRangeModifier;
    BehaviorModifier WeaponDamageModifier;
    BehaviorModifier CriticalChanceModifier;
};

/// One weapon of a unit. Times are in seconds.
struct WeaponBufferElement {
    std::int32_t Id = 0;
    Padding<4> Pad0;
    FP BackSwingDuration;
    /// After the damage point it channels instead of swinging back.
    bool Channeled = false;
    /// Its swings do not occupy the unit.
    bool IndependentPreBackSwing = false;
    Padding<2> Pad1;
    std::int32_t FamilyId = 0;
    bool Enabled = false;
    Padding<3> Pad2;
    std::int32_t EnableCount = 0;
    FP CooldownTimer;
    FP StageTimer;
    WeaponStage Stage{};
    Entity Target;
    Padding<4> Pad3;
    /// Where the target was last seen.
    FVector TargetPosition;
    FVector TargetDirection;
    Components::WeaponModifiers WeaponModifiers;
    bool UseCooldownOnEnable = false;
    Padding<7> Pad4;
    /// The full period.
    FP Cooldown;

    bool IsCasting() const { return Stage != WeaponStage::Ready && Stage != WeaponStage::Cooldown; }

    /// Whether there is an attack to cancel.
    bool IsSwinging() const
    {
        return Stage == WeaponStage::PreSwing || Stage == WeaponStage::OnDamagePoint ||
               Stage == WeaponStage::Channeling || Stage == WeaponStage::BackSwing;
    }

    void SetToBackSwing()
    {
        Stage = WeaponStage::BackSwing;
        StageTimer = BackSwingDuration;
    }

    void Enable(bool enable)
    {
        const bool turnedOn = enable && !Enabled;
        Enabled = enable;
        if (turnedOn)
            EnableCount = 1;
        if (turnedOn && UseCooldownOnEnable) {
            Stage = WeaponStage::Cooldown;
            CooldownTimer = Cooldown;
        }
    }
};

struct WeaponComponent {
    /// The revision of the unit type's weapon list that the unit's buffer reflects.
    std::int32_t UnitDataRevision = 0;
    /// The weapon whose swing occupies the unit, or 0.
    std::int32_t CurrentFiringWeaponId = 0;
    BehaviorModifier WeaponDamageTakenModifier;
    bool BlockedByAbility = false;
    Padding<7> Pad;

    bool CanFire() const { return CurrentFiringWeaponId == 0 && !BlockedByAbility; }
};

} // namespace ZEVO::Engine::Components
