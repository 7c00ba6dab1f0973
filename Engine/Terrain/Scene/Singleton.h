#pragma once

#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

/// The base of a component `T` of which a scene should have one. `T` names itself in `T::TypeName`.
template <typename T>
class Singleton : public Platform::Component {
public:
    /// The scene's first `T`, or a new one that outlives scene changes.
    static T& Instance(Platform::Scene& scene)
    {
        if (!s_instance || &s_instance->GetScene() != &scene)
            s_instance = scene.FindFirst<T>();
        if (!s_instance) {
            Platform::SceneObject& object = scene.Create("(singleton) " + std::string(T::TypeName));
            object.KeepAcrossScenes();
            s_instance = object.Add<T>();
        }
        return *s_instance;
    }

    /// Whether any `T` has been destroyed, as happens when the program ends.
    static bool IsDestroy() { return s_applicationIsQuitting; }

protected:
    void OnDestroy() override { s_applicationIsQuitting = true; }

private:
    static inline Platform::Handle<T> s_instance;
    static inline bool s_applicationIsQuitting = false;
};

} // namespace ZEVO::Engine::Terrain
