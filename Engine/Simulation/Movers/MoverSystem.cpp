// Flies movers, one frame at a time: decides when a mover goes on to its next stage (`ChangeStageIfDue`), what it hits
// and when it lands.

#include "Engine/Simulation/Movers/MoverSystem.h"

#include "Engine/Components/Transform.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Movement/PathfindingSystem.h"
#include "Engine/Simulation/Movers/Missiles.h"
#include "Engine/Simulation/Movers/Motions.h"
#include "Engine/Simulation/Movers/MoverStages.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Simulation {
namespace {

// Flies all movers in passes over the world. `MoverJob` first works out a `NewLocation` for each
// mover: it refreshes target and centre, advances the primary stage, and for a mover with several
// stages blends, lays overlays and changes stage. A second pass writes the positions, then
// searches are queued, and last the hits and deaths gathered in `m_pendingEffects` are carried out
// in the order they were found. A motion type of `None` marks a mover that is not flying, and the
// passes leave it alone. Freezing is counted, so each `Freeze` needs its own `Unfreeze`.
void ChangeFreezeCounts(World& world, Entity unit, int change)
{
    UnitState& state = world.Get<UnitStatsComponent>(unit).UnitState;
    // A morph in flight has already reset the counts.
    for (UnitStateFlag* flag : {&state.SuppressMovement, &state.SuppressTurning, &state.SuppressWeapon})
        flag->StaticCount = std::max(flag->StaticCount + change, 0);
}

void Face(const MoverComponent& mover, const FVector& look, RotationComponent& rotation)
{
    const FVector direction = mover.Upright ? look.x0z() : look;
    // A rotation cannot be made from a direction of almost no length. An upright mover that goes
    // straight up ends here too, and keeps the rotation it had.
    if (!mover.NoRotation && direction.sqrMagnitude() > FP::Epsilon)
        rotation.SetValue(FQuaternion::LookRotation(direction));
}

} // namespace

/// One frame's flight. It only decides where each mover is to be: all of them see the positions of the frame before.
class MoverSystem::MoverJob {
public:
    explicit MoverJob(MoverSystem& system)
        : m_sim(system.m_sim), m_effectQueue(system.m_pendingEffects), m_deltaTime(system.m_clock.ScaledDeltaTime),
          m_validatorJob(MakeValidatorJob(m_sim)), m_random(XorShift::SeededFrom(m_sim.Random))
    {}

    void Execute(Entity missile, MoverComponent& mover)
    {
        World& world = m_sim.World;
        // A unit that is no longer in its normal state drops out of flight without an impact and
        // without being killed here.
        if (world.Get<UnitStatsComponent>(missile).EntityState != EntityState::Normal) {
            mover.PrimaryStage.Type = MotionType::None;
            return;
        }
        // This is a death without an impact: nothing is launched at the target that was lost.
        if (!FollowTarget(mover))
            return m_effectQueue.push_back({PendingEffectType::Kill, missile});
        FollowCentre(mover);
        // Tested before the stage advances, so the mover ends where the last frame put it and not
        // at its target.
        if (mover.AreaSearchHit)
            return HitTarget(missile, mover);

        auto& rotation = world.Get<RotationComponent>(missile);
        const StageStep step = Advance(mover, mover.PrimaryStage);
        if (step.HitTarget) {
            // A stage that hits has not moved, so the mover is set on its target here. For an
            // orbit a hit means that its time is up, and it ends where it is.
            if (mover.Type() != MotionType::Orbiting) {
                mover.NewLocation = mover.LastTargetLocation;
                world.Get<TurningComponent>(missile).SetTargetRotation(rotation.Value());
            }
            return HitTarget(missile, mover);
        }

        mover.NewLocation = mover.PrimaryStage.Parameters.Position;
        // Blending comes first because overlays displace the blended path. They change
        // `NewLocation` only; the stage keeps its own undisplaced position, or the displacement
        // would add up from frame to frame.
        if (mover.Id != 0 && IsMultiStage(m_sim.Data.DataView.MoverTable[mover.Id])) {
            const Views::MultiStageMover definition = m_sim.Data.DataView.MoverTable[mover.Id].MultiStage();
            if (mover.TransitionStage.Type != MotionType::None)
                Blend(mover, definition);
            LayOverlays(missile, mover, definition, step.RemainingDistance);
            // A change of stage during a blend would overwrite the stage that is being blended
            // out.
            if (mover.TransitionStage.Type == MotionType::None)
                ChangeStageIfDue(mover, definition);
        }
        // `MoverLocation` still holds the last frame's place, as `UpdatePosition` runs only after
        // all jobs, so the difference is this frame's move.
        Face(mover, step.LookDirection.value_or(mover.NewLocation - mover.MoverLocation), rotation);
    }

private:
    /// False for a mover that cannot live without the target unit that it has lost.
    bool FollowTarget(MoverComponent& mover) const
    {
        if (!mover.Target.IsUnit())
            return true;
        // While the unit has a position, the mover remembers where it was. Once it is gone, the
        // target turns into that last place, and from the next frame on the mover takes the early
        // return above.
        if (const auto* position = m_sim.World.TryGet<PositionComponent>(mover.Target.Entity))
            mover.LastTargetLocation = position->Value + mover.TargetOffset;
        else if (mover.DestroyIfOrphan())
            return false;
        else
            mover.Target = Target::FromLocation(mover.LastTargetLocation);
        return true;
    }

