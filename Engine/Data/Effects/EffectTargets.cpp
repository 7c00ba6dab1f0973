// Turns an effect's offset, explicit or polar, into a vector; see EffectTargets.h. A polar offset is the forward vector
// turned by `Pitch` degrees about x, then `Yaw` about y, in single precision, made fixed point, normalised and scaled
// by `Distance`; an explicit one is right, up, forward.

#include "Engine/Data/Effects/EffectTargets.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Platform/Core/PortableMath.h"

#include <numbers>

namespace ZEVO::Engine::Data {

FVector ToFVector(Views::EffectOffset offset)
{
    using Case = Views::EffectOffset::OneofOffsetTypeOneofCase;
    switch (offset.OneofOffsetTypeCase()) {
    case Case::None:
        return FVector::zero;
    case Case::ExplicitOffset:
        return ToFVector(offset.ExplicitOffset());
    case Case::PolarOffset:
        return ToFVector(offset.PolarOffset());
    }
    throw std::runtime_error("Unhandled offset type!");
}

FVector ToFVector(Views::EffectOffset::Types::ExplicitOffset offset)
{
    return RightUpForwardOf(offset);
}

FVector ToFVector(Views::EffectOffset::Types::PolarOffset offset)
{
    using Platform::PortableMath::Cos;
    using Platform::PortableMath::Sin;
    constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180;
    const float yaw = static_cast<float>(offset.Yaw()) * RadiansPerDegree;
    const float pitch = static_cast<float>(offset.Pitch()) * RadiansPerDegree;
    const FVector direction(FP::FromFloat(Sin(yaw) * Cos(pitch)), FP::FromFloat(-Sin(pitch)),
                            FP::FromFloat(Cos(yaw) * Cos(pitch)));
    return direction.normalized() * FP::FromDouble(offset.Distance());
}

} // namespace ZEVO::Engine::Data
