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
    if (m_object->IsInScene())
        GetScene().m_deadComponents.push_back(std::move(remains));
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
        (this->*callback)();
    } catch (const std::exception&) {
        RunGuarded(*this, [] { throw; });
    }
}

void RunGuarded(const Component& component, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        Log::Error("{} (on the object \"{}\")", error.what(), component.Object().FullPath());
    }
}

} // namespace ZEVO::Platform
