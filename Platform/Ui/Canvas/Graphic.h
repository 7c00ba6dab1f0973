#pragma once

// What is drawn in a UI object's rectangle (`Graphic`), and what clips the objects below it (`Mask`, `ReverseMask`):
// `Paint` in CanvasWalker.cpp applies them in order, and `UiPainter::PushMask` and `UiPainter::PushHole` in
// Platform/Ui/Drawing/UiPainter.cpp decide how masks cut.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

class UiPainter;

/// Something that is drawn in its object's rectangle. An object has at most one.
class Graphic : public Component {
public:
    Color Tint = Color::White;
    /// Multiplied in by the control that this graphic belongs to.
    Color StateTint = Color::White;
    /// Whether pointers hit the rectangle, however transparent it is.
    bool RaycastTarget = true;

    /// Paints in the object's own space. The painter applies the groups' alpha.
    virtual void Paint(UiPainter& painter, const Rect& rect) = 0;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
};

/// Shows the objects below it only within the shape of its object's graphic or, without one, within its rectangle.
class Mask : public Component {
public:
    bool ShowGraphic = true;

    void Describe(Fields& fields) override;
};

/// Cuts the shape of its object's graphic, or its rectangle, out of what is drawn after it: up to the end of the
/// nearest mask above it or, without one, of its parent. The graphic itself does not show.
class ReverseMask : public Component {
public:
    /// Cuts the objects below it only.
    bool OnlyForChildren = false;

    void Describe(Fields& fields) override;
};

} // namespace ZEVO::Platform
