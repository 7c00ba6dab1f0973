// Decides what lies under the pointer (`SelectTargetSystem`), the player's selected units (`SelectedSystem`) and the
// highlight (`PreSelectionSystem`).

#include "Engine/UI/PlayerInput/Picking.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Common/RayPlane.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Presentation/Actors/ModelActorComponents.h"
#include "Engine/Presentation/Actors/Models/ModelActorController.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"

namespace ZEVO::Engine::UI {
namespace {

using Components::ActorEvent;
using Components::ActorEventType;

// The plane y = 0, as an upward normal and a zero offset. The pointer's ground position therefore
// lies at height 0, whatever stands there.
constexpr FVector4 Ground{0, 1, 0, 0};

/// Heroes first, pets and tower troops last.
int SelectPriority(const TdBehaviorComponent& behavior)
{
    // While the behaviour is disabled its type is ignored, so a disabled hero ranks like an
    // ordinary unit.
    if (!behavior.Enabled)
        return 0;
    switch (behavior.TdBehaviorType) {
    case BehaviorType::TdHero:
        return 1;
    case BehaviorType::TdHeroPet:
    case BehaviorType::TdTowerTroop:
        return -1;
    default:
        return 0;
    }
}

} // namespace

// Selected units

SelectedSystem::SelectedSystem(World& world, const Simulation::SimContext& sim, Simulation::Outbox& actorEvents)
    : PresentationSystem(world, sim.World, "SelectedSystem"), m_sim(sim), m_actorEvents(actorEvents)
{}

void SelectedSystem::OnPresentationUpdate()
{
    const World& units = m_sim.World;
    const int playerId = m_sim.Data.CurrentPlayerId;
    std::vector<std::pair<Entity, int>> on, off;
    std::vector<Entity> twins;
    // The twins are gathered first because the loop below adds components to them, which should
    // not happen inside `Each`.
    m_world.Each([&](Entity twin, const Presentation::InterpolatedEntity&) { twins.push_back(twin); });
    SelectedEntities.clear();
    for (const Entity twin : twins) {
        const Entity unit = m_world.Get<Presentation::InterpolatedEntity>(twin).SimulationEntity;
        const UnitComponent* component = units.TryGet<UnitComponent>(unit);
        const SelectableComponent* selectable = units.TryGet<SelectableComponent>(unit);
        if (!component || !selectable || component->PlayerId != playerId)
            continue;
        // This component carries the last state from one update to the next; the comparison with
        // `LastState` depends on it.
        SelectStateComponent& last = m_world.Add<SelectStateComponent>(twin);
        const SelectableState state = selectable->State;
        // Comes before the check for a change, so that a unit that simply stays selected remains
        // in the list rebuilt on this update.
        if (state == SelectableState::Selected)
            SelectedEntities.push_back(unit);
        if (state == last.LastState)
            continue;
        if (state == SelectableState::Selected) {
            const ChildrenComponent* children = units.TryGet<ChildrenComponent>(unit);
            // A parent counts only if it is itself a unit in the simulation. It is stored with the
            // type id, so that the later off event names the same parent and type as the on event,
            // even if the unit has changed in between.
            last.Parent = children && units.Has<UnitComponent>(children->Parent) ? children->Parent : Entity();
            last.TypeId = component->TypeId();
            if (!last.Parent.IsNull())
                on.emplace_back(last.Parent, last.TypeId);
        } else if (!last.Parent.IsNull()) {
            off.emplace_back(last.Parent, last.TypeId);
            // Without this, a further change between two unselected states would send the off
            // event again.
            last.Parent = {};
        }
        last.LastState = state;
    }
    // Events go out after the loop, all the on events before the off events. When the selection
    // passes from a child of type 5 to a sibling of type 7, the parent hears on for 7 and then off
    // for 5.
    for (const auto& [parent, typeId] : on)
        m_actorEvents.EnqueueActorEvent(
            {.Type = ActorEventType::UnitChildrenSelectionOn, .SourceEntity = parent, .UnitTypeId = typeId});
    for (const auto& [parent, typeId] : off)
        m_actorEvents.EnqueueActorEvent(
            {.Type = ActorEventType::UnitChildrenSelectionOff, .SourceEntity = parent, .UnitTypeId = typeId});
}

// The pointer's target

SelectTargetSystem::SelectTargetSystem(World& world, const Simulation::SimContext& sim, const SelectionStatus& status,
                                       const ActorPicker& actors, PickingDeveloper developer)
    : PresentationSystem(world, sim.World, "SelectTargetSystem"), m_sim(sim), m_status(status), m_actors(actors),
      m_developer(developer)
{}

// A later rule is reached only when the ones above it have not returned, so their order is their
// weight: a selection priority of 5 beats one of 3 at any distance.
bool SelectTargetSystem::Prefer(int playerId, const UnitComponent& first, const UnitStatsComponent& firstStats,
                                const TdBehaviorComponent& firstBehavior, FP firstDistance, const UnitComponent& second,
                                const UnitStatsComponent& secondStats, const TdBehaviorComponent& secondBehavior,
                                FP secondDistance)
{
    if (firstStats.Alive() && secondStats.Dead())
        return true;
    if (firstStats.CanBeSelected() != secondStats.CanBeSelected())
        return firstStats.CanBeSelected();
    if (first.TeamId != second.TeamId)
        return first.TeamId == playerId;
    if (firstStats.SelectionPriority != secondStats.SelectionPriority)
        return firstStats.SelectionPriority > secondStats.SelectionPriority;
    if (SelectPriority(firstBehavior) != SelectPriority(secondBehavior))
        return SelectPriority(firstBehavior) > SelectPriority(secondBehavior);
    // Distance matters only between units of the same type. The comparison is strict, so at equal
    // distance the earlier candidate stays.
    if (first.UnitType() == second.UnitType())
        return firstDistance < secondDistance;
    using Components::UnitType;
    // Between different types, a unit beats whatever it meets and a structure beats a missile,
    // however far away. With a missile as `first` this is false.
    return first.UnitType() == UnitType::Unit ||
           (first.UnitType() == UnitType::Structure && second.UnitType() == UnitType::Missile);
}

void SelectTargetSystem::OnPresentationUpdate()
{
    // Runs before `UpdateSelectionBounds`, so the lines drawn for the units show the bounds stored
    // by the previous update.
    if (m_developer.Toggles && m_developer.Drawer && m_developer.Toggles->Current().DrawBoundingSphere)
        DrawPickVolumes();
    UpdateSelectionBounds();

    // The local input records this ray and runs after picking, so a new ray is first answered on
    // the next update. That is why a press takes two updates there.
    const FVector start = m_status.SelectionRayStart, direction = m_status.SelectionRayDirection;
    if (const std::optional<FP> along = Common::RayPlane(start, direction, Ground, FP::FromRaw(429496729))) {
        // From (0, 10, 0) along (0.6, -0.8, 0) the distance is 12.5 and the point is (7.5, 0, 0).
        TargetPosition = start + direction * *along;
        TargetPositionValid = true;
    } else {
        TargetPositionValid = false;
    }

    // The picker only appends, so hits of the last update would otherwise stay. As a member,
    // `m_hits` keeps its memory between updates.
    m_hits.clear();
    HitActors.clear();
    m_actors.HitActors(start, direction, m_hits, HitActors);
    const World& units = m_sim.World;
    const int playerId = m_sim.Data.CurrentPlayerId;
    std::optional<ActorPicker::HitResult> best;
    for (const ActorPicker::HitResult& hit : m_hits) {
        // A drawn body may name an entity that lacks these components in the simulation; it is
        // passed over before `read` asks for them.
        if (!units.Has<UnitComponent, UnitStatsComponent>(hit.Unit))
            continue;
        const auto read = [&](Entity unit) {
            return std::tuple(units.Get<UnitComponent>(unit), units.Get<UnitStatsComponent>(unit),
                              units.Get<TdBehaviorComponent>(unit));
        };
        // The first usable hit is taken unchecked. `Prefer` only ranks candidates, so a lone dead
        // or unselectable unit can still become the target, and whoever acts on it must check
        // that.
        if (!best) {
            best = hit;
            continue;
        }
        const auto [unit, stats, behavior] = read(hit.Unit);
        const auto [bestUnit, bestStats, bestBehavior] = read(best->Unit);
        // Hits arrive in actor order, not by distance, so each is compared with the best so far.
        // The new hit must be passed first, as ties go to the second.
        if (Prefer(playerId, unit, stats, behavior, hit.Distance, bestUnit, bestStats, bestBehavior, best->Distance))
            best = hit;
    }
    TargetEntity = best ? best->Unit : Entity();
}

// The drawer must not be null; `OnPresentationUpdate` checks that before the call.
void SelectTargetSystem::DrawPickVolumes()
{
    Presentation::DebugDrawer& drawer = *m_developer.Drawer;
    m_actors.DrawPickVolumes(drawer);
    constexpr float HalfWidth = 0.05f;
    m_world.Each([&](Entity, const UnitSelectionComponent& unit) {
        const Platform::Vec3 c = unit.Center;
        Presentation::DebugMesh mesh;
        // The line is a flat rectangle, 0.1 wide along x, from the height of the centre to the
        // top.
        mesh.CreateRectangleWireFrame({c.x - HalfWidth, c.y, c.z}, {c.x + HalfWidth, c.y, c.z},
                                      {c.x + HalfWidth, unit.Top, c.z}, {c.x - HalfWidth, unit.Top, c.z},
                                      Platform::Vec3(0), Presentation::DebugDrawer::DebugDrawColor);
        // A new mesh is built on every update, so each one has to go once it is drawn.
        mesh.RemoveAfterDrawing = true;
        drawer.AddMesh(std::move(mesh), Presentation::DebugDrawer::DebugDrawLifeTime);
    });
}

void SelectTargetSystem::UpdateSelectionBounds()
{
    std::vector<Entity> twins;
    m_world.Each([&](Entity twin, const Presentation::InterpolatedPosition&) { twins.push_back(twin); });
    for (const Entity twin : twins) {
        // Entries whose actor is gone leave the unit's list.
        if (auto* list = m_world.TryBuffer<Presentation::UnitActorBufferElement>(twin))
            std::erase_if(*list, [&](const Presentation::UnitActorBufferElement& entry) {
                return !m_world.Has<Presentation::ActorComponent>(entry.Actor);
            });
        const FVector& drawn = m_world.Get<Presentation::InterpolatedPosition>(twin).Value;
        // The fallback for a unit without spheres: its drawn position becomes the centre, and the
        // top stays 0.
        Platform::Vec3 centre(drawn.x.AsFloat(), drawn.y.AsFloat(), drawn.z.AsFloat());
        float top = 0, total = 0;
        m_spheres.clear();
        m_actors.SelectionSpheres(twin, m_spheres);
        // The mean of the spheres' centres, weighted by their volumes, and the highest top.
        for (std::size_t i = 0; i < m_spheres.size(); ++i) {
            const ActorPicker::Sphere& sphere = m_spheres[i];
            // The cube of the radius stands for the volume; the constant factor would cancel out
            // in `share`.
            const float weight = sphere.Radius * sphere.Radius * sphere.Radius;
            // The first sphere replaces the fallback instead of being blended with it. Its top may
            // also lie below 0: a centre at height -3 with radius 1 gives -2, which a maximum with
            // the initial 0 would hide.
            if (i == 0) {
                centre = sphere.Center;
                top = sphere.Center.y + sphere.Radius;
                total = weight;
                continue;
            }
            total += weight;
            // A running mean: radius 1 at x = 0, then radius 2 at x = 9 gives weights 1 and 8, a
            // share of 8/9 and a centre at x = 8. If all radii so far are 0, the share is 0 and
            // the first centre stays.
            const float share = total > 0 ? std::clamp(weight / total, 0.0f, 1.0f) : 0;
            centre += share * (sphere.Center - centre);
            top = std::max(top, sphere.Center.y + sphere.Radius);
        }
        m_world.Add(twin, UnitSelectionComponent{centre, top});
    }
}

// The highlight

PreSelectionSystem::PreSelectionSystem(World& world, const Simulation::SimContext& sim, const SelectionStatus& status,
                                       const SelectTargetSystem& target, Simulation::Outbox& actorEvents,
                                       CursorControl* cursor)
    : PresentationSystem(world, sim.World, "PreSelectionSystem"), m_status(status), m_target(target),
      m_actorEvents(actorEvents), m_cursor(cursor)
{}

void PreSelectionSystem::OnPresentationUpdate()
{
    // The cursor is left as it is here, so that its shape can be set elsewhere during target
    // selection.
    if (m_status.Mode == SelectionMode::TargetSelection ||
        m_status.MousePositionType == MousePositionType::OutOfBound) {
        HidePreSelectedEntity();
        return;
    }
    Entity candidate;
    // With any other type the candidate stays null, which ends a running highlight below.
    if (m_status.PreSelectionType == PreSelectionType::Single) {
        candidate = m_target.TargetEntity;
        // Set before the check for an unchanged candidate, so the shape is restored even when the
        // highlight stays the same.
        if (m_cursor) {
            if (candidate.IsNull())
                m_cursor->ShowDefaultCursor();
            else
                m_cursor->ShowSelectUnitCursor();
        }
    }
    if (candidate == PreSelectedEntity)
        return;
    // Must come before the assignment, because the off event names the unit still held in
    // `PreSelectedEntity`.
    HidePreSelectedEntity();
    PreSelectedEntity = candidate;
    if (!candidate.IsNull())
        m_actorEvents.EnqueueActorEvent({.Type = ActorEventType::SelectionOn,
                                         .SourceEntity = candidate,
                                         .SelectionType = Components::SelectionType::PreSelection});
}

void PreSelectionSystem::HidePreSelectedEntity()
{
    if (PreSelectedEntity.IsNull())
        return;
    m_actorEvents.EnqueueActorEvent({.Type = ActorEventType::SelectionOff,
                                     .SourceEntity = PreSelectedEntity,
                                     .SelectionType = Components::SelectionType::PreSelection});
    // Prevents a second off event, and lets the next update highlight the same unit again if it is
    // still under the pointer.
    PreSelectedEntity = {};
}

} // namespace ZEVO::Engine::UI
