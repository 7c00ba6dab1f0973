#pragma once

// Troops stand in a ring around their rally point. A hero may join a barracks' ring, which then widens: the two are
// each other's `FormationPartner`.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Gives each of the unit's troops its place. They walk there when they next go home.
void CalcChildrenFormation(const AiUnit& parent);

/// Obeys the rally orders at the head of the unit's queue.
void ProcessChangeRallyInputCmd(const AiUnit& unit);
/// Sends the unit's troops along with it, but for those that stand there already.
void SetChildrenRallyPoint(const AiUnit& unit, const FVector& position);
/// Sets the troop off for its place at the rally point, which becomes the centre of its defence area.
void GoToRallyPoint(const AiUnit& troop, TdBehaviorComponent& ai);

/// Makes room for the hero among the troop's fellows, if the troop is idle, has any, and is not with the hero already.
bool TryJoinFormation(const AiUnit& hero, const AiUnit& troop);
/// The troops that made room for the hero, if any, close their ring again.
void ResetTroopFormationByHero(const AiUnit& hero);

} // namespace ZEVO::Engine::Simulation
