#pragma once

// What the presentation shows for a simple unit; the commands are posted in Engine/Simulation/Crowds/SimpleLife.cpp.

#include "Engine/Components/Basics.h"

#include <array>

namespace ZEVO::Engine::Components {

/// Tells the presentation what to show for a simple unit.
struct SimpleAnimationCommand {
    enum class Kind { PlayDeathAnimation, RemoveAnimator, PlayFlashAnimation };

    Kind Type{};
    Entity SimulationEntity;
    /// Of a flash: red, green, blue and alpha, and its length in seconds.
    std::array<float, 4> Color{};
    float TotalDuration = 0;
};

} // namespace ZEVO::Engine::Components
