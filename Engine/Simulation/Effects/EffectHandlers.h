#pragma once

// Which handler runs each kind of effect; the table is in EffectHandlers.cpp.

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

using EffectHandler = ApplyEffectResult (*)(SimContext& sim, const EffectCall& call);

/// Never null. Sets and switches have no handler of their own: they are the interpreter's control flow.
EffectHandler HandlerOf(Data::EffectType type);

} // namespace ZEVO::Engine::Simulation
