#include "Engine/Presentation/Actors/Models/ActorEase.h"

#include <stdexcept>
#include <string>

namespace ZEVO::Engine::Presentation {

Platform::Ease ToTweenEase(EaseType type)
{
    // Both lists name the same curves in the same order; the tween list has `Unset` in front.
    const auto value = static_cast<int>(type);
    constexpr int Last = static_cast<int>(EaseType::InOutFlash);
    static_assert(static_cast<int>(Platform::Ease::InOutFlash) == Last + 1);
    if (value < 0 || value > Last)
        throw std::invalid_argument("Unhandled ease type: " + std::to_string(value));
    return static_cast<Platform::Ease>(value + 1);
}

float EvaluateEase(EaseType type, float elapsed, float duration, float intensity)
{
    return Platform::Evaluate(ToTweenEase(type), elapsed, duration, intensity);
}

} // namespace ZEVO::Engine::Presentation
