// Notes where new and teleported entities start each frame's movement; see InterpolationInitializationSystem.h.

#include "Engine/Simulation/Units/InterpolationInitializationSystem.h"

#include "Engine/Components/Transform.h"

namespace ZEVO::Engine::Simulation {

// Each update rebuilds the list of starting poses from the entities not yet recorded and those
// marked as teleported, and uses up both marks, so an entity is listed once per teleport and not
// in every frame.
InterpolationInitializationSystem::InterpolationInitializationSystem(SimContext& sim)
    : SimSystem(sim, "InterpolationInitializationSystem")
{
    AddQuery(Query().With<PositionComponent, RotationComponent, InterpolationInitializationData>());
}

void InterpolationInitializationSystem::OnDeterministicUpdate()
{
    // Emptied even when nothing new is found; a span handed out earlier does not survive this.
    m_starts.clear();
    m_world.Each([&](Entity entity, PositionComponent& position, const RotationComponent& rotation,
                     InterpolationInitializationData& data) {
        if (data.Initialized && !position.Teleport)
            return;
        position.Teleport = 0;
        data.Initialized = true;
        m_starts.push_back({entity, position.Value, rotation.Value()});
    });
}

} // namespace ZEVO::Engine::Simulation
