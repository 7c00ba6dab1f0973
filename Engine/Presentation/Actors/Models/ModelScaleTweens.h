#pragma once

#include "Engine/Presentation/Actors/ModelActorComponents.h"

// The scale tweens of a model actor, which run while their duration is above 0 and end at their target. An actor is
// drawn at `ScaleMultiplier` times `ModelScale`. Steps are in seconds.
namespace ZEVO::Engine::Presentation {

/// Advances both tweens of the actor.
void UpdateModelActorComponentData(ModelActorComponent& model, float step);
void UpdateModelScale(ModelActorComponent& model, float step);
void UpdateModelScaleMultiplier(ModelActorComponent& model, float step);

} // namespace ZEVO::Engine::Presentation
