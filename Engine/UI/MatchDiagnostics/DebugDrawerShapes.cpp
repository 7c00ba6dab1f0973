// Hands the simulation's and the pickers' wire frames to the scene's debug drawer. The shapes' lines are built by
// Engine/Presentation/DebugDraw/DebugMesh.cpp and how long each lasts by `DebugDrawer::OnUpdate` in DebugDrawer.cpp.

#include "Engine/UI/MatchDiagnostics/DebugDrawerShapes.h"

#include "Engine/Presentation/DebugDraw/DebugDrawer.h"

namespace ZEVO::Engine::UI {

void DebugDrawerShapes::DrawCircle(Platform::Vec3 center, Platform::Vec3 orientation, float radius,
                                   Platform::Color color, bool seeThrough, int segments, bool dotted)
{
    m_drawer.DrawCircleWireFrameOneFrame(center, orientation, radius, color, seeThrough, segments, dotted);
}

void DebugDrawerShapes::DrawWaypoint(const Data::Waypoints& route, float dispersal, float duration)
{
    m_drawer.DrawWaypoint(route, dispersal, duration);
}

void DebugDrawerShapes::DrawPath(std::span<const FVector> path, float duration)
{
    m_drawer.DrawWaypoint(path, duration);
}

} // namespace ZEVO::Engine::UI
