// Whether an entity is a live simple unit. Simple units move in Engine/Simulation/Crowds/SimpleMovement.cpp, a push
// included (`SimpleForcedMovementSystem`).

#include "Engine/Components/SimpleUnit.h"

#include "Platform/Entities/World.h"

namespace ZEVO::Engine::Components {

bool SimpleUnitExists(const World& world, Entity entity)
{
    return world.Has<SimpleComponents::Health>(entity);
}

} // namespace ZEVO::Engine::Components
