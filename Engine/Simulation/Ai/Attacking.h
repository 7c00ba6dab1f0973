#pragma once

// Fights a given target, with dependent weapons or with abilities.

#include "Engine/Simulation/Ai/AiUnit.h"

namespace ZEVO::Engine::Simulation {

/// Whether the target lives and a dependent weapon accepts it, in range or not.
bool CanFight(const AiUnit& unit, Entity target);
bool HasValidWeaponToAttack(const AiUnit& unit, Entity target);
/// Whether the target lives and an automatic ability can be cast on it. `validAbilityId` becomes that one, or 0.
bool HasValidAbilityToCast(const AiUnit& unit, Entity target, int& validAbilityId);

enum class Reach {
    InReach,
    TooFar,
    /// Walking will not help: no weapon accepts the target, or it is outside the arcs of weapons that do not turn.
    OutOfArc,
};

Reach WeaponReach(const AiUnit& unit, Entity target);
/// The first automatic ability that accepts the target and has it in range, or 0.
int AutoCastAbilityInRange(const AiUnit& unit, Entity target);

/// Starts the first dependent weapon that can attack now.
bool TryInitiateAttack(const AiUnit& unit, Entity target, bool ignoreArc);
/// If none starts it turns to the target, unless a weapon has an arc: those turn the unit themselves.
void AttackOrFace(const AiUnit& unit, Entity target);
/// Stops and attacks a target in reach, and walks to one that is too far. False if it should be given up.
bool AttackOrApproach(const AiUnit& unit, PathingParams& pathing, Entity target);
/// Spares the weapons that fire on the move.
void CancelWeaponsAttack(const AiUnit& unit);

enum class CastProgress {
    /// The unit is busy, suppressed or still turning.
    Waiting,
    /// It walks into range.
    Approaching,
    /// The cast has started or has failed for good, and is no longer pending.
    Done,
    /// The same, by a unit that may walk on meanwhile.
    DoneOnTheMove,
};

inline bool IsDone(CastProgress progress)
{
    return progress >= CastProgress::Done;
}

/// One attempt at the pending cast.
CastProgress CastAbilityUpdate(const AiUnit& unit, CastAbilityParams& cast, PathingParams& pathing);

} // namespace ZEVO::Engine::Simulation
