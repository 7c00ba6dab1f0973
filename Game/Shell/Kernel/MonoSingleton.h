#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <string_view>

namespace ZEVO::Tolvane {

/// A long-lived service of the game: a component that exists once per process and is set up by `Initialize`, which
/// the kernel calls once, after every service has been created.
class BaseMonoSingleton : public Platform::Component {
public:
    virtual void Initialize() = 0;
};

/// Gives the service `T` its one instance. `T` names itself with `static constexpr std::string_view Name`, which is
/// also the name of its object. An instance whose object has been destroyed counts as absent.
template <typename T>
class MonoSingleton : public BaseMonoSingleton {
public:
    /// Null when there is none.
    static T* Instance() { return s_instance.Get(); }

    /// The instance, made on a new object named after the service when there is none. `Made` may be a subclass of an
    /// abstract service. An instance that already exists, or one found in the scene, is kept, and an error says so.
    template <typename Made = T>
    static T& Create(Platform::Scene& scene, Platform::SceneObject* parent = nullptr)
    {
        if (T* existing = Instance()) {
            Platform::Log::Error("{} has already existed!", T::Name);
            return *existing;
        }
        if (T* found = scene.FindFirst<T>(Platform::Search::All)) {
            Platform::Log::Error("{} has already existed!", T::Name);
            s_instance = found;
            return *found;
        }
        Platform::SceneObject& object = scene.Create(std::string(Made::Name));
        if (parent)
            object.SetParent(parent);
        T& made = object.Add<Made>();
        s_instance = made;
        return made;
    }

protected:
    void OnDestroy() override
    {
        if (s_instance.Get() == this)
            s_instance = nullptr;
    }

private:
    static inline Platform::Handle<T> s_instance;
};

} // namespace ZEVO::Tolvane
