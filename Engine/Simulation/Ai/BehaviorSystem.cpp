#include "Engine/Simulation/Ai/BehaviorSystem.h"

#include "Engine/Components/Ai.h"

namespace ZEVO::Engine::Simulation {

BehaviorSystem::BehaviorSystem(SimContext& sim) : SimSystem(sim, "BehaviorSystem")
{
    AddQuery(Platform::Query().With<TdBehaviorComponent>());
}

void BehaviorSystem::FindShip()
{
    ShipEntity = {};
    m_world.Each([&](Entity unit, const TdBehaviorComponent& ai) {
        if (ai.Enabled && ai.TdBehaviorType == BehaviorType::TdShip)
            ShipEntity = unit;
    });
}

void BehaviorSystem::OnDeterministicUpdate()
{
    FindShip();
}

} // namespace ZEVO::Engine::Simulation
