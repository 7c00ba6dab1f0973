// The health, death, animation commands and removal of simple units, in frame order; see SimpleLife.h.

#include "Engine/Simulation/Crowds/SimpleLife.h"

#include "Engine/Components/Vitals.h"
#include "Engine/Simulation/Crowds/SimpleRewards.h"
#include "Engine/Simulation/Effects/Death.h"
#include "Engine/Simulation/Ports/Outbox.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using namespace SimpleComponents;
using namespace SimpleTags;
using Hits = Platform::DynamicBuffer<ReceivedDamage>;

constexpr FP DeathSeconds = 2;

// Walks along the hits until the drawn share of the damage is used up. With 30 from player 1 and
// 70 from player 2, a draw of 0.2 gives 20 and names player 1; a draw of 0.5 gives 50, leaves 20
// after the first hit and names player 2. Healing hits take up no share. Without hits the result
// is -1.
int FindKillSource(FP testValue, const Hits& hits)
{
    for (const ReceivedDamage& hit : hits) {
        testValue -= FMath::Max(hit.Value, 0);
        if (testValue <= 0)
            return hit.SourcePlayerId;
    }
    return -1;
}

} // namespace

SimpleDamageCleanupSystem::SimpleDamageCleanupSystem(SimContext& sim) : SimSystem(sim, "SimpleDamageCleanupSystem")
{
    AddQuery(Query().With<Hits>());
}

void SimpleDamageCleanupSystem::OnDeterministicUpdate()
{
    // Hits must last through the frame in which they fall, since the health system and the
    // animation commands both read them. The emptied buffer stays on the unit, ready for new hits.
    m_world.Each([](Entity, Hits& hits) { hits.clear(); });
}

void SimpleHealthSystem::OnDeterministicUpdate()
{
    // Drawn in every frame, so that later draws do not depend on whether anybody died.
    const FP luck = m_sim.Random.NextFP();
    m_world.Each(LivingSimpleUnits(), [&](Entity unit, Health& health, const Hits& hits) {
        FP damage;
        for (const ReceivedDamage& hit : hits) {
            health.Value -= hit.Value;
            damage += FMath::Max(hit.Value, 0);
        }
        // A negative hit heals, and the cap comes after the whole sum. At 90 of 100, a heal of 30
        // and a hit of 50 leave 70 in either order; a cap after each hit could leave 50.
        if (health.Value > 0) {
            health.Value = FMath::Min(health.Value, health.Max);
            return;
        }
        KillSimpleUnit(m_sim, unit);
        m_sim.EndOfFrame.Create(
            PlayerStatsUpdate{FindKillSource(luck * damage, hits), SimplePlayerStatsSystem::Kills, 1});
    });
}

SimpleHealthSyncSystem::SimpleHealthSyncSystem(SimContext& sim) : SimSystem(sim, "SimpleHealthSyncSystem")
{
    AddQuery(Query().With<Health, UnitHealthComponent>());
}

void SimpleHealthSyncSystem::OnDeterministicUpdate()
{
    // All are brought up to date before any dies, since a death runs effects that may look at the others.
    m_world.Each([](Entity, const Health& simple, UnitHealthComponent& health) {
        health.MaxHealth = simple.Max;
        health.CurHealth = simple.Value;
    });
    m_world.Each(Query().With<UnitHealthComponent>(), [&](Entity unit, const Health& simple) {
        if (simple.Value <= 0) {
            const EffectCaster caster = EffectCaster::OtherCaster(unit, m_world);
            ApplyDeath(m_sim, caster, EffectSource::UnitEffectSource(unit, m_world), Target::FromEntity(unit));
        }
    });
}

SimpleAnimationCommandIssueSystem::SimpleAnimationCommandIssueSystem(SimContext& sim)
    : SimSystem(sim, "SimpleAnimationCommandIssueSystem")
{
    AddQuery(Query().With<Dying>().Without<DestroyTimer>());
    AddQuery(Query().With<Removing>());
    AddQuery(Query().With<Hits>());
}

void SimpleAnimationCommandIssueSystem::OnDeterministicUpdate()
{
    using Kind = SimpleAnimationCommand::Kind;
    Outbox& outbox = m_sim.Outbox;
    // A dying unit lacks the timer just in its first frame, as `SimpleEntityCleanupSystem` adds
    // one at the end of it. That keeps the death animation to one command.
    m_world.Each(Query().With<Dying>().Without<DestroyTimer>(), [&](Entity unit) {
        outbox.AnimateSimpleUnit({Kind::PlayDeathAnimation, unit});
    });
    m_world.Each(Query().With<Removing>(), [&](Entity unit) {
        outbox.AnimateSimpleUnit({Kind::RemoveAnimator, unit});
    });
    m_world.Each([&](Entity unit, const Hits& hits) {
        if (std::ranges::any_of(hits, [](const ReceivedDamage& hit) { return hit.Value > 0; }))
            outbox.AnimateSimpleUnit({Kind::PlayFlashAnimation, unit, {0.9f, 0.1f, 0.29f, 1}, 0.5f});
    });
}

SimpleEntityCleanupSystem::SimpleEntityCleanupSystem(SimContext& sim) : SimSystem(sim, "SimpleEntityCleanupSystem")
{
    AddQuery(Query().With<DestroyTimer>());
    AddQuery(Query().With<Dying>().Without<DestroyTimer>());
    AddQuery(Query().With<Removing>());
}

void SimpleEntityCleanupSystem::OnDeterministicUpdate()
{
    CommandBuffer& commands = m_sim.EndOfFrame;
    // The timer is added at a frame's end, so it first counts down in the next one. With steps of
    // 0.5 seconds, 2 seconds run through 1.5, 1, 0.5 and 0, and the fifth step destroys the unit,
    // since 0 itself is not yet below 0.
    m_world.Each([&](Entity unit, DestroyTimer& timer) {
        if ((timer.RemainingSeconds -= m_clock.ScaledDeltaTime) < 0)
            commands.Destroy(unit);
    });
    m_world.Each(Query().With<Dying>().Without<DestroyTimer>(),
                 [&](Entity unit) { commands.Add(unit, DestroyTimer{DeathSeconds}); });
    m_world.Each(Query().With<Removing>(), [&](Entity unit) { commands.Destroy(unit); });
}

} // namespace ZEVO::Engine::Simulation
