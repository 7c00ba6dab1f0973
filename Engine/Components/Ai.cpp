// Whether a unit has lost the parent that it follows.

#include "Engine/Components/Ai.h"

#include "Engine/Components/Unit.h"

namespace ZEVO::Engine::Components {

bool ChildrenComponent::IsOrphan(const World& world) const
{
    return !UnitExists(world, Parent);
}

} // namespace ZEVO::Engine::Components
