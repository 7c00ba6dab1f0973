#pragma once

// The paths that missiles fly, one frame at a time.

#include "Engine/Components/Mover.h"

#include <optional>

namespace ZEVO::Engine::Simulation {

struct StageStep {
    /// A stage that hits does not move.
    bool HitTarget = false;
    /// Without one, the missile looks the way it went.
    std::optional<FVector> LookDirection;
    std::optional<FP> RemainingDistance;
};

/// `centre` is what an orbit goes round. Throws for a stage that is no motion.
StageStep UpdateStage(MoverStage& stage, const FVector& centre, const FVector& target, FP deltaTime);

/// Displaces `position`. The overlay grows toward `targetScale` with the distance flown, and fades out at the target.
void UpdateMotionOverlay(MoverMotionOverlay& overlay, FP targetScale, std::optional<FP> remainingDistance,
                         FVector& position, FP deltaTime);

} // namespace ZEVO::Engine::Simulation
