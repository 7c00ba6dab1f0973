// Decides how attached units follow their parents, and when they are let go; see UnitAttachSystem.h.

#include "Engine/Simulation/Movers/UnitAttachSystem.h"

#include "Engine/Components/Ai.h"
#include "Engine/Components/Unit.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Simulation/Effects/EffectCall.h"
#include "Engine/Simulation/Movers/PlacementEffects.h"
#include "Engine/Simulation/Ports/Outbox.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

// Marks an attachment that SetUpNewAttachments has yet to handle. AttachUnit puts the tag on and
// the next update takes it off.
struct AttachmentFirstSeenTag {
    /// False where the attachment replaces one that has already done so.
    bool RaisesAttachState = true;
};

// Sits on the attached unit, not on the attachment entity. DetachUnit adds it and
// FinishDetachments acts on it; an AttachUnit in between removes it and so cancels the detachment.
struct UnitDetachingTag {};

Entity AttachmentOf(const World& world, Entity unit)
{
    const auto* state = world.TryGet<UnitAttachStateComponent>(unit);
    return state ? state->AttachmentEntity : Entity();
}

FVector GetAttachUnitOffset(const World& world, const Data::EffectAttachUnit& effect, Entity parent, Entity child)
{
    using Case = Views::EffectAttachUnit::Types::AttachOffset::OneofOffsetTypeOneofCase;
    switch (effect.AttachOffset.OneofOffsetTypeCase()) {
    case Case::ExplicitOffset:
        return Data::ToFVector(effect.AttachOffset.ExplicitOffset());
    case Case::PolarOffset:
        return Data::ToFVector(effect.AttachOffset.PolarOffset());
    // Takes the gap between the two units as it is now, in world axes: a child at (5, 0, 2) and a
    // parent at (3, 0, 2) give (2, 0, 0).
    case Case::UseOffsetWhenEffectImpact:
        return world.Get<PositionComponent>(child).Value - world.Get<PositionComponent>(parent).Value;
    default:
        return {};
    }
}

} // namespace

UnitAttachSystem::UnitAttachSystem(SimContext& sim) : SimSystem(sim, "UnitAttachSystem")
{
    AddQuery(Query().With<UnitTierComponent>());
    AddQuery(Query().With<UnitDetachingTag>());
    AddQuery(Query().With<UnitAttachComponent>());
}

void UnitAttachSystem::OnDeterministicUpdate()
{
    m_tierList.clear();
    m_world.Each([&](Entity entity, const UnitTierComponent& tier) { m_tierList.emplace_back(tier, entity); });
    if (m_tierList.empty())
        return;
    // The index breaks ties within a tier, so the order does not depend on how the world iterates.
    std::ranges::sort(m_tierList, {}, [](const auto& entry) { return std::pair(entry.first, entry.second.Index); });

    // In this order, a unit that is attached and detached in one frame ends up free.
    SetUpNewAttachments();
    FinishDetachments();
    // Destructions wait in m_commands until playback, so an attachment that FinishDetachments has
    // just queued can still be read here, and its unit follows one last time.
    for (const auto& [tier, entity] : m_tierList)
        Follow(entity, m_world.Get<UnitAttachComponent>(entity));
    m_commands.Playback(m_world);

    // The tag set here comes too late for this update; FinishDetachments finds it in the next one.
    for (const Entity unit : m_detachUnits) {
        DetachUnit(m_world, unit);
        m_sim.Outbox.DetachActor(unit);
    }
    m_detachUnits.clear();
}

void UnitAttachSystem::SetUpNewAttachments()
{
    m_world.Each([&](Entity entity, const AttachmentFirstSeenTag& tag, const UnitAttachComponent& attachment) {
        m_commands.Remove<AttachmentFirstSeenTag>(entity);
        for (const Entity unit : {attachment.Entity, attachment.Parent}) {
            if (UnitExists(m_world, unit))
                SetUnitBehaviorState(m_sim, unit, BehaviorState::RandomAttack);
        }
        // An attachment that replaces an older one leaves the state alone: the older one has
        // raised it already, and FinishDetachments lowers it once.
        if (auto* stats = m_world.TryGet<UnitStatsComponent>(attachment.Entity); stats && tag.RaisesAttachState)
            stats->SetAttachState(true);
    });
}

void UnitAttachSystem::FinishDetachments()
{
    m_world.Each([&](Entity unit, const UnitDetachingTag&, UnitAttachStateComponent& state) {
        // The link is cleared at once while the entity goes only at playback, so from here on
        // AttachmentOf reports the unit as free.
        m_commands.Destroy(std::exchange(state.AttachmentEntity, {}));
        m_commands.Remove<UnitDetachingTag>(unit);
        if (auto* stats = m_world.TryGet<UnitStatsComponent>(unit))
            stats->SetAttachState(false);
    });
}

