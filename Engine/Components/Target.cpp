// The place that a target stands for, a unit's or a point.

#include "Engine/Components/Target.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Platform/Entities/World.h"

namespace ZEVO::Engine::Components {

FVector Target::GetLocation(const World& world) const
{
    if (!IsUnit())
        return Location;
    return UnitExists(world, Entity) ? world.Get<PositionComponent>(Entity).Value : FVector::zero;
}

} // namespace ZEVO::Engine::Components
