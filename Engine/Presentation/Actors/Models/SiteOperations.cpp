/*
 * Turns a host's pose into a model actor's pose by passing it through a linked chain of operations
 * each frame, then mixing the poses reached along the way by weight or easing towards the last
 * one. The elements sit in a buffer that several chains can share, and a list holds just the slot
 * numbers of its head and tail. Running a chain changes it: operations remember input points and
 * facings for the next frame, weights and ease time advance, and elements that a replacing chain
 * has left without weight are freed.
 */
#include "Engine/Presentation/Actors/Models/SiteOperations.h"

#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {
namespace {

using Kind = SiteOperationType;

// Without the height, a facing built from the vector turns about the vertical axis and does not
// tilt.
FVector Flat(FVector v)
{
    v.y = 0;
    return v;
}

// Targets that are not units do not match, even when their entities are equal.
bool SameUnit(const Target& a, const Target& b)
{
    return a.IsUnit() && b.IsUnit() && a.Entity == b.Entity;
}

} // namespace

// Fields not named here, such as InitialProgress, EventDirection and the hold state, keep their
// defaults, so the code that sets the chain has to fill those it needs.
SiteOperation SiteOperation::FromDefinition(const Data::SiteOperationDefinition& definition)
{
    return {.Type = definition.Type,
            .Orientation = definition.Orientation,
            .Offset = definition.Offset,
            .X = definition.X,
            .Y = definition.Y,
            .Z = definition.Z,
            .Dx = definition.Dx,
            .Dy = definition.Dy,
            .Dz = definition.Dz,
            .OrbitRadius = definition.OrbitRadius,
            .OrbitSpeed = definition.OrbitSpeed};
}

// The spread goes one way, upwards from the defined value: Offset.x 2 with Dx 0.5 ends between 2
// and 2.5. A range of 0 or less draws no number, so it does not advance the random sequence
// either.
void SiteOperation::Init(FRandom& random)
{
    const auto spread = [&](FP& coordinate, FP range) {
        if (range > 0)
            coordinate += random.Next(FP(0), range);
    };
    switch (Type) {
    case Kind::Offset:
    case Kind::AbsoluteOffset:
        spread(Offset.x, Dx);
        spread(Offset.y, Dy);
        spread(Offset.z, Dz);
        break;
    case Kind::AbsoluteX:
        spread(Offset.x, Dx);
        break;
    case Kind::AbsoluteY:
        spread(Offset.y, Dy);
        break;
    case Kind::AbsoluteZ:
        spread(Offset.z, Dz);
        break;
    // Rotate must not be spread, because its Dx, Dy and Dz are turning speeds.
    default:
        break;
    }
}

FQuaternion SiteOperation::GetOrientation(const FQuaternion& original, const FQuaternion& current,
                                          const Target& actionTarget, const FVector& inputPosition,
                                          const std::optional<FVector>& targetPosition)
{
    switch (Orientation) {
    case OrientationType::ActorOrientation:
        return current;
    case OrientationType::ActorOrientationIgnoringOtherSiteOperations:
        return original;
    case OrientationType::EventOrientation:
        // Keeps facing its target unit, horizontally, while the actor's target is still that unit.
        if (SameUnit(ActionTarget, actionTarget) && targetPosition) {
            // The length check below keeps the old direction when the target stands directly
            // above, below or at the input point, where no horizontal facing exists.
            const FVector direction = Flat(*targetPosition - inputPosition);
            if (direction.sqrMagnitude() > FP::Epsilon)
                EventDirection = FQuaternion::LookRotation(direction);
        }
        return EventDirection;
    case OrientationType::MoveOrientation:
        // Faces the way its input point moves, and keeps the last facing while the point stands still.
        if (OnHold) {
            // HoldPosition is still the input point of the frame before, because CalculatePosition
            // overwrites it only after this call. The horizontal part decides whether there was a
            // move, so a purely vertical one keeps the last facing, while a slanted one also
            // pitches the result.
            const FVector moved = inputPosition - HoldPosition;
            if (!Flat(moved).IsNearlyZero())
                HoldRotation = FQuaternion::LookRotation(moved, FVector::up);
        } else {
            HoldRotation = current;
        }
        return HoldRotation;
    default:
        return FQuaternion::identity;
    }
}

