#pragma once

// What the local player points at and has chosen, as the view models read it, and where a unit's bars sit
// (`UnitSelectionComponent`); `SelectTargetSystem::UpdateSelectionBounds` in Engine/UI/PlayerInput/Picking.cpp works it
// out.

#include "Engine/Common/FVector.h"
#include "Platform/Entities/Entity.h"
#include "Platform/Scene/Math.h"

#include <span>
#include <vector>

namespace ZEVO::Engine::UI {

using Platform::Entity;

/// The selection bounds of a unit as it is drawn, on its presentation twin: the centre of its model's bounds and their
/// top height. The picking systems keep it up to date.
struct UnitSelectionComponent {
    Platform::Vec3 Center{};
    float Top = 0;
};

/// What the local player points at and has chosen, as the HUD's view models read it. The picking and local input
/// systems give it; this base is a player who has chosen nothing.
class LocalSelection {
public:
    virtual ~LocalSelection() = default;

    /// Simulation units, in the order of selection.
    virtual std::span<const Entity> SelectedEntities() const { return {}; }
    /// The unit under the pointer, or the null entity.
    virtual Entity PreSelectedEntity() const { return {}; }
    /// The ground point under the pointer.
    virtual FVector TargetPosition() const { return {}; }
    /// The actors under the pointer, in the order the picking met them. Read it within the frame.
    virtual const std::vector<Entity>& HitActors() const
    {
        static const std::vector<Entity> none;
        return none;
    }
    /// The ability whose target the local player chooses with this unit, or 0.
    virtual int GetTargetingAbility(Entity /*unit*/) const { return 0; }
};

} // namespace ZEVO::Engine::UI
