// Decides whether a weapon may attack a target: its range, its arc, its validators and its own state.

#include "Engine/Simulation/Combat/Weapons.h"

#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/Combat/Targets.h"
#include "Engine/Simulation/Combat/WeaponSystem.h"
#include "Engine/Simulation/Movement/TurningSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Data::WeaponInfo;
using Result = InitiateAttackResult;

/// The whole width in degrees, for a weapon that gives none: 2.5 either side of the facing.
constexpr FP DefaultArc = 5;

// Logs an error and gives null for a bad index. The unit itself must have weapons, as its buffer
// is read without a test.
const WeaponBufferElement* WeaponAt(const World& world, Entity unit, int index)
{
    const auto& weapons = world.Buffer<WeaponBufferElement>(unit);
    if (index >= 0 && index < std::ssize(weapons))
        return &weapons[index];
    Platform::Log::Error("Weapon index out of range. Given Index: <{}>. Array length :<{}>", index, weapons.size());
    return nullptr;
}

FP ArcOf(const WeaponInfo& weapon)
{
    return FP::FromDouble(weapon.Proto.Stats().Arc());
}

// Has a side effect when it fails: it may order the unit to turn, so that a later try can succeed.
bool AimsAt(SimContext& sim, const WeaponInfo& weapon, Entity unit, Entity target, bool ignoreArc)
{
    const FP arc = ArcOf(weapon);
    // An arc of 0 or less counts as not given. `ignoreArc` frees only such weapons, and without it
    // they use the default. A weapon with an arc of its own must keep to it either way.
    if ((arc <= 0 && ignoreArc) || TargetIsInsideWeaponArc(sim, unit, target, arc > 0 ? arc : DefaultArc))
        return true;
    // A weapon that picks its own targets must not turn the unit away from what it is doing.
    if (!weapon.IndependentTargetAcquisition && !weapon.NoTurnOutsideOfArc)
        TurnTowardTarget(sim.World, unit, target, true);
    return false;
}

bool IsTooClose(const World& world, const WeaponInfo& weapon, Entity unit, Entity target)
{
    const FP minimum = ExtendedMinRange(weapon.Stats.MinimalRange, target, world, weapon.DistanceCheckMode);
    // Without a minimal range nothing is too close. A target exactly at the minimum is allowed.
    return weapon.Stats.MinimalRange > 0 && GroundDistanceSquared(world, unit, target) < minimum * minimum;
}

// The first failure is the one reported, so the order decides which result a caller sees. The
// weapon index must already have been checked.
Result CheckAttack(SimContext& sim, Data::Evaluator& job, Entity unit, Entity target, int weaponIndex, bool ignoreArc)
{
    const World& world = sim.World;
    const WeaponBufferElement& weapon = world.Buffer<WeaponBufferElement>(unit)[weaponIndex];
    const WeaponInfo& info = InfoOf(sim, weapon);
    const auto& stats = world.Get<UnitStatsComponent>(unit);
    if (stats.UnitState.SuppressWeapon)
        return Result::UnitWeaponSuppressed;
    if (TargetIsOutOfWeaponRange(sim, unit, target, weaponIndex))
        return Result::OutOfRange;
    if (!weapon.Enabled)
        return Result::Disabled;
    if (weapon.Stage != WeaponStage::Ready)
        return Result::NotReady;
    // Stands behind the tests of range and readiness, so a unit doesn't turn toward a target that
    // this weapon can't reach or isn't ready for. The turn may still be ordered when a later test
    // fails.
    if (!AimsAt(sim, info, unit, target, ignoreArc))
        return Result::OutOfArc;
    // A dependent weapon needs the unit to be free, while an independent one may attack beside it.
    if (!info.IndependentPreAndBackSwing && !world.Get<WeaponComponent>(unit).CanFire())
        return Result::UnitIsBusy;
    if (!CheckValidators(sim, job, info, unit, target))
        return Result::ValidatorFailed;
    if (IsTooClose(world, info, unit, target))
        return Result::OutOfMinimalRange;
    if (!FilterIncludes(world, info.TargetFilter, unit, target))
        return Result::FilterFailed;
    if (!stats.Alive()) {
        Platform::Log::Error("Weapon used on dead unit.");
        return Result::InternalError;
    }
    return Result::Success;
}

void FaceAtOnce(World& world, Entity unit, Entity target)
{
    const FVector way = (world.Get<PositionComponent>(target).Value - world.Get<PositionComponent>(unit).Value).x0z();
    // Two units on almost the same spot give no usable direction, so the facing is left as it is.
    // Height was dropped above, which keeps the unit from tilting.
    if (way.sqrMagnitude() < FP::EN2)
        return;
    const FQuaternion facing = FQuaternion::LookRotation(way);
    world.Get<RotationComponent>(unit).SetValue(facing);
    // The turning target is set as well, so that no earlier one is left to turn toward.
    world.Get<TurningComponent>(unit).SetTargetRotation(facing);
}

} // namespace

const WeaponInfo& InfoOf(const SimContext& sim, const WeaponBufferElement& weapon)
{
    // The id must have weapon data, as the result is used without a test.
    return *sim.Data.WeaponData.GetWeaponInfo(weapon.Id);
}

FP ExtendedMinRange(FP value, Entity target, const World& world, Views::DistanceCheckModes mode)
{
    const auto* const stats = world.TryGet<UnitStatsComponent>(target);
    // Measured to the target's edge, the minimum shrinks by its radius: 5 with a radius of 2
    // becomes 3. It stops at 0 because the result gets squared, and -1 would otherwise count as 1.
    return mode == Views::DistanceCheckModes::CheckClosestEdge && stats ? FMath::Max(value - stats->Radius(), 0)
                                                                        : value;
}