// The input pose comes by value because Update passes the same variables as input and output; by
// reference, writing the output would change the input halfway.
void SiteOperation::CalculatePosition(const FQuaternion& originalRotation, FVector inputPosition,
                                      FQuaternion inputRotation, const Target& actionTarget,
                                      const std::optional<FVector>& targetPosition, const SiteOperationState& state,
                                      FVector& outputPosition, FQuaternion& outputRotation)
{
    // Time since this operation began, so that Rotate and Orbit start from their own zero. With
    // InitialProgress 2 and a chain clock of 3.5, a Rotate with Y 10 and Dy 90 has turned to 10 +
    // 1.5 * 90 = 145 degrees.
    const FP progress = state.Progress - InitialProgress;
    outputPosition = inputPosition;
    outputRotation = inputRotation;
    switch (Type) {
    case Kind::Offset:
        outputPosition =
            inputPosition +
            GetOrientation(originalRotation, inputRotation, actionTarget, inputPosition, targetPosition) * Offset;
        HoldPosition = inputPosition;
        OnHold = true;
        break;
    case Kind::Rotate: {
        const FQuaternion base =
            GetOrientation(originalRotation, inputRotation, actionTarget, inputPosition, targetPosition);
        // The order x, y, z of the factors is part of the result, since quaternion products do not
        // commute.
        outputRotation = base * FQuaternion::Euler(X + progress * Dx, 0, 0) *
                         FQuaternion::Euler(0, Y + progress * Dy, 0) * FQuaternion::Euler(0, 0, Z + progress * Dz);
        HoldPosition = inputPosition;
        OnHold = true;
        break;
    }
    case Kind::AbsoluteHeight:
        outputPosition.y = Y;
        break;
    case Kind::AbsoluteOffset:
        outputPosition = Offset;
        break;
    case Kind::AbsoluteX:
        outputPosition.x = Offset.x;
        break;
    case Kind::AbsoluteY:
        outputPosition.y = Offset.y;
        break;
    case Kind::AbsoluteZ:
        outputPosition.z = Offset.z;
        break;
    case Kind::Orbit: {
        // Turns in the world's x/z plane, whatever the host's rotation.
        const FP angle = OrbitSpeed * progress / 180 * FP::Pi;
        // With OrbitSpeed 90 and progress 2 the angle is 180 degrees, or Pi, which puts the point
        // OrbitRadius away on the negative x side. Height and rotation pass through unchanged.
        outputPosition.x += FP::Cos(angle) * OrbitRadius;
        outputPosition.z += FP::Sin(angle) * OrbitRadius;
        break;
    }
    case Kind::HoldPosition:
        // The pose is captured on the first run only; later frames ignore their input and return
        // the captured one.
        if (!OnHold) {
            HoldPosition = inputPosition;
            HoldRotation = inputRotation;
            OnHold = true;
        }
        outputPosition = HoldPosition;
        outputRotation = HoldRotation;
        break;
    // A kind without a case hands its input pose on unchanged.
    default:
        break;
    }
}

std::string SiteOperation::ToString() const
{
    if (Type == Kind::Offset)
        return "<offset: " + Offset.ToString() + ">";
    // Indexed by the enum's value, so the names must stay in the order of SiteOperationType. A
    // value past the end prints as "Unknown".
    constexpr const char* Names[] = {"Identity",       "Offset",    "Rotate",      "AbsoluteHeight",
                                     "AbsoluteOffset", "AbsoluteX", "AbsoluteY",   "AbsoluteZ",
                                     "Orbit",          "Missile",   "HoldPosition"};
    const auto index = static_cast<std::size_t>(Type);
    return std::string("<") + (index < std::size(Names) ? Names[index] : "Unknown") + ">";
}

// Follows the links instead of scanning the buffer, which can also hold free slots and the
// elements of other chains.
int SiteOperationList::Count(const SiteOperationBuffer& buffer) const
{
    int count = 0;
    for (std::optional<std::int32_t> at = FirstElement; at; at = buffer[*at].NextElement)
        ++count;
    return count;
}

// Growing the buffer can move its elements, so pointers and references into it do not outlive this
// call. Slot numbers do, which is why the links are indices.
int SiteOperationList::Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element)
{
    element.HasValue = true;
    const auto free = std::ranges::find_if(buffer, [](const auto& slot) { return !slot.HasValue; });
    if (free != buffer.end()) {
        *free = element;
        return static_cast<int>(free - buffer.begin());
    }
    buffer.push_back(element);
    return static_cast<int>(buffer.size()) - 1;
}