void UnitAttachSystem::Follow(Entity entity, const UnitAttachComponent& attachment)
{
    const Entity child = attachment.Entity;
    if (!m_world.Has<PositionComponent>(child))
        return m_commands.Destroy(entity);
    // A parent without stats is treated like a dead one. The child keeps its last position and is
    // queued, to be tagged once the loop over the attachments is done.
    const auto* parentStats = m_world.TryGet<UnitStatsComponent>(attachment.Parent);
    if (!parentStats || parentStats->Dead())
        return m_detachUnits.push_back(child);

    const FVector origin = m_world.Get<PositionComponent>(attachment.Parent).Value;
    const FQuaternion rotation = m_world.Get<RotationComponent>(attachment.Parent).Value();
    FVector& position = m_world.Get<PositionComponent>(child).Value;
    // With ParentOrientation the offset turns with the parent: after a half turn about the y axis,
    // (2, 0, 0) becomes (-2, 0, 0). Otherwise it stays in world axes.
    if (attachment.Offset.IsNearlyZero())
        position = origin;
    else if (attachment.OrientationType == AttachOrientationType::ParentOrientation)
        position = origin + rotation * attachment.Offset;
    else
        position = origin + attachment.Offset;

    if (!attachment.UseSourceFacing)
        m_world.Get<RotationComponent>(child).SetValue(rotation);
    // The leash is centred on the parent, without the offset, so it moves along with the parent in
    // each update.
    if (auto* ai = m_world.TryGet<GenericControllableUnitBehavior>(child); ai && ai->Enabled)
        ai->LeashCenter = origin.x0z();
}

void SetUnitBehaviorState(SimContext& sim, Entity unit, BehaviorState state)
{
    // The default branch also takes `None`, which AiKindOf returns for `TdTypes`. Each branch
    // expects the unit to carry the component that belongs to its kind.
    switch (AiKindOf(sim, unit)) {
    case AiKind::GenericControllableUnit:
        sim.World.Get<GenericControllableUnitBehavior>(unit).BehaviorState = state;
        break;
    case AiKind::Wander:
        sim.World.Get<WanderBehavior>(unit).BehaviorState = state;
        break;
    case AiKind::DoNothing:
        break;
    default:
        sim.World.Get<TdBehaviorComponent>(unit).BehaviorState = state;
    }
}

bool AttachUnit(World& world, Entity parent, Entity child, const FVector& offset, bool useChildFacing,
                AttachOrientationType orientation)
{
    // Walks up from the new parent, counting units. If B hangs from A, attaching A to B meets A on
    // the second step and fails; a unit attached to itself fails on the first. Refusing such loops
    // is also what lets this walk end. A parent that hangs from nothing gives tier 1, a parent one
    // level down gives tier 2.
    int tier = 0;
    for (Entity ancestor = parent; !ancestor.IsNull(); ++tier) {
        if (ancestor == child)
            return false;
        const auto* link = world.TryGet<UnitAttachComponent>(AttachmentOf(world, ancestor));
        ancestor = link ? link->Parent : Entity();
    }

    Entity& entity = world.Get<UnitAttachStateComponent>(child).AttachmentEntity;
    // A replacement made before the first one was handled keeps the original tag, so the attach
    // state is still raised. Once that tag is gone, the state is already up and the new tag must
    // not raise it again.
    if (entity.IsNull())
        entity = world.Create(AttachmentFirstSeenTag());
    else if (!world.Has<AttachmentFirstSeenTag>(entity))
        world.Add(entity, AttachmentFirstSeenTag{.RaisesAttachState = false});
    world.Add(entity, UnitAttachComponent{child, parent, useChildFacing, offset, orientation});
    world.Add(entity, UnitTierComponent{tier});
    world.Remove<UnitDetachingTag>(child);
    return true;
}

bool DetachUnit(World& world, Entity unit)
{
    // The link stays until FinishDetachments runs, so a second call before then also returns true.
    if (AttachmentOf(world, unit).IsNull())
        return false;
    world.Add<UnitDetachingTag>(unit);
    return true;
}

ApplyEffectResult ApplyEffectAttachUnit(SimContext& sim, const EffectCall& call)
{
    const auto& effect = call.Effect.As<Data::EffectAttachUnit>();
    const Data::Resolved<Entity> parent = call.Unit(call.Proto().AttachUnit().ParentUnit());
    const Data::Resolved<Entity> child = call.Unit(call.Proto().AttachUnit().ChildUnit());
    // Both units must resolve before they are dereferenced, and the offset is measured before the
    // link is made. The cast relies on both enums using the same numbers.
    if (!parent || !child ||
        !AttachUnit(sim.World, *parent, *child, GetAttachUnitOffset(sim.World, effect, *parent, *child),
                    effect.UseChildFacing, static_cast<AttachOrientationType>(effect.OrientationType)))
        return ApplyEffectResult::EffectFailure;

    const auto* parentUnit = sim.World.TryGet<UnitComponent>(*parent);
    sim.Outbox.EnqueueActorEvent(UnitAttachEvent(effect.Id, parentUnit ? *parentUnit : UnitComponent(),
                                                 Target::FromEntity(*parent), Target::FromEntity(*child),
                                                 effect.UseChildFacing));
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectDetachUnit(SimContext& sim, const EffectCall& call)
{
    // The event goes out right away, although the unit is let go only in the next update. A unit
    // that is not attached gives a failure and no event.
    const Data::Resolved<Entity> unit = call.Unit(call.Proto().DetachUnit().WhichUnit());
    if (!unit || !DetachUnit(sim.World, *unit))
        return ApplyEffectResult::EffectFailure;
    sim.Outbox.EnqueueActorEvent(UnitDetachEvent(call.Effect.Id, Target::FromEntity(*unit)));
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
