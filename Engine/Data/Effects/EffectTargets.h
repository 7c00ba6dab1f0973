#pragma once

// Offsets of effects, as vectors.

#include "Engine/Common/FVector.h"
#include "Engine/Definitions/targeting.view.h"

namespace ZEVO::Engine::Data {

/// x is right, y up and z forward. Zero for an offset that gives neither form.
FVector ToFVector(Views::EffectOffset offset);
FVector ToFVector(Views::EffectOffset::Types::ExplicitOffset offset);
FVector ToFVector(Views::EffectOffset::Types::PolarOffset offset);

constexpr bool IsUnitOrLocation(Views::EffectTarget::Types::Type type)
{
    using enum Views::EffectTarget::Types::Type;
    return type == TargetUnitOrLocation || type == SourceUnitOrLocation || type == CasterUnitOrLocation;
}

} // namespace ZEVO::Engine::Data
