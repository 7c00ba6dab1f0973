// Whether an entity is a live unit, and a unit's state flags.

#include "Engine/Components/Unit.h"

#include "Platform/Entities/World.h"

#include <fmt/core.h>

#include <algorithm>

namespace ZEVO::Engine::Components {

bool UnitExists(const World& world, Entity entity)
{
    return world.Has<UnitComponent>(entity);
}

std::string UnitStateFlag::ToString() const
{
    return fmt::format("({},{})", StaticCount, DynamicCount);
}

void UnitStatsComponent::SetAttachState(bool attached)
{
    for (UnitStateFlag* flag : {&UnitState.SuppressMovement, &UnitState.SuppressCollision, &UnitState.IgnoreMoveCmd})
        flag->StaticCount = attached ? flag->StaticCount + 1 : std::max(flag->StaticCount - 1, 0);
}

} // namespace ZEVO::Engine::Components
