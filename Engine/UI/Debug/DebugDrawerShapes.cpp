/*
 * Forwards a circle request unchanged to the debug drawer, whose call draws it for one frame, so a
 * lasting circle needs repeated calls.
 */
#include "Engine/UI/Debug/DebugDrawerShapes.h"

#include "Engine/Presentation/Debug/DebugDrawer.h"

namespace ZEVO::Engine::UI {

void DebugDrawerShapes::DrawCircle(Platform::Vec3 center, Platform::Vec3 orientation, float radius,
                                   Platform::Color color, bool seeThrough, int segments, bool dotted)
{
    m_drawer.DrawCircleWireFrameOneFrame(center, orientation, radius, color, seeThrough, segments, dotted);
}

} // namespace ZEVO::Engine::UI
