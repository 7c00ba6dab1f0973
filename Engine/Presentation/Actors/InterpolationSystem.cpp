// Decides the presentation's clock (`AdvanceClock`) and blends every unit's twin between its last two simulation
// samples (`Interpolate`). Which units start afresh (new ones, and those teleported) is decided by
// Engine/Simulation/Units/InterpolationInitializationSystem.cpp; here their old samples are dropped.

#include "Engine/Presentation/Actors/InterpolationSystem.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Components/Transform.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Units/InterpolationInitializationSystem.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {
namespace {

/// Along the shorter way round. The weight is kept between 0 and 1.
FQuaternion Blend(const FQuaternion& from, const FQuaternion& to, float weight)
{
    // At weight 0 or between equal rotations `from` comes back untouched, free of the rounding
    // that conversion and normalizing would bring.
    if (weight <= 0 || from == to)
        return from;
    const glm::quat a = Common::ToQuaternion(from), b = Common::ToQuaternion(to);
    const float share = std::min(weight, 1.0f);
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // long way round; negating the share of `b` turns it into the short one.
    return Common::ToFQuaternion(glm::normalize(a * (1 - share) + b * (glm::dot(a, b) < 0 ? -share : share)));
}

} // namespace

// The input system must exist by now, since its clock is bound here for good.
InterpolationSystem::InterpolationSystem(World& world, const Simulation::SimContext& sim,
                                         const Platform::SceneTime& hostTime)
    : PresentationSystem(world, sim.World, "InterpolationSystem"), m_sim(sim), m_clock(sim.Input->Clock()),
      m_hostTime(hostTime)
{}

Entity InterpolationSystem::InterpolatedOf(Entity simulationEntity) const
{
    const auto found = m_simulationEntityToInterpolated.find(simulationEntity);
    return found == m_simulationEntityToInterpolated.end() ? Entity() : found->second;
}

void InterpolationSystem::OnPresentationUpdate()
{
    if (m_clock.FrameCount == 0)
        return;
    // The order matters: the clock moves first because the blend weights depend on it, and twins
    // of vanished units go before `Interpolate`, which reads their simulation components.
    AdvanceClock();
    CreateInterpolatedEntitiesForSimulationEntities();
    RemoveInterpolatedEntitiesForDestroyedSimulationEntities();
    m_world.Each([&](Entity, const InterpolatedEntity& twin, InterpolatedPosition& position,
                     InterpolatedRotation& rotation) { Interpolate(twin.SimulationEntity, position, rotation); });
}

void InterpolationSystem::AdvanceClock()
{
    // Runs ahead of the early returns, so that the tracker gets a sample in a pause too.
    const float estimate = m_frameTimeTracker.UpdateAndGetEstimatedDeltaTime(m_clock.FrameCount, m_hostTime.Delta);
    const float behind = m_clock.GameTime.AsFloat() - GameTime;
    if (behind <= 0) {
        ScaledDeltaTime = AnimationTimeScale = 0;
        return;
    }

    AnimationTimeScale = m_clock.AnimationTimeScale;
    const float speedFactor = m_sim.Input->Time().GetSpeedFactor();
    const float untilNextFrame = m_clock.HostTime + m_clock.NextDeltaTime - static_cast<float>(m_hostTime.Now);
    // The next simulation frame is overdue, so the clock jumps to the newest one. Taking the
    // scaled time over also drops the rounding gathered by summing steps.
    if (untilNextFrame < 0) {
        ScaledDeltaTime = behind * speedFactor;
        GameTime = m_clock.GameTime.AsFloat();
        ScaledGameTime = m_clock.ScaledGameTime.AsFloat();
        return;
    }

    // The distance is spread over the rendered frames that are left, so the clock arrives just as the next frame does.
    const float step = estimate > 0 ? estimate * behind / (estimate + untilNextFrame) : 0;
    // With 0.1 s behind, an estimate of 0.02 and 0.08 until the next frame, the step is 0.02 * 0.1
    // / 0.1 = 0.02. Five such steps close the gap, the last when nothing is left to wait.
    GameTime += step;
    ScaledDeltaTime = step * speedFactor;
    ScaledGameTime += ScaledDeltaTime;
}

void InterpolationSystem::CreateInterpolatedEntitiesForSimulationEntities()
{
    // The start pose is dated one target frame back, so `Interpolate` moves it to sample 1 in this
    // same update and blends from there to the current pose.
    const float frameStart = (m_clock.GameTime - m_clock.TargetFrameTime).AsFloat();
    for (const auto& start : m_sim.InterpolationStarts->LastFramePositionAndRotations()) {
        // A unit seen for the first time gets a null entry here, filled through the reference; a
        // restarted one keeps its twin and only has its samples replaced.
        Entity& twin = m_simulationEntityToInterpolated[start.Entity];
        if (twin.IsNull())
            twin = m_world.Create(InterpolatedEntity{start.Entity});
        m_world.Add(twin, InterpolatedPosition{.GameTime2 = frameStart, .Position2 = start.Position});
        m_world.Add(twin, InterpolatedRotation{.Rotation2 = start.Rotation});
    }
}

void InterpolationSystem::RemoveInterpolatedEntitiesForDestroyedSimulationEntities()
{
    std::erase_if(m_simulationEntityToInterpolated, [&](const auto& pair) {
        const bool gone = !m_simulationWorld.Has<PositionComponent>(pair.first);
        if (gone)
            m_world.Destroy(pair.second);
        return gone;
    });
}

void InterpolationSystem::Interpolate(Entity simulationEntity, InterpolatedPosition& position,
                                      InterpolatedRotation& rotation) const
{
    const auto age = [&] {
        position.GameTime1 = position.GameTime2;
        position.Position1 = position.Position2;
        rotation.Rotation1 = rotation.Rotation2;
    };
    // A new sample is taken once per simulation frame; rendered frames in between only blend
    // again.
    if (const float now = m_clock.GameTime.AsFloat(); now > position.GameTime2) {
        age();
        position.GameTime2 = now;
        position.Position2 = m_simulationWorld.Get<PositionComponent>(simulationEntity).Value;
        rotation.Rotation2 = m_simulationWorld.Get<RotationComponent>(simulationEntity).Value();
    }
    // Without a dated older sample, as when the start pose was dated 0, the newer one serves as
    // both, so the span is 0 and the unit stands at its newest pose.
    if (position.GameTime1 <= 0)
        age();

    const float span = position.GameTime2 - position.GameTime1;
    // The weight of the older sample: with samples at 1.0 and 1.1 and the clock at 1.025 it is
    // 0.075 / 0.1 = 0.75, hence the blends run from sample 2 towards sample 1.
    const float older = span > 0 ? (position.GameTime2 - GameTime) / span : 0;
    position.Value = FVector::Lerp(position.Position2, position.Position1, FP::FromFloat(older));
    rotation.Value = Blend(rotation.Rotation2, rotation.Rotation1, older);
}

} // namespace ZEVO::Engine::Presentation
