#pragma once

#include "Engine/Presentation/Actors/SiteOperationRecords.h"

#include <string>

// Running the placement chains of model actors: each frame a chain starts from its host's pose and applies its
// operations in order, while a newly set chain is blended in by weight or eased in along a curve.
namespace ZEVO::Engine::Presentation {

using OrientationType = Views::SiteOperation::Types::OrientationType;

/// Applies one operation to the input pose. `originalRotation` is the host's. The operation keeps what it needs for
/// the next frame: its hold pose and its event direction.
void CalculatePosition(SiteOperation& operation, const FQuaternion& originalRotation, FVector inputPosition,
                       FQuaternion inputRotation, const Target& actionTarget,
                       const Common::BlittableNullable<FVector>& targetPosition, const SiteOperationState& state,
                       FVector& outputPosition, FQuaternion& outputRotation);

/// The rotation that an Offset or a Rotate works in; `current` is the rotation reached so far in the chain.
FQuaternion GetOrientation(SiteOperation& operation, const FQuaternion& original, const FQuaternion& current,
                           const Target& actionTarget, const FVector& inputPosition,
                           const Common::BlittableNullable<FVector>& targetPosition);

/// "<offset: (x, y, z)>" for an offset, else the kind, as "<Rotate>".
std::string ToString(const SiteOperation& operation);

/// Runs the chain for one frame and gives the actor's pose. The caller has set the host's pose and the target first.
/// `progress` is the actor's chain clock, `deltaTime` the frame's step; the first update counts as a step of 0.
void UpdateChain(SiteOperations& chain, FP progress, FP deltaTime, SiteOperationBuffer& buffer, FVector& position,
                 FQuaternion& rotation);

/// The list position of the last element that starts an eased transition; 0 when none does.
int FindLastEasePoint(const SiteOperations& chain, const SiteOperationBuffer& buffer);

/// Every field of `chain` but its list, which starts empty.
SiteOperations CopyWithoutList(const SiteOperations& chain);
/// Copies every field and the list into another actor's buffer.
void CopyTo(const SiteOperations& chain, const SiteOperationBuffer& source, SiteOperationBuffer& target,
            SiteOperations& output);

/// Logs the chain: "Empty list.", or a line for each element between "BEGIN LIST" and "END LIST.".
void DumpSiteOperationList(const SiteOperations& chain, const SiteOperationBuffer& buffer);

} // namespace ZEVO::Engine::Presentation
