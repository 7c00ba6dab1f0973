// Decides how a placement chain runs from its host's pose: offsets, rotations, orbits and holds, the blend of a new
// chain and its ease.

#include "Engine/Presentation/Actors/Models/SiteOperationChains.h"

#include "Engine/Presentation/Actors/Models/ActorEase.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {
namespace {

using Kind = SiteOperationType;
using Slot = Common::BlittableNullable<std::int32_t>;

// Drops the height, so that a facing made from the result stays level.
FVector Flat(FVector v)
{
    v.y = 0;
    return v;
}

// Two location targets never match, even at the same point.
bool SameUnit(const Target& a, const Target& b)
{
    return a.IsUnit() && b.IsUnit() && a.Entity == b.Entity;
}

// List links are indices into the buffer. The slot must hold a value, which callers ensure by
// testing it or by ruling out an empty list first.
SiteOperationBufferElement& At(SiteOperationBuffer& buffer, Slot slot)
{
    return buffer[static_cast<std::size_t>(slot.Value())];
}

const SiteOperationBufferElement& At(const SiteOperationBuffer& buffer, Slot slot)
{
    return buffer[static_cast<std::size_t>(slot.Value())];
}

/// Calls `visit(element, position)` for each element in list order.
template <typename Buffer, typename Visit>
void Walk(const SiteOperationList& list, Buffer& buffer, Visit visit)
{
    int position = 0;
    for (Slot at = list.FirstElement; at.HasValue(); ++position) {
        auto& element = At(buffer, at);
        // The link is read before the visit, so the walk doesn't depend on what `visit` does to
        // the element's links.
        at = element.NextElement;
        visit(element, position);
    }
}

} // namespace

// `original` is the host's rotation and `current` the one left by the operations before this one.
// The event and move orientations also write to the operation, so their results depend on earlier
// updates.
FQuaternion GetOrientation(SiteOperation& operation, const FQuaternion& original, const FQuaternion& current,
                           const Target& actionTarget, const FVector& inputPosition,
                           const Common::BlittableNullable<FVector>& targetPosition)
{
    switch (operation.Orientation) {
    case OrientationType::ActorOrientation:
        return current;
    case OrientationType::ActorOrientationIgnoringOtherSiteOperations:
        return original;
    case OrientationType::EventOrientation:
        // Keeps facing its target unit, horizontally, while the actor's target is still that unit.
        if (SameUnit(operation.ActionTarget, actionTarget) && targetPosition.HasValue()) {
            const FVector direction = Flat(targetPosition.Value() - inputPosition);
            // A target straight above, below or at the input point gives no horizontal direction,
            // so the last one is kept.
            if (direction.sqrMagnitude() > FP::Epsilon)
                operation.EventDirection = FQuaternion::LookRotation(direction);
        }
        return operation.EventDirection;
    case OrientationType::MoveOrientation:
        // Faces the way its input point moves, and keeps the last facing while the point stands still.
        if (operation.OnHold) {
            // `HoldPosition` is the input point of the previous update, which CalculatePosition
            // stores after asking for the orientation. On the first update there is none, so the
            // current rotation is taken.
            const FVector moved = inputPosition - operation.HoldPosition;
            // The test ignores height but the facing doesn't: a move of (0, 2, 0) keeps the last
            // facing, while (1, 2, 0) turns along the slope.
            if (!Flat(moved).IsNearlyZero())
                operation.HoldRotation = FQuaternion::LookRotation(moved, FVector::up);
        } else {
            operation.HoldRotation = current;
        }
        return operation.HoldRotation;
    default:
        return FQuaternion::identity;
    }
}

