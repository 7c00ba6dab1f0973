// Decides how a unit dies and what its death responses do. Its entity is removed later, by `RemoveIfDead` in
// Ai/AiUnit.cpp.

#include "Engine/Simulation/Effects/Death.h"

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Simulation/Effects/EffectInterpreter.h"
#include "Engine/Simulation/Effects/GameStatistics.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Rules/SharedDataSystem.h"
#include "Engine/Simulation/Units/UnitCreation.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

// Runs a death as one ordered sequence: checks, bounty and kill credit, the dead flag, the death
// event, the passive behaviours' responses, the script event, and last the unit's exit from its
// parent's list of children. The kill handler resolves its unit and sends it through this
// sequence, while the remove handler hands its unit to `ApplyRemove` instead. Responses are
// ordinary effects applied through the interpreter, so they can change the world and even come
// back here before the first death has finished.
Target DeathResponseTarget(UnitRole role, Entity unit, const EffectCaster& killer, const EffectSource& source)
{
    if (role == UnitRole::TargetUnit)
        return Target::FromEntity(unit);
    if (role == UnitRole::CasterUnit)
        return Target::FromEntity(killer.Entity);
    if (role != UnitRole::SourceUnit && role != UnitRole::None)
        Platform::Log::Error("Unhandled death response target type {}", static_cast<int>(role));
    // `SourceUnit` and `None` end here, and so does an unhandled role once its error is logged, so
    // a response still gets a target.
    return source.ToTarget();
}

// All are chosen before any is applied, since an effect may change the passive behaviours.
void ApplyDeathResponses(SimContext& sim, Entity unit, const EffectCaster& killer, const EffectSource& source)
{
    struct Response {
        int EffectId;
        EffectCaster Caster;
        Components::Target Target;
    };
    std::vector<Response> responses;
    for (const PassiveBehaviorBufferElement& buff : sim.World.Buffer<PassiveBehaviorBufferElement>(unit)) {
        const BehaviorInfo& behavior = *sim.Data.BehaviorData.Get(buff.BehaviorId);
        // Skipped before the draw below, so such a behaviour takes no number from `sim.Random` and
        // does not shift later draws.
        if (!buff.Enabled || !behavior.DeathResponseEffect)
            continue;
        const Views::DeathResponse response = behavior.Proto.DeathResponse();
        // The bound is inclusive: with a chance of 0.25, a draw of 0.25 fires and a draw of 0.3
        // does not.
        if (sim.Random.NextFP() <= FP::FromDouble(response.Chance())) {
            // The dead unit is the caster of its own response; the killer comes in only as a
            // possible target.
            responses.push_back({behavior.DeathResponseEffect.Id(), EffectCaster::OtherCaster(unit, sim.World),
                                 DeathResponseTarget(response.TargetType(), unit, killer, source)});
        }
    }
    const EffectSource self = EffectSource::UnitEffectSource(unit, sim.World);
    for (const Response& response : responses)
        ApplyEffect(sim, response.EffectId, response.Caster, self, response.Target);
}

} // namespace

// The dead unit's entity stays; its AI removes it once its dead timer runs out, in `RemoveIfDead` (Ai/AiUnit.cpp).
ApplyEffectResult ApplyDeath(SimContext& sim, const EffectCaster& caster, const EffectSource& source,
                             const Target& target)
{
    World& world = sim.World;
    const Entity unit = target.Entity;
    // A point or a null unit is a fault of the call, while a unit that has since gone is ordinary
    // and gives `EffectFailure`.
    if (!target.IsUnit() || unit.IsNull())
        return ApplyEffectResult::InvalidTarget;
    if (!UnitExists(world, unit))
        return ApplyEffectResult::EffectFailure;
    // A unit that is already dead counts as success, but pays no second bounty and runs no second
    // round of responses.
    if (world.Get<UnitStatsComponent>(unit).Dead())
        return ApplyEffectResult::Success;

    const FP bounty = world.Get<UnitValueComponent>(unit).Bounty;
    // A `PlayerId` of -1 pays player 1: a bounty of 5 goes to player 3 for a caster of player 3,
    // and to player 1 for a caster with -1.
    if (bounty > 0)
        ApplyAddGold(sim, caster.PlayerId == -1 ? 1 : caster.PlayerId, bounty);
    sim.Outbox.AddUiMessage(UnitDeathMessage{unit, world.Get<PositionComponent>(unit), bounty});
    // A caster that is gone earns no kill, though the bounty above has been paid all the same.
    if (UnitExists(world, caster.Entity))
        ++world.Get<DamageStatsComponent>(GetAncestor(world, caster.Entity)).Kill;
    // Must come before the responses: one of them may kill this unit again, and only this flag
    // stops that from recursing.
    world.Get<UnitStatsComponent>(unit).MarkDeath(true);
    EnqueueUnitEvent(sim, ActorEventType::UnitDeath, unit);

    ApplyDeathResponses(sim, unit, caster, source);
    sim.Scripts.Raise(&IScriptingSystem::OnUnitDied, unit, caster.Entity);
    // Looked up after the responses, so that the list is searched as they left it. The parent may
    // have no such list, and the unit may no longer be in it.
    if (auto* const troops = world.TryBuffer<ChildrenEntityBufferElement>(world.Get<ChildrenComponent>(unit).Parent)) {
        const auto troop = std::ranges::find(*troops, unit, &ChildrenEntityBufferElement::ChildUnit);
        if (troop != troops->end())
            troops->erase(troop);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectKill(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Kill().WhichUnit());
    if (!unit)
        return unit.Result;
    if (const ApplyEffectResult result = ApplyDeath(sim, call.Caster, call.Source, Target::FromEntity(*unit));
        result != ApplyEffectResult::Success)
        return result;
    // Goes to the target of the call, which need not be the unit that `WhichUnit` named.
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectRemove(SimContext& sim, const EffectCall& call)
{
    const Resolved<Entity> unit = call.FullUnit(call.Proto().Remove().WhichUnit());
    if (unit) {
        // Sent before the removal, whereas a kill is shown afterwards because its entity stays.
        call.Show(call.Target.Entity);
        ApplyRemove(sim, *unit, false);
    }
    return unit.Result;
}

} // namespace ZEVO::Engine::Simulation
