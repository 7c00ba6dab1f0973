#pragma once

// The scene: its objects, services, time and routines.

#include "Platform/Scene/Input.h"
#include "Platform/Scene/SceneObject.h"

#include <typeinfo>

namespace ZEVO::Platform {

class AssetCatalogue;
class Clock;
class ObjectTemplate;

/// Frame times, in seconds.
struct SceneTime {
    /// Multiplies real time into `Now` and `Delta`; 0 stops them and the fixed ticks.
    float Scale = 1;
    /// The scaled time between fixed ticks. A change holds from the next tick, even within one frame.
    float FixedStep = 0.02f;
    /// The most that one frame counts for, so that a stall is not followed by a flood of ticks.
    float MaxDelta = 1.0f / 3;
    /// Above 0, each frame counts for exactly this many real seconds, however long it took: for tests that count in
    /// frames what a machine of that frame rate would show, on any machine.
    double FramePace = 0;

    // The scene writes the rest.

    /// The first frame is 1.
    int FrameCount = 0;
    double Now = 0;
    /// During a fixed tick, the fixed step.
    float Delta = 0;
    double UnscaledNow = 0;
    float UnscaledDelta = 0;
};

/// State that belongs to a scene rather than to any object. It is made on first use and outlives all objects.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    /// Once a frame, before the components' updates.
    virtual void Update() = 0;
};

/// All live objects and the frame that drives them. A frame runs: a pending scene change, input, starts, fixed ticks,
/// updates, routines, late updates, drawing, end-of-frame routines, destroys. For the main thread only.
class Scene {
public:
    /// The clock, the catalogue and all provided services must outlive the scene.
    Scene(Clock& clock, AssetCatalogue& assets);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Clock& RealClock() const { return m_clock; }
    AssetCatalogue& Assets() const { return m_assets; }
    SceneTime& Time() { return m_time; }
    InputState& Input() { return m_input; }
    ScreenInfo& Screen() { return m_screen; }

    /// Makes something outside the scene, such as graphics or audio, reachable from its components.
    template <typename T>
    void Provide(T& service)
    {
        m_services.emplace_back(&typeid(T), &service);
    }
    /// Makes a service that the scene owns. It ends after the last object, and before older services.
    template <typename T, typename... Args>
    T& AddService(Args&&... arguments)
    {
        const auto service = std::make_shared<T>(std::forward<Args>(arguments)...);
        m_ownServices.push_back(service);
        Provide(*service);
        return *service;
    }
    /// The latest `T` that was provided or added, or null.
    template <typename T>
    T* FindService() const
    {
        return static_cast<T*>(FindService(typeid(T)));
    }
    /// Throws when no `T` was provided.
    template <typename T>
    T& Service() const
    {
        return *static_cast<T*>(RequireService(typeid(T)));
    }

    /// The scene's one `T`, constructed from the scene.
    template <std::derived_from<SceneSystem> T>
    T& System()
    {
        if (T* existing = FindService<T>())
            return *existing;
        T& system = AddService<T>(*this);
        m_systems.push_back(&system);
        return system;
    }

