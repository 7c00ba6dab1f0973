#pragma once

// What a weapon asks of a target: its range, arc, filter and validators, and whether an attack may start now. The
// attack's stages are run by WeaponSystem.h.

#include "Engine/Components/Weapons.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Simulation/SimContext.h"

namespace ZEVO::Engine::Data {
class Evaluator;
}

// Whether a unit can attack another, and the start and the cancelling of its attacks. Weapons are named by their index
// in the unit's list. Distances lie on the ground plane. Unless a function says otherwise, both entities must be units.
namespace ZEVO::Engine::Simulation {

enum class InitiateAttackResult : std::int32_t {
    Success,
    NotReady,
    OutOfRange,
    OutOfMinimalRange,
    OutOfArc,
    Disabled,
    FilterFailed,
    ValidatorFailed,
    InvalidTarget,
    UnitIsBusy,
    UnitWeaponSuppressed,
    InternalError,
};

const Data::WeaponInfo& InfoOf(const SimContext& sim, const WeaponBufferElement& weapon);

inline FP ModifiedRange(const Data::WeaponStats& stats, const WeaponBufferElement& weapon)
{
    return weapon.WeaponModifiers.WeaponRangeModifier.Apply(stats.Range);
}

inline FP ModifiedScanRange(const Data::WeaponStats& stats, const WeaponBufferElement& weapon)
{
    return weapon.WeaponModifiers.WeaponScanRangeModifier.Apply(stats.ScanRange);
}

/// Measured to the target's edge, a minimal range shrinks by the target's radius.
FP ExtendedMinRange(FP value, Entity target, const World& world, Views::DistanceCheckModes mode);

int UnitWeaponCount(const SimContext& sim, Entity unit);

/// The enabled weapons for which the target is valid, whatever their range and stage.
int ValidWeaponCount(SimContext& sim, Data::Evaluator& job, Entity unit, Entity target, bool dependentWeaponsOnly);
bool CheckValidators(SimContext& sim, Data::Evaluator& job, const Data::WeaponInfo& weapon, Entity unit, Entity target);
/// By the weapon's filter and its validators.
bool TargetIsValidForWeapon(SimContext& sim, Data::Evaluator& job, const Data::WeaponInfo& weapon, Entity unit,
                            Entity target);

// A bad index is logged and gives true.
bool TargetIsOutOfWeaponRange(const SimContext& sim, Entity unit, Entity target, int weaponIndex);
bool TargetIsInsideWeaponArc(const SimContext& sim, Entity unit, Entity target, int weaponIndex);
bool TargetIsInsideWeaponArc(const SimContext& sim, Entity unit, Entity target, FP arc);

/// Takes any entities. A unit that does not face its target starts to turn. `rotate` has one that attacks face it at
/// once; `ignoreArc` lets a weapon without an arc of its own fire in any direction.
InitiateAttackResult TryWeaponAttack(SimContext& sim, Data::Evaluator& job, Entity unit, Entity target, int weaponIndex,
                                     bool rotate, bool ignoreArc);

void CancelWeaponAttack(SimContext& sim, Entity attacker, bool ignoreIndependentWeapon = true,
                        bool ignoreWeaponsCanBeUsedWhileMoving = true);

} // namespace ZEVO::Engine::Simulation
