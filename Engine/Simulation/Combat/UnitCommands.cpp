// Queues orders for a unit's AI, and carries out those that take effect at once; see UnitCommands.h.

#include "Engine/Simulation/Combat/UnitCommands.h"

#include "Engine/Components/Unit.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Combat/Abilities.h"
#include "Engine/Simulation/Combat/Weapons.h"
#include "Engine/Simulation/Evaluation.h"

namespace ZEVO::Engine::Simulation {

// The move and attack orders below all pass through here, so the test for a command buffer is made
// in one place.
void ProcessUnitCommand(SimContext& sim, Entity unit, const UnitCommandBufferElement& command)
{
    if (auto* const commands = sim.World.TryBuffer<UnitCommandBufferElement>(unit))
        commands->push_back(command);
}

void OrderMoveToLocation(SimContext& sim, Entity source, const FVector& location, bool fromInput)
{
    ProcessUnitCommand(sim, source,
                       {.Type = UnitCommandType::MoveToLocation, .TargetLocation = location, .FromInput = fromInput});
}

void MoveAttackToLocation(SimContext& sim, Entity source, const FVector& location)
{
    ProcessUnitCommand(sim, source, {.Type = UnitCommandType::MoveAttack, .TargetLocation = location});
}

void MoveToUnit(SimContext& sim, Entity source, Entity target, bool fromInput)
{
    // The order is queued as an AttackUnit command and names the entity instead of a position, so
    // it isn't tied to where the target stands now.
    ProcessUnitCommand(sim, source,
                       {.Type = UnitCommandType::AttackUnit, .TargetEntity = target, .FromInput = fromInput});
}

void AttackUnit(SimContext& sim, Entity source, Entity target)
{
    // `AttackImmediately` reads the weapon component without a test, hence the guard. The order is
    // queued whether or not a shot has started, so the attack goes on after it.
    if (UnitExists(sim.World, source))
        AttackImmediately(sim, source, target);
    MoveToUnit(sim, source, target, false);
}

bool AttackImmediately(SimContext& sim, Entity source, Entity target)
{
    if (!sim.World.Get<WeaponComponent>(source).CanFire())
        return false;
    // One job serves all the weapons tried below.
    Data::ValidateValidatorJob job = MakeValidatorJob(sim);
    const auto& weapons = sim.World.Buffer<WeaponBufferElement>(source);
    for (int index = 0; index < std::ssize(weapons); ++index) {
        // Weapons that find their own targets are left out, and the first success ends the loop,
        // so one call starts at most one attack. The unit isn't swung round at once, but a weapon
        // that fails on its arc may still order a turn toward the target.
        if (!InfoOf(sim, weapons[index]).IndependentTargetAcquisition &&
            TryWeaponAttack(sim, job, source, target, index, false, false) == InitiateAttackResult::Success)
            return true;
    }
    return false;
}

void ApplyStartAbility(SimContext& sim, int abilityId, Entity caster, Target target)
{
    // The result is dropped: an ability that can't start now is not queued for later, unlike in
    // `ApplyStartAbilityCommand`. Its cost is not ignored.
    TryStartAbility(sim, abilityId, caster, target, false, false);
}

void ApplyStartAbilityCommand(SimContext& sim, int abilityId, Entity caster, Target target, bool fromInput,
                              bool ignoreCost)
{
    // The AI looks the ability up, so an id that names none ends here.
    if (TryStartAbility(sim, abilityId, caster, target, ignoreCost, fromInput) == CheckAbilityResult::Success ||
        !sim.Data.AbilityData.Exists(abilityId))
        return;
    // The whole target goes along, because the entity alone could not carry a location. The cost
    // flag goes too, so that the later try is made on the same terms.
    EnqueueUnitCommand(sim, caster,
                       {.Type = UnitCommandType::CastAbility,
                        .TargetEntity = target.Entity,
                        .CastingAbilityTarget = target,
                        .CastingAbilityId = abilityId,
                        .IgnoreAbilityCost = ignoreCost});
}

} // namespace ZEVO::Engine::Simulation
