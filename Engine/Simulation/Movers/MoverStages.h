#pragma once

// Builds the stages of a mover's flight from its data (`StageBuilder`); `MoverSystem` in MoverSystem.h moves a mover
// from one stage to the next.

#include "Engine/Components/Mover.h"
#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Definitions/mover.view.h"
#include "Platform/Entities/World.h"

namespace ZEVO::Engine::Simulation {

/// Turns mover definitions into the running state of one flight.
///
/// Every value starts again from a copy of `Random`, so that the ranges of one flight go together: a missile that is
/// thrown far to one side is also thrown high.
struct StageBuilder {
    Data::Evaluator& Job;
    Data::ExpressionContext Context;
    XorShift Random;
    FVector StartPosition;
    FVector TargetPosition;

    /// The first stage. Replaces `overlays`. Throws for a definition without a kind of motion.
    MoverStage From(Views::Mover mover, Platform::DynamicBuffer<MoverMotionOverlay>& overlays) const;
    MoverStage From(Views::MultiStageMover mover, int stageIndex) const;

private:
    MoverStage From(Views::GuidanceMover mover) const;
    MoverStage From(Views::BallisticMover mover) const;
    MoverStage From(Views::SineWaveMover mover) const;
    MoverStage From(Views::OrbitingMover mover) const;
    MoverStage From(Views::ThrowMover mover) const;
    MoverMotionOverlay From(Views::MultiStageMover::Types::MotionOverlay overlay) const;
    FP GetValue(Views::ValueWithRangeAndExpression value) const;
};

inline bool IsMultiStage(Views::Mover mover)
{
    return mover.OneofMotionTypeCase() == Views::Mover::OneofMotionTypeOneofCase::MultiStage;
}

} // namespace ZEVO::Engine::Simulation
