#pragma once

// The component that turns pointers into events; which graphic is hit is decided by `RaycastUi` in
// Canvas/CanvasWalker.cpp.

#include "Platform/Scene/Component.h"
#include "Platform/Ui/Events/PointerEvent.h"

namespace ZEVO::Platform {

/// Turns the scene's mouse and touches into pointer events, before the other components' updates. A scene needs one
/// for its widgets to react; of several, the oldest that is running does the work.
class EventSystem : public Component {
public:
    /// Null when none is running.
    static EventSystem* Current(Scene& scene);

    /// Pixels that a pressed pointer moves before it drags.
    float DragThreshold = 10;

    /// Whether that pointer lay over a widget in this frame. A lifted finger counts for its last frame.
    bool IsPointerOverUi(int pointerId = MousePointer) const;

    /// The control that has the keyboard. A press anywhere else takes it away.
    Component* Focused() const { return m_focused.Get(); }
    void Focus(Component* control) { m_focused = control; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    int UpdateOrder() const override { return -1000; }

private:
    struct Pointer {
        PointerEvent Event;
        Handle<SceneObject> Hit;
        /// The objects from the root down to the one that is hit.
        std::vector<Handle<SceneObject>> Hovered;
        Handle<SceneObject> Pressed;
        Handle<SceneObject> Dragged;
        bool Dragging = false;
        bool Lifted = false;
    };

    Pointer& Move(int pointerId, Vec2 position);
    void Hover(Pointer& pointer, SceneObject* hit);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool mayClick);
    void UpdateMouse();
    void UpdateTouches();

    std::vector<Pointer> m_pointers;
    Handle<Component> m_focused;
    bool m_updating = false;
};

} // namespace ZEVO::Platform
