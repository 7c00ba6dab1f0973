// Decides what happens when a component's callback throws: the error is logged against its object and the frame goes on
// (`Component::Call`, `RunGuarded`).

#include "Platform/Scene/Component.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Platform {

Component::~Component() = default;

Scene& Component::GetScene() const
{
    return m_object->GetScene();
}

void Component::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_object)
        Reconcile();
}

void Component::Destroy()
{
    if (m_object->IsInScene())
        GetScene().m_doomedComponents.emplace_back(this);
    else
        DestroyNow();
}

void Component::DestroyNow()
{
    if (std::exchange(m_dying, true))
        return;
    Reconcile();
    if (m_created)
        Call(&Component::OnDestroy);
    StopAllRoutines();
    ExpireHandles();
    std::erase(m_object->m_components, this);
    std::unique_ptr<Component> remains(this);
    if (m_object->IsInScene()) {
        // The room was kept when the component was added.
        Scene& scene = GetScene();
        scene.m_deadComponents.push_back(std::move(remains));
        --scene.m_componentCount;
    }
}

RoutineSet::Ticket Component::StartRoutine(Routine routine)
{
    if (IsDestroyed() || routine.IsDone())
        return {};
    Scene& scene = GetScene();
    std::erase_if(m_routines, [](const auto& earlier) { return earlier->IsDone(); });
    m_routines.push_back(std::make_shared<Routine>(std::move(routine)));
    scene.m_routines.push_back({m_routines.back(), this, scene.Time().FrameCount});
    return m_routines.back();
}

void Component::StopAllRoutines()
{
    for (const std::shared_ptr<Routine>& routine : std::exchange(m_routines, {}))
        routine->Cancel();
}

void Component::Reconcile()
{
    // Each callback may change the state again, so every test reads it afresh.
    const auto isLive = [this] { return m_object->m_active && !m_dying; };
    if (isLive() && !m_created) {
        m_created = true;
        GetScene().m_newComponents.push_back(this);
        Call(&Component::OnCreate);
    }
    if (const bool shouldRun = isLive() && m_enabled; shouldRun != m_running) {
        m_running = shouldRun;
        Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
    }
    if (!isLive())
        StopAllRoutines();
}

void Component::Call(void (Component::*callback)())
{
    try {
        try {
            (this->*callback)();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            RunGuarded(*this, [] { throw; });
        }
    } catch (const std::bad_alloc&) {
        // What is being destroyed ends all the same, whole, even when the program has no memory left: the scene
        // throws once the frame is over, and not at all while it ends itself.
        if (!m_dying && !m_object->m_dying)
            throw;
        if (m_object->IsInScene())
            GetScene().m_memoryRanOut = true;
    }
}

void RunGuarded(const Component& component, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::bad_alloc&) {
        // Memory gone is no fault of the component's: it ends the run.
        throw;
    } catch (const std::exception& error) {
        Log::Error("{} (on the object \"{}\")", error.what(), component.Object().FullPath());
    }
}

} // namespace ZEVO::Platform
