#pragma once

#include "Engine/Simulation/SimSystem.h"

namespace ZEVO::Engine::Simulation {

struct LastFramePositionAndRotation {
    Platform::Entity Entity;
    FVector Position;
    FQuaternion Rotation;
};

/// Notes where new and teleported entities start this frame's movement, so that they are not drawn sliding there.
class InterpolationInitializationSystem final : public SimSystem {
public:
    explicit InterpolationInitializationSystem(SimContext& sim);

    /// Those of the latest frame.
    std::span<const LastFramePositionAndRotation> LastFramePositionAndRotations() const { return m_starts; }

private:
    void OnDeterministicUpdate() override;

    std::vector<LastFramePositionAndRotation> m_starts;
};

} // namespace ZEVO::Engine::Simulation
