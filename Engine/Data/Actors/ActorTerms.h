#pragma once

#include "Engine/Data/Actors/ActorData.h"

namespace ZEVO::Engine::Data {

/// An event with its term read and its reference still unresolved. The type is `Invalid` for a term without a kind.
ActorActionTerm ReadActorEvent(Views::ActorEvent event);

} // namespace ZEVO::Engine::Data
