// Builds the actor systems of a level and puts them in the presentation group in their order; the systems decide in
// their own files.

#include "Engine/Presentation/Actors/ActorSystems.h"

#include "Engine/Presentation/Actors/ActorTimerSystem.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/GameWorld.h"

#include <stdexcept>

namespace ZEVO::Engine::Presentation {

// Looks for the interpolation system before touching the group, so the throw leaves nothing half
// added. Each system is then followed directly by a barrier holding its command buffer, which puts
// the changes recorded by one system in place before the next one runs. The references are
// connected before the actor data is loaded.
ActorSystems AddActorSystems(Simulation::GameWorld& worlds, ActorSystemPorts ports)
{
    const auto* interpolation = worlds.GetExistingPresentationSystem<InterpolationSystem>();
    if (!interpolation)
        throw std::logic_error("The actor systems need the interpolation system.");
    World& world = worlds.PresentationWorld();
    const World& simulation = worlds.Sim().World;
    Platform::SystemGroup& group = worlds.PresentationGroup();

    auto& actors = group.Emplace<ActorSystem>(world, worlds.Sim(), std::move(ports));
    group.Emplace<Platform::Barrier>(world, "ActorSystemBarrier", actors.Buffer());
    // The ports were moved away above, so the renderers are taken from the actor system; the
    // cleanup system keeps a reference to them.
    auto& cleanup = group.Emplace<ActorCleanupSystem>(world, simulation, actors.Ports().Renderers);
    group.Emplace<Platform::Barrier>(world, "ActorCleanupBarrier", cleanup.Buffer());
    auto& timers = group.Emplace<ActorTimerSystem>(world, simulation);
    group.Emplace<Platform::Barrier>(world, "ActorTimerBarrier", timers.Buffer());

    timers.InitializeCrossReferences(interpolation);
    actors.InitializeCrossReferences(interpolation);
    actors.LoadActorData();
    return {&actors, &cleanup, &timers};
}

} // namespace ZEVO::Engine::Presentation
