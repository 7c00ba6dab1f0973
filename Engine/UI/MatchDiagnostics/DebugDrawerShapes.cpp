// Draws the simulation's and the pickers' wire frames with the scene's debug drawer.

#include "Engine/UI/MatchDiagnostics/DebugDrawerShapes.h"

#include "Engine/Presentation/DebugDraw/DebugDrawer.h"

namespace ZEVO::Engine::UI {

void DebugDrawerShapes::DrawCircle(Platform::Vec3 center, Platform::Vec3 orientation, float radius,
                                   Platform::Color color, bool seeThrough, int segments, bool dotted)
{
    // The circle lasts for one rendered frame, so a caller that wants it to stay must ask for it
    // again every frame.
    m_drawer.DrawCircleWireFrameOneFrame(center, orientation, radius, color, seeThrough, segments, dotted);
}

void DebugDrawerShapes::DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration)
{
    m_drawer.DrawWaypoint(route, dispersal, duration);
}

void DebugDrawerShapes::DrawPath(std::span<const FVector> path, float duration)
{
    // Uses the drawer's overload without a dispersal, since a planned path is a bare list of
    // points and not a route.
    m_drawer.DrawWaypoint(path, duration);
}

} // namespace ZEVO::Engine::UI
