#pragma once

// A base for a component of which a scene holds one (`Singleton`).

#include "Platform/Scene/Scene.h"

#include <mutex>
#include <typeinfo>

namespace ZEVO::Engine::Terrain {

/// The name of a type as it is written in the source, namespaces included.
std::string FullTypeName(const std::type_info& type);

/// A base for a component of which a scene should hold one, reached through `Instance`:
///
///     class Director : public Singleton<Director> { ... };
///     Director& director = Director::Instance(scene);
///
/// The instance is the scene's first `T`, or one made on first use, on an object kept across scenes. A component
/// that overrides `OnDestroy` calls this one's.
template <typename T>
class Singleton : public Platform::Component {
public:
    static T& Instance(Platform::Scene& scene)
    {
        const std::scoped_lock lock(s_lock);
        // An instance of another scene is none of this one's.
        if (!s_instance || &s_instance->GetScene() != &scene) {
            if (T* found = scene.FindFirst<T>()) {
                s_instance = *found;
            } else {
                Platform::SceneObject& object = scene.Create("(singleton) " + FullTypeName(typeid(T)));
                object.KeepAcrossScenes();
                s_instance = object.Add<T>();
            }
        }
        return *s_instance;
    }

    /// Whether any `T` has been destroyed. `Instance` makes a new one all the same.
    static bool IsDestroy() { return s_applicationIsQuitting; }

protected:
    void OnDestroy() override { s_applicationIsQuitting = true; }

private:
    static inline Platform::Handle<T> s_instance;
    static inline std::mutex s_lock;
    static inline bool s_applicationIsQuitting = false;
};

} // namespace ZEVO::Engine::Terrain
