// Direct changes of one unit outside any effect: its vitals, owner, team, position and selection; see UnitState.h.

#include "Engine/Simulation/Units/UnitState.h"

#include "Engine/Components/Abilities.h"
#include "Engine/Components/Movement.h"
#include "Engine/Components/Vitals.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/Ports/ActorEvents.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Changes the components of single units in place. Most functions look up one component, write to
// it, and do nothing if it is absent. Selection goes further: it spreads to all troops of the
// unit's parent, and each real change is passed on as an actor event, to the scripts and, if the
// unit's type asks for it, to the ability UI. A passive behaviour's change of owner and AI shares
// one function with its undoing, and breaks off the unit's engagement on both sides when it sets a
// new AI type.
void ForgetOpponent(TdBehaviorComponent& ai)
{
    ai.TargetEntity = Entity::Null;
    ai.AttackPositionObsolete = true;
    ai.EngageStatus = EngageStatus::DisEngaged;
    ai.EngagedAsTarget = false;
}

void SetSelected(SimContext& sim, Entity unit, bool selected)
{
    const SelectableState state = selected ? SelectableState::Selected : SelectableState::Unselected;
    auto* selectable = sim.World.TryGet<SelectableComponent>(unit);
    // A repeated request ends here, so events, UI commands and scripts come once per change.
    // Selecting three troops of which one is selected already notifies for two.
    if (!selectable || selectable->State == state)
        return;
    // Written before the scripts run, so that a script which asks for the state sees the new one.
    selectable->State = state;

    EnqueueUnitEvent(sim, selected ? ActorEventType::SelectionOn : ActorEventType::SelectionOff, unit);
    if (sim.Data.UnitTypeData.Get(sim.World.Get<UnitComponent>(unit).TypeId())->BindAbilityUi) {
        sim.Outbox.EnqueueUiCommand({.Type = selected ? UiCommandType::ShowAbilitiesUi : UiCommandType::HideAbilitiesUi,
                                     .BindingEntity = unit});
    }
    // Comes last because a script may change the world; `selectable` must not be used after it.
    sim.Scripts.Raise(selected ? &IScriptingSystem::OnUnitSelected : &IScriptingSystem::OnUnitDeselected, unit);
}

void SetGroupSelected(SimContext& sim, Entity unit, bool selected)
{
    const auto* link = sim.World.TryGet<ChildrenComponent>(unit);
    // A unit without a living parent has no troop list to go through and is handled alone.
    if (!link || link->IsOrphan(sim.World))
        return SetSelected(sim, unit, selected);

    // A copy: the scripts may add and remove troops.
    const auto troops = sim.World.Buffer<ChildrenEntityBufferElement>(link->Parent);
    // The unit itself is reached through its parent's list. Troops that a script adds during the
    // loop are not in the copy and keep their state.
    for (const ChildrenEntityBufferElement& troop : troops)
        SetSelected(sim, troop.ChildUnit, selected);
}

} // namespace

void ApplyAddHealth(SimContext& sim, Entity unit, FP amount)
{
    // A negative amount takes health away. With a maximum of 100 and 90 left, adding 30 gives 100.
    if (auto* health = sim.World.TryGet<UnitHealthComponent>(unit))
        health->SetCurHealthClamped(health->CurHealthClamped() + amount);
}

void ApplySetHealth(SimContext& sim, Entity unit, FP amount)
{
    if (auto* health = sim.World.TryGet<UnitHealthComponent>(unit))
        health->SetCurHealthClamped(amount);
}

void ApplySetMaxHealth(SimContext& sim, Entity unit, FP amount)
{
    if (auto* health = sim.World.TryGet<UnitHealthComponent>(unit))
        health->MaxHealth = amount;
}

void ApplyAddMana(SimContext& sim, Entity unit, FP amount)
{
    // Ends any surplus that `ApplyRestoreShip` has given, because the result is brought back
    // within the maximum.
    if (auto* mana = sim.World.TryGet<UnitManaComponent>(unit))
        mana->SetCurManaClamped(mana->CurManaClamped() + amount);
}

void ApplySetMana(SimContext& sim, Entity unit, FP amount)
{
    if (auto* mana = sim.World.TryGet<UnitManaComponent>(unit))
        mana->SetCurManaClamped(amount);
}

void ApplySetMaxMana(SimContext& sim, Entity unit, FP amount)
{
    if (auto* mana = sim.World.TryGet<UnitManaComponent>(unit))
        mana->MaxMana = amount;
}

void ApplyAddShield(SimContext& sim, Entity unit, FP amount)
{
    if (auto* shield = sim.World.TryGet<UnitShieldComponent>(unit))
        shield->SetCurShieldClamped(shield->CurShieldClamped() + amount);
}

void ApplySetShield(SimContext& sim, Entity unit, FP amount)
{
    if (auto* shield = sim.World.TryGet<UnitShieldComponent>(unit))
        shield->SetCurShieldClamped(amount);
}

void ApplySetMaxShield(SimContext& sim, Entity unit, FP amount)
{
    if (auto* shield = sim.World.TryGet<UnitShieldComponent>(unit))
        shield->MaxShield = amount;
}

