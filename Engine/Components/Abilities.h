#pragma once

// A unit's abilities and their stages (`AbilityBufferElement`, `AbilityComponent`): `AbilitySystem::UpdateStage` in
// Engine/Simulation/Combat/AbilitySystem.cpp moves an ability from one stage to the next, and `ResetModifications` in
// Engine/Simulation/PassiveBehaviors/Modifiers.cpp sets its `AbilityModifiers` from the unit's passive behaviours.

#include "Engine/Components/BehaviorModifier.h"
#include "Engine/Components/Target.h"

namespace ZEVO::Engine::Components {

enum class AbilityCastType : std::int32_t { NoneCastType, Manual, Auto };

enum class AbilityStage : std::uint8_t {
    None,
    Ready,
    Casting,
    NoCharge,
    PrepTime,
    FinishTime,
    Cooldown,
    OnCastBegan,
    OnCanceled,
    OnFinished,
};

struct AbilityModifiers {
    BehaviorModifier CooldownPeriodModifier;
    BehaviorModifier CooldownSpeedModifier;
    BehaviorModifier ChargeTimeModifier;
    BehaviorModifier AbilityDamageModifier;
    BehaviorModifier AbilitySpeedModifier;
    BehaviorModifier AbilityGoldCostModifier;
    BehaviorModifier AbilityManaCostModifier;
    BehaviorModifier AbilityHealthCostModifier;
    BehaviorModifier CriticalChanceModifier;
};

/// One ability of a unit. Times are in seconds.
struct AbilityBufferElement {
    static constexpr std::int32_t UnlimitedCharges = INT32_MAX;

    std::int32_t Id = 0;
    AbilityCastType CastType{};
    /// Before the cast takes effect.
    FP PrepTime;
    /// After it, while the unit stays busy.
    FP FinishTime;
    bool CanCastWhileMoving = false;
    Padding<7> Pad0;
    FP PeriodBase;
    bool Enabled = false;
    Padding<3> Pad1;
    std::int32_t EnableCount = 0;
    /// Charges do not come back with time, and a cast starts no cooldown.
    bool ChargeIgnoreCooldown = false;
    bool Hide = false;
    Padding<2> Pad2;
    std::int32_t ShowCount = 0;
    bool Highlight = false;
    Padding<3> Pad3;
    std::int32_t RemoveHighlightCount = 0;
    std::int32_t CurrentCharge = 0;
    std::int32_t MaxCharge = 0;
    /// Asks to end the preparation or the finish.
    bool Cancel = false;
    Padding<7> Pad4;
    /// Time left; it also times the next charge.
    FP Cooldown;
    FP StageTimer;
    AbilityStage Stage{};
    bool IgnoreNextCastCost = false;
    Padding<6> Pad5;
    Components::AbilityModifiers AbilityModifiers;
    FVector TargetDirection;
    Components::Target Target;
    bool UseCooldownOnEnable = false;
    Padding<7> Pad6;

    FP PeriodModified() const { return AbilityModifiers.CooldownPeriodModifier.Apply(PeriodBase); }

    FP CooldownRatio() const
    {
        const FP period = PeriodModified();
        return period <= 0 ? 0 : Cooldown / period;
    }

    bool IsBeingCast() const
    {
        return Stage != AbilityStage::Ready && Stage != AbilityStage::NoCharge && Stage != AbilityStage::Cooldown;
    }

    void Enable(bool enable)
    {
        const bool turnedOn = enable && !Enabled;
        Enabled = enable;
        if (turnedOn)
            EnableCount = 1;
        if (turnedOn && UseCooldownOnEnable) {
            Cooldown = PeriodModified();
            Stage = AbilityStage::Cooldown;
            CurrentCharge = 0;
        }
    }
};

struct AbilityComponent {
    BehaviorModifier AbilityDamageTakenModifier;
    /// The revision of the unit type's ability list that the unit's buffer reflects.
    std::int32_t UnitDataRevision = 0;
    Padding<4> Pad;
};

} // namespace ZEVO::Engine::Components
