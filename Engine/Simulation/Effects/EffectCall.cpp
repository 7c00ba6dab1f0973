// Resolves the units and places that an application of an effect names; see EffectCall.h.

#include "Engine/Simulation/Effects/EffectCall.h"

#include "Engine/Components/Transform.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/ActorEvents.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Binds the caster, source and target held in a call to the shared resolvers, the evaluator and
// the interpreter, so that a handler can name a role and get a unit, a point, a rotation or a
// number. Nothing is cached: asking again after the world has changed may give another answer.
// Lookups can fail, so their results must be tested before use.
std::optional<FQuaternion> RotationOf(const World& world, Entity unit)
{
    return UnitExists(world, unit) ? std::optional(world.Get<RotationComponent>(unit).Value()) : std::nullopt;
}

} // namespace

Resolved<Entity> EffectCall::Unit(UnitRole role) const
{
    return GetEffectUnit(Sim.World, role, Caster, Source, Target);
}

Resolved<Entity> EffectCall::Unit(PlaceRole role) const
{
    return GetEffectUnit(Sim.World, role, Caster, Source, Target);
}

Resolved<Entity> EffectCall::FullUnit(UnitRole role) const
{
    return GetEffectUnit(Sim.World, role, Caster, Source, Target, Presence::FullUnit);
}

Resolved<FVector> EffectCall::Position(PlaceRole role) const
{
    return GetEffectPosition(Sim.World, role, Caster, Source, Target);
}

Resolved<Target> EffectCall::UnitOrPosition(PlaceRole role) const
{
    if (const Resolved<Entity> unit = Unit(role))
        return {Target::FromEntity(*unit), true};
    // The reason why no unit was found is dropped here; a caller sees only the result of the point
    // lookup.
    const Resolved<FVector> point = Position(role);
    return {Target::FromLocation(*point), point.Found, point.Result};
}

std::optional<FQuaternion> EffectCall::Facing(PlaceRole from, PlaceRole to) const
{
    const Resolved<FVector> start = Position(from);
    const Resolved<FVector> end = Position(to);
    // Height is removed: an offset of (3, 5, 4) becomes (3, 0, 4), and a purely vertical one
    // becomes zero, which has no direction to look in.
    const FVector way = (*end - *start).x0z();
    if (!start || !end || way.sqrMagnitude() <= FP::Epsilon)
        return std::nullopt;
    return FQuaternion::LookRotation(way);
}

std::optional<FQuaternion> EffectCall::SourceRotation() const
{
    // A unit's rotation is read from the world as it is now; a place carries its own.
    return Source.IsUnit() ? RotationOf(Sim.World, Source.Entity) : Source.Rotation;
}

std::optional<FQuaternion> EffectCall::CasterRotation() const
{
    return RotationOf(Sim.World, Caster.Entity);
}

ExpressionContext EffectCall::JobContext() const
{
    return {Caster, Source, Target, EffectContextOf(Proto())};
}

ExpressionContext EffectCall::ManagedContext() const
{
    // Only the heal amount is copied, so the other amounts keep their defaults.
    return {Caster, Source, Target, {.HealAmount = EffectContextOf(&Effect).HealAmount}};
}

FP EffectCall::Sum(Native::NativeMessageListView<ExpressionView> expressions) const
{
    // An empty list gives 0 without building an evaluator.
    return expressions.Count() == 0 ? 0 : MakeManagedEvaluator(Sim).Accumulate(expressions, ManagedContext());
}

void EffectCall::Show(const Components::Target& target, const FVector& direction) const
{
    EnqueueActionEvent(Sim, Effect.Id, Caster, Source.ToTarget(), target, direction);
}

void EffectCall::Apply(int effectId, const Components::Target& target) const
{
    // Nests inside the running effect and returns when the other effect is done, so it counts
    // towards the interpreter's depth limits.
    ApplyEffect(Sim, effectId, Caster, Source, target);
}

} // namespace ZEVO::Engine::Simulation