void ApplySetUnitPosition(SimContext& sim, Entity unit, const FVector& position, bool interpolate)
{
    if (!UnitExists(sim.World, unit))
        return;
    auto& place = sim.World.Get<PositionComponent>(unit);
    place.Value = position;
    // Written on every call, so a smooth move also clears the mark that an earlier jump left.
    place.Teleport = !interpolate;
}

void ApplySetUnitBounty(SimContext& sim, Entity unit, FP bounty)
{
    if (auto* value = sim.World.TryGet<UnitValueComponent>(unit))
        value->Bounty = bounty;
}

void ApplySetUnitOwner(SimContext& sim, Entity unit, int playerId)
{
    // Owner and team are separate fields; handing a unit to another side takes
    // `ApplySetUnitTeamId` as well.
    if (auto* identity = sim.World.TryGet<UnitComponent>(unit))
        identity->PlayerId = playerId;
}

void ApplySetUnitTeamId(SimContext& sim, Entity unit, int teamId)
{
    if (auto* identity = sim.World.TryGet<UnitComponent>(unit))
        identity->TeamId = teamId;
}

void ApplySetBehavior(SimContext& sim, Entity unit, BehaviorType type)
{
    if (auto* ai = sim.World.TryGet<TdBehaviorComponent>(unit))
        *ai = {.TdBehaviorType = type};
}

void ApplyRestoreShip(SimContext& sim, Entity ship, FP timeRemaining)
{
    auto* mana = sim.World.TryGet<UnitManaComponent>(ship);
    // Without mana the cooldowns are not shortened either, and no message goes out.
    if (!mana)
        return;
    // Shifting the raw fixed-point value halves it and keeps the fraction: a maximum of 75
    // restores 37.5, though the message carries a whole number.
    const FP restored = FP::FromRaw(mana->MaxMana.RawValue() >> 1);
    sim.Outbox.AddUiMessage(CallWaveMessage{.AddedMane = restored.AsInt()});
    // Added directly, not through the clamping setter, so that 80 of 100 may become 130.
    mana->CurMana += restored;
    for (AbilityBufferElement& ability : sim.World.Buffer<AbilityBufferElement>(ship)) {
        // Abilities in other stages keep their value. With 5 seconds left and 8 skipped, the
        // cooldown stops at 0.
        if (ability.Stage == AbilityStage::Cooldown)
            ability.Cooldown = FMath::Max(0, ability.Cooldown - timeRemaining);
    }
}

void SetUnitModification(SimContext& sim, bool toEnable, Entity unit,
                         const PassiveBehaviorBufferElement::UnitModification& modification)
{
    auto& identity = sim.World.Get<UnitComponent>(unit);
    // Player 0 means no change of owner, whether enabling or undoing.
    if (const int playerId = toEnable ? modification.TargetPlayerId : modification.OriginalPlayerId)
        identity.PlayerId = playerId;
    // Team 0 is a real team to return to, so the change that was made decides in both directions.
    if (modification.TargetTeamId != 0)
        identity.TeamId = toEnable ? modification.TargetTeamId : modification.OriginalTeamId;

    const BehaviorType type = toEnable ? modification.TargetBehaviorType : modification.OriginalBehaviorType;
    // `DoNothing` means that the AI stays as it is, so such a unit needs neither an AI nor a
    // movement component. Owner and team are already set by now.
    if (type == BehaviorType::DoNothing)
        return;
    auto& ai = sim.World.Get<TdBehaviorComponent>(unit);
    ai.TdBehaviorType = type;
    ai.BehaviorState = BehaviorState::RandomAttack;
    ai.SearchCoolDown = 0;
    // The unit defends the place where it stands at the moment of the change.
    ai.DefenseAreaCenter = sim.World.Get<PositionComponent>(unit).Value;
    ApplyDisEngage(sim.World, ai);
    sim.World.Get<MovementComponent>(unit).SetToIdle();
}

void ApplyDisEngage(World& world, TdBehaviorComponent& ai)
{
    auto* opponent = world.TryGet<TdBehaviorComponent>(ai.TargetEntity);
    // Only an engaged opponent is released; one that was merely targeted keeps its own state. This
    // must precede clearing `ai`, whose status it reads.
    if (opponent && ai.EngageStatus == EngageStatus::Engaged)
        ForgetOpponent(*opponent);
    ForgetOpponent(ai);
}

void OnSetSelectable(SimContext& sim, Entity unit, bool selectable)
{
    // Changes the flag alone: a unit that is selected now stays selected.
    if (auto* stats = sim.World.TryGet<UnitStatsComponent>(unit))
        stats->UnitState.Set(UnitStateFlags::Selectable, selectable);
}

void ApplySelect(SimContext& sim, Entity unit)
{
    SetGroupSelected(sim, unit, true);
}

void ApplyDeselect(SimContext& sim, Entity unit)
{
    SetGroupSelected(sim, unit, false);
}

} // namespace ZEVO::Engine::Simulation
