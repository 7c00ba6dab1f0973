#pragma once

// A unit's weapons, abilities and passive behaviours from its type, and what a morph keeps of them.

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Weapons.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
struct AbilityInfo;
struct UnitInfo;
struct WeaponInfo;
} // namespace ZEVO::Engine::Data

// The weapons, abilities, passive behaviours and tags that a unit gets from its type.
namespace ZEVO::Engine::Simulation {

WeaponBufferElement NewWeaponElement(const Data::WeaponInfo& weapon);
AbilityBufferElement NewAbilityElement(const Data::AbilityInfo& ability);

/// A type without weapons leaves the unit those it has.
void InitWeaponData(SimContext& sim, Entity unit, const Data::UnitInfo& type);
/// Also queues the start of the type's on-start ability.
void InitAbilityData(SimContext& sim, Entity unit, const Data::UnitInfo& type);
/// Replaces the unit's passive behaviours by the type's; those that persist through a morph go on where they were. A
/// morph is shown in between, so that the old actors lose their passive behaviours and the new ones gain theirs.
void InitPassiveBehaviors(SimContext& sim, Entity unit, const Data::UnitInfo& type, bool morph);
void ApplyInitialTags(SimContext& sim, Entity unit, const Data::UnitInfo& type);

} // namespace ZEVO::Engine::Simulation
