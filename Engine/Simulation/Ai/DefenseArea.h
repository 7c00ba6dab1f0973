#pragma once

// The ground that a hero, troop or jungle creep guards. It looks for enemies within the defence radius of its centre,
// engages them within the engage radius, and goes home when it is itself beyond the reset radius. A troop's home is its
// place in the formation around that centre.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// For the unit's troops too.
void SetDefenseAreaCenter(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& position);

/// Of its home.
bool WithinResetRadius(const AiUnit& unit, const TdBehaviorComponent& ai);
/// Walks home, and drops the fight.
void ReturnToDefenseCenter(const AiUnit& unit, TdBehaviorComponent& ai, bool pathFinding);

/// The step of `RandomAttack`: fights or searches, and changes the state to go home or to an attack position. Without
/// `searchInDefArea` the unit searches as far as its weapons see.
void DefendArea(const AiUnit& unit, TdBehaviorComponent& ai, bool searchInDefArea);

} // namespace ZEVO::Engine::Simulation
