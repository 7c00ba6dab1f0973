// Decides who blocks whom in melee, and where an engaged pair stands; see Engagement.h.

#include "Engine/Simulation/Ai/Engagement.h"

#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/Ai/Attacking.h"
#include "Engine/Simulation/Ai/Loadouts.h"
#include "Engine/Simulation/Ai/Steering.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Engine/Simulation/Units/UnitState.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// The range of the first dependent weapon that accepts the target.
std::optional<FP> FightingRange(const AiUnit& unit, Entity target)
{
    std::optional<FP> range;
    // Returning true once a range is stored ends the walk over the weapons. If none accepts the
    // target, the result stays empty.
    AnyDependentWeapon(unit, [&](int, const WeaponBufferElement& weapon, const Data::WeaponInfo& info) {
        if (Accepts(unit, info, target))
            range = ExtendedRange(unit, info, ModifiedRange(info.Stats, weapon), target);
        return range.has_value();
    });
    return range;
}

// Usable matters only when an engagement begins. A position recalculated during one is taken
// whatever this says.
struct AttackSpot {
    FVector Position;
    /// False if no path leads there, or close enough.
    bool Usable = true;
};

/// Within reach of both fighters, on the side of the target that faces the unit's home.
AttackSpot CalculateAttackPosition(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    constexpr int MaxScatterDegrees = 10;
    // The side that was engaged holds its ground, so its attack position is where it already
    // stands.
    if (ai.EngagedAsTarget)
        return {unit.Position()};

    const AiUnit target = unit.Other(ai.TargetEntity);
    // Takes the shorter of the two ranges, so that both can strike: 1.5 against 1.2 gives 1.2. If
    // the target has no weapon for this unit, the unit's own range counts alone.
    FP reach = FightingRange(unit, target.Id).value_or(0);
    reach = FMath::Min(reach, FightingRange(target, unit.Id).value_or(reach));

    // Drawn before the air check, so flying units advance the frame's random sequence too.
    const int angle = unit.Frame.Random.NextBetween(-MaxScatterDegrees, MaxScatterDegrees);
    const FVector side = target.Position().x < ai.DefenseAreaCenter.x ? FVector::right : FVector::left;
    // Stepping slightly inside the reach keeps the spot off its very edge. With the target at x 3,
    // the centre at x 5, a reach of 1.2 and an angle of 0, the unit stands just short of x 4.2.
    const FVector spot = target.Position() + FQuaternion::AngleAxis(angle, FVector::up) * side * (reach - FP::EN2);
    if (unit.Stats().IsAir())
        return {spot};
    // A path may end short of the spot, and its end still serves if it is within reach of the
    // target. Without a path the spot is returned as not usable.
    const std::optional<FVector> end = QueryPathto(unit.Sim, unit.Id, spot);
    return {end.value_or(spot), end && FVector::Distance(*end, target.Position()) <= reach};
}

bool CanBeEngaged(const AiUnit& target)
{
    const auto& ai = target.Get<TdBehaviorComponent>();
    if (UnitWeaponCount(target.Sim, target.Id) == 0 || target.HasGlobalTag(target.Frame.NoEngageTagId))
        return false;
    // These kinds refuse whatever their flags say; the others are decided by Enabled and
    // NoEngaged.
    switch (ai.TdBehaviorType) {
    case BehaviorType::GenericControllableUnit:
    case BehaviorType::TdTower:
    case BehaviorType::TdCreepNoEngage:
    case BehaviorType::TdShip:
        return false;
    default:
        return ai.Enabled && !ai.NoEngaged;
    }
}

bool TryEngageWithTarget(const AiUnit& unit, TdBehaviorComponent& ai)
{
    const AiUnit target = unit.Other(ai.TargetEntity);
    if (unit.Stats().UnitState.SuppressWeapon || !CanBeEngaged(target))
        return false;
    // Neither component is written to until every test has passed, so a refusal leaves both
    // fighters' engagement as it was.
    const AttackSpot spot = CalculateAttackPosition(unit, ai);
    if (!spot.Usable)
        return false;
    auto& opponent = target.Get<TdBehaviorComponent>();
    // A fighter has one opponent at a time. If it is already paired with this unit, that counts as
    // success and the existing roles and attack position are kept.
    if (IsEngaged(opponent))
        return opponent.TargetEntity == unit.Id;

    ai.EngageStatus = opponent.EngageStatus = EngageStatus::Engaged;
    ai.AttackPosition = spot.Position;
    opponent.TargetEntity = unit.Id;
    opponent.EngagedAsTarget = true;
    opponent.AttackPositionObsolete = false;
    return true;
}

bool TargetIsInEngageArea(const AiUnit& unit, const TdBehaviorComponent& ai, const FVector& center)
{
    // Its caller asks only for a living target; one that is gone is still answered, not measured.
    if (!unit.Sim.World.Exists(ai.TargetEntity)) {
        Platform::Log::Error("Trying to check if target is in engage area but target entity Does Not Exist.");
        return false;
    }
    // The centre comes from the caller: guards pass the centre of their area, and a unit other
    // than a hero on an attack-move passes its own position.
    const FP radius =
        Data::ExtendedRange(ai.EngageRadius, unit.Id, ai.TargetEntity, unit.Sim.World,
                            Views::DistanceCheckModes::CheckClosestEdge, Views::DistanceExtendModes::NoExtend);
    return IsUnitInArea(unit.Other(ai.TargetEntity), center, radius);
}

