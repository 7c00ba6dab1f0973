#pragma once

// A timer is an entity; destroying the entity stops it. It fires at most once a frame and drops its overshoot, so a
// period that is no whole number of frames is rounded up.

#include "Engine/Components/EffectCaster.h"
#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

enum class TimerType : std::int32_t { LifeCount, Indefinite };
enum class TimeUpAction : std::int32_t { None, RunTrigger, RunEffect, Destroy };

struct TimerComponent {
    Simulation::TimerType TimerType{};
    TimeUpAction Action{};
    FP CountdownTime;
    /// Runs left. The timer is destroyed in the frame after its last.
    std::int32_t LifeCount = 0;
    FP Period;
    /// Keeps its pace when the game is sped up or slowed down.
    bool UseRealTime = false;
};

/// What a `RunEffect` timer applies.
struct RunEffectDataComponent {
    std::int32_t EffectId = 0;
    EffectCaster Caster;
    EffectSource Source;
    Components::Target Target;
    /// For an effect that enumerates units.
    std::int32_t StepCount = 0;
};

Entity CreateTimer(World& world, const TimerComponent& timer);
Entity CreateTimer(World& world, const RunEffectDataComponent& effect, FP period, int lifeCount);
/// A timer whose runs the scripts hear of.
Entity CreateTriggerTimer(World& world, FP period, bool indefinite, int lifeCount, bool useRealTime);

class TimerSystem final : public SimSystem {
public:
    explicit TimerSystem(SimContext& sim);

private:
    void OnDeterministicUpdate() override;
    void TimeUp(Entity timer, TimeUpAction action, bool done);
};

} // namespace ZEVO::Engine::Simulation
