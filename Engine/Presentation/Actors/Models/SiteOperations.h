#pragma once

#include "Engine/Common/FRandom.h"
#include "Engine/Components/Target.h"
#include "Engine/Data/Actors/Sites.h"
#include "Engine/Presentation/Actors/Models/ActorEase.h"

#include <optional>
#include <string>
#include <vector>

// How a model actor sits relative to its host: a chain of operations run every frame from the host's pose. A newly
// set chain is blended in by weight, or eased in along a curve. Positions are in world space, angles in degrees.
namespace ZEVO::Engine::Presentation {

using Data::SiteOperationType;
using OrientationType = Views::SiteOperation::Types::OrientationType;

/// The clock of an actor's chains: seconds of its life, as the model animation system advances it.
struct SiteOperationState {
    FP Progress;

    void Step(FP step) { Progress += step; }
};

/// One operation of a chain, with the state that it keeps from frame to frame.
struct SiteOperation {
    SiteOperationType Type{};
    /// The frame of the offset (Offset) or the base rotation (Rotate).
    OrientationType Orientation{};
    /// An offset, an absolute point, or one absolute coordinate.
    FVector Offset;
    /// Start angles (Rotate); `Y` is also the height of AbsoluteHeight.
    FP X, Y, Z;
    /// Random ranges of the offset's coordinates; degrees per second for Rotate.
    FP Dx, Dy, Dz;
    FP OrbitRadius;
    /// Degrees per second.
    FP OrbitSpeed;
    FP MissileHeight;
    /// The target of the action that set the operation.
    Target ActionTarget;
    /// The direction of the event that set the operation; EventOrientation follows it.
    FQuaternion EventDirection;
    /// `HoldPosition` and `HoldRotation` are valid.
    bool OnHold = false;
    /// The frozen pose (HoldPosition); else the input position of the frame before and the last facing of a move.
    FVector HoldPosition;
    FQuaternion HoldRotation;
    /// The progress at which Rotate and Orbit start.
    FP InitialProgress;

    static SiteOperation FromDefinition(const Data::SiteOperationDefinition& definition);

    /// Spreads the offset by a random share of its ranges, in thousandths.
    void Init(FRandom& random);

    /// Applies the operation to the input pose. `originalRotation` is the host's rotation.
    void CalculatePosition(const FQuaternion& originalRotation, FVector inputPosition, FQuaternion inputRotation,
                           const Target& actionTarget, const std::optional<FVector>& targetPosition,
                           const SiteOperationState& state, FVector& outputPosition, FQuaternion& outputRotation);

    /// The rotation that an Offset or a Rotate works in; `current` is the rotation reached so far in the chain.
    FQuaternion GetOrientation(const FQuaternion& original, const FQuaternion& current, const Target& actionTarget,
                               const FVector& inputPosition, const std::optional<FVector>& targetPosition);

    /// "<offset: (x, y, z)>" for an offset, else the kind: "<Rotate>".
    std::string ToString() const;
};

/// A slot of an actor's chain buffer. The chain is a linked list through the slots, so that it runs without
/// allocating; free slots are all zero.
struct SiteOperationBufferElement {
    bool HasValue = false;
    /// The chain restarts here from the host's pose: the start of a replacing chain.
    bool Reset = false;
    /// This element's share of the actor's pose.
    FP Weight;
    /// The eased transition starts here.
    bool Ease = false;
    SiteOperation Operation;
    std::optional<std::int32_t> PreviousElement;
    std::optional<std::int32_t> NextElement;
};

using SiteOperationBuffer = std::vector<SiteOperationBufferElement>;

/// The head and tail of a chain in its buffer.
struct SiteOperationList {
    std::optional<std::int32_t> FirstElement;
    std::optional<std::int32_t> LastElement;

    bool IsEmpty() const { return !FirstElement; }
    int Count(const SiteOperationBuffer& buffer) const;

    /// Writes the element into the first free slot, or a new one, and returns its index.
    static int Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element);
    static void Deallocate(SiteOperationBuffer& buffer, int index);

    /// Spreads the operation with `random` first.
    void AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element, FRandom& random);
    void AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element);
    /// Does nothing on an empty list.
    void RemoveFirst(SiteOperationBuffer& buffer);
    /// Copies the elements, in order, into `target` as a new list there.
    void CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target, SiteOperationList& output) const;

    /// The element at a list position, walking from the first; null past the end.
    static SiteOperationBufferElement* At(SiteOperationBuffer& buffer, std::optional<std::int32_t> index);
};

/// A chain with the host pose it starts from and the state of its transition. A model actor has three: on its host,
/// and the launch and target ends of a missile or beam.
struct SiteOperations {
    /// The host's pose is taken at the first update only.
    bool DetachedFromHost = false;
    std::int32_t UpdateCount = 0;
    FVector LastHostPosition;
    FQuaternion LastHostRotation;
    Presentation::SiteOperationList SiteOperationList;
    /// The weight that the last element gains per second: 1 ÷ the transition's length, 0 for at once.
    FP WeightSpeed;
    Target ActionTarget;
    std::optional<FVector> TargetPosition;
    /// Seconds of the eased transition done, and its length.
    float EaseElapsed = 0;
    float EaseDuration = 0;
    /// Linear means no eased transition.
    Presentation::EaseType EaseType{};
    float EaseIntensity = 0;

    /// Every field of `other` but its list; this one's starts empty.
    static SiteOperations CopyWithoutList(const SiteOperations& other);

    /// Runs the chain for one frame and gives the actor's pose. The caller has set the host pose and the target.
    void Update(FP progress, FP deltaTime, SiteOperationBuffer& buffer, FVector& position, FQuaternion& rotation);

    /// The list position of the last element that starts an eased transition; 0 when none does.
    int FindLastEasePoint(const SiteOperationBuffer& buffer) const;

    /// Copies every field and the list into another actor's buffer.
    void CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target, SiteOperations& output) const;

    /// Logs the chain, one line per element.
    void DumpSiteOperationList(const SiteOperationBuffer& buffer) const;
};

} // namespace ZEVO::Engine::Presentation
