/*
 * Spells out types field by field for the check point code. Each ZEVO_FIELDS line specializes
 * FieldList for one type, with its name and a Fields() that builds a Field from every listed
 * member. Describe turns such a list into a ValueType and does the same for the member types, so a
 * nested record is covered through its own list. Offsets and member types come from the compiler,
 * and only the names are written here. A member added to a type must be added to its list too, or
 * no Field describes it.
 */
#pragma once

// Every field of the hashed types and of the records inside them, in the order of declaration and without the padding.
// A record's list comes before the lists that use it.

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Simulation/CheckPoints/Describe.h"

namespace ZEVO::Engine::Components {

// The order of the lists matters because Fields() calls Describe for each member type, which looks
// for that type's FieldList. A list that came after its first use would specialize the template
// too late, which C++ does not allow.
ZEVO_FIELDS(Entity, Index, Version);
// Expands to a FieldList<FVector2> named "FVector2", whose Fields() returns an array of
// DescribeField("x", &Record::x) and DescribeField("y", &Record::y).
ZEVO_FIELDS(FVector2, x, y);
ZEVO_FIELDS(BehaviorModifier, Scaled, Unscaled, AdditiveFactor, PositiveUnifiedFactor, NegativeUnifiedFactor,
            MultiplierFactor);
// HasValue does not govern the list: Value is described whether or not it is set.
ZEVO_FIELDS(BehaviorModifierOrNull, HasValue, Value);
// A field may share its name with a type, as Entity does: the macro writes &Record::Entity, which
// finds the member, and the member's type is deduced from that.
ZEVO_FIELDS(Target, Type, Entity, Location);
ZEVO_FIELDS(EffectSource, Type, Entity, PlayerId, TeamId, Location, Rotation);
ZEVO_FIELDS(EffectCaster, Entity, PlayerId, TeamId, Source, SourceId, EffectTreeId, DamageResponseType, DamageModifier,
            IsCriticalHit);
ZEVO_FIELDS(EffectCasterOrNull, HasValue, Value);

ZEVO_FIELDS(PositionComponent, Value, Teleport);
// The member pointer is formed inside FieldList<RotationComponent>, so a private member is
// reachable only if the type grants that specialization access. The same goes for m_targetRotation
// and m_data below.
ZEVO_FIELDS(RotationComponent, m_rotationWorld);
ZEVO_FIELDS(TurningComponent, m_targetRotation, TurningSpeed, TurningDuration);
ZEVO_FIELDS(InterpolationInitializationData, Initialized);

ZEVO_FIELDS(UnitComponent::TypeInfo, UnitType, TypeId, CardId);
ZEVO_FIELDS(UnitComponent, TeamId, PlayerId, Info);
ZEVO_FIELDS(UnitStateFlag, StaticCount, DynamicCount);
ZEVO_FIELDS(UnitState, m_data, SuppressMovement, SuppressTurning, SuppressWeapon, SuppressAbility, SuppressCollision,
            Immortal, Stealth, IgnorePathing, IgnoreMoveCmd);
// DescribeField measures offsets in a sample made with Record{}, so a listed type must be default
// constructible.
ZEVO_FIELDS(UnitStatsComponent, EntityState, UnitState, TargetPriority, SelectionPriority, OriginalRadius,
            RadiusModifier);
ZEVO_FIELDS(UnitHealthComponent, CurHealth, MaxHealth, Regeneration, RegenerationDelay, MaxRegenerationDelay);
ZEVO_FIELDS(UnitManaComponent, CurMana, MaxMana, Regeneration, RegenerationDelay, MaxRegenerationDelay);
ZEVO_FIELDS(UnitShieldComponent, CurShield, MaxShield, Regeneration, RegenerationDelay, MaxRegenerationDelay);
// An integral member has to be a bool or a std::int32_t; Describe rejects other widths at compile
// time.
ZEVO_FIELDS(UnitValueComponent, UnitGoldCost, AdditionalCost, Bounty);
ZEVO_FIELDS(DamageStatsComponent, Damage, Kill);
ZEVO_FIELDS(UnitPropertyModifierComponent, HealModifier, UnitTargetPriority);
ZEVO_FIELDS(SelectableComponent, State);
ZEVO_FIELDS(MiniMapComponent, Enabled);
ZEVO_FIELDS(UnitTagComponent, LastEffectTreeId);
ZEVO_FIELDS(UnitTagBufferElement, EffectTreeId, TagNameId, InstanceBundleUid, Period, InfiniteDuration, Duration,
            Count);

ZEVO_FIELDS(WeaponModifiers, AttackSpeedModifier, WeaponRangeModifier, WeaponScanRangeModifier, WeaponDamageModifier,
            CriticalChanceModifier);
ZEVO_FIELDS(WeaponBufferElement, Id, BackSwingDuration, Channeled, IndependentPreBackSwing, FamilyId, Enabled,
            EnableCount, CooldownTimer, StageTimer, Stage, Target, TargetPosition, TargetDirection, WeaponModifiers,
            UseCooldownOnEnable, Cooldown);
ZEVO_FIELDS(WeaponComponent, UnitDataRevision, CurrentFiringWeaponId, WeaponDamageTakenModifier, BlockedByAbility);
ZEVO_FIELDS(AbilityModifiers, CooldownPeriodModifier, CooldownSpeedModifier, ChargeTimeModifier, AbilityDamageModifier,
            AbilitySpeedModifier, AbilityGoldCostModifier, AbilityManaCostModifier, AbilityHealthCostModifier,
            CriticalChanceModifier);
ZEVO_FIELDS(AbilityBufferElement, Id, CastType, PrepTime, FinishTime, CanCastWhileMoving, PeriodBase, Enabled,
            EnableCount, ChargeIgnoreCooldown, Hide, ShowCount, Highlight, RemoveHighlightCount, CurrentCharge,
            MaxCharge, Cancel, Cooldown, StageTimer, Stage, IgnoreNextCastCost, AbilityModifiers, TargetDirection,
            Target, UseCooldownOnEnable);
ZEVO_FIELDS(AbilityComponent, AbilityDamageTakenModifier, UnitDataRevision);

// PassiveBehaviorSystem takes a whole frame's time off RemainingCooldown while it is above 0, so
// it can come to rest below 0.
ZEVO_FIELDS(DamageResponseStatus, RemainingCooldown, Cooldown);
ZEVO_FIELDS(PassiveBehaviorBufferElement::UnitModification, TargetPlayerId, TargetTeamId, TargetBehaviorType,
            OriginalPlayerId, OriginalTeamId, OriginalBehaviorType);
// StackBufferEntity is described as a plain reference. The ages of independent stacks lie in a
// buffer on that entity, which this list does not reach.
ZEVO_FIELDS(PassiveBehaviorBufferElement, BehaviorId, RemoveState, StackCount, Duration, PeriodicInterval,
            StacksRemovedOnExpire, PeriodicEffect, PeriodicEffectCount, ExpireEffect, Progress, PeriodicProgress,
            StackBufferEntity, Enabled, PersistThroughMorph, UpdateDurationWhileDisabled, AppliedTagInstanceId,
            DamageResponseStatus, UnitModificationData, RetainedCaster);

// A ForceRescanPeriod of 0 or less turns the forced rescan off, whatever the cooldown says.
ZEVO_FIELDS(ForceRescanParams, ForceRescanCooldown, ForceRescanPeriod);
ZEVO_FIELDS(CastAbilityParams, CastingAbilityId, CastingAbilityTarget);
ZEVO_FIELDS(FollowUnitParams, Target, MaxFollowDistanceSqr, OffSet);
ZEVO_FIELDS(PathingParams, LastPathingTarget, LastFailedPathingTime, LastSucessfulPathingTime);
ZEVO_FIELDS(IdleParams, CheckIdle, UnitIsIdleLastFrame);
// Towers.cpp and Wanderers.cpp both work on this component: WanderChangeLocationCd is the
// wanderer's rest timer, LastChildrenCount the troop count that a tower last saw.
ZEVO_FIELDS(TdBehaviorComponent, Enabled, TdBehaviorType, BehaviorState, SearchCoolDown, ResetCoolDown,
            WanderChangeLocationCd, ForceRescanParams, TargetEntity, TargetPosition, ValidAbilityId, CastAbilityParams,
            AttackPosition, AttackPositionObsolete, DefenseAreaCenter, DefenseRadius, EngageRadius, ResetRadius,
            ChaseInDefenseAreaOnly, EngageStatus, EngagedAsTarget, Fear, Polymorph, NoEngaged, LastChildrenCount,
            SearchWeaponId, FormationPartner, FollowUnitParams, PathingParams, IdleParams);
// An enum member is shown by its enumerator's name if its value lies from 0 to 15 and has one, and
// as a number otherwise.
ZEVO_FIELDS(GenericControllableUnitBehavior, Enabled, BehaviorState, TargetEntity, ValidAbilityId, TargetPosition,
            LeashCenter, LeashRadius, LeashResetRadius, IdleParams, ForceRescanParams, PathingParams, CastAbilityParams,
            FollowUnitParams, SearchCoolDown);
// ChangeLocationPeriod is what ChangeLocationCd restarts from on arrival, where a wanderer with a
// TdBehaviorComponent uses the constant AiResetPeriod.
ZEVO_FIELDS(WanderBehavior, Enabled, BehaviorState, TargetPosition, WanderCenter, ChangeLocationPeriod,
            ChangeLocationCd, WanderRadius, IdleParams, PathingParams);
ZEVO_FIELDS(RallyPointComponent, RallyPointLocalPosition);
ZEVO_FIELDS(ChildrenComponent, RallyPoint, LocalPositionOffset, LocalPositionOffsetOrigin, Parent, RallyPointUnit,
            RallyPointChanged);
ZEVO_FIELDS(ChildrenEntityBufferElement, ChildUnit);
ZEVO_FIELDS(UnitCommandBufferElement, Type, TargetEntity, TargetLocation, CastingAbilityTarget, CastingAbilityId,
            FromInput, IgnoreAbilityCost, Direction);

ZEVO_FIELDS(MovementComponent, Blocked, MoveType, OriginalMoveSpeed, Height, MoveSpeedModifier, TargetPosition,
            Destination, LastAnimationState, LastMoveSpeed, AnimationState, ReachDestination, BlockedByRVO, Direction);
ZEVO_FIELDS(PathfindingStateComponent, WaypointsMoveState, NodeIndex, LastTargetPosition);
ZEVO_FIELDS(PathfindingWayPoints, Value);
ZEVO_FIELDS(WaypointsMoveComponent, WaypointsMoveState, WaypointsId, WaypointsNodeIndex, Dispersal, Backwards,
            RemainingNodeDistance, DistanceToNextNode, WayPointsCount, LastTargetPosition);
ZEVO_FIELDS(RvoComponent, Radius, Layer, CollidesWith, Position, Locked, FlowFollowingStrength, Priority, Target,
            DesiredSpeed, MaxSpeed, UpdatedTargetOrSpeed, CalculatedTargetPoint, CalculatedSpeed);

ZEVO_FIELDS(MoverParameters, Position, Acceleration, CurrentSpeed, MinSpeed, MaxSpeed, FlightTime, ElapsedFlightTime,
            Gravity, Amplitude, PeakCount, StartPosition, TraveledDistance, Axis, InitialVector, DegreePerSecond, Speed,
            Radius, CircleLength, LifeTimer, CurrentAngle, DestroyIfTimeUp, DestroyIfOrphan, Direction);
ZEVO_FIELDS(MoverStage, Type, Index, Parameters, TraveledTime, TraveledDistance, ExitTime, ExitDistance);
// The order of the names sets the order of the array but not the offsets, which are measured. With
// 28 fields this list is well within the 64 that the rescans allow.
ZEVO_FIELDS(MoverComponent, Id, Caster, Source, Target, OrbitingCenterTarget, LaunchEffect, ImpactEffect,
            AreaSearchEffect, SimpleAreaSearchEffect, DeathType, LastStartPosition, LaunchOffset, MoverLocation,
            LastTargetLocation, TargetOffset, NoRotation, Upright, StayOnNavMesh, PrimaryStage, TransitionStage,
            UnitOrLocation, NewLocation, LastLocation, HitTarget, ArriveOnSearchHit, AreaSearchHit, DynamicSearchArea,
            UniqueTargetsOnly);

} // namespace ZEVO::Engine::Components
