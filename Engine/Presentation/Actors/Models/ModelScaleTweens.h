#pragma once

#include "Engine/Presentation/Actors/ModelActorComponents.h"

// The scale tweens of a model actor, which run while their duration is above 0 and end at their target. An actor is
// drawn at `ScaleMultiplier` times `ModelScale`. Steps are in seconds.
namespace ZEVO::Engine::Presentation {

/// Sets the scale at once; a running tween ends.
void SetModelScale(ModelActorComponent& model, float modelScale);
/// Tweens from the present scale to `modelScale` over `duration` seconds. An ease that names no curve is logged and
/// taken as linear.
void SetModelScaleWithDuration(ModelActorComponent& model, float modelScale, float duration, EaseType ease,
                               float intensity);
void SetScaleMultiplier(ModelActorComponent& model, const FVector& scaleMultiplier);
void SetScaleMultiplierWithDuration(ModelActorComponent& model, const FVector& scaleMultiplier, float duration,
                                    EaseType ease, float intensity);

/// Advances both tweens of the actor.
void UpdateModelActorComponentData(ModelActorComponent& model, float step);
void UpdateModelScale(ModelActorComponent& model, float step);
void UpdateModelScaleMultiplier(ModelActorComponent& model, float step);

} // namespace ZEVO::Engine::Presentation
