#pragma once

// Definitions name roles, such as "the target unit" or "the caster's location". These turn a role into a unit or a
// point of one application. They log nothing: the caller decides what a failure means.

#include "Engine/Components/EffectCaster.h"
#include "Engine/Definitions/targeting.view.h"

namespace ZEVO::Engine::Data {

using UnitRole = Views::EffectUnitTarget::Types::Type;
using PlaceRole = Views::EffectTarget::Types::Type;

/// A unit or point, or the reason why there is none.
template <typename T>
struct Resolved {
    T Value{};
    bool Found = false;
    ApplyEffectResult Result = ApplyEffectResult::Success;

    explicit operator bool() const { return Found; }
    const T& operator*() const { return Value; }
};

/// Which entities count as being there.
enum class Presence { FullOrSimpleUnit, FullUnit, HasAi, HasPosition };

Resolved<Entity> GetEffectUnit(const World& world, UnitRole role, const EffectCaster& caster,
                               const EffectSource& source, const Target& target,
                               Presence presence = Presence::FullOrSimpleUnit);

/// Takes full units only. A role that is only a location gives `InvalidUnit`.
Resolved<Entity> GetEffectUnit(const World& world, PlaceRole role, const EffectCaster& caster,
                               const EffectSource& source, const Target& target);

/// A location role accepts a unit too. `TargetUnit` with a location target finds nothing, yet reports `Success`.
Resolved<FVector> GetEffectPosition(const World& world, PlaceRole role, const EffectCaster& caster,
                                    const EffectSource& source, const Target& target,
                                    Presence presence = Presence::FullOrSimpleUnit);

/// `range` with the radii that the modes ask for. An entity without unit stats, the null entity too, adds none.
FP ExtendedRange(FP range, Entity source, Entity target, const World& world, Views::DistanceCheckModes checkMode,
                 Views::DistanceExtendModes extendMode);

} // namespace ZEVO::Engine::Data
