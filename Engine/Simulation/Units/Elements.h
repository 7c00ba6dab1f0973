#pragma once

// Finds a unit's weapon, ability or passive behaviour by its id; null if the entity has none such. The pointer holds
// until that buffer changes, and so not across an effect or a script event.

#include "Engine/Components/Abilities.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Weapons.h"
#include "Platform/Entities/World.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {

template <typename Element, typename AnyWorld>
auto* FindElement(AnyWorld& world, Entity unit, std::int32_t Element::*key, int id)
{
    auto* const elements = world.template TryBuffer<Element>(unit);
    using Pointer = decltype(elements->data());
    if (!elements)
        return Pointer();
    const auto found = std::ranges::find(*elements, id, key);
    return found == elements->end() ? Pointer() : &*found;
}

auto* GetWeaponById(auto& world, Entity unit, int weaponId)
{
    return FindElement(world, unit, &WeaponBufferElement::Id, weaponId);
}

auto* GetAbilityById(auto& world, Entity unit, int abilityId)
{
    return FindElement(world, unit, &AbilityBufferElement::Id, abilityId);
}

auto* GetPassiveBehaviorById(auto& world, Entity unit, int behaviorId)
{
    return FindElement(world, unit, &PassiveBehaviorBufferElement::BehaviorId, behaviorId);
}

} // namespace ZEVO::Engine::Simulation
