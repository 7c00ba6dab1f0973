#pragma once

// The base of everything that an object does, and the callbacks that a frame gives it; the frame's order is in
// Scene.cpp.

#include "Platform/Core/Routine.h"
#include "Platform/Scene/Handle.h"

#include <vector>

namespace ZEVO::Platform {

class Component;
class Fields;
class Scene;
class SceneObject;

using ComponentFactory = std::unique_ptr<Component> (*)();

/// Null for a class without a default constructor.
template <typename T>
ComponentFactory FactoryOf()
{
    if constexpr (std::is_default_constructible_v<T>)
        return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    else
        return nullptr;
}

/// Behaviour or data attached to a scene object. A constructor does not know its object yet: set up in `OnCreate`.
/// An exception that leaves a callback or a routine is logged, and the frame goes on; but `std::bad_alloc` leaves the
/// frame, and ends the run. One that leaves the callbacks of a component or object being destroyed lets the destroy end
/// whole first, and leaves the frame once it is over (or not at all, while the scene itself ends).
class Component : public Tracked {
public:
    virtual ~Component();

    SceneObject& Object() const { return *m_object; }
    /// Throws for a component of a template.
    Scene& GetScene() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object: between `OnEnable` and `OnDisable`.
    bool IsRunning() const { return m_running; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();
    void DestroyNow();

    /// Steps a routine from the next frame on, until it ends, the object is switched off or the component destroyed.
    RoutineSet::Ticket StartRoutine(Routine routine);
    void StopRoutine(const RoutineSet::Ticket& ticket) { RoutineSet::Stop(ticket); }
    void StopAllRoutines();

    /// Lists the members that templates may set and clones inherit. A subclass calls its base's first.
    virtual void Describe(Fields&) {}

protected:
    Component() = default;

    /// Once, when the object is first active, even if the component is not enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update of any kind.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` has run.
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    /// The program went into the background, or came back from it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The program is about to end.
    virtual void OnQuit() {}
    /// The operating system is short of memory; what can be loaded again may be let go.
    virtual void OnLowMemory() {}

    /// Lower numbers are updated first; equal ones in the order of their creation.
    virtual int UpdateOrder() const { return 0; }

private:
    friend class Scene;
    friend class SceneObject;
    friend class TreeCopier;

    /// Runs the callbacks that a change of the object's or the component's state calls for.
    void Reconcile();
    void Call(void (Component::*callback)());

    SceneObject* m_object = nullptr;
    ComponentFactory m_factory = nullptr;
    std::vector<std::shared_ptr<Routine>> m_routines;
    bool m_enabled = true;
    bool m_created = false;
    bool m_running = false;
    bool m_started = false;
    bool m_dying = false;
};

/// Runs `action`, and logs an exception that leaves it as an error of `component`. `std::bad_alloc` passes through.
void RunGuarded(const Component& component, const std::function<void()>& action);

} // namespace ZEVO::Platform
