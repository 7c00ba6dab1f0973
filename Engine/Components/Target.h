#pragma once

// The unit or point that an action or effect aims at.

#include "Engine/Components/Basics.h"

namespace ZEVO::Engine::Components {

enum class TargetType : std::int32_t { Unit, Location };

/// The unit or point that an action or effect aims at. The field that its type does not use is zero.
struct Target {
    TargetType Type{};
    Platform::Entity Entity;
    Padding<4> Pad;
    FVector Location;

    static Target FromEntity(Platform::Entity unit) { return {.Type = TargetType::Unit, .Entity = unit}; }
    static Target FromLocation(const FVector& point) { return {.Type = TargetType::Location, .Location = point}; }

    bool IsUnit() const { return Type == TargetType::Unit; }
    /// A location is never null.
    bool IsNull() const { return IsUnit() && Entity.IsNull(); }
    /// The point, or where the unit is now; zero if the unit is gone.
    FVector GetLocation(const World& world) const;
};

} // namespace ZEVO::Engine::Components
