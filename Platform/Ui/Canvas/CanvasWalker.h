#pragma once

// Walks a canvas to paint it or to find what a pointer hits.

#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

class Canvas;
class Graphic;
class Scene;
class UiPainter;

/// The topmost graphic that takes pointers at a screen point, or null.
Graphic* RaycastUi(Scene& scene, Vec2 screenPoint);

/// Paints the active objects of a canvas, in hierarchy order.
void PaintCanvas(const Canvas& canvas, UiPainter& painter);

} // namespace ZEVO::Platform
