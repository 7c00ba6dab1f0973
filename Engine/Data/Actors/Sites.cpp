// Reads the host sites and site operations of actors; `HostSite::CalculatePosition` in Sites.h places an actor on its
// host.

#include "Engine/Data/Actors/Sites.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

using Definition = SiteOperationDefinition;

constexpr FP Fixed(double value)
{
    return FP::FromDouble(value);
}

// Serves views that have `X`, `Y`, `Z` and a range for each. A kind without an orientation of its
// own, such as `AbsoluteOffset`, leaves the argument out and gets the enum's zero value.
template <typename View>
Definition Spread(SiteOperationType type, View offset, Views::SiteOperation::Types::OrientationType orientation = {})
{
    return {.Type = type,
            .Orientation = orientation,
            .Offset = XyzOf(offset),
            .Dx = Fixed(offset.XRange()),
            .Dy = Fixed(offset.YRange()),
            .Dz = Fixed(offset.ZRange())};
}

// The angles go into `X`, `Y` and `Z`, not into `Offset`, which stays at its default. `Dx`, `Dy`
// and `Dz` hold turning speeds here, whereas `Spread` puts random ranges in them.
Definition Rotation(Views::SiteOperation::Types::Rotate rotate)
{
    return {.Type = SiteOperationType::Rotate,
            .Orientation = rotate.Orientation(),
            .X = Fixed(rotate.X()),
            .Y = Fixed(rotate.Y()),
            .Z = Fixed(rotate.Z()),
            .Dx = Fixed(rotate.Dx()),
            .Dy = Fixed(rotate.Dy()),
            .Dz = Fixed(rotate.Dz())};
}

} // namespace

HostSite HostSite::FromProto(Views::HostSite proto)
{
    // Sites read from data are of the type `Offset`, and `AttachmentId` stays 0. Right 1, up 2 and
    // forward 3 become the vector (1, 2, 3).
    return {HostSiteType::Offset, RightUpForwardOf(proto.Offset())};
}

Definition SiteOperationDefinition::FromProto(Views::SiteOperation proto, std::string_view actorName)
{
    using Case = Views::SiteOperation::OneofSiteOperationTypeOneofCase;
    using Kind = SiteOperationType;
    switch (proto.OneofSiteOperationTypeCase()) {
    case Case::Offset:
        return Spread(Kind::Offset, proto.Offset(), proto.Offset().Orientation());
    case Case::AbsoluteOffset:
        return Spread(Kind::AbsoluteOffset, proto.AbsoluteOffset());
    case Case::Rotate:
        return Rotation(proto.Rotate());
    case Case::AbsoluteHeight:
        // The height is kept in `Y`, while `AbsoluteY` below keeps its coordinate in `Offset`;
        // code that runs these operations must read the field that fits the type.
        return {.Type = Kind::AbsoluteHeight, .Y = Fixed(proto.AbsoluteHeight().Height())};
    case Case::HoldPosition:
        return {.Type = Kind::HoldPosition};
    case Case::AbsoluteX:
        // Only the named axis is filled, here and in the next two cases. The zeros on the other
        // axes are fillers, and `Type` tells which coordinate was given.
        return {.Type = Kind::AbsoluteX,
                .Offset = {Fixed(proto.AbsoluteX().X()), 0, 0},
                .Dx = Fixed(proto.AbsoluteX().XRange())};
    case Case::AbsoluteY:
        return {.Type = Kind::AbsoluteY,
                .Offset = {0, Fixed(proto.AbsoluteY().Y()), 0},
                .Dy = Fixed(proto.AbsoluteY().YRange())};
    case Case::AbsoluteZ:
        return {.Type = Kind::AbsoluteZ,
                .Offset = {0, 0, Fixed(proto.AbsoluteZ().Z())},
                .Dz = Fixed(proto.AbsoluteZ().ZRange())};
    case Case::Orbit:
        return {.Type = Kind::Orbit,
                .OrbitRadius = Fixed(proto.Orbit().Radius()),
                .OrbitSpeed = Fixed(proto.Orbit().Speed())};
    // Also reached when the oneof is empty. `Identity` and `Missile` have no case above, so data
    // read here can't ask for `Missile`.
    default:
        Platform::Log::Error("Actor '{}' has an invalid site operation type '{}'", actorName,
                             Native::EnumName(proto.OneofSiteOperationTypeCase()));
        // A value-initialised definition has the type `Identity`, the first enumerator, so the
        // caller gets a usable value and no failure to handle.
        return {};
    }
}

} // namespace ZEVO::Engine::Data
