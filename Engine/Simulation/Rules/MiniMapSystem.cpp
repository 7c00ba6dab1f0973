// Keeps a dot on the mini-map for each living unit whose type asks for one. The presentation makes, moves and removes
// the dot (`ScenePresentation::UpdateMiniMap`, Engine/Player/Stage/ScenePresentation.cpp) and
// Engine/Presentation/Renderers/Map/DotRenderingManager.cpp draws it.

#include "Engine/Simulation/Rules/MiniMapSystem.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Ports/Outbox.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Needs a unit that still has its position and type. The map is flat, so x and z are taken and the
// height is dropped.
MiniMapDot DotOf(const World& world, Entity unit, MiniMapDot::Change change)
{
    const FVector& position = world.Get<PositionComponent>(unit).Value;
    return {change, unit, world.Get<UnitComponent>(unit).TypeId(), {position.x, position.z}};
}

} // namespace

MiniMapSystem::MiniMapSystem(SimContext& sim) : SimSystem(sim, "MiniMapSystem")
{
    AddQuery(Query().With<UnitComponent, UnitStatsComponent>());
    AddQuery(Query().With<MiniMapComponent>());
}

void MiniMapSystem::OnDeterministicUpdate()
{
    if (!Enabled)
        return;
    AddNewUnits();
    // Runs after the new units are added, so a new dot gets its creation and then a move in the
    // same update. Units whose dot has been removed drop out of the list here.
    std::erase_if(m_unitsWithDots, [&](Entity unit) { return !Follow(unit); });
}

void MiniMapSystem::AddNewUnits()
{
    m_world.Each(Query().Without<MiniMapComponent>(), [&](Entity entity, const UnitComponent& unit,
                                                          const UnitStatsComponent& stats) {
        const bool shown =
            stats.Alive() && m_sim.Data.UnitTypeData.Get(unit.TypeId())->Proto.MiniMapConfig().ShowOnMiniMap();
        // Added whether or not the unit gets a dot, as the query above skips units that have it.
        // Each unit is therefore judged once; without the mark it would get a new dot in every
        // update.
        m_world.Add(entity, MiniMapComponent{shown});
        if (!shown)
            return;
        m_unitsWithDots.push_back(entity);
        m_sim.Outbox.UpdateMiniMap(DotOf(m_world, entity, MiniMapDot::Change::Create));
    });
}

bool MiniMapSystem::Follow(Entity unit)
{
    // The unit may have been destroyed since the last update, so missing stats are expected here
    // and also end the dot.
    const auto* stats = m_world.TryGet<UnitStatsComponent>(unit);
    if (stats && stats->Alive()) {
        m_sim.Outbox.UpdateMiniMap(DotOf(m_world, unit, MiniMapDot::Change::Move));
        return true;
    }
    // Only a unit that is dead but still in the world has a mark to clear.
    if (stats)
        m_world.Get<MiniMapComponent>(unit).Enabled = false;
    // Carries just the unit: `DotOf` would read a position and a type that may be gone.
    m_sim.Outbox.UpdateMiniMap({.Type = MiniMapDot::Change::Remove, .Unit = unit});
    return false;
}

} // namespace ZEVO::Engine::Simulation
