// Decides when a presentation timer fires; see PresentationTimers.h.
#include "Engine/Scripting/Events/PresentationTimers.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// A script may ask for any period, and one of ages must not wrap around.
FP After(FP now, FP period)
{
    return now + std::min(period, FP(1'000'000'000));
}

} // namespace

void PresentationTimers::Start(Trigger trigger, const TriggerTimer& timer, FP gameTime)
{
    if (timer.Indefinite || timer.LifeCount > 0)
        m_timers.push_back({timer, std::move(trigger), After(Now(timer, gameTime), timer.Period)});
}

void PresentationTimers::Update(FP gameTime, FP realSeconds, const std::function<void(const Trigger&)>& run)
{
    m_realTime += realSeconds;
    auto next = m_timers.begin();
    for (std::size_t left = m_timers.size(); left > 0; --left) {
        const auto timer = next++;
        const FP now = Now(*timer, gameTime);
        if (now < timer->Due)
            continue;
        timer->Due = After(now, timer->Period);
        run(timer->Callback);
        if (!timer->Indefinite && --timer->LifeCount == 0)
            m_timers.erase(timer);
    }
}

} // namespace ZEVO::Engine::Scripting
