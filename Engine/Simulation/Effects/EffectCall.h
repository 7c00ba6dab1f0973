#pragma once

#include "Engine/Data/Effects/EffectKinds.h"
#include "Engine/Data/Expressions/ExpressionContext.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/SimContext.h"

#include <optional>

namespace ZEVO::Engine::Simulation {

/// One application of one effect: what every handler is given.
struct EffectCall {
    SimContext& Sim;
    const Data::EffectBase& Effect;
    EffectCaster Caster;
    EffectSource Source;
    Components::Target Target;

    /// The definition in force, with this application's overrides. The fields of `Effect` know only of upgrades.
    Views::Effect Proto() const { return Effect.Proto(); }

    Data::Resolved<Entity> Unit(Data::UnitRole role) const;
    Data::Resolved<Entity> Unit(Data::PlaceRole role) const;
    Data::Resolved<FVector> Position(Data::PlaceRole role) const;
    /// The role's unit if it has one, else its point.
    Data::Resolved<Components::Target> UnitOrPosition(Data::PlaceRole role) const;

    /// For a handler that needs what only a full unit has: a simple unit gives `EffectFailure`.
    Data::Resolved<Entity> FullUnit(Data::UnitRole role) const;

    /// The level facing from one place to another; nothing if either is missing or they coincide.
    std::optional<FQuaternion> Facing(Data::PlaceRole from, Data::PlaceRole to) const;

    /// Nothing for a source unit that is gone.
    std::optional<FQuaternion> SourceRotation() const;
    std::optional<FQuaternion> CasterRotation() const;

    /// For the frame's validator job, with the amounts of the definition in force.
    Data::ExpressionContext JobContext() const;

    /// For the managed evaluator, to which no damage amount is known.
    Data::ExpressionContext ManagedContext() const;

    /// The sum of a list of expressions, by the managed evaluator.
    FP Sum(Native::NativeMessageListView<Views::ValidatorExpressions_Expression> expressions) const;

    /// Shows the effect going from its source to `target`.
    void Show(const Components::Target& target, const FVector& direction = {}) const;
    void Show(Entity unit) const { Show(Target::FromEntity(unit)); }

    /// Applies another effect at once, for the same caster and source.
    void Apply(int effectId, const Components::Target& target) const;
};

} // namespace ZEVO::Engine::Simulation
