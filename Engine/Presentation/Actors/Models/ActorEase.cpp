// Decides the ease curves that actor data names, and their values.

#include "Engine/Presentation/Actors/Models/ActorEase.h"

#include "Platform/Core/Log.h"

#include <stdexcept>
#include <string>

namespace ZEVO::Engine::Presentation {
namespace {

constexpr int LastCurve = static_cast<int>(EaseType::InOutFlash);

bool NamesCurve(int value)
{
    return value >= 0 && value <= LastCurve;
}

} // namespace

Platform::Ease ToTweenEase(EaseType type)
{
    // Both lists name the same curves in the same order; the tween list has `Unset` in front.
    static_assert(static_cast<int>(Platform::Ease::InOutFlash) == LastCurve + 1);
    const auto value = static_cast<int>(type);
    if (!NamesCurve(value))
        throw std::invalid_argument("Unhandled ease type: " + std::to_string(value));
    return static_cast<Platform::Ease>(value + 1);
}

EaseType KnownEase(EaseType type)
{
    if (NamesCurve(static_cast<int>(type)))
        return type;
    Platform::Log::Error("Unhandled ease type: {}", static_cast<int>(type));
    return EaseType::Linear;
}

float EvaluateEase(EaseType type, float elapsed, float duration, float intensity)
{
    return Platform::Evaluate(ToTweenEase(type), elapsed, duration, intensity);
}

} // namespace ZEVO::Engine::Presentation
