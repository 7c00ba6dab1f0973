// Launches missiles and delivers their effects. The paths they fly, homing too, are decided in Motions.cpp
// (`GuidedMove`); their stages in MoverSystem.cpp.

#include "Engine/Simulation/Movers/Missiles.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/SearchEffects.h"
#include "Engine/Simulation/Movers/MoverStages.h"
#include "Engine/Simulation/Movers/MoverSystem.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"

namespace ZEVO::Engine::Simulation {
namespace {

// The offset pair is tried before the launch and impact pair. Within a pair the direction between
// the two points comes first, then the facing of the unit at the first point. If neither pair
// gives an answer, the missile starts unrotated.
FQuaternion LaunchRotation(const EffectCall& call, Views::EffectLaunchMissile effect)
{
    for (const auto& [from, to] :
         {std::pair(effect.OffsetStart(), effect.OffsetEnd()), {effect.LaunchLocation(), effect.ImpactLocation()}}) {
        if (const std::optional<FQuaternion> facing = call.Facing(from, to))
            return *facing;
        if (const Data::Resolved<Entity> unit = call.Unit(from))
            return call.Sim.World.Get<RotationComponent>(*unit).Value();
    }
    return FQuaternion::identity;
}

// The missile belongs to the caster's team and player, whoever's position it starts from.
Entity SpawnMissile(SimContext& sim, const EffectCaster& caster, int unitTypeId, const FVector& position,
                    const FQuaternion& rotation)
{
    const Entity missile =
        SpawnUnit(sim, {caster.TeamId, caster.PlayerId, {UnitType::Missile, unitTypeId, 0}}, position, rotation);
    sim.World.Get<PositionComponent>(missile).Teleport = 0;
    InitializeUnit(sim, missile, false);
    return missile;
}

/// Where the flight goes and what it delivers; all but its motion.
MoverComponent PlanFlight(const EffectCall& call, Entity missile, const Target& launch, const Target& impact,
                          const FQuaternion& rotation)
{
    const World& world = call.Sim.World;
    const Views::EffectLaunchMissile effect = call.Proto().LaunchMissile();
    FVector destination = impact.GetLocation(world);
    // For a point, the flight can end at the missile's own height instead of the height of the
    // point. A unit as target keeps its own height.
    if (!impact.IsUnit() && effect.UseMissileHeightAtDestination())
        destination.y = world.Get<MovementComponent>(missile).Height;

    // Both offsets are given relative to the launch rotation and are turned into world space once,
    // here. The impact offset therefore does not turn with the target later.
    const FVector launchOffset = rotation * Data::ToFVector(effect.LaunchOffset());
    const FVector impactOffset = rotation * Data::ToFVector(effect.ImpactOffset());
    // The launch offset is added to where the missile stands now. For a unit that launches itself,
    // that is its current position.
    const FVector start = world.Get<PositionComponent>(missile).Value + launchOffset;
    return {.Id = effect.MoverId(),
            .Caster = call.Caster,
            .Source = call.Source,
            .Target = impact,
            .OrbitingCenterTarget = launch,
            .LaunchEffect = call.Effect.Id,
            .ImpactEffect = effect.ImpactEffectId(),
            .AreaSearchEffect = effect.AreaSearchEffectId(),
            .SimpleAreaSearchEffect = effect.SimpleAreaSearchEffectId(),
            .DeathType = static_cast<MissileDeathType>(effect.MissileDeathType()),
            .LastStartPosition = start,
            .LaunchOffset = launchOffset,
            .MoverLocation = start,
            .LastTargetLocation = destination + impactOffset,
            .TargetOffset = impactOffset,
            .UnitOrLocation = Data::IsUnitOrLocation(effect.ImpactLocation()),
            .ArriveOnSearchHit = effect.ArriveOnSearchHit(),
            .DynamicSearchArea = effect.DynamicSearchArea(),
            .UniqueTargetsOnly = effect.UniqueTargetsOnly()};
}

// Takes the plan by value and completes its own copy. The caller's plan stays without a stage, but
// the start, target and offsets that `ShowLaunch` reads are the same in both.
void StartFlight(SimContext& sim, Entity missile, MoverComponent mover)
{
    World& world = sim.World;
    FVector start = mover.LastStartPosition;
    // Without a mover definition the missile flies by plain guidance at its original move speed,
    // not at a speed that has been changed since.
    if (mover.Id == 0) {
        const FP speed = world.Get<MovementComponent>(missile).OriginalMoveSpeed;
        mover.PrimaryStage = {.Type = MotionType::Guidance, .Parameters = MoverParameters::FromSpeed(start, speed)};
    } else {
        const Views::Mover definition = sim.Data.DataView.MoverTable[mover.Id];
        const StageBuilder builder{sim.Frame->ValidatorJob(),
                                   {mover.Caster, mover.Source, mover.Target},
                                   sim.Frame->Random,
                                   start,
                                   mover.LastTargetLocation};
        mover.PrimaryStage = builder.From(definition, world.Buffer<MoverMotionOverlay>(missile));
        mover.NoRotation = definition.NoRotation();
        mover.Upright = definition.Upright();
        mover.StayOnNavMesh = definition.StayOnNavMesh();
        // An orbit starts on its circle; the vector is zero for other motions.
        start += mover.PrimaryStage.Parameters.InitialVector;
    }

    // A flight may end before its first step.
    mover.NewLocation = start;
    // With no mover and no launch offset the start is the place where the missile already stands,
    // so there is nothing to write.
    if (mover.Id != 0 || !mover.LaunchOffset.IsNearlyZero()) {
        auto& position = world.Get<PositionComponent>(missile);
        position.Value = start;
        position.Teleport = 0;
    }
    // This has to look at the old component before the next line replaces it. `None` means that
    // the unit was not yet in flight; one launched again in mid-flight is not frozen a second
    // time. Both lines need the missile to have a `MoverComponent` already.
    if (world.Get<MoverComponent>(missile).Type() == MotionType::None)
        Freeze(world, missile);
    world.Get<MoverComponent>(missile) = mover;
    // Emptying the list matters for a unit that is launched again: targets found on its earlier
    // flight would otherwise still count as already searched.
    if (mover.UniqueTargetsOnly)
        world.AddBuffer<SearchedUnits>(missile).clear();
}

void ShowLaunch(const EffectCall& call, Entity missile, const MoverComponent& mover)
{
    const Views::EffectLaunchMissile effect = call.Proto().LaunchMissile();
    const Data::Resolved<Entity> launcher = call.Unit(effect.LaunchLocation());
    // The launch is tied to a unit only when a separate missile was made and the launch location
    // is a unit. A unit that launches itself is shown as leaving from a fixed point.
    const Target launch = effect.MissileUnitId() != 0 && launcher ? Target::FromEntity(*launcher)
                                                                  : Target::FromLocation(mover.LastStartPosition);
    // A unit target is passed on as it is, while a point is shifted by the impact offset first.
    const Target impact =
        mover.Target.IsUnit() ? mover.Target : Target::FromLocation(mover.Target.Location + mover.TargetOffset);
    call.Sim.Outbox.EnqueueActorEvent(
        LaunchMissileEvent(call.Effect.Id, missile, call.Caster, launch, impact,
                           (mover.LastTargetLocation - mover.LastStartPosition).normalized(),
                           {call.Sim.Frame->LaunchMissileEffectId, call.Source}));
}

// Id 0 stands for no mover at all, which `StartFlight` can handle, so it passes. Only a
// multi-stage mover with an empty list is refused, as it has no first stage to start with.
bool HasNoStages(const SimContext& sim, int moverId)
{
    if (moverId == 0)
        return false;
    const Views::Mover mover = sim.Data.DataView.MoverTable[moverId];
    return IsMultiStage(mover) && mover.MultiStage().Stages().Count() == 0;
}

// The missile is both source and target here; an impact replaces the target afterwards.
Action MissileAction(const World& world, ActionType type, int effectId, const EffectCaster& caster, Entity missile)
{
    return {.Type = type,
            .Caster = caster,
            .EffectSource = EffectSource::UnitEffectSource(missile, world),
            .Target = Target::FromEntity(missile),
            .EffectId = effectId};
}

} // namespace

// Each check that can refuse the launch comes before the missile is spawned or changed, so a
// failed call leaves no stray unit behind.
ApplyEffectResult ApplyEffectLaunchMissile(SimContext& sim, const EffectCall& call)
{
    const Views::EffectLaunchMissile effect = call.Proto().LaunchMissile();
    if (HasNoStages(sim, effect.MoverId())) {
        Platform::Log::Error("Effect <{}> cannot launch: its mover has no stages.", call.Effect.Name);
        return ApplyEffectResult::InvalidParameter;
    }
    // Resolved before the choice below, because both ways of launching need an impact target.
    const Data::Resolved<Target> impact = call.UnitOrPosition(effect.ImpactLocation());
    if (!impact)
        return impact.Result;

    const FQuaternion rotation = LaunchRotation(call, effect);
    Entity missile;
    Target launch;
    if (effect.MissileUnitId() != 0) {
        const Data::Resolved<Target> from = call.UnitOrPosition(effect.LaunchLocation());
        if (!from)
            return from.Result;
        launch = *from;
        missile = SpawnMissile(sim, call.Caster, effect.MissileUnitId(), launch.GetLocation(sim.World), rotation);
    } else {
        // Here the launch location must be a unit, as a point cannot fly. `launch` stays at its
        // default, so the plan gets no centre to orbit.
        const Data::Resolved<Entity> unit = call.Unit(effect.LaunchLocation());
        if (!unit)
            return unit.Result;
        missile = *unit;
    }

    const MoverComponent mover = PlanFlight(call, missile, launch, *impact, rotation);
    StartFlight(sim, missile, mover);
    // Applied after `StartFlight`, so the effect meets a missile that already has its mover and
    // its start position.
    if (effect.MissileEffectId() != 0)
        call.Apply(effect.MissileEffectId(), Target::FromEntity(missile));
    // Unlike the missile effect, this one goes to the target of the launch call.
    if (effect.StartEffectId() != 0)
        call.Apply(effect.StartEffectId(), call.Target);
    // Works from the plan made above, so it shows the launch as planned even if the two effects
    // have changed the missile's component since.
    ShowLaunch(call, missile, mover);
    return ApplyEffectResult::Success;
}

void EnqueueLaunchMissileImpactEffect(SimContext& sim, int launchEffectId, int effectId, const EffectCaster& caster,
                                      Entity missile, const Target& target)
{
    // The helper aims the action at the missile, so the real target is set afterwards. The launch
    // id travels with the action because the impact is applied later, when the launch call is long
    // over.
    Action action = MissileAction(sim.World, ActionType::ApplyLaunchMissileImpactEffect, effectId, caster, missile);
    action.Target = target;
    action.LaunchMissileEffectId = launchEffectId;
    EnqueueAction(sim, action);
}

void EnqueueLaunchMissileSearchEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity missile)
{
    EnqueueAction(sim, MissileAction(sim.World, ActionType::ApplyLaunchMissileSearchEffect, effectId, caster, missile));
}

