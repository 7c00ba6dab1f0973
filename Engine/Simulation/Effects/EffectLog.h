#pragma once

#include "Engine/Simulation/Effects/EffectCall.h"

namespace ZEVO::Engine::Simulation {

std::string_view NameOf(ApplyEffectResult result);

/// Writes who applies what to whom to the script log, for effects that ask for it.
void DebugLogContext(const EffectCall& call);

} // namespace ZEVO::Engine::Simulation
