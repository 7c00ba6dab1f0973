#pragma once

// Posts the common actor events. The records come from the builders of "Engine/Components/ActorEvent.h", which the
// actor system uses too, so that both queue the same record for the same event:
//
//     sim.Outbox.EnqueueActorEvent(UnitWalkEvent(unit, sim.World.Get<UnitComponent>(unit), speed));

#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

/// An event of a unit that exists, with a copy of its identity.
ActorEvent UnitEvent(const SimContext& sim, ActorEventType type, Entity unit);
void EnqueueUnitEvent(SimContext& sim, ActorEventType type, Entity unit);

/// Posts one, as part of the missile impact under way if there is one.
void EnqueueActionEvent(SimContext& sim, int effectId, const EffectCaster& caster, const Target& launch,
                        const Target& target, const FVector& direction = {});

} // namespace ZEVO::Engine::Simulation
