#pragma once

// `ShellScenes`, the scenes that code makes, offered by name, and `SceneBuilder`, which builds one.

#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Component.h"

#include <functional>
#include <string>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The game's scenes that code makes: "Launch", "Loading", the level scene and so on. Each is offered to the asset
/// catalogue as "Assets/Scenes/<name>.scene", so that `Scene::Load` and `Scene::LoadAsync` reach it like any scene
/// file: what is not kept across scenes goes, and the builder makes the new scene. A scene service: add one per
/// program.
class ShellScenes {
public:
    using Builder = std::function<void(Platform::Scene&)>;
    using BuildFailure = std::function<void(const std::string& scene, const std::string& reason)>;

    /// Told when a builder throws, in its place, during the frame in which the scene is made. A scene that was not made
    /// has nothing in it that could go on or end, so whoever runs the program decides what follows. Without one, the
    /// reason is only logged. `std::bad_alloc` is not a failure of the scene's, and passes on.
    BuildFailure OnBuildFailed;

    explicit ShellScenes(Platform::Scene& scene) : m_scene(scene) {}

    /// Replaces an earlier builder of the name.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return m_builders.Find(name) != nullptr; }

private:
    friend class SceneBuilder;
    void Build(const std::string& name);

    Platform::Scene& m_scene;
    Platform::OrderedMap<std::string, Builder> m_builders;
};

/// The one object of a scene that code makes: when it wakes it has the builder make the scene, and goes.
class SceneBuilder final : public Platform::Component {
public:
    std::string SceneName;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
};

} // namespace ZEVO::Tolvane
