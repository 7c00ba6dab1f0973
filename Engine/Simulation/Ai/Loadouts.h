#pragma once

// Walks over the weapons and abilities with which the AI fights. A dependent weapon serves the unit's target; an
// independent one keeps a target of its own. Each walk goes in list order, and stops with true when `visit` gives true.

#include "Engine/Simulation/Ai/AiUnit.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/Weapons.h"

namespace ZEVO::Engine::Simulation {

/// `visit(index, element, info)` for the enabled dependent weapons.
template <typename Visit>
bool AnyDependentWeapon(const AiUnit& unit, Visit visit)
{
    const auto& weapons = unit.Buffer<WeaponBufferElement>();
    for (int index = 0; index < static_cast<int>(weapons.size()); ++index) {
        const Data::WeaponInfo& info = InfoOf(unit.Sim, weapons[index]);
        if (weapons[index].Enabled && !info.IndependentTargetAcquisition && visit(index, weapons[index], info))
            return true;
    }
    return false;
}

/// `visit(index, info)` for the enabled abilities that are cast automatically on a target.
template <typename Visit>
bool AnyAutoCastTargetAbility(const AiUnit& unit, Visit visit)
{
    const auto& abilities = unit.Buffer<AbilityBufferElement>();
    for (int index = 0; index < static_cast<int>(abilities.size()); ++index) {
        if (!abilities[index].Enabled || abilities[index].CastType != AbilityCastType::Auto)
            continue;
        const Data::AbilityInfo& info = InfoOf(unit.Sim, abilities[index]);
        if (info.Type == Views::Ability::Types::AbilityType::Target && visit(index, info))
            return true;
    }
    return false;
}

/// Whether the filter and the validators accept the target, wherever it is.
bool Accepts(const AiUnit& unit, const Data::WeaponInfo& weapon, Entity target);
bool Accepts(const AiUnit& unit, const Data::AbilityInfo& ability, Entity target);

/// `range` with the radii that the weapon's modes add. `target` may be null.
FP ExtendedRange(const AiUnit& unit, const Data::WeaponInfo& weapon, FP range, Entity target);

} // namespace ZEVO::Engine::Simulation
