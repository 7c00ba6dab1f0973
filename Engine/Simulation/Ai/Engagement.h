#pragma once

// Melee in tower defence. A defender engages a creep, which then stands and fights back, while the defender walks to an
// attack position beside it. Either can end the engagement for both.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// What becomes of the unit's own swings.
enum class Weapons { Keep, Stop };

inline bool IsEngaged(const TdBehaviorComponent& ai)
{
    return ai.EngageStatus == EngageStatus::Engaged;
}

/// Whether the unit and its target are engaged with each other.
bool IsEngagedWithTarget(const AiUnit& unit, const TdBehaviorComponent& ai);

/// Drops the target. If the unit was engaged, both are left `DisEngaged`, and the other's swings are stopped.
void DisEngage(const AiUnit& unit, TdBehaviorComponent& ai, Weapons weapons);
void DisEngageIfEngaged(const AiUnit& unit, TdBehaviorComponent& ai, Weapons weapons);
void ClearEngage(TdBehaviorComponent& ai);
/// Drops the target, and ends an engagement without leaving a trace of it on this unit.
void DisEngageOrAttack(const AiUnit& unit, TdBehaviorComponent& ai);

/// Engages a target that is within the engage radius of `center` and allows it, and else keeps it without an
/// engagement. False, with the target dropped, if it is dead.
bool EngageOrAttackTarget(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& center);

/// Attacks the target or walks toward it. True while the unit walks to its attack position.
bool ChaseAttackTarget(const AiUnit& unit, TdBehaviorComponent& ai);

/// The last two, one after the other.
inline bool EngageAndChase(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& center)
{
    return EngageOrAttackTarget(unit, ai, center) && ChaseAttackTarget(unit, ai);
}

} // namespace ZEVO::Engine::Simulation
