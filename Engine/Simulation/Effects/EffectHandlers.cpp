// Decides which handler runs each kind of effect: one line for each.

#include "Engine/Simulation/Effects/EffectHandlers.h"

#include "Engine/Simulation/Effects/AreaSearch.h"
#include "Engine/Simulation/Effects/Damage.h"
#include "Engine/Simulation/Effects/Death.h"
#include "Engine/Simulation/Effects/PersistentEffects.h"
#include "Engine/Simulation/Effects/Resources.h"
#include "Engine/Simulation/Effects/SearchEffects.h"
#include "Engine/Simulation/Effects/Spawning.h"
#include "Engine/Simulation/Effects/UnitEffects.h"
#include "Engine/Simulation/Movers/ForceSystem.h"
#include "Engine/Simulation/Movers/Missiles.h"
#include "Engine/Simulation/Movers/PlacementEffects.h"
#include "Engine/Simulation/Movers/UnitAttachSystem.h"
#include "Engine/Simulation/PassiveBehaviors/PassiveBehaviors.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Maps a kind of effect to a function of one common signature, which the interpreter calls through
// the returned pointer. Many kinds point straight at their handler; searches, persistents and
// enumerations take one more argument, so small adapters fill it in for a plain application. A
// kind without an entry gets a handler that logs and fails, which lets the caller use the result
// unchecked.
ApplyEffectResult Refuse(SimContext&, const EffectCall& call)
{
    // An effect of kind `None` is reported by its name, since the kind would say nothing about
    // which definition is at fault.
    if (call.Effect.EffectType() == EffectType::None)
        Platform::Log::Error("Effect System Error: Invalid effect <{}> sent to cast. Effect type is <None>.",
                             call.Effect.Name);
    else
        Platform::Log::Error("Does not support effect type: {}", ToString(call.Effect.EffectType()));
    // `Dispatch` warns only about results above `EffectFailure`, so this value keeps it from
    // logging a second message.
    return ApplyEffectResult::EffectFailure;
}

// These kinds have further parameters when a weapon, a missile or a timer applies them.

ApplyEffectResult PlainAreaSearch(SimContext& sim, const EffectCall& call)
{
    // The outcome of the search does not reach the caller: a search that finds nobody is still a
    // success.
    ApplyEffectAreaSearch(sim, call, {});
    return ApplyEffectResult::Success;
}

ApplyEffectResult PlainSimpleAreaSearch(SimContext& sim, const EffectCall& call)
{
    // As with the other search, success says only that the search was run.
    ApplyEffectSimpleAreaSearch(sim, call, {});
    return ApplyEffectResult::Success;
}

ApplyEffectResult PlainPersistent(SimContext& sim, const EffectCall& call)
{
    // The -1 stands where `ApplyEffectWithParameter` passes the id of a channeled weapon.
    return ApplyEffectPersistent(sim, call, -1);
}

ApplyEffectResult PlainEnumeration(SimContext& sim, const EffectCall& call)
{
    const Views::EffectEnumerateUnitList effect = call.Proto().EnumerateUnitList();
    // The sum is made whole only at the end: a base of 3 with expressions of 0.5 and 0.5 gives 4
    // steps. The count is worked out here for the first pass; a continuation brings its own in the
    // action and does not evaluate the expressions again.
    return ApplyEffectEnumerateUnitList(sim, call,
                                        (effect.StepCount() + call.Sum(effect.StepCountExpressions())).AsInt());
}

} // namespace

// A pure lookup without state. Because of the `default`, a compiler's usual switch warning stays
// quiet about a kind that has no case, and the gap shows only as a logged error when such an
// effect is applied.
EffectHandler HandlerOf(EffectType type)
{
    using Type = EffectType;
    // clang-format off
    switch (type) {
    // Effects that apply other effects.
    case Type::AreaSearch:        return PlainAreaSearch;
    case Type::SimpleAreaSearch:  return PlainSimpleAreaSearch;
    case Type::EnumerateUnitList: return PlainEnumeration;
    // Only the plain start comes through here; a weapon's channel calls the persistent handler
    // directly with its weapon id.
    case Type::Persistent:        return PlainPersistent;

    // Health, mana and gold.
    case Type::Damage:       return ApplyEffectDamage;
    case Type::SimpleDamage: return ApplyEffectSimpleDamage;
    case Type::Heal:         return ApplyEffectHeal;
    case Type::ConsumeMana:  return ApplyEffectConsumeMana;
    case Type::AddGold:      return ApplyEffectAddGold;
    // Kind and handler have different names here, so a search for one does not lead to the other.
    case Type::SetBounty:    return ApplyEffectChangeBounty;
    case Type::Sell:         return ApplyEffectSell;

    // Missiles and movement.
    case Type::LaunchMissile:         return ApplyEffectLaunchMissile;
    case Type::Teleport:              return ApplyEffectTeleport;
    case Type::TeleportAlongWaypoint: return ApplyEffectTeleportAlongWaypoint;
    case Type::SetWaypoints:          return ApplyEffectSetWaypoints;
    case Type::SetRallyPoint:         return ApplyEffectSetRallyPoint;
    case Type::Stop:                  return ApplyEffectStop;
    case Type::Force:                 return ApplyEffectForce;
    case Type::AttachUnit:            return ApplyEffectAttachUnit;
    case Type::DetachUnit:            return ApplyEffectDetachUnit;
    case Type::SimpleForce:           return ApplyEffectSimpleForce;
    case Type::SimpleMovementSpeedModifier: return ApplyEffectSimpleMovementSpeedModifier;

    // The life of a unit.
    case Type::Spawn:      return ApplyEffectSpawn;
    case Type::SpawnTroop: return ApplyEffectSpawnTroop;
    case Type::Morph:      return ApplyEffectMorph;
    case Type::MorphTroop: return ApplyEffectMorphTroop;
    // Kill goes through `ApplyDeath`, with its bounty, kill credit and responses; Remove hands the
    // unit to `ApplyRemove`. The two are not interchangeable in the data.
    case Type::Kill:       return ApplyEffectKill;
    case Type::Remove:     return ApplyEffectRemove;

    // Its state and its orders.
    case Type::ApplyBehavior:  return ApplyEffectApplyBehavior;
    case Type::RemoveBehavior: return ApplyEffectRemoveBehavior;
    case Type::ApplyTag:       return ApplyEffectApplyTag;
    case Type::RemoveTag:      return ApplyEffectRemoveTag;
    case Type::ModifyUnit:     return ApplyEffectModifyUnit;
    case Type::IssueAbility:   return ApplyEffectIssueAbility;
    case Type::IssueCommand:   return ApplyEffectIssueCommand;
    case Type::Disengage:      return ApplyEffectDisengage;

    case Type::ModifyUpgradeLevel: return ApplyEffectModifyUpgradeLevel;

    // Also answers for `None`, for a value outside the enumeration, and for sets and switches if
    // anything but `Dispatch` should ask about them.
    default: return Refuse;
    }
    // clang-format on
}

} // namespace ZEVO::Engine::Simulation
