#pragma once

// Where an actor sits on its host.

#include "Engine/Common/FQuaternion.h"
#include "Engine/Definitions/actor_site.view.h"

namespace ZEVO::Engine::Data {

enum class HostSiteType : std::int32_t { Offset, Attachment };

/// A named point of an actor, at which other actors are placed.
struct HostSite {
    static HostSite FromProto(Views::HostSite proto);

    /// The site's rotation is the host's. An attachment adds nothing here: the renderer places it.
    FVector CalculatePosition(const FVector& hostPosition, const FQuaternion& hostRotation) const
    {
        return Type == HostSiteType::Offset ? hostPosition + hostRotation * Offset : hostPosition;
    }

    HostSiteType Type{};
    /// In the host's frame: x is right, y up and z forward.
    FVector Offset;
    int AttachmentId = 0;
};

enum class SiteOperationType : std::int32_t {
    Identity,
    Offset,
    Rotate,
    AbsoluteHeight,
    AbsoluteOffset,
    AbsoluteX,
    AbsoluteY,
    AbsoluteZ,
    Orbit,
    Missile,
    HoldPosition,
};

/// A rule that changes an actor's pose, as the data gives it. The presentation adds the state that it needs to run.
struct SiteOperationDefinition {
    /// A definition without a kind is logged and gives `Identity`.
    static SiteOperationDefinition FromProto(Views::SiteOperation proto, std::string_view actorName);

    SiteOperationType Type{};
    Views::SiteOperation::Types::OrientationType Orientation{};
    /// An offset, or the absolute coordinates.
    FVector Offset;
    /// The start angles of `Rotate`, in degrees. `Y` is also the height of `AbsoluteHeight`.
    FP X, Y, Z;
    /// The random ranges of `Offset`'s coordinates; for `Rotate`, degrees per second.
    FP Dx, Dy, Dz;
    FP OrbitRadius;
    /// Degrees per second.
    FP OrbitSpeed;
};

} // namespace ZEVO::Engine::Data
