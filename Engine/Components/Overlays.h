#pragma once

#include "Engine/Components/Basics.h"

// What the simulation asks to have drawn over the level: a `DebugDrawCommand`, drawn by `ScenePresentation::Draw` in
// Engine/Player/Stage/ScenePresentation.cpp; hidden regions' covers (`RegionQuad`), sent by `RegionSystem` in
// Engine/Simulation/Rules/RegionSystem.cpp; mini-map dots (`MiniMapDot`), sent by `MiniMapSystem` (MiniMapSystem.cpp).
namespace ZEVO::Engine::Components {

/// A developer's wire frame, or a floating damage number. A wire frame is drawn with `LineCount` segments per curve and
/// lasts `LifeTime` seconds: 40 and 1 unless its sender asks otherwise.
struct DebugDrawCommand {
    enum class DrawType { DrawCircleWireFrame, DrawRectangleWireFrame, DrawCircleSectorWireFrame, ShowDamageNumber };

    DrawType Type{};
    FVector Center;
    FP InnerRadius;
    /// A circle's radius too.
    FP OuterRadius;
    FVector Orientation;
    /// A sector's opening, in degrees.
    FP Angle;
    /// A rectangle's extent across its orientation, and along it.
    FP Width;
    FP Length;
    FP Amount;
    std::int32_t PlayerId = 0;
    /// A rectangle has no curve and ignores it.
    std::int32_t LineCount = 40;
    FP LifeTime = 1;

    static DebugDrawCommand Circle(const FVector& center, const FVector& orientation, FP radius)
    {
        return {.Center = center, .OuterRadius = radius, .Orientation = orientation};
    }

    static DebugDrawCommand Rectangle(const FVector& center, const FVector& orientation, FP width, FP length)
    {
        return {.Type = DrawType::DrawRectangleWireFrame,
                .Center = center,
                .Orientation = orientation,
                .Width = width,
                .Length = length};
    }

    static DebugDrawCommand Sector(const FVector& center, FP innerRadius, FP outerRadius, const FVector& orientation,
                                   FP angle)
    {
        return {DrawType::DrawCircleSectorWireFrame, center, innerRadius, outerRadius, orientation, angle};
    }

    /// The same shape, drawn finer or coarser, for another time.
    DebugDrawCommand Lasting(std::int32_t lineCount, FP lifeTime) const
    {
        DebugDrawCommand styled = *this;
        styled.LineCount = lineCount;
        styled.LifeTime = lifeTime;
        return styled;
    }

    static DebugDrawCommand DamageNumber(const FVector& position, FP amount, int playerId)
    {
        return {.Type = DrawType::ShowDamageNumber, .Center = position, .Amount = amount, .PlayerId = playerId};
    }
};

/// The cover over a hidden region.
struct RegionQuad {
    FVector Center;
    /// Along x and z.
    FVector2 Size;
};

/// A change of a unit's dot on the mini-map. A new dot takes its look from the unit type's definition.
struct MiniMapDot {
    enum class Change { Create, Move, Remove };

    Change Type{};
    Entity Unit;
    std::int32_t UnitTypeId = 0;
    FVector2 Position;
};

} // namespace ZEVO::Engine::Components
