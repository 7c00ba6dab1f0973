// Makes a game and connects it to its ports; see GameWorld.h.

#include "Engine/Simulation/GameWorld.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Ports/Host.h"
#include "Engine/Simulation/Ports/LevelGeometry.h"
#include "Engine/Simulation/Ports/Outbox.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Simulation {
namespace {

/// A null port has no state, so all games can share it.
template <typename Port>
Port& OrNullPort(Port* port)
{
    static Port none;
    return port ? *port : none;
}

/// Sets the entity limit on the game's world, and gives the game back. The limit holds before the systems are made, as
/// they make the entities of the level's data (its regions) as they start.
SimContext& LimitingEntities(SimContext& sim)
{
    sim.World.LimitEntities(MaxEntities, [] {
        throw LevelLimitError(fmt::format(
            "The level would hold more than {} entities of the game (units, regions, timers, effects), the most that a "
            "level may hold.",
            MaxEntities));
    });
    return sim;
}

} // namespace

GameWorld::GameWorld(std::string_view worldName, std::shared_ptr<Data::SharedData> sharedData, const SimPorts& ports,
                     const SimOptions& options, WorldKind kind)
    : m_sharedData(std::move(sharedData)), m_sim{.Data = *m_sharedData,
                                                 .Outbox = OrNullPort(ports.Outbox),
                                                 .Host = OrNullPort(ports.Host),
                                                 .Geometry = OrNullPort(ports.Geometry),
                                                 .Options = options,
                                                 .World = World(std::string(worldName) + " Simulation"),
                                                 .Random = FRandom(m_sharedData->RandomSeed)},
      m_simulation(LimitingEntities(m_sim), kind), m_presentationWorld(std::string(worldName) + " Presentation"),
      m_presentation(m_presentationWorld, "PresentationRoot"),
      m_localPlayerGroup(m_presentation.Emplace<Platform::SystemGroup>(m_presentationWorld, "LocalPlayerGroup")),
      m_presentationGroup(m_presentation.Emplace<Platform::SystemGroup>(m_presentationWorld, "PresentationGroup"))
{}

} // namespace ZEVO::Engine::Simulation
