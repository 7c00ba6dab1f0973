#pragma once

#include "Platform/Scene/Math.h"

// What a component implements to hear of pointers. An event goes to the nearest object, from the graphic that was hit
// upwards, that has a listener of its kind, and there to all of them.
namespace ZEVO::Platform {

/// Pointers are fingers, by their ids, and the left mouse button.
constexpr int MousePointer = -1;

/// Positions are screen pixels.
struct PointerEvent {
    int PointerId = MousePointer;
    Vec2 Position{};
    /// The movement since the frame before.
    Vec2 Delta{};
    Vec2 PressPosition{};
};

class PressListener {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Wherever the pointer is by then, and also when a drag of another object takes it over.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if the pointer is still over the object.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressListener() = default;
};

/// Unlike the other events, these go to every object above the graphic: outermost first in, innermost first out.
class HoverListener {
public:
    virtual void OnPointerEnter(const PointerEvent&) = 0;
    virtual void OnPointerExit(const PointerEvent&) = 0;

protected:
    ~HoverListener() = default;
};

class DragListener {
public:
    /// The pointer went down; it may never move far enough to drag.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragListener() = default;
};

class WheelListener {
public:
    virtual void OnWheel(Vec2 notches) = 0;

protected:
    ~WheelListener() = default;
};

} // namespace ZEVO::Platform
