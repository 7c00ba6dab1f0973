// Decides how the mouse and touches become press, hover, drag and wheel events, and which object hears each: the
// nearest that listens (`NearestWith`).

#include "Platform/Ui/Events/EventSystem.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/CanvasWalker.h"
#include "Platform/Ui/Canvas/Graphic.h"

#include <algorithm>

namespace ZEVO::Platform {
namespace {

// Each frame the oldest running system reads the touches and then the mouse. `Move` finds or
// creates the pointer's record, looks up what it hits and settles the hover events; `Press`,
// `Drag` or `Release` then sends the rest through `Send`. The records last between frames, so a
// release reaches the object that was pressed wherever the pointer is by then. Systems enter the
// scene's list when they are created, and its order decides which one works.
struct EventSystemList : SceneSystem {
    explicit EventSystemList(Scene&) {}
    void Update() override { std::erase(Systems, nullptr); }

    std::vector<Handle<EventSystem>> Systems;
};

// Begins with the object itself and climbs to the root; null if nothing on the way has a running
// listener.
template <typename Listener>
SceneObject* NearestWith(SceneObject* object)
{
    const auto listens = [](Component* component) {
        return component->IsRunning() && dynamic_cast<Listener*>(component);
    };
    while (object && std::ranges::none_of(object->Components(), listens))
        object = object->Parent();
    return object;
}

template <typename Listener, typename Parameter, typename Argument>
void Send(const Handle<SceneObject>& object, void (Listener::*event)(Parameter), const Argument& argument)
{
    if (!object)
        return;
    // A listener may add or destroy components.
    for (const std::vector<Component*> components = object->Components(); Component * component : components) {
        // Asked anew for each component, as an earlier listener may have stopped it.
        if (Listener* listener = component->IsRunning() ? dynamic_cast<Listener*>(component) : nullptr)
            RunGuarded(*component, [&] { (listener->*event)(argument); });
    }
}

} // namespace

EventSystem* EventSystem::Current(Scene& scene)
{
    for (const Handle<EventSystem>& system : scene.System<EventSystemList>().Systems) {
        if (system && system->IsRunning())
            return system.Get();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const
{
    return std::ranges::any_of(m_pointers, [&](const Pointer& p) { return p.Event.PointerId == pointerId && p.Hit; });
}

void EventSystem::Describe(Fields& fields)
{
    fields.Add("DragThreshold", DragThreshold);
}

void EventSystem::OnCreate()
{
    GetScene().System<EventSystemList>().Systems.push_back(this);
}

void EventSystem::OnUpdate()
{
    if (Current(GetScene()) != this)
        return;
    // A lifted finger is dropped one frame late so that `IsPointerOverUi` can still answer for it,
    // but before the touches are read, so that a reused id starts a new record.
    std::erase_if(m_pointers, [](const Pointer& pointer) { return pointer.Lifted; });
    m_updating = true;
    UpdateTouches();
    UpdateMouse();
    m_updating = false;
    // Makes up for the `OnDisable` that returned early while listeners ran.
    if (!IsRunning())
        OnDisable();
}

void EventSystem::OnDisable()
{
    // When a listener disables the system, the pointers are still in use.
    if (m_updating)
        return;
    // No click follows, only the events that end a press, a drag and a hover.
    for (Pointer& pointer : std::exchange(m_pointers, {})) {
        Release(pointer, false);
        Hover(pointer, nullptr);
    }
}

void EventSystem::UpdateMouse()
{
    const InputState& input = GetScene().Input();
    Pointer& mouse = Move(MousePointer, input.MousePosition());
    // With the button up, `Release` runs every frame, but after the first it has nothing left to
    // send.
    if (input.WasPressed(Key::MouseLeft))
        Press(mouse);
    else if (input.IsDown(Key::MouseLeft))
        Drag(mouse);
    else
        Release(mouse, true);
    if (input.Scroll() != Vec2(0))
        Send(NearestWith<WheelListener>(mouse.Hit.Get()), &WheelListener::OnWheel, input.Scroll());
}

void EventSystem::UpdateTouches()
{
    for (const Touch& touch : GetScene().Input().Touches()) {
        Pointer& finger = Move(touch.FingerId, touch.Position);
        finger.Lifted = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
        if (touch.Phase == TouchPhase::Began) {
            Press(finger);
        } else if (finger.Lifted) {
            // A cancelled touch ends its press without a click.
            Release(finger, touch.Phase == TouchPhase::Ended);
            Hover(finger, nullptr);
        } else {
            Drag(finger);
        }
    }
}

EventSystem::Pointer& EventSystem::Move(int pointerId, Vec2 position)
{
    auto pointer = std::ranges::find_if(m_pointers, [&](const Pointer& p) { return p.Event.PointerId == pointerId; });
    // A new pointer starts where it is, so its first delta is 0.
    if (pointer == m_pointers.end())
        pointer = m_pointers.insert(pointer, Pointer{{pointerId, position}});
    pointer->Event.Delta = position - pointer->Event.Position;
    pointer->Event.Position = position;
    const Graphic* hit = RaycastUi(GetScene(), position);
    pointer->Hit = hit ? &hit->Object() : nullptr;
    Hover(*pointer, pointer->Hit.Get());
    return *pointer;
}

void EventSystem::Hover(Pointer& pointer, SceneObject* hit)
{
    std::vector<Handle<SceneObject>> path;
    for (; hit; hit = hit->Parent())
        path.insert(path.begin(), hit);
    // The shared start of both paths stays hovered: from root, panel, A to root, panel, B, only A
    // is left and only B entered.
    const auto [left, entered] = std::ranges::mismatch(pointer.Hovered, path);
    for (auto object = pointer.Hovered.end(); object != left;)
        Send(*--object, &HoverListener::OnPointerExit, pointer.Event);
    for (auto object = entered; object != path.end(); ++object)
        Send(*object, &HoverListener::OnPointerEnter, pointer.Event);
    pointer.Hovered = std::move(path);
}

void EventSystem::Press(Pointer& pointer)
{
    pointer.Event.PressPosition = pointer.Event.Position;
    pointer.Pressed = NearestWith<PressListener>(pointer.Hit.Get());
    // Looked up separately: on a button in a list, the button may be pressed and the list dragged.
    pointer.Dragged = NearestWith<DragListener>(pointer.Hit.Get());
    // Before the press is sent, so a control that takes the focus in `OnPointerDown` keeps it.
    if (m_focused && &m_focused->Object() != pointer.Pressed.Get())
        m_focused = nullptr;
    Send(pointer.Pressed, &PressListener::OnPointerDown, pointer.Event);
    Send(pointer.Dragged, &DragListener::OnDragPossible, pointer.Event);
}

void EventSystem::Drag(Pointer& pointer)
{
    if (!pointer.Dragged || pointer.Event.Delta == Vec2(0))
        return;
    if (!pointer.Dragging) {
        // Measured straight from the press: with the default of 10, 9 pixels away is still a press
        // and 10 begins the drag, which then goes on even back at the start.
        if (glm::distance(pointer.Event.Position, pointer.Event.PressPosition) < DragThreshold)
            return;
        pointer.Dragging = true;
        // Scrolling a list must not click the button on which the drag began.
        if (pointer.Pressed != pointer.Dragged)
            Send(std::exchange(pointer.Pressed, nullptr), &PressListener::OnPointerUp, pointer.Event);
        Send(pointer.Dragged, &DragListener::OnBeginDrag, pointer.Event);
    }
    Send(pointer.Dragged, &DragListener::OnDrag, pointer.Event);
}

void EventSystem::Release(Pointer& pointer, bool mayClick)
{
    // Emptied before anything is sent, so a second call sends nothing.
    const Handle<SceneObject> pressed = std::exchange(pointer.Pressed, nullptr);
    const Handle<SceneObject> dragged = std::exchange(pointer.Dragged, nullptr);
    Send(pressed, &PressListener::OnPointerUp, pointer.Event);
    // The listener must be the same, not the graphic: moving between two children of a button that
    // do not listen themselves still clicks.
    if (mayClick && pressed && pressed.Get() == NearestWith<PressListener>(pointer.Hit.Get()))
        Send(pressed, &PressListener::OnPointerClick, pointer.Event);
    if (std::exchange(pointer.Dragging, false))
        Send(dragged, &DragListener::OnEndDrag, pointer.Event);
}

} // namespace ZEVO::Platform
