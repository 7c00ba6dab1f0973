#pragma once

#include "Engine/UI/MatchDiagnostics/DebugHud.h"

namespace ZEVO::Engine::Presentation {
class DebugDrawer;
}

namespace ZEVO::Engine::UI {

/// Draws the units' wire frames with a scene's debug drawer, which must outlive it.
class DebugDrawerShapes final : public DebugShapes {
public:
    explicit DebugDrawerShapes(Presentation::DebugDrawer& drawer) : m_drawer(drawer) {}

    void DrawCircle(Platform::Vec3 center, Platform::Vec3 orientation, float radius, Platform::Color color,
                    bool seeThrough, int segments, bool dotted) override;
    void DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration) override;
    void DrawPath(std::span<const FVector> path, float duration) override;

private:
    Presentation::DebugDrawer& m_drawer;
};

} // namespace ZEVO::Engine::UI
