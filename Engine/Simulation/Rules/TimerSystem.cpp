// Decides when a timer fires; see TimerSystem.h.

#include "Engine/Simulation/Rules/TimerSystem.h"

#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Counts timers down in each simulation frame and carries out their action when the time is up.
// The creating functions only make entities; `OnDeterministicUpdate` does the counting and hands a
// timer that is due to `TimeUp`. Triggers and effects are queued from there, while `Destroy` acts
// on the entity directly.
void RunEffect(SimContext& sim, const RunEffectDataComponent& run)
{
    const EffectBase* effect = sim.Data.EffectData.GetEffect(run.EffectId);
    if (effect && effect->EffectType() == EffectType::EnumerateUnitList)
        EnqueueEnumerateUnitListEffect(sim, run.EffectId, run.Caster, run.Source, run.Target, run.StepCount);
    else
        EnqueueEffect(sim, run.EffectId, run.Caster, run.Source, run.Target);
}

} // namespace

Entity CreateTimer(World& world, const TimerComponent& timer)
{
    // The empty effect data is there because `TimeUp` fetches that component from any timer whose
    // action is `RunEffect`.
    return world.Create(timer, RunEffectDataComponent{});
}

Entity CreateTimer(World& world, const RunEffectDataComponent& effect, FP period, int lifeCount)
{
    // The period is also the starting countdown, so the first run comes one period after creation,
    // not at once.
    return world.Create(TimerComponent{TimerType::LifeCount, TimeUpAction::RunEffect, period, lifeCount, period},
                        effect);
}

Entity CreateTriggerTimer(World& world, FP period, bool indefinite, int lifeCount, bool useRealTime)
{
    const TimerType type = indefinite ? TimerType::Indefinite : TimerType::LifeCount;
    return CreateTimer(world, {type, TimeUpAction::RunTrigger, period, lifeCount, period, useRealTime});
}

TimerSystem::TimerSystem(SimContext& sim) : SimSystem(sim, "TimerSystem")
{
    AddQuery(Query().With<TimerComponent>());
}

void TimerSystem::OnDeterministicUpdate()
{
    m_world.Each([&](Entity entity, TimerComponent& timer) {
        const bool counted = timer.TimerType == TimerType::LifeCount;
        // Checked before counting down, so a timer created with no runs goes without firing.
        if (counted && timer.LifeCount < 1)
            return m_world.Destroy(entity);

        timer.CountdownTime -= timer.UseRealTime ? m_clock.RealDeltaTime : m_clock.ScaledDeltaTime;
        if (timer.CountdownTime > 0)
            return;
        // Starts over from the full period: with steps of 0.0625, a period of 0.1 fires on every
        // second frame, each 0.125. The timer is written before `TimeUp`, which may destroy its
        // entity.
        timer.CountdownTime = timer.Period;
        // An indefinite timer never has its `LifeCount` lowered. A counted one with 2 runs passes
        // false, then true.
        TimeUp(entity, timer.Action, counted && --timer.LifeCount == 0);
    });
}

void TimerSystem::TimeUp(Entity timer, TimeUpAction action, bool done)
{
    switch (action) {
    case TimeUpAction::None:
        return;
    case TimeUpAction::RunTrigger:
        return EnqueueTimeUpRunTrigger(m_sim, timer, done);
    case TimeUpAction::RunEffect:
        return RunEffect(m_sim, m_world.Get<RunEffectDataComponent>(timer));
    case TimeUpAction::Destroy:
        return m_world.Destroy(timer);
    }
    Platform::Log::Error("Unhandled timer up action <{0}>.", static_cast<int>(action));
}

} // namespace ZEVO::Engine::Simulation
