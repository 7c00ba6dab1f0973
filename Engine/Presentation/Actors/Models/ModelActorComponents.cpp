/*
 * Runs the two scale tweens of a model actor, one for the model scale and one for the per-axis
 * multiplier, and picks the host for either end of a missile or beam. A setter with a duration
 * records start, target and curve, and the per-frame update then moves the value along. A duration
 * above 0 marks a running tween; reaching the end or calling a plain setter puts it back to 0.
 */
#include "Engine/Presentation/Actors/Models/ModelActorComponents.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {
namespace {

/// Advances a tween by `step`; gives its eased progress, or nothing once it has ended at its target.
std::optional<float> Advance(float& elapsed, float& duration, float step, EaseType ease, float intensity)
{
    // With 0.4 of 0.5 seconds elapsed, a step of 0.2 is cut to 0.5 and ends the tween. Otherwise
    // `elapsed` stays within the range that `EvaluateEase` requires.
    elapsed = std::clamp(elapsed + step, 0.0f, duration);
    if (elapsed >= duration) {
        duration = 0;
        return std::nullopt;
    }
    return EvaluateEase(ease, elapsed, duration, intensity);
}

ModelHost ToModelHost(const ActorHost& actor, const Target& backup)
{
    // A named actor wins over the plain target, which counts only when no actor is set.
    return actor.Actor.IsNull() ? ModelHost::FromTarget(backup) : ModelHost::FromActor(actor.Actor, actor.SiteIndex);
}

} // namespace

void ModelActorComponent::SetModelScale(float modelScale)
{
    ModelScale = modelScale;
    TargetModelScaleDuration = 0;
}

void ModelActorComponent::SetModelScaleWithDuration(float modelScale, float duration, EaseType easeType,
                                                    float intensity)
{
    // Starts from the value shown now, so a tween that replaces a running one does not jump.
    StartModelScale = ModelScale;
    TargetModelScale = modelScale;
    TargetModelScaleDuration = duration;
    ScaleElapsedTime = 0;
    ScaleEaseType = easeType;
    ScaleEaseIntensity = intensity;
}

void ModelActorComponent::SetScaleMultiplier(const FVector& scaleMultiplier)
{
    ScaleMultiplier = scaleMultiplier;
    TargetScaleMultiplierDuration = 0;
}

void ModelActorComponent::SetScaleMultiplierWithDuration(const FVector& scaleMultiplier, float duration,
                                                         EaseType easeType, float intensity)
{
    StartScaleMultiplier = ScaleMultiplier;
    TargetScaleMultiplier = scaleMultiplier;
    TargetScaleMultiplierDuration = duration;
    ScaleMultiplierElapsedTime = 0;
    ScaleMultiplierEaseType = easeType;
    ScaleMultiplierEaseIntensity = intensity;
}

void ModelActorComponent::UpdateModelActorComponentData(float step)
{
    UpdateModelScale(step);
    UpdateModelScaleMultiplier(step);
}

void ModelActorComponent::UpdateModelScale(float step)
{
    // Written as a negation so that a NaN duration also counts as no tween.
    if (!(TargetModelScaleDuration > 0))
        return;
    // Unclamped, so that the overshooting curves overshoot.
    if (const auto t = Advance(ScaleElapsedTime, TargetModelScaleDuration, step, ScaleEaseType, ScaleEaseIntensity))
        ModelScale = StartModelScale + (TargetModelScale - StartModelScale) * *t;
    else
        ModelScale = TargetModelScale;
}

void ModelActorComponent::UpdateModelScaleMultiplier(float step)
{
    if (!(TargetScaleMultiplierDuration > 0))
        return;
    // An ended tween takes the target itself, free of rounding from the interpolation.
    if (const auto t = Advance(ScaleMultiplierElapsedTime, TargetScaleMultiplierDuration, step, ScaleMultiplierEaseType,
                               ScaleMultiplierEaseIntensity))
        ScaleMultiplier = FVector::Lerp(StartScaleMultiplier, TargetScaleMultiplier, FP::FromFloat(*t));
    else
        ScaleMultiplier = TargetScaleMultiplier;
}

ModelHost ModelActorComponent::LaunchHost() const
{
    return ToModelHost(LaunchActor, Launch);
}

ModelHost ModelActorComponent::TargetHost() const
{
    return ToModelHost(TargetActor, Target);
}

} // namespace ZEVO::Engine::Presentation