// The input pose is taken by value because UpdateChain passes the same variables as input and
// output. By reference, writing the output would also change the input that is still to be read.
void CalculatePosition(SiteOperation& operation, const FQuaternion& originalRotation, FVector inputPosition,
                       FQuaternion inputRotation, const Target& actionTarget,
                       const Common::BlittableNullable<FVector>& targetPosition, const SiteOperationState& state,
                       FVector& outputPosition, FQuaternion& outputRotation)
{
    SiteOperation& op = operation;
    // Progress counts from the operation's own start, so one that joins a running chain begins its
    // turn or orbit at zero.
    const FP progress = state.Progress - op.InitialProgress;
    outputPosition = inputPosition;
    outputRotation = inputRotation;
    // Evaluated only by the kinds that need it, as GetOrientation can change the operation.
    const auto orientation = [&] {
        return GetOrientation(op, originalRotation, inputRotation, actionTarget, inputPosition, targetPosition);
    };
    switch (op.Type) {
    case Kind::Offset:
        outputPosition = inputPosition + orientation() * op.Offset;
        // Must follow the call to `orientation()`, which compares the new input point with the one
        // stored here. Stored earlier, the two would be equal and no movement would ever be seen.
        op.HoldPosition = inputPosition;
        op.OnHold = true;
        break;
    case Kind::Rotate:
        // A start angle plus a rate: with `Y` 30, `Dy` 90 and a progress of 0.5 the yaw is 75. The
        // order of the factors matters, since rotations don't commute.
        outputRotation = orientation() * FQuaternion::Euler(op.X + progress * op.Dx, 0, 0) *
                         FQuaternion::Euler(0, op.Y + progress * op.Dy, 0) *
                         FQuaternion::Euler(0, 0, op.Z + progress * op.Dz);
        op.HoldPosition = inputPosition;
        op.OnHold = true;
        break;
    case Kind::AbsoluteHeight:
        // The height comes from `Y`, the field that Rotate uses as an angle, whereas AbsoluteY
        // reads `Offset.y`.
        outputPosition.y = op.Y;
        break;
    case Kind::AbsoluteOffset:
        outputPosition = op.Offset;
        break;
    case Kind::AbsoluteX:
        outputPosition.x = op.Offset.x;
        break;
    case Kind::AbsoluteY:
        outputPosition.y = op.Offset.y;
        break;
    case Kind::AbsoluteZ:
        outputPosition.z = op.Offset.z;
        break;
    case Kind::Orbit: {
        // Turns in the world's x/z plane, whatever the host's rotation.
        const FP angle = op.OrbitSpeed * progress / 180 * FP::Pi;
        // The speed is in degrees per unit of progress. At progress 0 the point lies one radius
        // along +x; with speed 90 and progress 2 the angle is 180 degrees, one radius along -x.
        outputPosition.x += FP::Cos(angle) * op.OrbitRadius;
        outputPosition.z += FP::Sin(angle) * op.OrbitRadius;
        break;
    }
    case Kind::HoldPosition:
        // The pose is captured on the first update only, and later movement of the host or of
        // earlier operations no longer shows.
        if (!op.OnHold) {
            op.HoldPosition = inputPosition;
            op.HoldRotation = inputRotation;
            op.OnHold = true;
        }
        outputPosition = op.HoldPosition;
        outputRotation = op.HoldRotation;
        break;
    // Kinds without a case pass the input pose through.
    default:
        break;
    }
}

std::string ToString(const SiteOperation& operation)
{
    if (operation.Type == Kind::Offset)
        return "<offset: " + operation.Offset.ToString() + ">";
    constexpr const char* Names[] = {"Identity",       "Offset",    "Rotate",      "AbsoluteHeight",
                                     "AbsoluteOffset", "AbsoluteX", "AbsoluteY",   "AbsoluteZ",
                                     "Orbit",          "Missile",   "HoldPosition"};
    // A negative value turns into a huge index here, so it too prints as Unknown. The names must
    // keep the order of the enum's values.
    const auto index = static_cast<std::size_t>(operation.Type);
    return std::string("<") + (index < std::size(Names) ? Names[index] : "Unknown") + ">";
}

// The last marked element wins. With none marked the result is 0, which makes the ease start from
// the host's pose.
int FindLastEasePoint(const SiteOperations& chain, const SiteOperationBuffer& buffer)
{
    int found = 0;
    Walk(chain.SiteOperationList, buffer, [&](const SiteOperationBufferElement& element, int position) {
        if (element.Ease)
            found = position;
    });
    return found;
}

