// Decides when a unit that carries a hit reaches its target, delivers the effect and vanishes.

#include "Engine/Simulation/Movers/HitSystem.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Actions/Enqueue.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// 0.1 to single precision.
constexpr FP ArrivalDistanceSquared = FP::FromRaw(429'496'736);

} // namespace

HitSystem::HitSystem(SimContext& sim) : SimSystem(sim, "HitSystem")
{
    AddQuery(Query().With<HitTargetComponent>());
}

void HitSystem::OnDeterministicUpdate()
{
    using Aim = HitTargetComponent::TargetType;
    m_world.Each([&](Entity missile, HitTargetComponent& hit, const PositionComponent& position) {
        // The missile's removal is only queued, so it may be met again after its hit. `None` keeps
        // it from delivering twice.
        if (hit.Type == Aim::None)
            return;
        const bool atUnit = hit.Type == Aim::Unit;
        const auto* victim = m_world.TryGet<UnitStatsComponent>(hit.TargetEntity);
        // A victim that died or vanished on the way takes the missile with it, and no effect is
        // delivered.
        if (atUnit && (!victim || victim->Dead()))
            return EnqueueRemoveUnitAction(m_sim, missile);

        const FVector& goal = atUnit ? m_world.Get<PositionComponent>(hit.TargetEntity).Value : hit.TargetLocation;
        // Height is ignored and the limit is a squared distance, so a missile arrives within about
        // 0.316: at 0.3 (0.09) it hits, at 0.4 (0.16) it flies on.
        if (FVector2::DistanceSquared(position.xz(), goal.xz()) >= ArrivalDistanceSquared)
            return;
        hit.Type = Aim::None;
        EnqueueRemoveUnitAction(m_sim, missile);
        if (atUnit)
            EnqueueEffect(m_sim, hit.EffectId, hit.Caster, hit.EffectSource, Target::FromEntity(hit.TargetEntity));
        else
            EnqueueEffect(m_sim, hit.EffectId, hit.Caster, hit.EffectSource, position.Value);
    });
}

} // namespace ZEVO::Engine::Simulation
