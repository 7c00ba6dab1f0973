#pragma once

#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/SimContext.h"

// Builds and posts the common actor events. For one with further fields, build it, set them and post it:
//
//     ActorEvent event = UnitEvent(sim, ActorEventType::UnitWalk, unit);
//     event.UnitWalkSpeed = speed;
//     sim.Outbox.EnqueueActorEvent(event);
namespace ZEVO::Engine::Simulation {

/// An event of a unit that exists, with a copy of its identity. The builders of the event records are shared with the
/// actor system, which queues the same events from the local player and scripts.
ActorEvent UnitEvent(const SimContext& sim, ActorEventType type, Entity unit);
void EnqueueUnitEvent(SimContext& sim, ActorEventType type, Entity unit);

/// Posts one, as part of the missile impact under way if there is one.
void EnqueueActionEvent(SimContext& sim, int effectId, const EffectCaster& caster, const Target& launch,
                        const Target& target, const FVector& direction = {});

} // namespace ZEVO::Engine::Simulation