int UnitWeaponCount(const SimContext& sim, Entity unit)
{
    return static_cast<int>(sim.World.Buffer<WeaponBufferElement>(unit).size());
}

int ValidWeaponCount(SimContext& sim, Data::Evaluator& job, Entity unit, Entity target, bool dependentWeaponsOnly)
{
    int count = 0;
    for (const WeaponBufferElement& weapon : sim.World.Buffer<WeaponBufferElement>(unit)) {
        const WeaponInfo& info = InfoOf(sim, weapon);
        // Each weapon adds 0 or 1. Range, arc and cooldown play no part, so the count tells which
        // weapons could attack the target in principle, not at this moment.
        count += weapon.Enabled && !(dependentWeaponsOnly && info.IndependentTargetAcquisition) &&
                 TargetIsValidForWeapon(sim, job, info, unit, target);
    }
    return count;
}

bool CheckValidators(SimContext& sim, Data::Evaluator& job, const WeaponInfo& weapon, Entity unit, Entity target)
{
    return weapon.Validators.empty() ||
           job.ValidateAll(weapon.Validators,
                           {EffectCaster::WeaponCaster(unit, weapon.Id, sim.World),
                            EffectSource::UnitEffectSource(unit, sim.World), Target::FromEntity(target)});
}

bool TargetIsValidForWeapon(SimContext& sim, Data::Evaluator& job, const WeaponInfo& weapon, Entity unit, Entity target)
{
    // The filter comes first, so validators run only for targets that it admits.
    return FilterIncludes(sim.World, weapon.TargetFilter, unit, target) &&
           CheckValidators(sim, job, weapon, unit, target);
}

bool TargetIsOutOfWeaponRange(const SimContext& sim, Entity unit, Entity target, int weaponIndex)
{
    const WeaponBufferElement* const weapon = WeaponAt(sim.World, unit, weaponIndex);
    // A missing weapon counts as out of range. `ProcessChannelingWeapons` relies on this to end a
    // channel whose weapon has gone.
    if (!weapon)
        return true;
    const WeaponInfo& info = InfoOf(sim, *weapon);
    const FP range = Data::ExtendedRange(ModifiedRange(info.Stats, *weapon), unit, target, sim.World,
                                         info.DistanceCheckMode, info.DistanceExtendMode);
    // The limit itself is in range: at a distance of 6 with a range of 6, 36 < 36 is false.
    return range * range < GroundDistanceSquared(sim.World, unit, target);
}

bool TargetIsInsideWeaponArc(const SimContext& sim, Entity unit, Entity target, int weaponIndex)
{
    const WeaponBufferElement* const weapon = WeaponAt(sim.World, unit, weaponIndex);
    // A missing weapon answers true here. The arc is used as the data gives it; the default
    // applies only in `AimsAt`.
    return !weapon || TargetIsInsideWeaponArc(sim, unit, target, ArcOf(InfoOf(sim, *weapon)));
}

bool TargetIsInsideWeaponArc(const SimContext& sim, Entity unit, Entity target, FP arc)
{
    return IsUnitFacingTargetLocation(sim.World.Get<PositionComponent>(unit), sim.World.Get<RotationComponent>(unit),
                                      sim.World.Get<PositionComponent>(target).Value, arc, true);
}

Result TryWeaponAttack(SimContext& sim, Data::Evaluator& job, Entity unit, Entity target, int weaponIndex, bool rotate,
                       bool ignoreArc)
{
    // These tests must come before `CheckAttack`, which reads the components of both units and
    // indexes the weapons directly.
    if (!UnitExists(sim.World, unit)) {
        Platform::Log::Error("Trying to use weapon on an non-existing entity <{}>, to attack <{}>", unit.ToString(),
                             target.ToString());
        return Result::InternalError;
    }
    if (!UnitExists(sim.World, target))
        return Result::InvalidTarget;
    if (const int count = UnitWeaponCount(sim, unit); weaponIndex < 0 || weaponIndex >= count) {
        Platform::Log::Error("Weapon System Error: Weapon index out of range. index {} >= length {}", weaponIndex,
                             count);
        return Result::InternalError;
    }
    if (const Result result = CheckAttack(sim, job, unit, target, weaponIndex, ignoreArc); result != Result::Success)
        return result;

    sim.Weapons->StartWeapon(unit, target, weaponIndex);
    // Sets the facing outright, and only once the attack has started, so a refused attempt never
    // swings the unit round.
    if (rotate)
        FaceAtOnce(sim.World, unit, target);
    return Result::Success;
}

void CancelWeaponAttack(SimContext& sim, Entity attacker, bool ignoreIndependentWeapon,
                        bool ignoreWeaponsCanBeUsedWhileMoving)
{
    for (WeaponBufferElement& weapon : sim.World.Buffer<WeaponBufferElement>(attacker)) {
        const WeaponInfo& info = InfoOf(sim, weapon);
        // Each flag spares its own kind of weapon, and one reason is enough to be spared.
        const bool spared = (ignoreWeaponsCanBeUsedWhileMoving && info.CanFireWhileMoving) ||
                            (ignoreIndependentWeapon && info.IndependentTargetAcquisition);
        // Only the stage changes here. `WeaponSystem` sends the stop event and frees the unit in
        // its next update.
        if (weapon.Enabled && weapon.IsSwinging() && !spared)
            weapon.Stage = WeaponStage::OnCanceled;
    }
}

} // namespace ZEVO::Engine::Simulation