// Differs from the full search only in the action type, by which `ApplyLaunchMissileSearchEffect`
// chooses the kind of search.
void EnqueueLaunchSimpleMissileSearchEffect(SimContext& sim, int effectId, const EffectCaster& caster, Entity missile)
{
    EnqueueAction(
        sim, MissileAction(sim.World, ActionType::ApplyLaunchMissileSimpleSearchEffect, effectId, caster, missile));
}

void ApplyLaunchMissileImpactEffect(SimContext& sim, const Action& action)
{
    FrameContext& frame = *sim.Frame;
    frame.ArmedLaunchEffect = {action.LaunchMissileEffectId, action.EffectSource};
    frame.LaunchMissileEffectId = action.LaunchMissileEffectId;
    // Runs on every way out of the function. If the ids stayed set, effects applied later in the
    // frame would be credited to this launch. It resets to -1, meaning no launch, and does not
    // bring back earlier values.
    const Platform::ScopeExit disarm([&] {
        frame.ArmedLaunchEffect = {.LaunchEffectId = -1};
        frame.LaunchMissileEffectId = -1;
    });
    ApplyEffect(sim, action.EffectId, action.Caster, action.EffectSource, action.Target);
}

void ApplyLaunchMissileSearchEffect(SimContext& sim, const Action& action)
{
    const Entity missile = action.EffectSource.Entity;
    const Data::EffectBase* const effect = sim.Data.EffectData.Get(action.EffectId);
    // The search was queued earlier, so the missile may have lost its mover or be gone by now. In
    // that case nothing is searched.
    if (!effect || !sim.World.Has<MoverComponent>(missile))
        return;

    MoverComponent mover = sim.World.Get<MoverComponent>(missile);
    std::optional<FP> length;
    // The length is the way covered by the last step, so a fast missile does not jump over targets
    // between two positions: a step from z = 2 to z = 5 gives 3. Without the option it stays
    // empty.
    if (mover.DynamicSearchArea)
        length = FVector::Distance(mover.NewLocation, mover.LastLocation);
    const EffectCall call{sim, *effect, action.Caster, action.EffectSource, action.Target};
    // `UniqueTargetsOnly` is passed to the full search alone; the simple one receives just the
    // length.
    const int found = action.Type == ActionType::ApplyLaunchMissileSearchEffect
                          ? ApplyEffectAreaSearch(sim, call, {length, mover.UniqueTargetsOnly})
                          : ApplyEffectSimpleAreaSearch(sim, call, length);
    // A hit only sets a flag on the missile and does not end the flight here. If nothing was
    // found, the component is not written at all.
    if (mover.ArriveOnSearchHit && found > 0) {
        mover.AreaSearchHit = true;
        sim.World.Get<MoverComponent>(missile) = mover;
    }
}

} // namespace ZEVO::Engine::Simulation