// Clears the slot without unlinking it: the caller must read its links first and mend its
// neighbours. The buffer keeps its size, so the other slot numbers stay valid.
void SiteOperationList::Deallocate(SiteOperationBuffer& buffer, int index)
{
    buffer[index] = {};
}

void SiteOperationList::AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element, FRandom& random)
{
    element.Operation.Init(random);
    AddLast(buffer, element);
}

void SiteOperationList::AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element)
{
    // Links that came with the element are overwritten, so CopyTo can pass elements whose indices
    // belong to another buffer.
    element.PreviousElement = LastElement;
    element.NextElement.reset();
    const int index = Allocate(buffer, element);
    if (IsEmpty())
        FirstElement = index;
    else
        buffer[*LastElement].NextElement = index;
    LastElement = index;
}

void SiteOperationList::RemoveFirst(SiteOperationBuffer& buffer)
{
    if (IsEmpty())
        return;
    const int first = *FirstElement;
    if (FirstElement == LastElement) {
        Deallocate(buffer, first);
        FirstElement.reset();
        LastElement.reset();
        return;
    }
    // Read before the slot is cleared, which would wipe the link.
    const std::int32_t second = *buffer[first].NextElement;
    buffer[second].PreviousElement.reset();
    Deallocate(buffer, first);
    FirstElement = second;
}

void SiteOperationList::CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target,
                               SiteOperationList& output) const
{
    output = {};
    for (std::optional<std::int32_t> at = FirstElement; at; at = source[*at].NextElement)
        output.AddLast(target, source[*at]);
}

// The index is a slot number, as the links hold it, and must lie within the buffer. Null is
// returned for an absent index, such as the link past either end.
SiteOperationBufferElement* SiteOperationList::At(SiteOperationBuffer& buffer, std::optional<std::int32_t> index)
{
    return index ? &buffer[*index] : nullptr;
}

SiteOperations SiteOperations::CopyWithoutList(const SiteOperations& other)
{
    SiteOperations copy = other;
    // The slot numbers mean something only in the buffer they were made for.
    copy.SiteOperationList = {};
    return copy;
}

// Gives a position in the chain, not a slot number: if the third element in order has Ease, the
// result is 2 wherever it is stored. The result 0 makes the transition start from the host's pose.
int SiteOperations::FindLastEasePoint(const SiteOperationBuffer& buffer) const
{
    int found = 0, position = 0;
    for (std::optional<std::int32_t> at = SiteOperationList.FirstElement; at; at = buffer[*at].NextElement) {
        if (buffer[*at].Ease)
            found = position;
        ++position;
    }
    return found;
}