    void FollowCentre(MoverComponent& mover) const
    {
        const Target& centre = mover.OrbitingCenterTarget;
        // When the unit at the centre is gone, the last known centre stays and the orbit goes on
        // round it.
        if (!centre.IsUnit() || m_sim.World.Has<PositionComponent>(centre.Entity))
            mover.LastStartPosition = centre.GetLocation(m_sim.World) + mover.LaunchOffset;
    }

    StageStep Advance(const MoverComponent& mover, MoverStage& stage) const
    {
        return UpdateStage(stage, mover.LastStartPosition, mover.LastTargetLocation, m_deltaTime);
    }

    /// The stage that was left flies on for good, so a blended change of stage is a mover's last.
    void Blend(MoverComponent& mover, Views::MultiStageMover definition) const
    {
        MoverStage& left = mover.TransitionStage;
        // The step's result is dropped, so a hit by the stage that was left does not end the
        // flight.
        Advance(mover, left);
        const auto stage = definition.Stages()[left.Index];
        FP progress = 1;
        if (stage.TransitionTime() > 0)
            progress = (left.TraveledTime - left.ExitTime) / FP::FromDouble(stage.TransitionTime());
        else if (stage.TransitionDistance() > 0)
            progress = (left.TraveledDistance - left.ExitDistance) / FP::FromDouble(stage.TransitionDistance());
        else
            left.Type = MotionType::None;
        mover.NewLocation = FVector::Lerp(left.Parameters.Position, mover.NewLocation, FMath::Clamp01(progress));
    }

    void LayOverlays(Entity missile, MoverComponent& mover, Views::MultiStageMover definition,
                     std::optional<FP> remainingDistance) const
    {
        const auto scales = definition.Stages()[mover.PrimaryStage.Index].MotionOverlayScales();
        int index = 0;
        for (MoverMotionOverlay& overlay : m_sim.World.Buffer<MoverMotionOverlay>(missile)) {
            // An overlay without a scale in this stage gets 0, which flattens it at once. It is
            // still updated, so that its `InputPosition` keeps up. Each overlay takes the location
            // as the one before it left it.
            const FP scale = index < scales.Count() ? FP::FromDouble(scales[index]) : 0;
            UpdateMotionOverlay(overlay, scale, remainingDistance, mover.NewLocation, m_deltaTime);
            ++index;
        }
    }

    void ChangeStageIfDue(MoverComponent& mover, Views::MultiStageMover definition)
    {
        MoverStage& stage = mover.PrimaryStage;
        // With an exit time the distance is not looked at: for a time of 2 and a distance of 5, a
        // mover that has flown 5 units after one second still waits for the other second. With
        // neither, the stage is never due.
        const bool due = stage.ExitTime > 0 ? stage.TraveledTime >= stage.ExitTime
                                            : stage.ExitDistance > 0 && stage.TraveledDistance >= stage.ExitDistance;
        if (!due || stage.Index + 1 >= definition.Stages().Count())
            return;

        const auto left = definition.Stages()[stage.Index];
        if (left.TransitionTime() > 0 || left.TransitionDistance() > 0) {
            // A stage is checked once a frame and so leaves a little late. With an exit time of 1
            // it may leave at 1.04, and the blend must count from there. The copy has to be taken
            // before `stage` is overwritten below.
            stage.ExitTime = stage.TraveledTime;
            stage.ExitDistance = stage.TraveledDistance;
            mover.TransitionStage = stage;
        }
        // The next stage starts from the stage's own position, without the displacement of the
        // overlays or of the navigation mesh.
        const StageBuilder builder{m_validatorJob,
                                   {mover.Caster, mover.Source, mover.Target},
                                   m_random,
                                   stage.Parameters.Position,
                                   mover.LastTargetLocation};
        stage = builder.From(definition, stage.Index + 1);
    }

    void HitTarget(Entity missile, MoverComponent& mover)
    {
        mover.HitTarget = true;
        // The impact is queued ahead of the kill, so it is launched while the missile can still be
        // read. With the death type `None` the unit lives on after landing, as a thrown unit must.
        m_effectQueue.push_back({PendingEffectType::Impact, missile});
        if (mover.DeathType == MissileDeathType::Impact)
            m_effectQueue.push_back({PendingEffectType::Kill, missile});
        else if (mover.DeathType != MissileDeathType::None)
            throw std::runtime_error(
                fmt::format("Unhandled death type {} in mover.", static_cast<int>(mover.DeathType)));
    }

