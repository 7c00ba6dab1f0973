#pragma once

#include "Platform/Core/OrderedMap.h"
#include "Platform/Core/Routine.h"

#include <functional>
#include <string>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// The game's scenes, each made by code: "Launch", "Loading", "Home", the level scene and so on. Loading one replaces
/// every object that is not kept across scenes with what its builder makes. A scene service: one per program.
class ShellScenes {
public:
    using Builder = std::function<void(Platform::Scene&)>;

    static ShellScenes& Of(Platform::Scene& scene);

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return m_builders.Find(name) != nullptr; }

    /// At the start of the next frame. An unknown name is logged and changes nothing.
    void Load(std::string name);
    /// `Load`, and a wait until the new scene is in place.
    Platform::Routine LoadAsync(std::string name);
    const std::string& LoadedName() const { return m_loaded; }

private:
    friend class ShellSceneSwitcher;
    explicit ShellScenes(Platform::Scene& scene) : m_scene(scene) {}
    /// Runs the pending load, if any.
    void Switch();

    Platform::Scene& m_scene;
    Platform::OrderedMap<std::string, Builder> m_builders;
    std::string m_pending;
    std::string m_loaded;
    int m_loads = 0;
};

} // namespace ZEVO::Tolvane
