#pragma once

#include "Engine/Presentation/Actors/Simple/SimpleAnimatorComponents.h"
#include "Engine/Simulation/Systems.h"

namespace ZEVO::Platform {
struct SceneTime;
}

namespace ZEVO::Engine::Presentation {

/// Advances the baked frame of every simple model animator by real time: pauses and the game's speed do not slow
/// them. An animator whose clip ends into `Destroy` is removed at the start of the system's next update.
class SimpleAnimationStateUpdateSystem final : public Simulation::PresentationSystem {
public:
    /// Baked frames per second.
    static constexpr float FrameRate = 30;

    /// Everything given must outlive the system.
    SimpleAnimationStateUpdateSystem(World& world, const World& simulationWorld, const SimpleAnimatorTypes& types,
                                     const Platform::SceneTime& hostTime);

    /// One animator's frame after `seconds`; returns false when it is to be destroyed.
    static bool Advance(SimpleGpuAnimatorStateComponent& state, const std::vector<ClipInfo>& clips, float seconds);

private:
    void OnPresentationUpdate() override;

    const SimpleAnimatorTypes& m_types;
    const Platform::SceneTime& m_hostTime;
    CommandBuffer m_endedAnimators;
};

} // namespace ZEVO::Engine::Presentation
