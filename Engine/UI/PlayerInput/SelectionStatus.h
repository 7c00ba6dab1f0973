#pragma once

// What the pickers, targeting and local input share of the player's selection and aim.

#include "Engine/Common/FVector.h"
#include "Platform/Entities/Entity.h"

namespace ZEVO::Engine::UI {

enum class SelectionMode : std::int32_t { PreSelection, TargetSelection };
enum class MousePositionType : std::int32_t { OutOfBound, InBound };
/// Who casts the ability being aimed: every selected unit, or `TargetingEntity`.
enum class TargetingSourceType : std::int32_t { Selected, Unit };
enum class TargetingTargetType : std::int32_t { Unit, Location, UnitOrLocation };
enum class PreSelectionType : std::int32_t { Single, Multiple };

/// The local player's selection state. The local input system writes it; the picking, targeting and HUD systems read
/// it. The ray is the world ray through the pointer, of unit length.
struct SelectionStatus {
    SelectionMode Mode{};
    UI::MousePositionType MousePositionType{};
    UI::TargetingSourceType TargetingSourceType{};
    UI::TargetingTargetType TargetingTargetType{};
    /// A drag of the current touch may pan the camera.
    bool AllowPan = false;
    int TargetingAbility = 0;
    Platform::Entity TargetingEntity;
    FVector SelectionRayStart;
    FVector SelectionRayDirection;
    UI::PreSelectionType PreSelectionType{};

    void SetSelectionMode(SelectionMode mode) { Mode = mode; }
};

} // namespace ZEVO::Engine::UI
