#pragma once

// The presentation side's timers, which run by the rendered frames' time and never reach the game.

#include "Engine/Scripting/Events/EventManager.h"

#include <list>

namespace ZEVO::Engine::Scripting {

struct TriggerTimer {
    FP Period;
    bool Indefinite = false;
    /// How often it fires, unless it is indefinite.
    std::int32_t LifeCount = 1;
    bool UseRealTime = false;
};

/// The waits and timers of the presentation side, which must not make entities in the simulation. Like the game's
/// timers, each fires at most once an update and drops its overshoot.
class PresentationTimers {
public:
    void Start(Trigger trigger, const TriggerTimer& timer, FP gameTime);

    /// Runs those that are due, oldest first. One that is started meanwhile counts from the next update.
    void Update(FP gameTime, FP realSeconds, const std::function<void(const Trigger&)>& run);
    std::size_t Count() const { return m_timers.size(); }

private:
    struct Running : TriggerTimer {
        Trigger Callback;
        /// In the timer's own kind of time.
        FP Due;
    };

    FP Now(const TriggerTimer& timer, FP gameTime) const { return timer.UseRealTime ? m_realTime : gameTime; }

    std::list<Running> m_timers;
    FP m_realTime;
};

} // namespace ZEVO::Engine::Scripting
