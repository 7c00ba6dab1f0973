#include "Engine/Simulation/Ports/ActorEvents.h"

#include "Engine/Simulation/Actions/FrameContext.h"

namespace ZEVO::Engine::Simulation {

ActorEvent UnitEvent(const SimContext& sim, ActorEventType type, Entity unit)
{
    return {.Type = type, .SourceEntity = unit, .SourceUnit = sim.World.Get<UnitComponent>(unit)};
}

void EnqueueUnitEvent(SimContext& sim, ActorEventType type, Entity unit)
{
    sim.Outbox.EnqueueActorEvent(UnitEvent(sim, type, unit));
}

ActorEvent ActionEvent(int effectId, const EffectCaster& caster, const Target& launch, const Target& target,
                       const FVector& direction, const LaunchEffectContext& launchEffect)
{
    return {.Type = ActorEventType::ActionCreate,
            .ActionLaunch = launch,
            .ActionTarget = target,
            .EffectId = effectId,
            .EventContext = {.IsCriticalHit = caster.IsCriticalHit},
            .Direction = direction,
            .LaunchEffectContext = launchEffect};
}

void EnqueueActionEvent(SimContext& sim, int effectId, const EffectCaster& caster, const Target& launch,
                        const Target& target, const FVector& direction)
{
    sim.Outbox.EnqueueActorEvent(
        ActionEvent(effectId, caster, launch, target, direction, sim.Frame->ArmedLaunchEffect));
}

} // namespace ZEVO::Engine::Simulation
