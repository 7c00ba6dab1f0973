#pragma once

#include "Engine/Presentation/Actors/ActorSystem.h"

namespace ZEVO::Engine::Simulation {
class GameWorld;
}

namespace ZEVO::Engine::Presentation {

class ActorCleanupSystem;
class ActorTimerSystem;

/// The actor systems of one level, as `AddActorSystems` puts them in the presentation group.
struct ActorSystems {
    ActorSystem* Actors = nullptr;
    ActorCleanupSystem* Cleanup = nullptr;
    ActorTimerSystem* Timers = nullptr;
};

/// Adds, in their order, the actor system with its barrier, the cleanup system with its barrier and the timer system
/// with its barrier to the presentation group, connects them with the interpolation system of the local-player group
/// (which must be there), and loads the level's actor data. The model animation system follows them.
ActorSystems AddActorSystems(Simulation::GameWorld& worlds, ActorSystemPorts ports);

} // namespace ZEVO::Engine::Presentation
