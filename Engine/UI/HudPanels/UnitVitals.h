#pragma once

#include "Engine/UI/UiState/UiFrames.h"

namespace ZEVO::Engine::UI {

/// Copies a living unit's health, shield and mana from its status frame into a panel's report: any record with the
/// fields `CurHealth`, `MaxHealth`, `CurShield`, `MaxShield`, `CurMana` and `MaxMana`.
template <typename Report>
void ReadVitals(UnitStatusFrame& frame, Report& report)
{
    const UnitHealthComponent& health = frame.UnitHealth();
    const UnitShieldComponent& shield = frame.UnitShield();
    const UnitManaComponent& mana = frame.UnitMana();
    report.CurHealth = health.CurHealth;
    report.MaxHealth = health.MaxHealth;
    report.CurShield = shield.CurShield;
    report.MaxShield = shield.MaxShield;
    report.CurMana = mana.CurMana;
    report.MaxMana = mana.MaxMana;
}

} // namespace ZEVO::Engine::UI
