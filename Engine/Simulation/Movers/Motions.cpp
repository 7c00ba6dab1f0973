// Decides the path of each kind of flight, one frame at a time: guided (homing), ballistic, sine wave, orbit and throw.

#include "Engine/Simulation/Movers/Motions.h"

#include "Engine/Common/FQuaternion.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Simulation {
namespace {

// Carries a stage of flight forward by one frame and bends the resulting path with overlays.
// `UpdateStage` hands the stage to the function for its kind of motion, which rewrites the stage's
// parameters in place and answers with a `StageStep`. Position, speed, angle and elapsed time live
// in those parameters between frames, so a stage is to be advanced once a frame.
// `UpdateMotionOverlay` comes afterwards and displaces the position it is given, not the stage, so
// the displacement does not feed back into the flight.
constexpr FP OrbitTolerance = FP::FromRaw(429'496'728);
/// Pi to single precision.
constexpr FP WavePi = FP::FromRaw(13'493'038'080);
constexpr StageStep Hit{.HitTarget = true};

StageStep GuidedMove(MoverParameters& p, const FVector& target, FP deltaTime)
{
    p.AdjustSpeed(deltaTime);
    const FVector way = target - p.Position;
    const FP distance = way.magnitude();
    const FP step = p.CurrentSpeed * deltaTime;
    // With speed 20 and a frame of 0.05 the step is 1, so a target 0.5 away is hit before the
    // mover can fly past it.
    if (distance <= step)
        return Hit;
    p.Position += way.normalized() * step;
    return {.RemainingDistance = distance};
}

StageStep BallisticMove(MoverParameters& p, const FVector& target, FP deltaTime)
{
    p.ElapsedFlightTime += deltaTime;
    const FVector way = (target - p.Position).x0z();
    const FP distance = way.magnitude();
    // Height is ignored here. If both a flight time and a speed are set, whichever runs out first
    // ends the flight.
    if ((p.FlightTime > 0 && p.ElapsedFlightTime >= p.FlightTime) ||
        (p.CurrentSpeed > 0 && distance < p.CurrentSpeed * deltaTime))
        return Hit;

    // The parabola is aimed anew in every frame, so it ends on a target that moves.
    const FP timeLeft = p.FlightTime > 0 ? p.FlightTime + deltaTime - p.ElapsedFlightTime
                                         : distance / FMath::Max(p.CurrentSpeed, FP::Epsilon);
    // The climb that covers the height in `timeLeft` against gravity. Between level ends, with
    // gravity 10 and 2 seconds left, it is 10; a second later, 5 units up, it is -5 + 5 = 0, the
    // top of the arc.
    const FP climb = (target.y - p.Position.y) / timeLeft + timeLeft * p.Gravity / 2;
    p.Position += way * (deltaTime / timeLeft);
    p.Position.y += climb * deltaTime;
    return {.RemainingDistance = distance};
}

StageStep SineWaveMove(MoverParameters& p, const FVector& target, FP deltaTime)
{
    const FVector way = (target - p.StartPosition).x0z();
    const FP length = way.magnitude();
    p.TraveledDistance += p.CurrentSpeed * deltaTime;
    if (length < p.TraveledDistance)
        return Hit;

    const FVector look = target - p.Position;
    const FVector along = way / length;
    // Each peak is half a wave. With length 10 and 2 peaks the phase is pi / 2 at 2.5, farthest
    // out on one side, and 2 pi at 10, back on the line.
    const FP phase = p.TraveledDistance * (FP::Pi * p.PeakCount / length);
    // Computed from the start and not from the last position, so a moving target swings the whole
    // line. The height stays that of the start.
    p.Position = p.StartPosition + FVector::Cross(along, FVector::up) * (FP::Sin(phase) * p.Amplitude) +
                 along * p.TraveledDistance;
    return {.LookDirection = look};
}

StageStep OrbitingMove(MoverParameters& p, const FVector& centre, FP deltaTime)
{
    if (p.DestroyIfTimeUp) {
        p.LifeTimer -= deltaTime;
        if (p.LifeTimer <= 0)
            return Hit;
    }

    const FVector outward = p.Position - centre;
    const FVector axis = FVector::Dot(outward.normalized(), p.Axis) < -FP::Epsilon ? -p.Axis : p.Axis;
    const FVector desired = centre + FQuaternion::AngleAxis(p.CurrentAngle, axis) * p.InitialVector;
    const FVector look = desired - p.Position;
    const FP turn = p.DegreePerSecond * deltaTime;
    // The position above uses the angle from before this turn, so an orbit that starts at angle 0
    // first aims at `InitialVector` itself.
    p.CurrentAngle = (p.CurrentAngle + turn) % 360;

    if (FP::Abs(outward.magnitude() - p.Radius) > OrbitTolerance) {
        // Off its circle, it catches up by as many units as it would turn degrees.
        const FP gap = look.magnitude();
        // At 90 degrees per second and a frame of 0.1 this is 9 units, cut to the gap so that it
        // does not overshoot.
        p.Position += FVector::ClampMagnitude(look / gap * turn, gap);
    } else {
        p.Position = desired;
    }
    return {.LookDirection = look};
}

StageStep ThrowMove(MoverParameters& p, FP deltaTime)
{
    p.AdjustSpeed(deltaTime);
    p.Position += p.Direction * (p.CurrentSpeed * deltaTime);
    return {};
}

StageStep Move(MoverStage& stage, const FVector& centre, const FVector& target, FP deltaTime)
{
    switch (stage.Type) {
    case MotionType::Guidance:
        return GuidedMove(stage.Parameters, target, deltaTime);
    case MotionType::Ballistic:
        return BallisticMove(stage.Parameters, target, deltaTime);
    case MotionType::SineWave:
        return SineWaveMove(stage.Parameters, target, deltaTime);
    case MotionType::Orbiting:
        return OrbitingMove(stage.Parameters, centre, deltaTime);
    case MotionType::Throw:
        return ThrowMove(stage.Parameters, deltaTime);
    default:
        throw std::runtime_error(fmt::format("Unhandled mover type {}", static_cast<int>(stage.Type)));
    }
}

} // namespace

StageStep UpdateStage(MoverStage& stage, const FVector& centre, const FVector& target, FP deltaTime)
{
    const FVector before = stage.Parameters.Position;
    stage.TraveledTime += deltaTime;
    const StageStep step = Move(stage, centre, target, deltaTime);
    // Adds the straight line of this frame's move, which exit distances are compared with. A hit
    // adds nothing, though its time has been counted.
    stage.TraveledDistance += FVector::Distance(stage.Parameters.Position, before);
    return step;
}

void UpdateMotionOverlay(MoverMotionOverlay& overlay, FP targetScale, std::optional<FP> remainingDistance,
                         FVector& position, FP deltaTime)
{
    const FVector delta = position - overlay.InputPosition;
    const FP flown = delta.magnitude();
    overlay.InputPosition = position;

    overlay.Scale = FMath::Min(overlay.Scale + overlay.ScaleAdjustmentSpeed * flown, targetScale);
    // With 3 units left and an adjustment speed of 0.5 the scale is at most 1.5, and it shrinks to
    // 0 on arrival.
    if (remainingDistance)
        overlay.Scale = FMath::Min(overlay.Scale, *remainingDistance * overlay.ScaleAdjustmentSpeed);

    // A mover that stands still gives no direction, so the last one is kept.
    if (flown > FP::Epsilon) {
        overlay.ForwardDirection = delta.normalized();
        overlay.LeftDirection = FQuaternion::LookRotation(overlay.ForwardDirection) *
                                FQuaternion::Euler(0, 0, overlay.Rotation) * FVector::left;
    }

    if (overlay.Type == MotionOverlayType::Orbiting) {
        overlay.Progress += overlay.DegreesPerSecond * deltaTime * FP::Deg2Rad;
        position +=
            (overlay.ForwardDirection * FP::Cos(overlay.Progress) + overlay.LeftDirection * FP::Sin(overlay.Progress)) *
            overlay.Scale;
    } else if (overlay.Type == MotionOverlayType::SineWave) {
        // Progress follows the distance, so speed does not change the shape: with a wave length of
        // 4, one unit flown is a quarter turn, the crest.
        overlay.Progress += flown * 2 * WavePi / overlay.WaveLength;
        position += overlay.LeftDirection * overlay.Scale * FP::Sin(overlay.Progress);
    }
}

} // namespace ZEVO::Engine::Simulation
