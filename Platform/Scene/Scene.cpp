// Decides the steps of a frame and their order (`Scene::RunFrame`), when destroyed objects go, and how a scene ends
// without memory.

#include "Platform/Scene/Scene.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// Searches depth first. An object whose name fits but whose `rest` leads nowhere, or to something
// inactive, does not end the search: its children are tried next, then its siblings. Inactive
// objects are skipped with all below them.
SceneObject* FindActive(const std::vector<SceneObject*>& objects, std::string_view name, std::string_view rest)
{
    for (SceneObject* object : objects) {
        if (!object->IsActive())
            continue;
        SceneObject* found = object->Name == name ? object->Find(rest) : nullptr;
        if (!found || !found->IsActive())
            found = FindActive(object->Children(), name, rest);
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace

Scene::Scene(Clock& clock, AssetCatalogue& assets)
    : m_clock(clock), m_assets(assets), m_lastClockSeconds(clock.Seconds())
{}

void Scene::KeepRoomToEnd()
{
    // Geometric, as the lists would grow by themselves, so that making many objects stays linear.
    const auto keepRoom = [](auto& list, std::size_t wanted) {
        if (list.capacity() < wanted)
            list.reserve(std::max(wanted, 2 * list.capacity()));
    };
    // The dead lists may already hold entries when something new is made, so the live count is
    // added to what they hold. `m_affected` is likewise counted from its present size, since an
    // object can be made while a refresh is still using it.
    keepRoom(m_deadObjects, m_deadObjects.size() + m_objectCount);
    keepRoom(m_deadComponents, m_deadComponents.size() + m_componentCount);
    keepRoom(m_freeingComponents, m_componentCount);
    keepRoom(m_gathered, m_componentCount);
    keepRoom(m_affected, m_affected.size() + m_componentCount);
}

void Scene::CountOneMore(std::size_t& count)
{
    // The count goes up first because `KeepRoomToEnd` sizes the lists by it, and it goes back down
    // if the room cannot be had.
    ++count;
    try {
        KeepRoomToEnd();
    } catch (const std::bad_alloc&) {
        --count;
        throw;
    }
}

Scene::~Scene()
{
    // Newest first, so that what was made by a service ends before the service does.
    while (!m_roots.empty())
        m_roots.back()->DestroyNow();
    // Destroyed components are still in memory after the loop above. They are freed here, while
    // the scene's own services still exist for their destructors to use.
    RunDestroys();
    while (!m_ownServices.empty())
        m_ownServices.pop_back();
}

void* Scene::FindService(const std::type_info& type) const
{
    // Walked backwards so that the latest entry of a type wins. The type must match exactly: a
    // service provided as a derived class is not found by its base, and the untyped pointer could
    // not be cast to it.
    for (auto entry = m_services.rbegin(); entry != m_services.rend(); ++entry) {
        if (*entry->first == type)
            return entry->second;
    }
    return nullptr;
}

void* Scene::RequireService(const std::type_info& type) const
{
    if (void* service = FindService(type))
        return service;
    throw std::logic_error(fmt::format("The scene was not provided with the service {}.", type.name()));
}

SceneObject& Scene::CreateDormant(std::string name, SceneObject* parent)
{
    if (parent && parent->m_scene != this)
        throw std::invalid_argument("\"" + parent->Name + "\" is not in this scene.");
    SceneObject* object = nullptr;
    if (parent) {
        object = &parent->CreateChild(std::move(name));
    } else {
        CountOneMore(m_objectCount);
        auto made = std::make_unique<SceneObject>(std::move(name), this);
        // The list takes the pointer before ownership is released, so an object that the list has
        // no room for is still freed.
        m_roots.push_back(made.get());
        object = made.release();
    }
    // A child takes over its parent's active flag when it is made. Clearing the flag makes the
    // later refresh see a change, and that change is what brings the components to life.
    object->m_active = false;
    return *object;
}

SceneObject& Scene::Create(std::string name)
{
    SceneObject& object = CreateDormant(std::move(name), nullptr);
    object.RefreshActive();
    return object;
}

SceneObject& Scene::Instantiate(const SceneObject& source, SceneObject* parent)
{
    // No callback may run before every field of the copy is set.
    SceneObject& copy = CreateDormant(source.Name, parent);
    CopyObjectTree(source, copy);
    // This runs the copy's first refresh. If the source is switched off itself, the flag stays
    // false and no component is reconciled here.
    copy.SetActive(source.IsActiveSelf());
    return copy;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& source, SceneObject* parent)
{
    return Instantiate(source.Root, parent);
}

SceneObject* Scene::Find(std::string_view path) const
{
    // "Room/Door/Handle" gives the name "Room" and the rest "Door/Handle"; without a slash the
    // rest is empty, which `SceneObject::Find` answers with the object itself.
    const std::size_t slash = path.find('/');
    return FindActive(m_roots, path.substr(0, slash), slash == path.npos ? "" : path.substr(slash + 1));
}

Routine Scene::LoadAsync(std::string name)
{
    Load(std::move(name));
    // `RunFrame` changes the scene before it steps any routine, so a routine resumed in the next
    // frame finds the change already tried.
    co_await NextFrame();
}

void Scene::ChangeScene(const std::string& name)
{
    const std::string address = fmt::format("Assets/Scenes/{}{}", name, SceneTemplate::Extension);
    const std::shared_ptr<SceneTemplate> source = m_assets.Load<SceneTemplate>(address);
    if (!source) {
        Log::Error("Cannot load the scene {}.", address);
        return;
    }
    // A copy is walked because each `DestroyNow` takes its root out of `m_roots`. The pointers
    // stay valid, as destroyed objects are freed only in `RunDestroys`. A callback may have moved
    // a root under another object meanwhile, hence the look at its parent.
    for (SceneObject* root : std::vector(m_roots)) {
        if (!root->m_persistent && !root->m_parent)
            root->DestroyNow();
    }
    m_loadedName = name;

    // All objects are in place, and active, before the first of them wakes and looks for the others.
    SceneObject& holder = CreateDormant(name, nullptr);
    CopyObjectTree(source->Root, holder);
    std::vector<Handle<Component>> waking;
    // Emptying the holder's list first lets the holder be destroyed without its former children.
    // Their parent must be cleared before the flags are updated, since under the dormant holder
    // they would count as inactive.
    for (SceneObject* object : std::exchange(holder.m_children, {})) {
        object->m_parent = nullptr;
        m_roots.push_back(object);
        object->UpdateActiveFlags(waking);
    }
    holder.DestroyNow();
    // These are handles because one component's waking may destroy another that is still waiting.
    for (const Handle<Component>& component : waking) {
        if (component)
            component->Reconcile();
    }
}

void Scene::RunFrame(const std::function<void()>& draw)
{
    AdvanceTime();
    // The request is taken out before it is carried out, so a `Load` called while the scene
    // changes is kept for the next frame.
    if (const std::optional<std::string> name = std::exchange(m_pendingScene, std::nullopt))
        ChangeScene(*name);
    m_input.BeginFrame();
    RunStarts();
    RunFixedTicks();
    // By index: one system may bring another into being.
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->Update();
    RunPhase(&Component::OnUpdate);
    StepRoutines(RoutinePhase::Update);
    RunPhase(&Component::OnLateUpdate);
    if (draw)
        draw();
    StepRoutines(RoutinePhase::EndOfFrame);
    RunDestroys();
    if (std::exchange(m_memoryRanOut, false))
        throw std::bad_alloc();
}

void Scene::AdvanceTime()
{
    const double seconds = m_clock.Seconds();
    // The clock reading is stored even when `FramePace` overrides it, so returning to measured
    // time does not add up the paced frames.
    const double measured = seconds - std::exchange(m_lastClockSeconds, seconds);
    const double elapsed = m_time.FramePace > 0 ? m_time.FramePace : measured;
    // A stall of 2 seconds with `MaxDelta` at 1/3 and `Scale` at 0.5 moves `Now` by 1/6, while
    // `UnscaledNow` moves by the full 2. A negative scale counts as 0.
    const double scaled = std::min<double>(elapsed, m_time.MaxDelta) * std::max(0.0f, m_time.Scale);
    ++m_time.FrameCount;
    m_time.UnscaledDelta = static_cast<float>(elapsed);
    m_time.UnscaledNow += elapsed;
    m_time.Delta = static_cast<float>(scaled);
    m_time.Now += scaled;
    m_untickedSeconds += scaled;
}

void Scene::RunStarts()
{
    // By index: a start may create components, which start in this same pass.
    for (std::size_t i = 0; i < m_newComponents.size(); ++i) {
        Component* const component = m_newComponents[i];
        // A component that is not running stays in the list and starts in the first pass that
        // finds it running.
        if (!component->m_running)
            continue;
        component->m_started = true;
        // The upper bound places a component after others of the same order, so equals are updated
        // in the order in which they started.
        const auto place = std::ranges::upper_bound(m_startedComponents, component->UpdateOrder(), {},
                                                    [](const Component* other) { return other->UpdateOrder(); });
        m_startedComponents.insert(place, component);
        component->Call(&Component::OnStart);
    }
    std::erase_if(m_newComponents, [](const Component* component) { return component->m_started; });
}

void Scene::RunFixedTicks()
{
    constexpr float ShortestStep = 0.0001f;
    // Lets a frame of exactly one step tick once, although the step is only a float.
    constexpr double Tolerance = 1e-6;
    const float frameDelta = m_time.Delta;
    // With 0.05 seconds saved up and a step of 0.02 this ticks twice and leaves 0.01 for later
    // frames. The lower limit on the step keeps a step of 0 from looping forever.
    for (float step; m_untickedSeconds + Tolerance >= (step = std::max(ShortestStep, m_time.FixedStep));) {
        m_untickedSeconds = std::max(0.0, m_untickedSeconds - step);
        m_time.Delta = step;
        RunPhase(&Component::OnFixedUpdate);
    }
    m_time.Delta = frameDelta;
}

void Scene::RunPhase(void (Component::*callback)())
{
    // Whatever the previous phase created gets its `OnStart` before its first callback. Starting
    // it beforehand also leaves the list below unchanged during the walk: new components wait in
    // `m_newComponents`, and destroyed ones stay listed until `RunDestroys`.
    RunStarts();
    for (Component* component : m_startedComponents) {
        if (component->m_running)
            component->Call(callback);
    }
}

void Scene::StepRoutines(RoutinePhase phase)
{
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        // The shared pointer keeps the routine alive through its step even if the step makes its
        // owner let go of it.
        const std::shared_ptr<Routine> routine = m_routines[i].Work.lock();
        const Component* const owner = m_routines[i].Owner.Get();
        // A routine started in this frame skips this frame's update step, but not its end-of-frame
        // step.
        const bool isFresh = phase == RoutinePhase::Update && m_routines[i].StartFrame == m_time.FrameCount;
        if (routine && owner && !isFresh)
            RunGuarded(*owner, [&] { routine->Step(phase); });
    }
    // Finished entries go only after the walk, so that the indices hold while routines are
    // stepped.
    std::erase_if(m_routines, [](const StartedRoutine& started) {
        const std::shared_ptr<Routine> routine = started.Work.lock();
        return !routine || routine->IsDone();
    });
}

void Scene::RunDestroys()
{
    const auto destroyAll = [](auto& doomed) {
        // The list is taken whole, so that what a callback dooms meanwhile lands in an empty one
        // and is handled in the next round. A handle doomed twice has expired by its second turn.
        for (const auto& handle : std::exchange(doomed, {})) {
            if (handle)
                handle->DestroyNow();
        }
    };
    while (!m_doomedComponents.empty() || !m_doomedObjects.empty() || !m_deadComponents.empty()) {
        destroyAll(m_doomedComponents);
        destroyAll(m_doomedObjects);
        const auto isDestroyed = [](const Component* component) { return component->IsDestroyed(); };
        // The update lists hold plain pointers and must drop destroyed components before those are
        // freed below.
        std::erase_if(m_newComponents, isDestroyed);
        std::erase_if(m_startedComponents, isDestroyed);
        // A destructor may destroy more; that is freed in the next round. Both lists keep their room.
        m_freeingComponents.swap(m_deadComponents);
        std::vector<std::unique_ptr<Component>> freeing = std::move(m_freeingComponents);
        freeing.clear();
        m_freeingComponents = std::move(freeing);
    }
    // Objects are freed after all their components, whose destructors may still reach them.
    m_deadObjects.clear();
}

Routine Scene::WaitSeconds(float scaledSeconds)
{
    const double end = m_time.Now + scaledSeconds;
    // The wait takes at least one frame, even for 0 or less. It follows `Now`, so it stands still
    // while `Scale` is 0.
    do
        co_await NextFrame();
    while (m_time.Now < end);
}

Routine Scene::WaitRealSeconds(float seconds)
{
    const double end = m_time.UnscaledNow + seconds;
    do
        co_await NextFrame();
    while (m_time.UnscaledNow < end);
}

template <typename Tell>
void Scene::ForEachRunning(Tell tell)
{
    // Taken, so that an event told within another gathers into a list of its own.
    std::vector<Component*> found = std::move(m_gathered);
    found.clear();
    ScopeExit giveBack([&] {
        found.clear();
        // A nested call leaves its own list behind in the member; the larger of the two is kept,
        // so that the room is not lost.
        if (found.capacity() > m_gathered.capacity())
            m_gathered = std::move(found);
    });
    for (const SceneObject* root : m_roots) {
        if (root->IsFoundBy(Search::ActiveOnly))
            root->CollectInChildren(Search::ActiveOnly, found);
    }
    // Destroyed components stay in memory to the end of the frame, and no longer run.
    for (Component* component : found) {
        if (component->m_running)
            tell(*component);
    }
}

void Scene::TellRunning(void (Component::*event)(bool), bool value)
{
    ForEachRunning([&](Component& component) { RunGuarded(component, [&] { (component.*event)(value); }); });
}

void Scene::SetFocus(bool hasFocus)
{
    // The new value is stored before anyone is told, so a callback that asks `HasFocus` gets it.
    // Setting the same value again tells nobody.
    if (std::exchange(m_hasFocus, hasFocus) != hasFocus)
        TellRunning(&Component::OnFocusChanged, hasFocus);
}

void Scene::SetApplicationPaused(bool paused)
{
    if (std::exchange(m_applicationPaused, paused) != paused)
        TellRunning(&Component::OnApplicationPause, paused);
}

void Scene::NotifyQuit()
{
    try {
        ForEachRunning([](Component& component) {
            try {
                component.Call(&Component::OnQuit);
            } catch (const std::bad_alloc&) {
                // The program ends all the same; the others are still told.
            }
        });
    } catch (const std::bad_alloc&) {
        // Only a scene that grew past its kept room while it was told gets here; it ends untold.
    }
}

void Scene::NotifyLowMemory()
{
    ForEachRunning([](Component& component) { component.Call(&Component::OnLowMemory); });
}

} // namespace ZEVO::Platform
