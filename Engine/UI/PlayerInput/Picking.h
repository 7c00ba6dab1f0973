#pragma once

// The local player's picking, all decided in Picking.cpp: `ActorPicker` (the pointer's ray against the ground and the
// actors), `SelectTargetSystem` (what lies under the pointer), `SelectedSystem` (the player's selected units) and
// `PreSelectionSystem` (the highlight).

#include "Engine/Components/Ai.h"
#include "Engine/Components/Unit.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/UI/PlayerInput/SelectionStatus.h"
#include "Engine/UI/UiState/LocalSelection.h"

namespace ZEVO::Engine {
struct DebugToggle;
}
namespace ZEVO::Engine::Presentation {
class DebugDrawer;
}

// What lies under the local player's pointer, and which of the player's units are selected. These systems run in the
// local player's group after the interpolation and before the local input; every unit that they name is a simulation
// entity, every actor a presentation one.
namespace ZEVO::Engine::UI {

/// What the drawn actors offer to picking. The actor system gives it; this base is a level without actors, in which
/// the pointer meets no unit.
class ActorPicker {
public:
    struct HitResult {
        /// The simulation unit whose body the ray met.
        Entity Unit;
        FP Distance;
    };
    struct Sphere {
        Platform::Vec3 Center{};
        float Radius = 0;
    };

    virtual ~ActorPicker() = default;

    /// Adds, in actor order, the selectable unit bodies that the ray meets to `units`, and the other actors to
    /// `actors`. `direction` is of unit length.
    virtual void HitActors(const FVector& /*start*/, const FVector& /*direction*/, std::vector<HitResult>& /*units*/,
                           std::vector<Entity>& /*actors*/) const
    {}
    /// The bounding spheres of the live actors of a unit's twin, in the order of its actor list.
    virtual void SelectionSpheres(Entity /*twin*/, std::vector<Sphere>& /*spheres*/) const {}
    /// Draws every actor's pick volume for one frame.
    virtual void DrawPickVolumes(Presentation::DebugDrawer& /*drawer*/) const {}
};

/// Where the developer's switch for pick volumes is read and the volumes drawn. Either may be null: nothing is drawn.
struct PickingDeveloper {
    const DebugToggle* Toggles = nullptr;
    Presentation::DebugDrawer* Drawer = nullptr;
};

/// The mouse cursor's shapes. Null where there is no cursor.
class CursorControl {
public:
    virtual ~CursorControl() = default;
    virtual void ShowDefaultCursor() {}
    virtual void ShowSelectUnitCursor() {}
    virtual void ShowInvalidCursor() {}
    virtual void ShowSelectLocationCursor() {}
};

/// On each twin: what the selected-unit pass saw last.
struct SelectStateComponent {
    SelectableState LastState{};
    Entity Parent;
    std::int32_t TypeId = 0;
};

/// Mirrors the simulation's selection of the local player's units, and tells a parent when one of its children is
/// selected or deselected.
class SelectedSystem final : public Simulation::PresentationSystem {
public:
    /// What is given must outlive the system.
    SelectedSystem(World& world, const Simulation::SimContext& sim, Simulation::Outbox& actorEvents);

    /// In the order of their twins.
    std::vector<Entity> SelectedEntities;

private:
    void OnPresentationUpdate() override;

    const Simulation::SimContext& m_sim;
    Simulation::Outbox& m_actorEvents;
};

/// Casts the pointer ray against the ground and the actors, and works out each unit's selection bounds for the HUD.
class SelectTargetSystem final : public Simulation::PresentationSystem {
public:
    SelectTargetSystem(World& world, const Simulation::SimContext& sim, const SelectionStatus& status,
                       const ActorPicker& actors, PickingDeveloper developer = {});

    /// True when `first`, the newer candidate at `firstDistance`, is to be preferred to the best so far.
    static bool Prefer(int playerId, const UnitComponent& first, const UnitStatsComponent& firstStats,
                       const TdBehaviorComponent& firstBehavior, FP firstDistance, const UnitComponent& second,
                       const UnitStatsComponent& secondStats, const TdBehaviorComponent& secondBehavior,
                       FP secondDistance);

    bool TargetPositionValid = false;
    /// Kept when the ray later misses the ground.
    FVector TargetPosition;
    /// The unit under the pointer, or null.
    Entity TargetEntity;
    /// The other actors under the pointer.
    std::vector<Entity> HitActors;

private:
    void OnPresentationUpdate() override;
    void UpdateSelectionBounds();
    /// The actors' pick volumes and each unit's line from its centre to its top, while the developer asks.
    void DrawPickVolumes();

    const Simulation::SimContext& m_sim;
    const SelectionStatus& m_status;
    const ActorPicker& m_actors;
    PickingDeveloper m_developer;
    std::vector<ActorPicker::HitResult> m_hits;
    std::vector<ActorPicker::Sphere> m_spheres;
};

/// Highlights the unit under the pointer.
class PreSelectionSystem final : public Simulation::PresentationSystem {
public:
    /// `cursor` may be null.
    PreSelectionSystem(World& world, const Simulation::SimContext& sim, const SelectionStatus& status,
                       const SelectTargetSystem& target, Simulation::Outbox& actorEvents,
                       CursorControl* cursor = nullptr);

    /// Ends the highlight, if there is one.
    void HidePreSelectedEntity();

    Entity PreSelectedEntity;

private:
    void OnPresentationUpdate() override;

    const SelectionStatus& m_status;
    const SelectTargetSystem& m_target;
    Simulation::Outbox& m_actorEvents;
    CursorControl* m_cursor;
};

} // namespace ZEVO::Engine::UI
