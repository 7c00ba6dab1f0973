// Posts the common actor events to the outbox; see ActorEvents.h.

#include "Engine/Simulation/Ports/ActorEvents.h"

#include "Engine/Simulation/Actions/FrameContext.h"

namespace ZEVO::Engine::Simulation {

ActorEvent UnitEvent(const SimContext& sim, ActorEventType type, Entity unit)
{
    // The qualified name reaches the shared builder instead of this function. The unit must have a
    // UnitComponent, which is read here.
    return Components::UnitEvent(type, unit, sim.World.Get<UnitComponent>(unit));
}

void EnqueueUnitEvent(SimContext& sim, ActorEventType type, Entity unit)
{
    sim.Outbox.EnqueueActorEvent(UnitEvent(sim, type, unit));
}

void EnqueueActionEvent(SimContext& sim, int effectId, const EffectCaster& caster, const Target& launch,
                        const Target& target, const FVector& direction)
{
    // The frame context is read for the armed launch effect, so this may be called only while
    // sim.Frame is set.
    sim.Outbox.EnqueueActorEvent(
        ActionEvent(effectId, caster, launch, target, direction, sim.Frame->ArmedLaunchEffect));
}

} // namespace ZEVO::Engine::Simulation
