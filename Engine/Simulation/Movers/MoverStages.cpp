// Builds the stages of a mover from its data and decides their starting values: a value with a spread (`Draw`), an
// orbit's axis and speed, a throw's direction. `MoverSystem::MoverJob::ChangeStageIfDue` in MoverSystem.cpp moves a
// mover from one stage to the next.

#include "Engine/Simulation/Movers/MoverStages.h"

#include "Engine/Common/FQuaternion.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Simulation {
namespace {

// Turns mover data into a `MoverStage` that `UpdateStage` can advance, with its kind of motion and
// its starting parameters. The `From` for a whole mover picks the kind; for a mover with several
// stages it first lays down the overlays and then builds stage 0, while later stages come from the
// `From` that takes an index. A value is usually its base plus a random share of its range plus
// the sum of its expressions. The spread goes one way from the base: 10 with a range of 4 and a
// draw of 0.5 gives 12. The builder itself is not changed by building.
FP Draw(double value, double range, XorShift& random)
{
    return FP::FromDouble(value + random.NextDouble() * range);
}

} // namespace

MoverStage StageBuilder::From(Views::Mover mover, Platform::DynamicBuffer<MoverMotionOverlay>& overlays) const
{
    using Case = Views::Mover::OneofMotionTypeOneofCase;
    // Cleared before the kind is known, so a mover with a single motion does not keep overlays
    // from an earlier flight.
    overlays.clear();
    switch (mover.OneofMotionTypeCase()) {
    case Case::Guidance:
        return From(mover.Guidance());
    case Case::Ballistic:
        return From(mover.Ballistic());
    case Case::SineWave:
        return From(mover.SineWave());
    case Case::Orbiting:
        return From(mover.Orbiting());
    case Case::Throw:
        return From(mover.Throw());
    case Case::MultiStage:
        // The order must stay that of the data, because each stage lists its overlay scales by the
        // same index. Overlays are built here only, and so carry on through later stages.
        for (const auto overlay : mover.MultiStage().Overlays())
            overlays.push_back(From(overlay));
        return From(mover.MultiStage(), 0);
    default:
        throw std::runtime_error(
            fmt::format("Unhandled mover of type {}.", static_cast<int>(mover.OneofMotionTypeCase())));
    }
}

MoverStage StageBuilder::From(Views::MultiStageMover mover, int stageIndex) const
{
    using Case = Views::MultiStageMover::Types::MoverStage::OneofMotionTypeOneofCase;
    // The index must lie within `Stages()`; `ChangeStageIfDue` checks this before it asks for the
    // next stage.
    const auto definition = mover.Stages()[stageIndex];
    MoverStage stage;
    switch (definition.OneofMotionTypeCase()) {
    case Case::Guidance:
        stage = From(definition.Guidance());
        break;
    case Case::Ballistic:
        stage = From(definition.Ballistic());
        break;
    case Case::Throw:
        stage = From(definition.Throw());
        break;
    // A stage can be guided, ballistic or thrown. Sine waves and orbits exist only as whole
    // movers, and end up here if used as a stage.
    default:
        throw std::runtime_error(
            fmt::format("Unhandled motion type: {}", static_cast<int>(definition.OneofMotionTypeCase())));
    }
    // Set after the switch, since each `From` above returns a whole new stage. The index leads
    // back to the stage's data when overlays are scaled or stages are blended.
    stage.Index = stageIndex;
    stage.ExitTime = FP::FromDouble(definition.ExitTime());
    stage.ExitDistance = FP::FromDouble(definition.ExitDistance());
    return stage;
}

MoverStage StageBuilder::From(Views::GuidanceMover mover) const
{
    XorShift random = Random;
    MoverParameters p{.Position = StartPosition};
    // Acceleration takes the first number of the copied generator and speed the second. Swapping
    // the two statements would change both values for the same seed.
    p.Acceleration = Draw(mover.Acceleration(), mover.AccelerationRange(), random) +
                     Job.Accumulate(mover.AccelerationExpressions(), Context);
    p.CurrentSpeed =
        Draw(mover.Speed(), mover.SpeedRange(), random) + Job.Accumulate(mover.SpeedExpressions(), Context);
    p.MinSpeed = FP::FromDouble(mover.MinSpeed());
    p.MaxSpeed = FP::FromDouble(mover.MaxSpeed());
    return {.Type = MotionType::Guidance, .Parameters = p};
}

MoverStage StageBuilder::From(Views::BallisticMover mover) const
{
    XorShift random = Random;
    MoverParameters p{.Position = StartPosition};
    // As with guidance, the order of the draws matters: flight time first, then speed.
    p.FlightTime = Draw(mover.FlightTime(), mover.FlightTimeRange(), random) +
                   Job.Accumulate(mover.FlightTimeExpressions(), Context);
    p.CurrentSpeed =
        Draw(mover.Speed(), mover.SpeedRange(), random) + Job.Accumulate(mover.SpeedExpressions(), Context);
    p.Gravity = FP::FromDouble(mover.Gravity());
    return {.Type = MotionType::Ballistic, .Parameters = p};
}

