// Decides whether a target suits an ability: its range, arc, family, filter and validators.

#include "Engine/Data/Expressions/Evaluator.h"
#include "Engine/Data/Targeting/EffectResolution.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/Targets.h"
#include "Engine/Simulation/Movement/TurningSystem.h"
#include "Engine/Simulation/Units/Elements.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

using Data::AbilityInfo;

// Logs an error and gives null for an index outside the caster's abilities. The two checks that
// take an index turn that null into false.
const AbilityInfo* InfoAt(const SimContext& sim, Entity caster, int index)
{
    const auto& abilities = sim.World.Buffer<AbilityBufferElement>(caster);
    if (index >= 0 && index < std::ssize(abilities))
        return &InfoOf(sim, abilities[index]);
    Platform::Log::Error("Ability index out of range. Given Index: <{}>. Array length :<{}>", index, abilities.size());
    return nullptr;
}

// Abilities of a type other than Target pass without a check. `target` is also an output: in the
// Clamp and MaxRange modes a location can be rewritten, and the caller has to go on with the
// rewritten one.
bool CheckRange(const World& world, const AbilityInfo& ability, Entity caster, Target& target)
{
    using Mode = Views::Ability::Types::TargetRangeModes;
    if (ability.Type != Views::Ability::Types::AbilityType::Target)
        return true;

    const Mode mode = ability.TargetRangeMode;
    // MaxRange asks for the range without a target entity, so the result is the same whatever is
    // aimed at.
    const FP range = Data::ExtendedRange(ability.Range, caster, mode == Mode::MaxRange ? Entity() : target.Entity,
                                         world, ability.Proto.DistanceCheckMode(), ability.Proto.DistanceExtendMode());
    // A difference of squares, which spares a square root. Only its sign and its nearness to zero
    // mean something: 5 away with a range of 4 gives 25 - 16 = 9, not 1.
    const FP excess = GroundDistanceSquared(world, caster, target.GetLocation(world)) - range * range;
    // Keeps the direction from the caster and changes the distance: from x = 0, a point at x = 10
    // moved to a distance of 4 lands at x = 4. It returns true so that it can stand as the last
    // term of a condition.
    const auto moveTo = [&](FP distance) {
        const FVector origin = world.Get<PositionComponent>(caster).Value;
        target.Location = origin + (target.Location - origin).normalized() * distance;
        return true;
    };
    switch (mode) {
    case Mode::Normal:
        return excess <= 0;
    case Mode::Clamp:
        // A unit out of range fails, since it can't be moved. A location out of range is pulled in
        // to the ability's own range, without the extension.
        return excess <= 0 || (!target.IsUnit() && moveTo(ability.Range));
    case Mode::MaxRange:
        // A location moves even when it was near enough: with a range of 8, a point 3 away is
        // pushed out to 8. A unit stays where it is and must be in range, give or take a tiny
        // excess.
        return target.IsUnit() ? excess <= FP::Epsilon : moveTo(range);
    default:
        return true;
    }
}

} // namespace

bool CheckRangeMode(const SimContext& sim, int abilityId, Entity caster, Target& target)
{
    // A caster without this ability fails the check.
    const auto* const ability = GetAbilityById(sim.World, caster, abilityId);
    return ability && CheckRange(sim.World, InfoOf(sim, *ability), caster, target);
}

bool TargetUnitIsInTargetAbilityRange(const SimContext& sim, Entity caster, Entity target, int abilityIndex)
{
    const AbilityInfo* const ability = InfoAt(sim, caster, abilityIndex);
    // A local target, because `CheckRange` wants one that it may write to.
    Target unit = Target::FromEntity(target);
    return ability && CheckRange(sim.World, *ability, caster, unit);
}

bool CheckTargetUnitFilter(const SimContext& sim, Entity caster, const Target& target, const AbilityInfo& ability)
{
    // A location has no unit components for the filter to read, so it passes.
    return !target.IsUnit() || FilterIncludes(sim.World, ability.TargetFilter, caster, target.Entity);
}

bool CheckAbilityArc(const SimContext& sim, Entity caster, const Target& target, const AbilityInfo& ability)
{
    return IsUnitFacingTargetLocation(sim.World.Get<PositionComponent>(caster),
                                      sim.World.Get<RotationComponent>(caster), target.GetLocation(sim.World),
                                      ability.Arc, true);
}

bool TargetIsInsideAbilityArc(const SimContext& sim, Entity caster, Entity target, int abilityIndex)
{
    const AbilityInfo* const ability = InfoAt(sim, caster, abilityIndex);
    return ability && CheckAbilityArc(sim, caster, Target::FromEntity(target), *ability);
}

bool CheckAbilityValidators(SimContext& sim, Data::Evaluator& evaluator, Entity caster, const Target& target,
                            const AbilityInfo& ability)
{
    // The caster stands both as the effect's caster and as its source.
    return evaluator.ValidateAll(ability.ValidatorRefs, {EffectCaster::AbilityCaster(caster, ability.Id, sim.World),
                                                         EffectSource::UnitEffectSource(caster, sim.World), target});
}

// Not a pure check: running abilities of the same family with a lower priority are canceled on the
// way.
bool CheckAbilityFamily(SimContext& sim, Entity caster, const AbilityInfo& ability, Unrelated unrelated)
{
    // Family 0 groups abilities that belong to no common family. With any other `unrelated` value
    // they do compete with each other, as if 0 were a family like the rest.
    if (ability.AbilityFamilyId == 0 && unrelated == Unrelated::Coexist)
        return true;
    for (AbilityBufferElement& other : sim.World.Buffer<AbilityBufferElement>(caster)) {
        const AbilityInfo& rival = InfoOf(sim, other);
        if (other.Id == ability.Id || rival.AbilityFamilyId != ability.AbilityFamilyId || !other.IsBeingCast())
            continue;
        // A tie goes to the ability that is already running. A new one of priority 5 is refused by
        // a running 5, but cancels a running 3.
        if (rival.Priority >= ability.Priority)
            return false;
        other.Stage = AbilityStage::OnCanceled;
    }
    return true;
}

} // namespace ZEVO::Engine::Simulation
