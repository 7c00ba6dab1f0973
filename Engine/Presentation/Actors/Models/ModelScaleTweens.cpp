// Decides a model actor's scale and scale multiplier tweens.

#include "Engine/Presentation/Actors/Models/ModelScaleTweens.h"

#include "Engine/Presentation/Actors/Models/ActorEase.h"

#include <algorithm>
#include <optional>

namespace ZEVO::Engine::Presentation {
namespace {

/// Advances a tween by `step`; gives its eased progress, or nothing once it has ended.
std::optional<float> Advance(float& elapsed, float& duration, float step, EaseType ease, float intensity)
{
    // The caller must have checked that `duration` is above 0, since a clamp needs its lower bound
    // not to exceed the upper. With 0.4 of 0.5 seconds elapsed, a step of 0.2 gives 0.5 rather
    // than 0.6, and the tween ends in this call.
    elapsed = std::clamp(elapsed + step, 0.0f, duration);
    if (elapsed >= duration) {
        // `duration` refers to the component's own field, so zeroing it is what stops later
        // updates from running this tween again. The caller then writes the exact target, free of
        // rounding from the curve.
        duration = 0;
        return std::nullopt;
    }
    return EvaluateEase(ease, elapsed, duration, intensity);
}

} // namespace

void SetModelScale(ModelActorComponent& model, float modelScale)
{
    model.ModelScale = modelScale;
    // Without this, the next update of a running tween would overwrite the scale just set.
    model.TargetModelScaleDuration = 0;
}

void SetModelScaleWithDuration(ModelActorComponent& model, float modelScale, float duration, EaseType ease,
                               float intensity)
{
    // Starting from the present scale lets a new tween take over from a running one without a
    // jump: a tween from 1 to 3 that is replaced at 2 carries on from 2.
    model.StartModelScale = model.ModelScale;
    model.TargetModelScale = modelScale;
    model.TargetModelScaleDuration = duration;
    model.ScaleElapsedTime = 0;
    model.ScaleEaseType = KnownEase(ease);
    model.ScaleEaseIntensity = intensity;
}

void SetScaleMultiplier(ModelActorComponent& model, const FVector& scaleMultiplier)
{
    model.ScaleMultiplier = scaleMultiplier;
    // Ends only the multiplier's tween; one on `ModelScale` keeps running.
    model.TargetScaleMultiplierDuration = 0;
}

void SetScaleMultiplierWithDuration(ModelActorComponent& model, const FVector& scaleMultiplier, float duration,
                                    EaseType ease, float intensity)
{
    model.StartScaleMultiplier = model.ScaleMultiplier;
    model.TargetScaleMultiplier = scaleMultiplier;
    model.TargetScaleMultiplierDuration = duration;
    model.ScaleMultiplierElapsedTime = 0;
    model.ScaleMultiplierEaseType = KnownEase(ease);
    model.ScaleMultiplierEaseIntensity = intensity;
}

void UpdateModelActorComponentData(ModelActorComponent& model, float step)
{
    // The two tweens share no state, each having its own duration, elapsed time and ease, so one
    // can end while the other runs on.
    UpdateModelScale(model, step);
    UpdateModelScaleMultiplier(model, step);
}

void UpdateModelScale(ModelActorComponent& model, float step)
{
    // Written as a negation so that a NaN duration also counts as no tween.
    if (!(model.TargetModelScaleDuration > 0))
        return;
    // Unclamped, so that the overshooting curves overshoot.
    if (const auto t = Advance(model.ScaleElapsedTime, model.TargetModelScaleDuration, step, model.ScaleEaseType,
                               model.ScaleEaseIntensity))
        model.ModelScale = model.StartModelScale + (model.TargetModelScale - model.StartModelScale) * *t;
    else
        model.ModelScale = model.TargetModelScale;
}

void UpdateModelScaleMultiplier(ModelActorComponent& model, float step)
{
    if (!(model.TargetScaleMultiplierDuration > 0))
        return;
    // Advances its own elapsed time and zeroes its own duration when done, so this branch runs
    // until the target has been written once.
    if (const auto t = Advance(model.ScaleMultiplierElapsedTime, model.TargetScaleMultiplierDuration, step,
                               model.ScaleMultiplierEaseType, model.ScaleMultiplierEaseIntensity))
        model.ScaleMultiplier =
            FVector::Lerp(model.StartScaleMultiplier, model.TargetScaleMultiplier, FP::FromFloat(*t));
    else
        model.ScaleMultiplier = model.TargetScaleMultiplier;
}

} // namespace ZEVO::Engine::Presentation