bool GoToAttackPosition(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // A position near zero is read as none having been set.
    if (ai.AttackPosition.IsNearlyZero())
        return false;
    ai.TargetPosition = ai.AttackPosition;
    TravelTo(unit, ai.PathingParams, ai.AttackPosition);
    return true;
}

bool ChaseEngagedTarget(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // Reads the flag and lowers it in one step, so a stale position is replaced once and not on
    // every frame.
    if (std::exchange(ai.AttackPositionObsolete, false))
        ai.AttackPosition = CalculateAttackPosition(unit, ai).Position;
    if (UnitReachedTargetPosition(unit, ai.AttackPosition, true)) {
        StopMovement(unit);
        // Reach is checked only after arrival. In reach, the unit fights where it stands; out of
        // arc, the engagement ends for both; too far, a new spot is worked out and the walk
        // resumes below.
        switch (WeaponReach(unit, ai.TargetEntity)) {
        case Reach::InReach:
            AttackOrFace(unit, ai.TargetEntity);
            return false;
        case Reach::OutOfArc:
            DisEngage(unit, ai, Weapons::Stop);
            return false;
        case Reach::TooFar:
            ai.AttackPosition = CalculateAttackPosition(unit, ai).Position;
        }
    }
    return GoToAttackPosition(unit, ai);
}

} // namespace

bool IsEngagedWithTarget(const AiUnit& unit, const TdBehaviorComponent& ai)
{
    // Both sides have to agree, because the other one may have ended the engagement or turned to
    // someone else since.
    const auto* opponent = IsEngaged(ai) ? unit.Sim.World.TryGet<TdBehaviorComponent>(ai.TargetEntity) : nullptr;
    return opponent && IsEngaged(*opponent) && opponent->TargetEntity == unit.Id;
}

void DisEngage(const AiUnit& unit, TdBehaviorComponent& ai, Weapons weapons)
{
    if (weapons == Weapons::Stop)
        CancelWeaponsAttack(unit);
    if (IsEngaged(ai)) {
        // The target may have vanished by now, so its component is checked before its weapons are
        // touched.
        if (unit.Sim.World.Has<TdBehaviorComponent>(ai.TargetEntity))
            CancelWeaponsAttack(unit.Other(ai.TargetEntity));
        // Gets only the world and this component, so TargetEntity, the link to the other fighter,
        // must not be cleared until afterwards.
        ApplyDisEngage(unit.Sim.World, ai);
    }
    ai.TargetEntity = {};
}

void DisEngageIfEngaged(const AiUnit& unit, TdBehaviorComponent& ai, Weapons weapons)
{
    if (IsEngaged(ai))
        DisEngage(unit, ai, weapons);
}

void ClearEngage(TdBehaviorComponent& ai)
{
    ai.EngageStatus = EngageStatus::None;
    // Makes the next engaged chase work out a fresh attack position, unless beginning an
    // engagement as its target lowers the flag first.
    ai.AttackPositionObsolete = true;
    ai.EngagedAsTarget = false;
}

void DisEngageOrAttack(const AiUnit& unit, TdBehaviorComponent& ai)
{
    if (IsEngaged(ai)) {
        DisEngage(unit, ai, Weapons::Stop);
        // Has to follow DisEngage, which releases the other fighter only while this status still
        // reads Engaged.
        ClearEngage(ai);
    }
    ai.TargetEntity = {};
}

bool EngageOrAttackTarget(const AiUnit& unit, TdBehaviorComponent& ai, const FVector& center)
{
    // Remembered because DisEngage clears ai.TargetEntity, which is put back below when only the
    // engagement failed.
    const Entity target = ai.TargetEntity;
    if (!unit.TargetIsAlive(target)) {
        DisEngage(unit, ai, Weapons::Keep);
        return false;
    }
    // Failing to engage is no failure of the attack: the target is kept and the result is still
    // true.
    if (!TargetIsInEngageArea(unit, ai, center) || !TryEngageWithTarget(unit, ai)) {
        DisEngage(unit, ai, Weapons::Keep);
        ai.TargetEntity = target;
    }
    return true;
}

bool ChaseAttackTarget(const AiUnit& unit, TdBehaviorComponent& ai)
{
    // A unit that cannot fire does not move toward its target either.
    if (!unit.Get<WeaponComponent>().CanFire())
        return false;
    if (IsEngagedWithTarget(unit, ai))
        return ChaseEngagedTarget(unit, ai);
    // If the target can be neither attacked nor approached, it is dropped. The result is false
    // either way, since this walk does not lead to an attack position.
    if (!AttackOrApproach(unit, ai.PathingParams, ai.TargetEntity))
        DisEngage(unit, ai, Weapons::Stop);
    return false;
}

} // namespace ZEVO::Engine::Simulation
