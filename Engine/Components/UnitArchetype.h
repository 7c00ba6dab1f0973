#pragma once

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Ai.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Mover.h"
#include "Engine/Components/PassiveBehaviors.h"
#include "Engine/Components/Tags.h"
#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Components/Weapons.h"
#include "Platform/Entities/World.h"

// Everything that a full unit is made of. All units have the same components for their whole life, so a walk that
// asks for any of the unit's own finds every unit.
namespace ZEVO::Engine::Components {

/// A new entity with all of a unit's components and buffers, blank.
Entity CreateUnitEntity(World& world);

/// Selects the entities that have all of them.
Query UnitQuery();

} // namespace ZEVO::Engine::Components

namespace ZEVO::Engine {
using Platform::DynamicBuffer;
} // namespace ZEVO::Engine
