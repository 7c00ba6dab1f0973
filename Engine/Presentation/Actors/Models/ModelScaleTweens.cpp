#include "Engine/Presentation/Actors/Models/ModelScaleTweens.h"

#include "Engine/Presentation/Actors/Models/ActorEase.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {
namespace {

template <typename Value>
void Begin(Tween<Value>& tween, const Value& from, const Value& to, float duration, EaseType ease, float intensity)
{
    tween = {.Start = from, .Target = to, .Duration = duration, .Elapsed = 0, .Ease = ease, .EaseIntensity = intensity};
}

/// Advances a tween by `step` and moves `value` along it; `lerp` blends the ends by the eased progress, unclamped, so
/// that the overshooting curves overshoot.
template <typename Value, typename Lerp>
void Advance(Value& value, Tween<Value>& tween, float step, Lerp lerp)
{
    if (!(tween.Duration > 0))
        return;
    tween.Elapsed = std::clamp(tween.Elapsed + step, 0.0f, tween.Duration);
    if (tween.Elapsed >= tween.Duration) {
        tween.Duration = 0;
        value = tween.Target;
        return;
    }
    value =
        lerp(tween.Start, tween.Target, EvaluateEase(tween.Ease, tween.Elapsed, tween.Duration, tween.EaseIntensity));
}

} // namespace

void SetModelScale(ModelActorComponent& model, float modelScale)
{
    model.ModelScale = modelScale;
    model.ModelScaleTween.Duration = 0;
}

void SetModelScaleWithDuration(ModelActorComponent& model, float modelScale, float duration, EaseType ease,
                               float intensity)
{
    Begin(model.ModelScaleTween, model.ModelScale, modelScale, duration, ease, intensity);
}

void SetScaleMultiplier(ModelActorComponent& model, const FVector& scaleMultiplier)
{
    model.ScaleMultiplier = scaleMultiplier;
    model.ScaleMultiplierTween.Duration = 0;
}

void SetScaleMultiplierWithDuration(ModelActorComponent& model, const FVector& scaleMultiplier, float duration,
                                    EaseType ease, float intensity)
{
    Begin(model.ScaleMultiplierTween, model.ScaleMultiplier, scaleMultiplier, duration, ease, intensity);
}

void UpdateModelActorComponentData(ModelActorComponent& model, float step)
{
    UpdateModelScale(model, step);
    UpdateModelScaleMultiplier(model, step);
}

void UpdateModelScale(ModelActorComponent& model, float step)
{
    Advance(model.ModelScale, model.ModelScaleTween, step,
            [](float from, float to, float t) { return from + (to - from) * t; });
}

void UpdateModelScaleMultiplier(ModelActorComponent& model, float step)
{
    Advance(model.ScaleMultiplier, model.ScaleMultiplierTween, step,
            [](const FVector& from, const FVector& to, float t) { return FVector::Lerp(from, to, FP::FromFloat(t)); });
}

} // namespace ZEVO::Engine::Presentation
