#pragma once

// Effects that put a unit somewhere, send it somewhere or stop it.

#include "Engine/Components/EffectCaster.h"
#include "Engine/Definitions/unit_components.view.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Simulation {

struct EffectCall;

ApplyEffectResult ApplyEffectTeleport(SimContext& sim, const EffectCall& call);
/// Moves a unit forward or back along its route, as if it had walked.
ApplyEffectResult ApplyEffectTeleportAlongWaypoint(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSetWaypoints(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSetRallyPoint(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectStop(SimContext& sim, const EffectCall& call);

/// The push starts in the next frame.
ApplyEffectResult ApplyEffectSimpleForce(SimContext& sim, const EffectCall& call);
ApplyEffectResult ApplyEffectSimpleMovementSpeedModifier(SimContext& sim, const EffectCall& call);

using AiKind = Views::BehaviorComponent::OneofBehaviorTypeOneofCase;

/// Which of its AI components the unit's type uses. `None` stands for `TdTypes`.
AiKind AiKindOf(const SimContext& sim, Entity unit);

} // namespace ZEVO::Engine::Simulation
