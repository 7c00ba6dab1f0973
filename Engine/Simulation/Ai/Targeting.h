#pragma once

// Finds something to fight. A search that succeeds restarts the unit's forced rescan.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

struct FoundTarget {
    Entity Target;
    /// The weapon or ability that found it.
    int FinderId = 0;

    explicit operator bool() const { return !Target.IsNull(); }
};

/// The best target of the first dependent weapon that sees any.
FoundTarget DependentWeaponsSearch(const AiUnit& unit, ForceRescanParams& rescan);
FoundTarget AutoCastTargetAbilitiesSearch(const AiUnit& unit, ForceRescanParams& rescan);
/// Ends an engagement, and replaces the unit's target by what it finds, be that nothing.
bool DependentWeaponsSearch(const AiUnit& unit, TdBehaviorComponent& ai);

/// These do nothing while the search cooldown runs, and start it when they find nothing. Outside a defence area a
/// find moves that area to the unit.
bool SearchWithCooldown(const AiUnit& unit, TdBehaviorComponent& ai, bool searchInDefenseArea);
bool SearchWithCooldown(const AiUnit& unit, GenericControllableUnitBehavior& ai);

/// 0 without a dependent weapon.
FP LongestDepWeaponScanRange(const AiUnit& unit);

/// Whether the unit has kept its target for so long that it must look around again.
inline bool ForceRescan(const ForceRescanParams& rescan)
{
    return rescan.ForceRescanPeriod > 0 && rescan.ForceRescanCooldown <= 0;
}

void UpdateForceRescanTimer(const AiUnit& unit, ForceRescanParams& rescan);

/// Lets each independent weapon keep or change its target and fire, whatever the unit does.
void HandleAllIndependentWeapons(const AiUnit& unit, ForceRescanParams& rescan);

} // namespace ZEVO::Engine::Simulation