MoverStage StageBuilder::From(Views::SineWaveMover mover) const
{
    // `Position` moves with the flight while `StartPosition` stays as the origin of the line. At
    // least one peak is needed for a wave, since with none the phase would stay 0 and the path
    // straight.
    return {.Type = MotionType::SineWave,
            .Parameters = {
                .Position = StartPosition,
                .CurrentSpeed = FP::FromDouble(mover.Speed()) + Job.Accumulate(mover.SpeedExpressions(), Context),
                .Amplitude = FP::FromDouble(mover.Amplitude()),
                .PeakCount = std::max(mover.PeakCount(), 1),
                .StartPosition = StartPosition,
            }};
}

MoverStage StageBuilder::From(Views::OrbitingMover mover) const
{
    const Views::Axis given = mover.RotationAxis();
    const FVector axis(FP::FromDouble(given.X()), FP::FromDouble(given.Y()), FP::FromDouble(given.Z()));

    MoverParameters p{.Position = StartPosition};
    // A rotation needs an axis with a direction, so an axis of zero becomes a level orbit about
    // up.
    p.Axis = axis == FVector() ? FVector::up : axis.normalized();
    p.Radius = FP::FromDouble(mover.Radius()) + Job.Accumulate(mover.RadiusExpressions(), Context);
    p.CircleLength = p.Radius * FP::PiTimes2;
    p.Speed = FP::FromDouble(mover.Speed());
    // A speed wins over a turn rate. With radius 2 the circle is about 12.57 long; at speed 6.28 a
    // round takes 2 seconds, which makes 180 degrees per second.
    p.DegreePerSecond = p.Speed != 0 ? 360 / (p.CircleLength / p.Speed) : FP::FromDouble(mover.DegreePerSecond());
    p.LifeTimer = FP::FromDouble(mover.LifePeriod());
    // A life period of 0 means an orbit without a time limit.
    p.DestroyIfTimeUp = mover.LifePeriod() > 0;
    p.DestroyIfOrphan = mover.BindToOwner();

    // The cross product needs a vector that is not parallel to the axis. (1, 1, 1) serves unless
    // the axis has three equal components. For the axis (0, 1, 0) the product is (1, 0, -1), which
    // is then scaled to the radius and marks angle 0.
    const FVector offAxis = p.Axis.x == p.Axis.y && p.Axis.y == p.Axis.z ? FVector(1, 0, 0) : FVector(1, 1, 1);
    p.InitialVector = FVector::Cross(p.Axis, offAxis).normalized() * p.Radius;
    return {.Type = MotionType::Orbiting, .Parameters = p};
}

MoverStage StageBuilder::From(Views::ThrowMover mover) const
{
    MoverParameters p{.Position = StartPosition};
    p.Acceleration = GetValue(mover.Acceleration());
    p.CurrentSpeed = GetValue(mover.Speed());
    p.MinSpeed = FP::FromDouble(mover.MinSpeed());
    p.MaxSpeed = FP::FromDouble(mover.MaxSpeed());

    // Each `GetValue` starts from the same generator state, so yaw and pitch get the same share of
    // their ranges: at 0.5, ranges of 20 and 10 add 10 and 5.
    const FP yaw = GetValue(mover.Orientation().Yaw());
    const FP pitch = GetValue(mover.Orientation().Pitch());
    FQuaternion aim = FQuaternion::Euler(pitch, yaw, 0);
    const FVector way = (TargetPosition - StartPosition).x0z();
    // Yaw and pitch are applied first and then turned toward the target, so they count from the
    // line to it. With the target straight above, below or at the start there is no such line, and
    // they count from the world's axes. The direction is set once and does not follow the target
    // later.
    if (mover.Orientation().Type() != Views::ThrowMover::Types::OrientationType::WorldOrientation &&
        !way.IsNearlyZero())
        aim = FQuaternion::LookRotation(way) * aim;
    p.Direction = aim * FVector::forward;
    return {.Type = MotionType::Throw, .Parameters = p};
}

MoverMotionOverlay StageBuilder::From(Views::MultiStageMover::Types::MotionOverlay overlay) const
{
    // The cast needs the values of `MotionOverlayType` to match the case numbers of the overlay
    // data. `InputPosition` starts at the launch point so that the first frame measures only what
    // was really flown.
    MoverMotionOverlay state{.Type = static_cast<MotionOverlayType>(overlay.OneofOverlayTypeCase()),
                             .ScaleAdjustmentSpeed = FP::FromDouble(overlay.ScaleAdjustmentSpeed()),
                             .Rotation = GetValue(overlay.Rotation()),
                             .InputPosition = StartPosition};
    if (state.Type == MotionOverlayType::SineWave)
        state.WaveLength = GetValue(overlay.SineWave().WaveLength());
    else if (state.Type == MotionOverlayType::Orbiting)
        state.DegreesPerSecond = GetValue(overlay.Orbiting().DegreePerSecond());
    return state;
}

FP StageBuilder::GetValue(Views::ValueWithRangeAndExpression value) const
{
    XorShift random = Random;
    return Draw(value.Value(), value.Range(), random) + Job.Accumulate(value.Expressions(), Context);
}

} // namespace ZEVO::Engine::Simulation