    /// Makes an active root object.
    SceneObject& Create(std::string name);
    /// Clones an object, of a template or of the scene, with all below it. Its local pose and its name are kept.
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& source, SceneObject* parent = nullptr);

    const std::vector<SceneObject*>& Roots() const { return m_roots; }
    /// The first active object, at any depth, with the given name or at the given "Name/Child" path.
    SceneObject* Find(std::string_view path) const;
    /// The first `T` in hierarchy order, or null. These walk the whole scene: keep a handle to the result.
    template <typename T>
    T* FindFirst(Search search = Search::ActiveOnly) const
    {
        for (const SceneObject* root : m_roots) {
            if (T* found = root->IsFoundBy(search) ? root->GetInChildren<T>(search) : nullptr)
                return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll(Search search = Search::ActiveOnly) const
    {
        std::vector<T*> found;
        for (const SceneObject* root : m_roots) {
            if (root->IsFoundBy(search))
                root->CollectInChildren(search, found);
        }
        return found;
    }

    /// At the start of the next frame, replaces all objects that are not kept across scenes with those of
    /// "Assets/Scenes/<name>.scene". If that cannot be loaded, an error is logged and nothing changes.
    void Load(std::string name) { m_pendingScene = std::move(name); }
    /// `Load`, and a wait until it has happened.
    Routine LoadAsync(std::string name);
    const std::string& LoadedName() const { return m_loadedName; }

    /// `draw` is called between the late updates and the end-of-frame routines.
    void RunFrame(const std::function<void()>& draw = {});

    Routine WaitSeconds(float scaledSeconds);
    Routine WaitRealSeconds(float seconds);

    bool HasFocus() const { return m_hasFocus; }
    void SetFocus(bool hasFocus);
    /// The platform put the program in the background (a minimised window), or brought it back.
    bool IsApplicationPaused() const { return m_applicationPaused; }
    void SetApplicationPaused(bool paused);
    /// Asks whoever runs the frames to stop.
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    /// Tells every running component that the program ends. It does not throw: a component that runs out of memory
    /// here is passed over, so that the program still ends in order.
    void NotifyQuit();
    /// Tells every running component that the operating system is short of memory.
    void NotifyLowMemory();

private:
    friend class Component;
    friend class SceneObject;

    /// Calls the event on each component that runs, each guarded on its own.
    void TellRunning(void (Component::*event)(bool), bool value);
    /// Calls `tell` for each component that is running when its turn comes, in hierarchy order. The list is gathered
    /// into room kept beforehand, so that telling the scene's end needs no memory.
    template <typename Tell>
    void ForEachRunning(Tell tell);
    /// Grows the lists that gathering and ending fill to fit every object and component of the scene, so that ending
    /// them needs no memory: a program that has run out of it must still go down in order. Called as each is made.
    void KeepRoomToEnd();
    /// Counts one more object or component in `count`, with the room to end it; leaves nothing changed when that room
    /// cannot be had.
    void CountOneMore(std::size_t& count);

    struct StartedRoutine {
        std::weak_ptr<Routine> Work;
        Handle<Component> Owner;
        int StartFrame;
    };

    void* FindService(const std::type_info& type) const;
    void* RequireService(const std::type_info& type) const;
    SceneObject& CreateDormant(std::string name, SceneObject* parent);
    void ChangeScene(const std::string& name);
    void AdvanceTime();
    void RunStarts();
    void RunFixedTicks();
    void RunPhase(void (Component::*callback)());
    void StepRoutines(RoutinePhase phase);
    void RunDestroys();

    Clock& m_clock;
    AssetCatalogue& m_assets;
    SceneTime m_time;
    InputState m_input;
    ScreenInfo m_screen;
    std::vector<std::pair<const std::type_info*, void*>> m_services;
    std::vector<std::shared_ptr<void>> m_ownServices;
    std::vector<SceneSystem*> m_systems;

    /// Owned.
    std::vector<SceneObject*> m_roots;
    /// Created components: those that have not started yet, and the others in update order.
    std::vector<Component*> m_newComponents, m_startedComponents;
    std::vector<StartedRoutine> m_routines;
    std::vector<Handle<SceneObject>> m_doomedObjects;
    std::vector<Handle<Component>> m_doomedComponents;
    /// Destroyed, and freed at the end of the frame.
    std::vector<std::unique_ptr<SceneObject>> m_deadObjects;
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    /// The dead components being freed; kept, with their room, for the next round.
    std::vector<std::unique_ptr<Component>> m_freeingComponents;
    /// The objects and components in the scene, not yet dead; the room that `KeepRoomToEnd` keeps is for them.
    std::size_t m_objectCount = 0;
    std::size_t m_componentCount = 0;
    /// Room for the components that an event is told to, and for those whose activity changes, in nested turns.
    std::vector<Component*> m_gathered;
    std::vector<Handle<Component>> m_affected;
    /// A component ran out of memory while it was being destroyed. Its end went on; the frame throws once it is over.
    bool m_memoryRanOut = false;

    std::optional<std::string> m_pendingScene;
    std::string m_loadedName;
    double m_lastClockSeconds;
    double m_untickedSeconds = 0;
    bool m_hasFocus = true;
    bool m_applicationPaused = false;
    bool m_quitRequested = false;
};

} // namespace ZEVO::Platform