void UpdateChain(SiteOperations& chain, FP progress, FP deltaTime, SiteOperationBuffer& buffer, FVector& position,
                 FQuaternion& rotation)
{
    // The first update passes no time, so a new chain's blend and ease start from their beginning
    // whatever the frame's length.
    if (chain.UpdateCount == 0)
        deltaTime = 0;
    ++chain.UpdateCount;
    SiteOperationList& list = chain.SiteOperationList;
    if (list.IsEmpty()) {
        position = chain.LastHostPosition;
        rotation = chain.LastHostRotation;
        return;
    }

    // The last element's weight rises towards 1 and the earlier ones shrink in proportion, so that all sum to 1.
    FP sum;
    Walk(list, buffer, [&](const SiteOperationBufferElement& element, int) { sum += element.Weight; });
    SiteOperationBufferElement& last = At(buffer, list.LastElement);
    // Any weight missing from a sum of 1 is credited to the last element. With weights 0.6 and 0,
    // `before` is 0.4; a speed of 2 over 0.1 seconds makes `after` 0.6, and `shrink` is 0.4 / 0.6,
    // which takes the first weight to 0.4.
    const FP before = sum >= 1 ? last.Weight : last.Weight + (1 - sum);
    // A speed of 0 means no blend: the last element gets the full weight at once and the others
    // drop to 0.
    const FP after = chain.WeightSpeed != 0 ? FMath::Min(FP::One, before + chain.WeightSpeed * deltaTime) : FP::One;
    const FP rest = sum - last.Weight;
    // A lone element leaves no rest, and the test avoids dividing by zero.
    const FP shrink = rest > 0 ? (1 - after) / rest : 0;
    if (!(shrink == 1 && before == after)) {
        Walk(list, buffer, [&](SiteOperationBufferElement& element, int) { element.Weight *= shrink; });
        // Set after the walk, which scaled this element as well.
        last.Weight = after;
    }

    const bool easing = chain.EaseType != EaseType::Linear && chain.EaseDuration > 0;
    // Without an ease, the buffer's size serves as a position that no element reaches.
    const int easePoint = easing ? FindLastEasePoint(chain, buffer) : static_cast<int>(buffer.size());
    FVector easeStartPosition = chain.LastHostPosition, currentPosition = chain.LastHostPosition, weightedPosition;
    FQuaternion easeStartRotation = chain.LastHostRotation, currentRotation = chain.LastHostRotation;
    FQuaternion weightedRotation = chain.LastHostRotation;
    FP total;
    int cut = 0;
    bool cutting = false;
    const SiteOperationState state{progress};
    Walk(list, buffer, [&](SiteOperationBufferElement& element, int index) {
        // Taken before the reset below, so that a chain which replaces another eases from the pose
        // the old one had reached.
        if (index == easePoint) {
            easeStartPosition = currentPosition;
            easeStartRotation = currentRotation;
        }
        if (element.Reset) {
            // Nothing before a replacing chain weighs anything any more: what lies before it can go.
            if (total == 0 && element.PreviousElement.HasValue() && index < easePoint) {
                // Only noted here, because removing elements would disturb the walk. A later reset
                // that still finds no weight before it moves the cut further on. Elements before
                // the ease point are kept, as they produce the pose the ease starts from.
                cut = index;
                cutting = true;
            }
            currentPosition = chain.LastHostPosition;
            currentRotation = chain.LastHostRotation;
        }
        // Runs even for elements without weight, because later ones build on their pose and holds
        // need their state kept up.
        CalculatePosition(element.SiteOperation, chain.LastHostRotation, currentPosition, currentRotation,
                          chain.ActionTarget, chain.TargetPosition, state, currentPosition, currentRotation);
        if (element.Weight > 0) {
            if (total == 0 || element.Weight == 1) {
                weightedRotation = currentRotation;
            } else {
                // A quaternion and its negative are the same rotation; flipping the sign makes the
                // blend take the shorter way.
                const FQuaternion turned = FQuaternion::Dot(currentRotation, weightedRotation) < 0
                                               ? currentRotation * FP(-1)
                                               : currentRotation;
                // A running average: for weights 0.5, 0.3 and 0.2 the fractions are 0.3 / 0.8 and
                // then 0.2 / 1, which gives each rotation its own share.
                weightedRotation =
                    FQuaternion::Lerp(weightedRotation, turned, element.Weight / (total + element.Weight));
            }
            weightedPosition += currentPosition * element.Weight;
            total += element.Weight;
        }
    });

    // With an ease, the result runs from the pose at the ease point to the pose of the whole
    // chain, and the weighted pose goes unused.
    if (easing) {
        chain.EaseElapsed = std::clamp(chain.EaseElapsed + deltaTime.AsFloat(), 0.0f, chain.EaseDuration);
        const FP t =
            FP::FromFloat(EvaluateEase(chain.EaseType, chain.EaseElapsed, chain.EaseDuration, chain.EaseIntensity));
        position = FVector::Lerp(easeStartPosition, currentPosition, t);
        rotation = FQuaternion::Slerp(easeStartRotation, currentRotation, t);
    } else {
        position = weightedPosition;
        rotation = weightedRotation;
    }

    // With a cut at 2, elements 0 and 1 are removed and the replacing element becomes the first.
    if (cutting && cut >= 1) {
        for (int i = 0; i < cut; ++i)
            list.RemoveFirst(buffer);
    }
}

// A plain copy would leave two chains linked to the same buffer elements.
SiteOperations CopyWithoutList(const SiteOperations& chain)
{
    SiteOperations copy = chain;
    copy.SiteOperationList = {};
    return copy;
}

// `output` must not be `chain` itself, since its list is emptied before the chain's list is read.
void CopyTo(const SiteOperations& chain, const SiteOperationBuffer& source, SiteOperationBuffer& target,
            SiteOperations& output)
{
    output = CopyWithoutList(chain);
    chain.SiteOperationList.CopyTo(source, target, output.SiteOperationList);
}

void DumpSiteOperationList(const SiteOperations& chain, const SiteOperationBuffer& buffer)
{
    if (chain.SiteOperationList.IsEmpty()) {
        Platform::Log::Info("Empty list.");
        return;
    }
    Platform::Log::Info("BEGIN LIST: (buffer.Length = {})", buffer.size());
    // Prints buffer slots rather than list positions, so the numbers can jump.
    for (Slot at = chain.SiteOperationList.FirstElement; at.HasValue(); at = At(buffer, at).NextElement)
        Platform::Log::Info("  {}, {}", at.Value(), ToString(At(buffer, at).SiteOperation));
    Platform::Log::Info("END LIST.");
}

} // namespace ZEVO::Engine::Presentation
