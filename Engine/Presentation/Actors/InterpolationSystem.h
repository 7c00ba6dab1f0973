#pragma once

// The presentation's clock and the units' twins blended between simulation samples; `InterpolationSystem::AdvanceClock`
// and `Interpolate` decide them.

#include "Engine/Presentation/Actors/FrameTimeTracker.h"
#include "Engine/Simulation/SimContext.h"
#include "Engine/Simulation/Systems.h"

#include <map>

namespace ZEVO::Platform {
struct SceneTime;
}

namespace ZEVO::Engine::Presentation {

/// On the twin that a unit has in the presentation world.
struct InterpolatedEntity {
    Entity SimulationEntity;
};

/// `Value` lies between the older sample 1 and the newer sample 2, which were taken at these game times.
struct InterpolatedPosition {
    float GameTime1 = 0;
    FVector Position1;
    float GameTime2 = 0;
    FVector Position2;
    FVector Value;
};

struct InterpolatedRotation {
    FQuaternion Rotation1;
    FQuaternion Rotation2;
    FQuaternion Value;
};

/// Runs a smooth clock one frame behind the simulation's, and shows every unit where it was by that clock. Whatever is
/// drawn takes its place and its time step from here.
class InterpolationSystem final : public Simulation::PresentationSystem {
public:
    /// `hostTime` is the clock whose `Now` the input system is given.
    InterpolationSystem(World& world, const Simulation::SimContext& sim, const Platform::SceneTime& hostTime);

    /// The null entity if it has no twin.
    Entity InterpolatedOf(Entity simulationEntity) const;
    /// The host's clock, which runs on while the game is paused.
    const Platform::SceneTime& HostTime() const { return m_hostTime; }

    /// In seconds. The scaled times are stretched by the game's speed factor.
    float GameTime = 0;
    float ScaledGameTime = 0;
    /// These two are 0 while the clock has caught up with the simulation, as in a pause.
    float ScaledDeltaTime = 0;
    float AnimationTimeScale = 0;

private:
    void OnPresentationUpdate() override;
    void AdvanceClock();
    void CreateInterpolatedEntitiesForSimulationEntities();
    void RemoveInterpolatedEntitiesForDestroyedSimulationEntities();
    void Interpolate(Entity simulationEntity, InterpolatedPosition& position, InterpolatedRotation& rotation) const;

    const Simulation::SimContext& m_sim;
    const Simulation::FrameClock& m_clock;
    const Platform::SceneTime& m_hostTime;
    FrameTimeTracker m_frameTimeTracker;
    std::map<Entity, Entity> m_simulationEntityToInterpolated;
};

} // namespace ZEVO::Engine::Presentation
