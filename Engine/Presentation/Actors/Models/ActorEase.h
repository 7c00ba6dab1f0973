#pragma once

#include "Engine/Definitions/actor_action.view.h"
#include "Platform/Ui/Tween/Ease.h"

namespace ZEVO::Engine::Presentation {

/// The curves that actor data names for every eased change of an actor: site operations, scales and tints.
using EaseType = ProtoNative::ActorAction_EaseType;

/// The tween curve of the same name. Throws `std::invalid_argument` "Unhandled ease type: N" for a value that names
/// no curve.
Platform::Ease ToTweenEase(EaseType type);

/// `type` when it names a curve; otherwise logs "Unhandled ease type: N" and gives `Linear`. Eases from data and
/// scripts may hold any number, and one kept as it is would fail again in every frame that the change runs.
EaseType KnownEase(EaseType type);

/// The eased progress after `elapsed` of `duration` seconds; `duration` must be positive and `elapsed` within it.
float EvaluateEase(EaseType type, float elapsed, float duration, float intensity);

} // namespace ZEVO::Engine::Presentation