    SimContext& m_sim;
    std::vector<PendingEffect>& m_effectQueue;
    FP m_deltaTime;
    // These two draw from the game's generator, in this order, whether or not anything flies.
    Data::ValidateValidatorJob m_validatorJob;
    // Copied into every `StageBuilder` and not advanced here, so all stages that are built in one
    // frame draw from the same numbers.
    XorShift m_random;
};

MoverSystem::MoverSystem(SimContext& sim) : SimSystem(sim, "MoverSystem")
{
    AddQuery(Query().With<MoverComponent>());
}

void MoverSystem::OnDeterministicUpdate()
{
    m_pendingEffects.clear();
    MoverJob job(*this);
    m_world.Each([&](Entity unit, MoverComponent& mover, const PositionComponent& position) {
        mover.LastLocation = position.Value;
        if (mover.Type() != MotionType::None)
            job.Execute(unit, mover);
    });
    m_world.Each([&](Entity, MoverComponent& mover, PositionComponent& position) {
        if (mover.Type() != MotionType::None)
            UpdatePosition(mover, position.Value);
    });
    // Searches go first because `Impact` sets the type to `None`, which they skip. A mover that
    // has hit in this frame thus still gets its search.
    EnqueueSearches();

    for (const auto& [type, missile] : m_pendingEffects) {
        if (type == PendingEffectType::Impact) {
            Impact(missile);
        } else {
            EnqueueKillAction(m_sim, EffectCaster::OtherCaster(missile, m_world),
                              EffectSource::UnitEffectSource(missile, m_world), Target::FromEntity(missile));
            EnqueueRemoveUnitAction(m_sim, missile);
        }
    }
}

void MoverSystem::UpdatePosition(MoverComponent& mover, FVector& position) const
{
    if (!mover.StayOnNavMesh) {
        position = mover.MoverLocation = mover.NewLocation;
        return;
    }

    // Toward a point the unit takes the mover's steps from wherever the mesh has left it. After a unit it keeps up.
    const bool homing = mover.Target.IsUnit();
    // If the path goes from 4 to 5 while the mesh holds the unit at 3.5, a mover toward a point
    // wants 4.5, but one after a unit wants 5.
    const FVector wanted = homing ? mover.NewLocation : position + mover.NewLocation - mover.MoverLocation;
    // The mesh decides x and z only; height comes from the flight. Where there is no walkable
    // point, a mover after a unit falls back to its last location, and one toward a point stays
    // where it is.
    if (const std::optional<FVector> walkable = m_sim.Pathfinding->PointQuery(wanted.x0z()))
        position = {walkable->x, wanted.y, walkable->z};
    else if (homing)
        position = mover.MoverLocation;
    // After a unit the next step is measured from where the mover really stands. Toward a point it
    // is measured along the path, so that the mesh does not distort the step.
    mover.MoverLocation = homing ? position : mover.NewLocation;
}

void MoverSystem::EnqueueSearches()
{
    // Two separate passes keep all ordinary searches ahead of the simple ones in the queue. A
    // single loop would mix them and change the order in which they run.
    m_world.Each([&](Entity missile, const MoverComponent& mover) {
        if (mover.Type() != MotionType::None && mover.AreaSearchEffect != 0)
            EnqueueLaunchMissileSearchEffect(m_sim, mover.AreaSearchEffect, mover.Caster, missile);
    });
    m_world.Each([&](Entity missile, const MoverComponent& mover) {
        if (mover.Type() != MotionType::None && mover.SimpleAreaSearchEffect != 0)
            EnqueueLaunchSimpleMissileSearchEffect(m_sim, mover.SimpleAreaSearchEffect, mover.Caster, missile);
    });
}

void MoverSystem::Impact(Entity missile)
{
    auto& mover = m_world.Get<MoverComponent>(missile);
    mover.PrimaryStage.Type = MotionType::None;
    if (mover.ImpactEffect != 0) {
        const auto* victim = m_world.TryGet<UnitStatsComponent>(mover.Target.Entity);
        // The impact goes to the place instead of the unit if the target is a place, or if the
        // mover accepts either and its victim is dead or gone. Without `UnitOrLocation` a dead
        // unit stays the target.
        const bool onGround = !mover.Target.IsUnit() || (mover.UnitOrLocation && (!victim || victim->Dead()));
        EnqueueLaunchMissileImpactEffect(m_sim, mover.LaunchEffect, mover.ImpactEffect, mover.Caster, missile,
                                         onGround ? Target::FromLocation(mover.NewLocation) : mover.Target);
    }
    Unfreeze(m_world, missile);
}

// Adds one hold on moving, turning and firing alike. With two holds, one `Unfreeze` leaves a count
// of 1.
void Freeze(World& world, Entity unit)
{
    ChangeFreezeCounts(world, unit, 1);
}

void Unfreeze(World& world, Entity unit)
{
    ChangeFreezeCounts(world, unit, -1);
}

} // namespace ZEVO::Engine::Simulation
