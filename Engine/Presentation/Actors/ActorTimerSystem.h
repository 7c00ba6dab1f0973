#pragma once

// The actors' timers (`ActorTimerSystem`) and the release of destroyed actors (`ActorCleanupSystem`, which has no file
// of its own), both decided in ActorTimerSystem.cpp.

#include "Engine/Definitions/actor_action.view.h"
#include "Engine/Presentation/Actors/ActorScope.h"
#include "Engine/Simulation/Systems.h"

#include <set>

namespace ZEVO::Engine::Presentation {

class InterpolationSystem;

/// A running timer of an actor.
struct ActorTimerComponent {
    ActorScopeKey Scope;
    Entity Actor;
    /// Within the actor's node.
    std::int32_t Id = 0;
    std::int32_t Repeat = 0;
    /// Seconds.
    FP Duration;
    FP Progress;

    static ActorTimerComponent FromProto(const ActorScopeKey& scope, Entity actor, std::int32_t id,
                                         Views::ActorAction::Types::CreateTimer proto);
};

/// A timer that ran out; the actor system turns it into an `OnTimer` event on the timer's node.
struct ActorTimerEventComponent {
    ActorScopeKey Scope;
    Entity Actor;
    std::int32_t Id = 0;
};

/// A request to remove a timer.
struct ActorTimerCommandComponent {
    Entity Actor;
    std::int32_t Id = 0;
};

/// Runs the timers that actor actions create, by the presentation's scaled frame time. A timer fires at most once per
/// rendered frame; a repeating one keeps what is left over and catches up in later frames. Timers, removal requests
/// and fired timers are entities, created and destroyed through command buffers.
class ActorTimerSystem final : public Simulation::PresentationSystem {
public:
    ActorTimerSystem(World& world, const World& simulationWorld);

    void InitializeCrossReferences(const InterpolationSystem* interpolation) { m_interpolation = interpolation; }

    /// Recorded into `commands`, so the timer exists once that buffer is played.
    static void CreateTimer(CommandBuffer& commands, const ActorScopeKey& scope, Entity actor, std::int32_t id,
                            Views::ActorAction::Types::CreateTimer proto);
    /// A request that matches no timer does nothing.
    static void RemoveTimer(CommandBuffer& commands, Entity actor, std::int32_t id);

    /// Played by the timer barrier, right after this system.
    CommandBuffer& Buffer() { return m_buffer; }

private:
    void OnPresentationUpdate() override;

    const InterpolationSystem* m_interpolation = nullptr;
    CommandBuffer m_buffer;
    /// The removal requests of this frame; kept between frames so it is cleared rather than rebuilt.
    std::set<std::pair<Entity, std::int32_t>> m_removed;
};

/// Destroys the model actors that their controllers marked for removal, after releasing the renderer instance or sound
/// behind each.
class ActorCleanupSystem final : public Simulation::PresentationSystem {
public:
    ActorCleanupSystem(World& world, const World& simulationWorld, const struct ActorRenderers& renderers);

    /// Played by the cleanup barrier, right after this system.
    CommandBuffer& Buffer() { return m_buffer; }

private:
    void OnPresentationUpdate() override;

    const struct ActorRenderers& m_renderers;
    CommandBuffer m_buffer;
};

} // namespace ZEVO::Engine::Presentation