void SiteOperations::Update(FP progress, FP deltaTime, SiteOperationBuffer& buffer, FVector& position,
                            FQuaternion& rotation)
{
    // A new chain is first shown at the very start of its transition, not one step into it.
    if (UpdateCount == 0)
        deltaTime = 0;
    ++UpdateCount;
    Presentation::SiteOperationList& list = SiteOperationList;
    if (list.IsEmpty()) {
        position = LastHostPosition;
        rotation = LastHostRotation;
        return;
    }

    // The last element's weight rises towards 1 and the earlier ones shrink in proportion, so that all sum to 1.
    FP sum;
    for (std::optional<std::int32_t> at = list.FirstElement; at; at = buffer[*at].NextElement)
        sum += buffer[*at].Weight;
    SiteOperationBufferElement& last = buffer[*list.LastElement];
    // If the weights sum to less than 1, the shortfall counts for the last element. A lone element
    // of weight 0 thus gets before = 1 and is shown in full at once, whatever the speed.
    const FP before = sum >= 1 ? last.Weight : last.Weight + (1 - sum);
    const FP after = WeightSpeed != 0 ? FMath::Min(FP::One, before + WeightSpeed * deltaTime) : FP::One;
    const FP rest = sum - last.Weight;
    // Example: an old element of weight 1 and a new last one of 0, with WeightSpeed 2 and a step
    // of 0.25, give after = 0.5 and shrink = 0.5, so both end at 0.5. The check on `rest` avoids a
    // division by zero when no earlier element has weight.
    const FP shrink = rest > 0 ? (1 - after) / rest : 0;
    if (!(shrink == 1 && before == after)) {
        for (std::optional<std::int32_t> at = list.FirstElement; at != list.LastElement; at = buffer[*at].NextElement)
            buffer[*at].Weight *= shrink;
        last.Weight = after;
    }

    const bool easing = EaseType != Presentation::EaseType::Linear && EaseDuration > 0;
    // Without easing the ease point is the buffer's size, a position that no chain reaches, so the
    // loop takes no start pose and every index counts as before it.
    const int easePoint = easing ? FindLastEasePoint(buffer) : static_cast<int>(buffer.size());
    FVector easeStartPosition = LastHostPosition;
    FQuaternion easeStartRotation = LastHostRotation;

    FVector currentPosition = LastHostPosition;
    FQuaternion currentRotation = LastHostRotation;
    FVector weightedPosition;
    FQuaternion weightedRotation = LastHostRotation;
    FP total;
    int cut = 0;
    bool cutting = false;
    SiteOperationState state{progress};
    int index = 0;
    for (std::optional<std::int32_t> at = list.FirstElement; at; at = buffer[*at].NextElement, ++index) {
        SiteOperationBufferElement& element = buffer[*at];
        // Must come before the Reset below: the transition starts from the pose that the earlier
        // elements reached, not from the host's. For the same reason those elements are not cut
        // while they lie before the ease point.
        if (index == easePoint) {
            easeStartPosition = currentPosition;
            easeStartRotation = currentRotation;
        }
        if (element.Reset) {
            // Nothing before a replacing chain weighs anything any more: what lies before it can go.
            if (total == 0 && element.PreviousElement && index < easePoint) {
                cut = index;
                cutting = true;
            }
            currentPosition = LastHostPosition;
            currentRotation = LastHostRotation;
        }
        element.Operation.CalculatePosition(LastHostRotation, currentPosition, currentRotation, ActionTarget,
                                            TargetPosition, state, currentPosition, currentRotation);
        // An element without weight adds nothing to the mix, yet it has already moved the running
        // pose that the next one starts from.
        if (element.Weight > 0) {
            if (total == 0 || element.Weight == 1) {
                weightedRotation = currentRotation;
            } else {
                // A quaternion and its negative are the same rotation. Flipping the sign when the
                // dot product is negative makes the mix take the shorter way.
                const FQuaternion turned = FQuaternion::Dot(currentRotation, weightedRotation) < 0
                                               ? currentRotation * FP(-1)
                                               : currentRotation;
                // A running average: weights 0.2, 0.3 and 0.5 give factors 0.3 / 0.5 = 0.6 and
                // then 0.5 / 1 = 0.5.
                weightedRotation =
                    FQuaternion::Lerp(weightedRotation, turned, element.Weight / (total + element.Weight));
            }
            weightedPosition += currentPosition * element.Weight;
            total += element.Weight;
        }
    }

    // An eased pose ignores the weights and runs from the start pose to the end of the chain.
    if (easing) {
        EaseElapsed = std::clamp(EaseElapsed + deltaTime.AsFloat(), 0.0f, EaseDuration);
        const FP t = FP::FromFloat(EvaluateEase(EaseType, EaseElapsed, EaseDuration, EaseIntensity));
        position = FVector::Lerp(easeStartPosition, currentPosition, t);
        rotation = FQuaternion::Slerp(easeStartRotation, currentRotation, t);
    } else {
        position = weightedPosition;
        rotation = weightedRotation;
    }

    // Done after the loop because removal clears the links it walks. The element at `cut` stays
    // and becomes the first.
    if (cutting && cut >= 1) {
        for (int i = 0; i < cut; ++i)
            list.RemoveFirst(buffer);
    }
}

void SiteOperations::CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target,
                            SiteOperations& output) const
{
    output = CopyWithoutList(*this);
    SiteOperationList.CopyTo(source, target, output.SiteOperationList);
}

void SiteOperations::DumpSiteOperationList(const SiteOperationBuffer& buffer) const
{
    if (SiteOperationList.IsEmpty()) {
        Platform::Log::Info("Empty list.");
        return;
    }
    // The length counts all slots of the buffer, free ones included; the number on each line is
    // the element's slot.
    Platform::Log::Info("BEGIN LIST: (buffer.Length = {})", buffer.size());
    for (std::optional<std::int32_t> at = SiteOperationList.FirstElement; at; at = buffer[*at].NextElement)
        Platform::Log::Info("  {}, {}", *at, buffer[*at].Operation.ToString());
    Platform::Log::Info("END LIST.");
}

} // namespace ZEVO::Engine::Presentation
